#!/usr/bin/env bash
# Builds the cssformat command and formats the bundled sample style sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh cssformat_cli
echo "format-sample.sh: ./build/cssformat examples/sample.css" >&2
./build/cssformat examples/sample.css
