#!/usr/bin/env bash
# Installs what is missing and builds cssformat into build/: everything, or only the
# targets named (scripts/format-sample.sh builds the command alone). Says what it is
# doing on standard error, so that standard output stays the caller's.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "build.sh: $*" >&2; }
say "checking the build dependencies (scripts/install-deps.sh)"
bash scripts/install-deps.sh >&2
if [ ! -f build/CMakeCache.txt ]; then
  say "configuring build/ (RelWithDebInfo)"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
say "building ${*:-everything} with $(nproc) jobs"
cmake --build build -j"$(nproc)" "${targets[@]}" >&2
say "built"
