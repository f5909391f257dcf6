#!/usr/bin/env bash
# Builds cssformat and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# A test program that crashes leaves its temporary folder; none outlives the run.
trap 'rm -rf build/test-tmp-*' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/run-binding-tests.sh
# The README's install lines, as they stand, in a fresh clone of the committed tree.
bash scripts/check-readme.sh
bash scripts/run-browser-tests.sh
# The real-world sheets, when they are in the cache already (scripts/check-real-world.sh
# fetches them).
if [ -d "${CSSFORMAT_CORPUS:-$HOME/.cache/cssformat/corpus}" ]; then
  bash scripts/check-real-world.sh
fi
