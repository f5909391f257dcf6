#!/usr/bin/env bash
# Builds cssformat and formats the bundled sample style sheet with the bundled data files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
./build/cssformat examples/sample.css
