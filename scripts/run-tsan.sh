#!/usr/bin/env bash
# Builds the in-memory API's tests with clang's ThreadSanitizer into build-tsan/ and runs
# the tests that format on several threads at once (calls at once, and one sheet in
# parts on several threads). Any data race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --sanitizers

sanitize="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCSSFORMAT_BUILD_BENCH=OFF -DCSSFORMAT_NO_UNDEFINED=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread" >/dev/null
cmake --build build-tsan --target cssformat_tests_api -j"${CSSFORMAT_JOBS:-$(nproc)}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
./build-tsan/tests/cssformat_tests_api --gtest_filter='ApiThreads.*:Parts.*'
