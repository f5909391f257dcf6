#!/usr/bin/env bash
# Runs the tests of the Python and Node packages against the library and the command
# built in build/ (scripts/build.sh builds them; scripts/run-tests.sh runs this after its
# own tests). The Python package loads build/libcssformat.so; the Node package builds its
# addon against the library installed into build/bindings/prefix, with its npm
# dependencies installed into bindings/node/node_modules; its tests run on the addon and
# again on the WebAssembly engine (scripts/build-wasm.sh builds it into
# bindings/node/wasm/), and the packed package is installed with Node alone
# (scripts/test-node-install.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --bindings
root=$PWD
bash scripts/build-wasm.sh

echo "Python package (bindings/python):"
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$root/bindings/python" \
  CSSFORMAT_LIBRARY="$root/build/libcssformat.so" CSSFORMAT_COMMAND="$root/build/cssformat" \
  python3 -m unittest discover -s bindings/python/tests -t bindings/python/tests

echo "Node package (bindings/node):"
prefix="$root/build/bindings/prefix"
cmake --install build --prefix "$prefix" >/dev/null
cmake --install build --prefix "$prefix" --component development >/dev/null
cd bindings/node
# The addon is required here: an install that could not build it fails.
CSSFORMAT_ENGINE=native CMAKE_PREFIX_PATH="$prefix" npm ci --no-audit --no-fund --loglevel=error
CSSFORMAT_COMMAND="$root/build/cssformat" node --test test/*.test.js
echo "Node package on WebAssembly (bindings/node, CSSFORMAT_ENGINE=wasm):"
# test/wasm.test.js compares the two engines whichever is the default: it ran above.
CSSFORMAT_ENGINE=wasm CSSFORMAT_COMMAND="$root/build/cssformat" node --test $(ls test/*.test.js | grep -v '/wasm\.test\.js$')
cd "$root"
bash scripts/test-node-install.sh
