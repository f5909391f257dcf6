#!/usr/bin/env bash
# Builds the cssformat command and formats the bundled sample style sheet. The build's
# own output is kept in build/format-sample.log and shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/format-sample.log
echo "format-sample.sh: building the command (scripts/build.sh cssformat_cli)" >&2
if ! bash scripts/build.sh cssformat_cli > "$log" 2>&1; then
  cat "$log" >&2
  echo "format-sample.sh: the build failed (its output above, also in $log)" >&2
  exit 1
fi
echo "format-sample.sh: ./build/cssformat examples/sample.css" >&2
./build/cssformat examples/sample.css
