#!/usr/bin/env bash
# The playground's tests in a real browser (tests/browser/): Debian's Chromium, headless,
# driven by the npm package playwright-core, installed into a test cache
# (CSSFORMAT_BROWSER_CACHE, by default ~/.cache/cssformat/browser; never committed) and
# pointed at the system's browser. Needs the command in build/ (scripts/build.sh) and
# the page's WebAssembly module (scripts/build-wasm.sh, run here when it is missing).
# Screenshots of each step go to build-wasm/screenshots/. Where no browser can be
# installed, the tests are skipped with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache="${CSSFORMAT_BROWSER_CACHE:-$HOME/.cache/cssformat/browser}"
playwright_version="1.66.1"

if [ -z "${CSSFORMAT_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  if ! bash scripts/install-deps.sh --browser >&2 || ! command -v chromium >/dev/null; then
    echo "Browser tests skipped: Chromium could not be installed (set CSSFORMAT_CHROMIUM to a browser)"
    exit 0
  fi
fi
if [ "$(node -p "require('$cache/node_modules/playwright-core/package.json').version" 2>/dev/null)" != "$playwright_version" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --no-save --loglevel=error "playwright-core@$playwright_version" >&2
fi
[ -f playground/cssformat-wasm.wasm ] && [ -f playground/cssformat.js ] || bash scripts/build-wasm.sh >/dev/null

echo "Playground in Chromium (tests/browser):"
CSSFORMAT_PLAYWRIGHT="$cache" CSSFORMAT_COMMAND="${CSSFORMAT_COMMAND:-$root/build/cssformat}" \
  CSSFORMAT_SCREENSHOTS="$root/build-wasm/screenshots" node --test tests/browser/
