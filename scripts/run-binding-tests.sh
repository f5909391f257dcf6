#!/usr/bin/env bash
# Runs the tests of the Python package against the library and the command built in
# build/ (scripts/build.sh builds them; scripts/run-tests.sh runs this after its own
# tests). The package loads build/libcssformat.so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --bindings
root=$PWD

echo "Python package (bindings/python):"
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$root/bindings/python" \
  CSSFORMAT_LIBRARY="$root/build/libcssformat.so" CSSFORMAT_COMMAND="$root/build/cssformat" \
  python3 -m unittest discover -s bindings/python/tests -t bindings/python/tests

