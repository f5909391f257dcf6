#!/usr/bin/env bash
# Builds the fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and fuzzes GetFormatedCssText for a bounded time, starting from the
# seed style sheets in fuzz/corpus/. Any finding (crash, sanitizer report, leak, failed
# result check, an input running longer than the timeout or exhausting memory) fails
# the run and leaves the input in build-fuzz/artifacts/.
#
#   bash scripts/run-fuzz.sh            # about two minutes, as CI runs it
#   bash scripts/run-fuzz.sh 3600       # a longer run: one hour
#   bash scripts/run-fuzz.sh 3600 -fork=4   # further libFuzzer options after the time
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
shift || true
bash scripts/install-deps.sh

sanitize="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCSSFORMAT_BUILD_TESTS=OFF -DCSSFORMAT_BUILD_BENCH=OFF -DCSSFORMAT_BUILD_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target fuzz_format -j"${CSSFORMAT_JOBS:-$(nproc)}"

# The working corpus grows with what the run finds; the seeds stay as they are.
mkdir -p build-fuzz/corpus build-fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
./build-fuzz/fuzz_format build-fuzz/corpus fuzz/corpus \
  -dict=fuzz/css.dict -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 "$@"
