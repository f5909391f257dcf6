#!/usr/bin/env bash
# The Less compile oracle: formatting a package's Less sources must not change the CSS
# that Less makes of them. For each package below, every .less file is formatted under
# the expanded and the compressed presets (the command picks the Less dialect by the
# file's name), and then
#   - each entry sheet is compiled with the npm package `less` from the original sources
#     and from each formatted copy: the CSS must be the same apart from whitespace (Less
#     copies a value's blanks as written) and, for the compressed preset, comments; the
#     figures also say how many are the same byte for byte;
#   - each file is read by `postcss-less` as written and as formatted: the two trees must
#     be the same apart from whitespace (and, for the compressed preset, comments);
#   - each formatted file formatted again must stay as it is.
# Prints one line of figures per package and preset, and each failure; exits 1 on any.
#
#   bash scripts/check-less-oracle.sh            # the command of build/
#   CSSFORMAT=/path/to/cssformat bash scripts/check-less-oracle.sh
#   CSSFORMAT_LESS_ORACLE=DIR (~/.cache/cssformat/less-oracle): where less, postcss-less
#   and the packages are installed with npm, once; nothing of them is committed.
#   bash scripts/check-less-oracle.sh --rewrites
#                        # the minified preset instead: every rewrite on (shorthands
#                        # merged, repeated properties and copies dropped, identical
#                        # rules grouped, colours converted). The CSS Less makes of the
#                        # formatted copy must then be the CSS Less makes of the original
#                        # formatted (as CSS) under the same preset: both are so written
#                        # before the trees are compared, and the file-by-file trees are
#                        # not compared (the rewrites change them).
#   CSSFORMAT_LESS_KEEP=1 keeps the formatted copies (their folder is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
presets="expanded compressed"
rewrites=0
if [ "${1:-}" = --rewrites ]; then
  presets=minified
  rewrites=1
fi
root="$PWD"
cache="${CSSFORMAT_LESS_ORACLE:-$HOME/.cache/cssformat/less-oracle}"
command="${CSSFORMAT:-$root/build/cssformat}"
[ -x "$command" ] || { echo "check-less-oracle: no command at $command (build it first)" >&2; exit 2; }
command -v npm >/dev/null || { echo "check-less-oracle: needs node and npm (scripts/install-deps.sh)" >&2; exit 2; }

# NAME  NPM-SPEC  LESS-FOLDER  ENTRY-SHEET...
packages=(
  "bootstrap3   bootstrap@3.4.1      less     bootstrap.less theme.less"
  "fontawesome4 font-awesome@4.7.0   less     font-awesome.less"
  "uikit        uikit@3.25.29        src/less uikit.less uikit.theme.less"
  "hover        hover.css@2.3.2      less     hover.less"
)
tools=(less@4.12.0 postcss@8.5.35 postcss-less@6.0.0)

specs=("${tools[@]}")
for line in "${packages[@]}"; do
  read -r _ spec _ <<<"$line"
  specs+=("$spec")
done
stamp="$cache/installed.txt"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${specs[*]}" ]; then
  echo "check-less-oracle: installing ${specs[*]} into $cache" >&2
  mkdir -p "$cache"
  (cd "$cache" && npm install --prefix . --ignore-scripts --no-audit --no-fund --no-save --loglevel=error "${specs[@]}" >&2)
  printf '%s' "${specs[*]}" >"$stamp"
fi
export NODE_PATH="$cache/node_modules"
lessc=(node "$cache/node_modules/less/bin/lessc")

work=$(mktemp -d)
if [ "${CSSFORMAT_LESS_KEEP:-}" = 1 ]; then
  echo "check-less-oracle: the copies are kept in $work" >&2
else
  trap 'rm -rf "$work"' EXIT
fi

failures=0
fail() { echo "  FAIL $*"; failures=$((failures + 1)); }

