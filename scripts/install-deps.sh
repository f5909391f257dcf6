#!/usr/bin/env bash
# Installs, on a Debian machine, the packages cssformat needs: by default what building
# it and running its tests take (neovim: the editor that the language server's test
# drives); with --sanitizers also clang and its runtime, for the sanitized suites and the
# fuzz targets; with --windows the 32-bit Windows
# cross-compiler, 32-bit wine (after adding the i386 architecture), zip and unzip, for
# the Windows DLL, its package and its tests; with --wasm Emscripten, for the WebAssembly
# build (scripts/build-wasm.sh); with --browser Chromium, for the playground's browser
# tests; with --bindings Python and Node, for the
# packages in bindings/. Packages already present are skipped; run as root (or with sudo
# available).
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libeditorconfig-dev nlohmann-json3-dev neovim git pre-commit)
for group in "$@"; do
  case "$group" in
    --sanitizers) packages+=(clang libclang-rt-14-dev) ;;
    # Python and Node for the packages in bindings/; Node's own nodejs package brings
    # npm, Debian's needs Debian's npm.
    --bindings)
      packages+=(python3 python3-pip nodejs)
      command -v npm >/dev/null || packages+=(npm) ;;
    --wasm) packages+=(emscripten) ;;
    --browser) packages+=(chromium) ;;
    --windows) packages+=(g++-mingw-w64-i686 g++-mingw-w64-i686-posix wine wine32:i386 zip unzip) ;;
    *) echo "install-deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Packages of another architecture are found only once it is added and the lists know it.
for package in "${missing[@]}"; do
  case "$package" in
    *:i386)
      if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${as_root[@]}" dpkg --add-architecture i386
        "${as_root[@]}" apt-get update
      fi ;;
  esac
done
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
