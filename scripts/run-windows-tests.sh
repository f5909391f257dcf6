#!/usr/bin/env bash
# Builds cssformat for Linux and for 32-bit Windows, and runs the host program of
# tests/windows/ in each: the Linux program's outputs are the expected ones, and the two
# Windows programs (one loads cssformat.dll with LoadLibraryA and GetProcAddress, the
# other is linked with cssformat.lib) run under wine and must give the same bytes. Each
# program's own checks must pass too; the command, cssformat.exe, must do what the Linux
# command does (tests/windows/command-cases.sh); and the package must hold what it
# should. wine runs headless in a prefix of its own, build-win32/wine-prefix, made on
# first use.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
bash scripts/build-windows.sh >/dev/null

# wine: a 32-bit prefix, no display, no messages of its own, no installers for .NET or
# the browser engine, its server's socket beside the prefix rather than in /tmp; a UTF-8
# locale, so that non-ASCII file names reach the disk, which wine then gives the ANSI
# code page 1252.
export WINEPREFIX="$PWD/build-win32/wine-prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export TMPDIR="$PWD/build-win32/tmp"
export LC_ALL=C.UTF-8
mkdir -p "$TMPDIR"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Setting up wine in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
fi

work=$(mktemp -d)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

failed=0
mkdir "$work/linux"
if ! ./build/cssformat_host "$PWD" "$work/linux"; then
  echo "run-windows-tests.sh: the Linux host program's checks failed" >&2
  failed=1
fi
for program in cssformat_host cssformat_host_linked; do
  mkdir "$work/$program"
  if ! wine "build-win32/$program.exe" "$(windows_path "$PWD")" "$(windows_path "$work/$program")"; then
    echo "run-windows-tests.sh: $program.exe's checks failed under wine" >&2
    failed=1
  fi
  if ! diff -r "$work/linux" "$work/$program" >"$work/$program.diff"; then
    echo "run-windows-tests.sh: $program.exe's outputs differ from the Linux build's:" >&2
    head -n 40 "$work/$program.diff" >&2
    failed=1
  fi
done

# The command: cssformat.exe under wine against the Linux command, byte for byte.
bash tests/windows/command-cases.sh "$PWD/build/cssformat" "$PWD/build-win32/cssformat.exe" "$work/command" || failed=1

listing=$(unzip -Z1 build-win32/cssformat-win32.zip | sort)
expected=$(printf 'cssformat-win32/%s\n' "" README.txt cssformat.def cssformat.dll cssformat.exe cssformat.h cssformat.lib \
  data/ data/colour-names.ini data/property-groups.ini | sort)
if [ "$listing" != "$expected" ]; then
  printf 'run-windows-tests.sh: cssformat-win32.zip holds\n%s\n' "$listing" >&2
  failed=1
fi

# The command runs from the unpacked package, with nothing but its DLL beside it.
unzip -q build-win32/cssformat-win32.zip -d "$work/unpacked"
if [ "$(printf 'a{b:c}' | wine "$work/unpacked/cssformat-win32/cssformat.exe" --preset=compressed)" != "a{b:c}" ]; then
  echo "run-windows-tests.sh: cssformat.exe does not run from the package" >&2
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "The Windows DLL gives the Linux build's outputs, loaded and linked, and so does the command"
