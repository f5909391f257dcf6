#!/usr/bin/env bash
# Installs, on a Debian machine, every package cssformat needs to build and test.
# Packages already present are skipped; run as root (or with sudo available).
set -euo pipefail

# clang and its runtime (libFuzzer, sanitizers) build the fuzz target; gcc builds the
# sanitized test suite with the libasan and libubsan that come with g++.
packages=(cmake g++ make pkg-config libantlr-dev libgtest-dev clang libclang-rt-14-dev)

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
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
