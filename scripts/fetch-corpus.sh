#!/usr/bin/env bash
# Installs the real-world style sheets of scripts/corpus-packages.txt with npm into a
# cache folder (CSSFORMAT_CORPUS, by default ~/.cache/cssformat/corpus), once, and prints
# one line per style sheet: NAME, a tab, the main style sheet's path, a tab, the minified
# twin's path (empty when the package has none). A package already in the cache is not
# installed again. Needs node and npm (installed with apt-get when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
list="$PWD/scripts/corpus-packages.txt"
cache="${CSSFORMAT_CORPUS:-$HOME/.cache/cssformat/corpus}"

if ! command -v npm >/dev/null; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends nodejs npm >&2
fi

mkdir -p "$cache"
specs=()
while read -r name spec main twin; do
  case "$name" in ''|'#'*) continue ;; esac
  [ -d "$cache/$name/node_modules" ] || specs+=("$name $spec")
done < "$list"
if [ ${#specs[@]} -gt 0 ]; then
  echo "Fetching ${#specs[@]} style-sheet packages into $cache" >&2
  for entry in "${specs[@]}"; do
    name="${entry%% *}"
    spec="${entry#* }"
    mkdir -p "$cache/$name"
    (cd "$cache/$name" && npm install --prefix . --ignore-scripts --no-audit --no-fund --no-save --loglevel=error \
      "$spec" >&2)
  done
fi

while read -r name spec main twin; do
  case "$name" in ''|'#'*) continue ;; esac
  package="${spec%@*}"
  root="$cache/$name/node_modules/$package"
  printf '%s\t%s\t%s\n' "$name" "$root/$main" "${twin:+$root/$twin}"
done < "$list"
