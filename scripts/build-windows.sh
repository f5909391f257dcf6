#!/usr/bin/env bash
# Installs what is missing and cross-compiles cssformat for 32-bit Windows into
# build-win32/: cssformat.dll (GetFormatedCssText exported undecorated with the standard
# calling convention, and the in-memory API), the import library cssformat.lib, the
# command cssformat.exe, the host programs that test them (scripts/run-windows-tests.sh
# runs them under wine), and the package cssformat-win32.zip with the DLL, the import
# library, cssformat.def, the header, the command, the data files and
# packaging/windows/README.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows

build=build-win32
# A build configured with another compiler than the toolchain file's starts afresh.
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \${CSSFORMAT_MINGW}\(.*\))$/i686-w64-mingw32\1/p' cmake/mingw-i686.cmake)
if [ -f "$build/CMakeCache.txt" ] && ! grep -qs "$compiler\"" "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCSSFORMAT_BUILD_TESTS=OFF -DCSSFORMAT_BUILD_BENCH=OFF -DCSSFORMAT_WITH_EDITORCONFIG=OFF >/dev/null
cmake --build "$build" -j"${CSSFORMAT_JOBS:-$(nproc)}" \
  --target cssformat cssformat_import_library cssformat_cli cssformat_host cssformat_host_linked

# The DLL exports its functions by their plain names only and needs no DLL of the
# compiler's.
objdump="i686-w64-mingw32-objdump"
exports=$("$objdump" -p "$build/cssformat.dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[ *[0-9]+\]/ { print $NF }' | sort)
expected=$(printf '%s\n' GetFormatedCssText cssformat_data_error cssformat_data_free cssformat_data_load \
  cssformat_format cssformat_options_init cssformat_result_free cssformat_result_warning \
  cssformat_result_warning_count)
if [ "$exports" != "$expected" ]; then
  printf 'build-windows.sh: cssformat.dll exports\n%s\ninstead of\n%s\n' "$exports" "$expected" >&2
  exit 1
fi
# Neither the DLL nor the command needs a DLL of the compiler's (libstdc++, libgcc,
# winpthread); the command needs cssformat.dll.
needs() {
  local imports
  imports=$("$objdump" -p "$build/$1" | awk '/DLL Name:/ { print $3 }' | sort)
  if [ "$imports" != "$(printf '%s\n' "${@:2}" | sort)" ]; then
    printf 'build-windows.sh: %s needs\n%s\n' "$1" "$imports" >&2
    exit 1
  fi
}
needs cssformat.dll KERNEL32.dll msvcrt.dll
needs cssformat.exe KERNEL32.dll msvcrt.dll cssformat.dll

# The package.
staging="$build/package/cssformat-win32"
rm -rf "$build/package" "$build/cssformat-win32.zip"
mkdir -p "$staging/data"
cp "$build/cssformat.dll" "$build/cssformat.lib" "$build/cssformat.exe" cmake/cssformat.def include/cssformat.h packaging/windows/README.txt "$staging/"
cp data/property-groups.ini data/colour-names.ini "$staging/data/"
(cd "$build/package" && zip -qrX ../cssformat-win32.zip cssformat-win32)
echo "Built $build/cssformat.dll, $build/cssformat.exe and $build/cssformat-win32.zip"
