#!/usr/bin/env bash
# The modern dialect's cost against the classic dialect's, through the in-memory API
# (build/bench_api), medians of --runs calls (default 7):
#   - on the generated realistic 8 MB sheet, which both dialects accept: the classic
#     dialect, then the modern dialect with the classic choices, then with the command's
#     choices (source order, settled spacing, one selector per line); the modern
#     dialect's time over the classic's;
#   - on a modern 8 MB sheet made of the real-world sheets scripts/fetch-corpus.sh
#     fetches (custom properties, nesting, layers, container queries as they come),
#     those the modern dialect accepts, joined until 8 MB: the modern dialect's MB/s with
#     the command's choices, and over the classic dialect's MB/s on the realistic sheet.
# Every preset is measured. Tables go to standard output and build/bench-dialects.md.
#
#   bash bench/dialects.sh [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=7
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: bash bench/dialects.sh [--runs N]" >&2; exit 2 ;;
  esac
done

build=build
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_api bench_sheets >/dev/null
data="$build/bench-data"
mkdir -p "$data"
realistic="$data/realistic-8m.css"
if [ ! -s "$realistic" ] || [ "$build/bench_sheets" -nt "$realistic" ]; then
  echo "Generating the 8 MB sheets" >&2
  "$build/bench_sheets" "$data" 8000000 8m >/dev/null
fi

modern="$data/modern-8m.css"
list="$data/modern-8m.list"
bash scripts/fetch-corpus.sh > "$data/corpus.tsv"
if [ ! -s "$modern" ] || [ "$data/corpus.tsv" -nt "$modern" ]; then
  echo "Joining the real-world sheets the modern dialect accepts into $modern" >&2
  : > "$list"
  while IFS=$'\t' read -r name main twin; do
    if "$build/bench_api" compact "$main" 1 --modern >/dev/null 2>&1; then
      echo "$main" >> "$list"
    fi
  done < "$data/corpus.tsv"
  : > "$modern"
  while [ "$(stat -c %s "$modern")" -lt 8000000 ]; do
    while read -r main; do
      cat "$main" >> "$modern"
      printf '\n' >> "$modern"
      [ "$(stat -c %s "$modern")" -ge 8000000 ] && break
    done < "$list"
  done
fi

# The seconds of the median call: the third field of bench_api's line.
seconds() {
  "$build/bench_api" "$@" | awk -F'\t' '{ print $3 }' | awk '{ print $1 }'
}

{
  echo "### Dialects on the realistic 8 MB sheet ($(stat -c %s "$realistic") bytes)"
  echo
  echo "| preset | classic dialect | modern, classic choices | modern/classic | modern, command's choices | modern/classic |"
  echo "|---|---:|---:|---:|---:|---:|"
  for preset in expanded compact compressed; do
    classic=$(seconds "$preset" "$realistic" "$runs")
    same=$(seconds "$preset" "$realistic" "$runs" --modern)
    new=$(seconds "$preset" "$realistic" "$runs" --modern --new-choices)
    awk -v p="$preset" -v c="$classic" -v s="$same" -v n="$new" \
      'BEGIN { printf "| %s | %.3f s | %.3f s | %.2f | %.3f s | %.2f |\n", p, c, s, s / c, n, n / c }'
  done
  echo
  bytes=$(stat -c %s "$modern")
  echo "### The modern 8 MB sheet ($bytes bytes, $(wc -l < "$list") real-world sheets joined)"
  echo
  echo "| preset | modern dialect, command's choices | MB/s | classic dialect on the realistic sheet, MB/s | ratio |"
  echo "|---|---:|---:|---:|---:|"
  realistic_bytes=$(stat -c %s "$realistic")
  for preset in expanded compact compressed; do
    modern_seconds=$(seconds "$preset" "$modern" "$runs" --modern --new-choices)
    classic=$(seconds "$preset" "$realistic" "$runs")
    awk -v p="$preset" -v m="$modern_seconds" -v b="$bytes" -v c="$classic" -v rb="$realistic_bytes" \
      'BEGIN { mm = b / m / 1e6; cm = rb / c / 1e6; printf "| %s | %.3f s | %.1f | %.1f | %.2f |\n", p, m, mm, cm, mm / cm }'
  done
} | tee "$build/bench-dialects.md"
