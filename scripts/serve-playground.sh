#!/usr/bin/env bash
# Serves the playground (playground/) on this machine: http://127.0.0.1:PORT/ (default
# 8000). Builds the WebAssembly module into it first when it is not there. The page
# needs nothing from the network; any static file server of the folder does the same
# (python3 -m http.server -d playground).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
[ -f playground/cssformat-wasm.wasm ] && [ -f playground/cssformat.js ] || bash scripts/build-wasm.sh
echo "cssformat playground: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory playground "$port"