for line in "${packages[@]}"; do
  read -r name spec folder entries <<<"$line"
  package="${spec%@*}"
  original="$cache/node_modules/$package/$folder"
  mapfile -t files < <(cd "$original" && find . -name '*.less' | sed 's|^\./||' | sort)
  for preset in $presets; do
    copy="$work/$name-$preset"
    mkdir -p "$copy"
    cp -R "$original/." "$copy/"
    accepted=0 refused=0 settled=0
    for file in "${files[@]}"; do
      if "$command" --preset="$preset" --stdin-filepath="$copy/$file" <"$original/$file" >"$copy/$file.out" 2>"$work/message"; then
        mv "$copy/$file.out" "$copy/$file"
        accepted=$((accepted + 1))
        if "$command" --preset="$preset" --stdin-filepath="$copy/$file" <"$copy/$file" 2>/dev/null | cmp -s - "$copy/$file"; then
          settled=$((settled + 1))
        else
          fail "$name $preset $file: formatting the result again changes it"
        fi
      else
        rm -f "$copy/$file.out"
        refused=$((refused + 1))
        fail "$name $preset $file: refused: $(head -1 "$work/message")"
      fi
    done
    comments=keep
    [ "$preset" = expanded ] || comments=drop
    same_css=0 same_bytes=0 compiled=0
    for entry in $entries; do
      compiled=$((compiled + 1))
      css="${entry%.less}.css"
      mkdir -p "$work/css-original" "$work/css-$name-$preset"
      if ! "${lessc[@]}" "$original/$entry" >"$work/css-original/$css" 2>/dev/null; then
        fail "$name $entry: the original does not compile"
        continue
      fi
      if ! "${lessc[@]}" "$copy/$entry" >"$work/css-$name-$preset/$css" 2>"$work/message"; then
        fail "$name $preset $entry: the formatted copy does not compile: $(grep -m1 . "$work/message")"
        continue
      fi
      if [ "$rewrites" = 1 ]; then
        for side in "$work/css-original/$css" "$work/css-$name-$preset/$css"; do
          "$command" --preset="$preset" --dialect=css <"$side" >"$side.rewritten" && mv "$side.rewritten" "$side"
        done
      fi
      cmp -s "$work/css-original/$css" "$work/css-$name-$preset/$css" && same_bytes=$((same_bytes + 1))
      # Less copies a value's blanks into the CSS as they are written, and the comments
      # that the compressed preset leaves out: the two CSS texts are compared as trees.
      verdict=$(node "$root/scripts/less-trees.js" "$comments" "$work/css-original" "$work/css-$name-$preset" "$css" || true)
      if [ "$verdict" = "same 1" ]; then
        same_css=$((same_css + 1))
      else
        fail "$name $preset $entry: the CSS differs: $(printf '%s\n' "$verdict" | head -1)"
      fi
    done
    if [ "$rewrites" = 1 ]; then
      trees_out="same ${#files[@]}"
    else
      trees_out=$(node "$root/scripts/less-trees.js" "$comments" "$original" "$copy" "${files[@]}") || true
    fi
    same_trees=$(printf '%s\n' "$trees_out" | sed -n 's/^same \([0-9]*\)$/\1/p')
    differing=$(printf '%s\n' "$trees_out" | grep -v '^same ' || true)
    if [ -n "$differing" ]; then
      printf '%s\n' "$differing" | sed "s/^/  FAIL $name $preset /"
      failures=$((failures + $(printf '%s\n' "$differing" | wc -l)))
    fi
    printf '%-13s %-10s files %3d  accepted %3d  refused %3d  idempotent %3d  trees equal %3d  entries %d/%d same CSS (%d byte for byte)\n' \
      "$name" "$preset" "${#files[@]}" "$accepted" "$refused" "$settled" "${same_trees:-0}" "$same_css" "$compiled" "$same_bytes"
  done
done
[ "$failures" -eq 0 ] || { echo "check-less-oracle: $failures failures"; exit 1; }
echo "check-less-oracle: every package holds"
