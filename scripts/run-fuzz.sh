#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and fuzzes each for a bounded time, starting from the seed style
# sheets in fuzz/corpus/: fuzz_format (GetFormatedCssText's contract),
# fuzz_differential (GetFormatedCssText against the in-memory API), fuzz_api (the
# in-memory API's properties) and fuzz_generated (generated style sheets under every
# preset, with LF, CR and CR LF mixes and byte order marks: each formats, and its
# output formats to itself). Any finding (crash,
# sanitizer report, leak, failed check, an input running longer than the timeout or
# exhausting memory) fails the run and leaves the input in build-fuzz/artifacts/, where
# ./build-fuzz/fuzz_<target> FILE replays it.
#
#   bash scripts/run-fuzz.sh                 # each target for a minute, as CI runs them
#   bash scripts/run-fuzz.sh 3600            # each target for an hour
#   bash scripts/run-fuzz.sh 3600 format -fork=4   # one target, further libFuzzer options
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=(format differential api generated)
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  targets=("$1")
  shift
fi
bash scripts/install-deps.sh --sanitizers

sanitize="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCSSFORMAT_BUILD_TESTS=OFF -DCSSFORMAT_BUILD_BENCH=OFF -DCSSFORMAT_BUILD_FUZZ=ON -DCSSFORMAT_NO_UNDEFINED=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
for target in "${targets[@]}"; do
  cmake --build build-fuzz --target "fuzz_$target" -j"${CSSFORMAT_JOBS:-$(nproc)}"
done

# The targets' work files go into a folder of this run, removed when it ends, also when
# a finding stops it.
work=$(mktemp -d "${TMPDIR:-/tmp}/cssformat-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CSSFORMAT_FUZZ_WORK="$work"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
for target in "${targets[@]}"; do
  # The working corpus grows with what the run finds; the seeds stay as they are.
  mkdir -p "build-fuzz/corpus-$target" build-fuzz/artifacts
  echo "Fuzzing $target for $seconds s"
  "./build-fuzz/fuzz_$target" "build-fuzz/corpus-$target" fuzz/corpus \
    -dict=fuzz/css.dict -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/artifacts/$target-" -print_final_stats=1 "$@"
done
