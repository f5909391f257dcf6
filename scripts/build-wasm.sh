#!/usr/bin/env bash
# Builds the library for WebAssembly with Emscripten into build-wasm/ (only the module:
# cssformat.wasm and its loader cssformat-wasm.js), and copies the two into the places
# that carry them: bindings/node/wasm/ (the Node package's fallback, packed with it) and
# playground/ (the page). Neither copy is committed; run this again after changing the
# library. Installs Emscripten (Debian's emscripten package) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --wasm
root=$PWD
# Emscripten's JavaScript tools need Debian's acorn, which a Node from elsewhere (not
# Debian's nodejs) does not look for in Debian's folder.
if [ -d /usr/share/nodejs/acorn ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

# -O2: nearly all of -O3's speed here, at a shorter build.
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCSSFORMAT_BUILD_TESTS=OFF -DCSSFORMAT_BUILD_BENCH=OFF >/dev/null
cmake --build build-wasm --target cssformat_wasm -j"${CSSFORMAT_JOBS:-$(nproc)}"

for place in bindings/node/wasm playground; do
  mkdir -p "$place"
  cp build-wasm/cssformat-wasm.js build-wasm/cssformat-wasm.wasm "$place/"
done
# The page's copy of the package's JavaScript, bundled for the browser.
node scripts/bundle-playground.js
echo "WebAssembly module: $root/build-wasm/cssformat-wasm.wasm ($(wc -c <build-wasm/cssformat-wasm.wasm) bytes)"
