#!/usr/bin/env bash
# Runs the modern dialect and the command's writer choices over the real-world style
# sheets of scripts/corpus-packages.txt (fetched with npm into the cache by
# scripts/fetch-corpus.sh): every sheet must be accepted, keep its meaning and settle
# (formatting the output again changes nothing), under each preset. Prints a line per
# sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
list=$(mktemp "${TMPDIR:-/tmp}/cssformat-corpus.XXXXXX")
trap 'rm -f "$list"' EXIT
bash scripts/fetch-corpus.sh >"$list"
CSSFORMAT_CORPUS_LIST="$list" ./build/tests/cssformat_tests_realworld
