#!/usr/bin/env bash
# Builds the library, the command and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer included) into build-asan/ and runs the whole
# test suite there. Any finding fails the run: undefined behaviour aborts instead of
# being reported and skipped (conversions of out-of-range floating-point values
# included, which gcc leaves out of "undefined"), and a leak makes the program that
# leaked fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --sanitizers

sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCSSFORMAT_BUILD_BENCH=OFF \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"${CSSFORMAT_JOBS:-$(nproc)}"

# The sanitizer runtime is a shared library that the instrumented libcssformat.so loads;
# programs the tests build against the installed package are not instrumented
# themselves, so the runtime comes after them in the load order.
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# A test program that a finding stops leaves its temporary folder; none outlives the run.
trap 'rm -rf build-asan/test-tmp-*' EXIT
ctest --test-dir build-asan --output-on-failure -j"${CSSFORMAT_JOBS:-$(nproc)}" --timeout 600
