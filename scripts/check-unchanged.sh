#!/usr/bin/env bash
# Checks that the current build formats exactly as a baseline build does: byte for byte,
# status, message and error position included, through cssformat_format and through
# GetFormatedCssText, over the sheets in tests/, fuzz/corpus/ and examples/ and the
# real-world cache (scripts/fetch-corpus.sh; skipped with a message when it is absent),
# under every preset with both dialects and every writer choice, and under 2,000 random
# setting sets (seeded: the same run every time). Prints each difference with its
# sheet, its settings and the first line that differs; exits 1 on any difference not
# declared in scripts/expected-differences.txt, 2 when it cannot run.
#
#   bash scripts/check-unchanged.sh                 # baseline: a build of main
#   bash scripts/check-unchanged.sh HEAD~1          # baseline: a build of any revision
#   CSSFORMAT_BASELINE_BUILD=/work/baseline/build bash scripts/check-unchanged.sh
#
# The baseline revision is built once into build-baseline/REV/ (the library alone);
# the current build is build/ (CSSFORMAT_CURRENT_BUILD to use another), brought up to
# date first. Further settings:
#   CSSFORMAT_CHECK_SETS=N (2000)  CSSFORMAT_CHECK_SEED=N (1)  CSSFORMAT_CHECK_JOBS=N (4)
#   CSSFORMAT_EXPECTED=FILE (scripts/expected-differences.txt)
#   CSSFORMAT_CHECK_CASE=N    rerun one case and keep both outputs (their paths are printed)
#   CSSFORMAT_CORPUS=DIR      the real-world cache (~/.cache/cssformat/corpus)
# It builds, so it is not part of ctest or CI.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
say() { echo "check-unchanged: $*" >&2; }

current_build="${CSSFORMAT_CURRENT_BUILD:-$root/build}"
if [ -z "${CSSFORMAT_CURRENT_BUILD:-}" ]; then
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  say "bringing build/ up to date"
  cmake --build build -j4 --target cssformat >/dev/null
fi

if [ -n "${CSSFORMAT_BASELINE_BUILD:-}" ]; then
  baseline_build="$CSSFORMAT_BASELINE_BUILD"
  say "baseline: the build in $baseline_build"
else
  rev="${1:-main}"
  hash=$(git rev-parse --verify --quiet "$rev^{commit}") || { say "no revision $rev"; exit 2; }
  [ "$hash" = "$(git rev-parse HEAD)" ] && say "note: the baseline $rev is HEAD itself"
  folder="$root/build-baseline/${hash:0:12}"
  baseline_build="$folder/build"
  if [ ! -f "$baseline_build/libcssformat.so" ]; then
    say "building the baseline $rev (${hash:0:12}) in $folder"
    rm -rf "$folder/src"
    mkdir -p "$folder/src"
    git archive "$hash" | tar -x -C "$folder/src"
    cmake -S "$folder/src" -B "$baseline_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCSSFORMAT_BUILD_TESTS=OFF -DCSSFORMAT_BUILD_BENCH=OFF >/dev/null
    cmake --build "$baseline_build" -j4 --target cssformat >/dev/null
  fi
  say "baseline: $rev (${hash:0:12})"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/cssformat-unchanged.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -n "${CSSFORMAT_CHECK_CASE:-}" ] && trap - EXIT
# Copies, so that two builds of one file still load as two libraries.
for lib in "$baseline_build/libcssformat.so" "$current_build/libcssformat.so"; do
  [ -f "$lib" ] || { say "$lib is missing"; exit 2; }
done
cp -L "$baseline_build/libcssformat.so" "$work/baseline.so"
cp -L "$current_build/libcssformat.so" "$work/current.so"
"${CXX:-c++}" -std=c++17 -O2 -Wall -Wextra -I"$root/include" -I"$root/src/settings/table" "$root/scripts/check-unchanged.cpp" \
  -o "$work/check-unchanged" -ldl

sheets=(tests/layout/golden/*.css fuzz/corpus/*.css examples/*.css)
corpus=()
if [ -d "${CSSFORMAT_CORPUS:-$HOME/.cache/cssformat/corpus}" ]; then
  while IFS=$'\t' read -r _name main twin; do
    [ -f "$main" ] && corpus+=(--corpus "$main")
    [ -n "$twin" ] && [ -f "$twin" ] && corpus+=(--corpus "$twin")
  done < <(bash scripts/fetch-corpus.sh 2>/dev/null || true)
fi
if [ ${#corpus[@]} -eq 0 ]; then
  say "the real-world cache is absent (bash scripts/fetch-corpus.sh fetches it): checking the sheets in the tree only"
fi

args=(--sets "${CSSFORMAT_CHECK_SETS:-2000}" --seed "${CSSFORMAT_CHECK_SEED:-1}" --jobs "${CSSFORMAT_CHECK_JOBS:-4}"
  --expected "${CSSFORMAT_EXPECTED:-$root/scripts/expected-differences.txt}" --work "$work")
[ -n "${CSSFORMAT_CHECK_CASE:-}" ] && args+=(--case "$CSSFORMAT_CHECK_CASE")
"$work/check-unchanged" "$work/baseline.so" "$work/current.so" "$root/data" "${args[@]}" "${corpus[@]}" "${sheets[@]}"
