#!/usr/bin/env bash
# The SCSS compile oracle over the real-world cache: for every package of
# scripts/corpus-packages.txt that holds .scss files, each file is formatted with the
# command (its .scss ending picks the SCSS dialect) under the expanded and the compressed
# preset into copies of the package's tree, and
#   - every file must be accepted, and format to itself a second time;
#   - parsed with postcss-scss, the original and the formatted file give the same tree
#     apart from whitespace and the last semicolon (and, under compressed, the comments
#     the preset leaves out);
#   - each entry sheet of the package (a .scss file of its own, not a partial "_x.scss")
#     that Dart Sass (npm "sass") compiles from the original sources compiles from both
#     copies to the same CSS (under compressed compared in Sass's compressed style,
#     which leaves out the comments that preset leaves out).
# Prints a table of figures per package and exits with 1 when anything fails.
# Needs node and npm; sass, postcss and postcss-scss are installed into
# CSSFORMAT_SCSS_ORACLE (default ~/.cache/cssformat/scss-oracle), never committed.
# Usage: scripts/check-scss-oracle.sh [BUILD_DIR] [PACKAGE...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"
shift || true
tools="${CSSFORMAT_SCSS_ORACLE:-$HOME/.cache/cssformat/scss-oracle}"
corpus="${CSSFORMAT_CORPUS:-$HOME/.cache/cssformat/corpus}"

if [ ! -d "$tools/node_modules/sass" ] || [ ! -d "$tools/node_modules/postcss-scss" ]; then
  mkdir -p "$tools"
  (cd "$tools" && npm install --prefix . --no-audit --no-fund --no-save --loglevel=error \
    sass@1 postcss@8 postcss-scss@4 >&2)
fi
bash scripts/fetch-corpus.sh >/dev/null
if [ ! -x "$build/cssformat" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j4 --target cssformat >/dev/null
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/scss-oracle.XXXXXX")"
trap 'rm -rf "$work"' EXIT
NODE_PATH="$tools/node_modules" node scripts/scss-oracle.js "$root/$build/cssformat" "$corpus" "$work" \
  "$root/scripts/corpus-packages.txt" "$@"
