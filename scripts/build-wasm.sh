#!/usr/bin/env bash
# Builds the library for WebAssembly with Emscripten into build-wasm/ (only the modules,
# each a .wasm with its loader .js): cssformat-wasm, the library alone, no file system,
# for the page in playground/; cssformat-node, the library with the configuration layer
# for the Node package's formatFile, reaching files through Node, for
# bindings/node/wasm/ (the package's fallback, packed with it). Neither copy is
# committed; run this again after changing the library. Installs Emscripten (Debian's
# emscripten package) when it is missing.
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
cmake --build build-wasm --target cssformat_wasm cssformat_wasm_node -j"${CSSFORMAT_JOBS:-$(nproc)}"

# The Node module links the configuration layer and the addon's files with the library's
# modules, which the native library keeps out of their sight: a C++ name defined on both
# sides would be one definition here, and the linker keeps either. None may be.
defined() { for file in "$@"; do llvm-nm-14 --defined-only "$file" 2>/dev/null; done | awk 'NF == 3 && $2 ~ /^[TWVDRB]$/ {print $3}' | sort -u; }
shared=$(comm -12 <(defined $(find build-wasm/CMakeFiles/cssformat_wasm_node.dir -name '*.o')) \
  <(defined build-wasm/libcssformat_*.a) | grep -v -e '^_ZNSt' -e '^_ZNKSt' -e '^_ZSt' -e '^_ZT[ISV]' -e '^__' -e '^GCC_except' || true)
if [ -n "$shared" ]; then
  echo "build-wasm.sh: the Node module's own files and the library's modules both define:" >&2
  echo "$shared" | c++filt >&2 || echo "$shared" >&2
  echo "(rename it on one side, or map it in cmake/Wasm.cmake)" >&2
  exit 1
fi

mkdir -p bindings/node/wasm playground
rm -f bindings/node/wasm/cssformat-wasm.*
cp build-wasm/cssformat-node.js build-wasm/cssformat-node.wasm bindings/node/wasm/
cp build-wasm/cssformat-wasm.js build-wasm/cssformat-wasm.wasm playground/
# The page's copy of the package's JavaScript, bundled for the browser.
node scripts/bundle-playground.js
for module in cssformat-wasm cssformat-node; do
  echo "WebAssembly module: $root/build-wasm/$module.wasm ($(wc -c <"build-wasm/$module.wasm") bytes)"
done
