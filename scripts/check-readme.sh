#!/usr/bin/env bash
# Runs the README's install lines as they stand in a fresh clone of the committed tree,
# with a scratch home (so ~/.local and ~/.venvs are the scratch folder's) and a Node
# project ../my-site beside the clone: every block marked "the README test runs this
# block", in order, each in a shell of its own started in the clone. Then checks what
# they gave: a Release command on the PATH without the development files (until their
# block installs them), the Python and Node examples printing what the README says they
# print, and scripts/format-sample.sh showing the build's output only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
say() { echo "check-readme.sh: $*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/cssformat-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/cssformat"
clone="$work/cssformat"
mkdir -p "$work/home" "$work/my-site"
(cd "$work/my-site" && npm init -y >/dev/null)
# npm's cache stays the user's: nothing is fetched twice.
export npm_config_cache="${npm_config_cache:-$HOME/.npm}"
export HOME="$work/home"
export PATH="$HOME/.local/bin:$PATH"

# The README's marked blocks, each as a file: NN-kind (sh, python, js), and for the
# examples NN-kind.prints with the text block after "prints".
python3 - "$clone/README.md" "$work/blocks" <<'PY'
import os, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
os.makedirs(sys.argv[2])
kinds = {"block": "sh", "Python": "python", "JavaScript": "js"}
found = re.finditer(r"<!-- the README test runs this (block|Python|JavaScript) -->\n```\w*\n(.*?)\n```\n", text, re.S)
for number, match in enumerate(found):
    name = os.path.join(sys.argv[2], f"{number:02d}-{kinds[match.group(1)]}")
    with open(name, "w", encoding="utf-8") as out:
        out.write(match.group(2) + "\n")
    if match.group(1) != "block":
        prints = re.match(r"\s*prints\s*```\w*\n(.*?\n)```\n", text[match.end():], re.S)
        if prints is None:
            sys.exit(f"README: no 'prints' block after the example block {number}")
        with open(name + ".prints", "w", encoding="utf-8") as out:
            out.write(prints.group(1))
PY

blocks=("$work"/blocks/*-sh "$work"/blocks/*-python "$work"/blocks/*-js)
[ "${#blocks[@]}" -ge 5 ] || fail "found ${#blocks[@]} marked blocks in the README, expected at least 5"
installed_command=0
for block in $(ls "$work"/blocks | grep -v '\.prints$' | sort); do
  file="$work/blocks/$block"
  case "$block" in
  *-sh)
    say "running the README's block $block:"
    sed 's/^/    /' "$file" >&2
    (cd "$clone" && bash -euo pipefail "$file") > "$work/$block.log" 2>&1 || { cat "$work/$block.log" >&2; fail "block $block"; }
    if [ "$installed_command" = 0 ] && [ -x "$HOME/.local/bin/cssformat" ]; then
      installed_command=1
      [ "$(command -v cssformat)" = "$HOME/.local/bin/cssformat" ] || fail "cssformat on the PATH is $(command -v cssformat)"
      ! readelf -S "$HOME/.local/bin/cssformat" | grep -q debug_info || fail "the installed command has debug information"
      for development in include lib/pkgconfig lib/cmake lib/libcssformat_config.a; do
        [ ! -e "$HOME/.local/$development" ] || fail "cmake --install installed $development"
      done
      [ "$(printf 'a{x:y}' | cssformat --no-config)" = "$(printf 'a {\n    x: y;\n}')" ] || fail "the installed command"
    fi
    ;;
  *-python)
    say "running the README's Python example"
    (cd "$work" && "$HOME/.venvs/cssformat/bin/python" "$file") > "$work/$block.out" 2>&1 || { cat "$work/$block.out" >&2; fail "the Python example"; }
    diff -u "$file.prints" "$work/$block.out" >&2 || fail "the Python example printed something else"
    ;;
  *-js)
    say "running the README's JavaScript example in ../my-site"
    cp "$file" "$work/my-site/example.mjs"
    (cd "$work/my-site" && node example.mjs) > "$work/$block.out" 2>&1 || { cat "$work/$block.out" >&2; fail "the JavaScript example"; }
    diff -u "$file.prints" "$work/$block.out" >&2 || fail "the JavaScript example printed something else"
    ;;
  esac
done
[ "$installed_command" = 1 ] || fail "no block put cssformat in ~/.local/bin"

say "scripts/format-sample.sh in the clone: two lines of its own on standard error"
(cd "$clone" && bash scripts/format-sample.sh) > "$work/sample.out" 2> "$work/sample.err" || { cat "$work/sample.err" >&2; fail "format-sample.sh"; }
[ "$(wc -l < "$work/sample.err")" -eq 2 ] || { cat "$work/sample.err" >&2; fail "format-sample.sh said more than its two lines"; }
cmp -s "$work/sample.out" <("$clone/build/cssformat" "$clone/examples/sample.css") || fail "format-sample.sh's output"
echo '#error the build is broken here' >> "$clone/cli/cssformat.cpp"
if (cd "$clone" && bash scripts/format-sample.sh) > /dev/null 2> "$work/sample.err"; then
  fail "format-sample.sh succeeded with a broken build"
fi
grep -q "the build is broken here" "$work/sample.err" || fail "format-sample.sh did not show the failed build's output"
say "the README's install lines work as written"
