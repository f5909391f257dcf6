#!/usr/bin/env bash
# Runs the tests of the Python and Node packages against the library and the command
# built in build/ (scripts/build.sh builds them; scripts/run-tests.sh runs this after its
# own tests). The Python package loads build/libcssformat.so; the Node package builds its
# addon against the library installed into build/bindings/prefix, with its npm
# dependencies installed into bindings/node/node_modules.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --bindings
root=$PWD

echo "Python package (bindings/python):"
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$root/bindings/python" \
  CSSFORMAT_LIBRARY="$root/build/libcssformat.so" CSSFORMAT_COMMAND="$root/build/cssformat" \
  python3 -m unittest discover -s bindings/python/tests -t bindings/python/tests

echo "Node package (bindings/node):"
prefix="$root/build/bindings/prefix"
cmake --install build --prefix "$prefix" >/dev/null
cd bindings/node
CMAKE_PREFIX_PATH="$prefix" npm ci --no-audit --no-fund --loglevel=error
CSSFORMAT_COMMAND="$root/build/cssformat" node --test test/*.test.js
