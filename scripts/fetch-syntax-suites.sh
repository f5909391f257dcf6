#!/usr/bin/env bash
# Fetches the two outside suites of the modern dialect with npm into a cache folder
# (CSSFORMAT_SUITES, by default ~/.cache/cssformat/suites), once, and prints the folder:
#   tokenizer-cases.txt  the CSS Syntax Level 3 tokenizer cases of
#                        @rmenke/css-tokenizer-tests, one a line: the name, a tab, the
#                        input in hex, a tab, the tokens as TYPE,START,END separated by
#                        blanks (START and END are byte offsets, END past the token)
#   postcss-parser-tests/cases/*.css   the parser edge cases of postcss-parser-tests
# Exits with 2 when npm cannot fetch them (the tests then skip).
set -euo pipefail
cache="${CSSFORMAT_SUITES:-$HOME/.cache/cssformat/suites}"
tokenizer="@rmenke/css-tokenizer-tests@1.4.0"
parser="postcss-parser-tests@8.10.0"

command -v npm >/dev/null && command -v node >/dev/null || { echo "npm or node is missing" >&2; exit 2; }
mkdir -p "$cache"
# Tests run in parallel: one fetch at a time.
if command -v flock >/dev/null; then
  exec 9>"$cache/.lock"
  flock 9
fi
fetch() { # package spec, folder name
  [ -d "$cache/$2" ] && return 0
  local work
  work="$(mktemp -d "$cache/.fetch.XXXXXX")"
  if ! (cd "$work" && npm pack --silent --loglevel=error "$1" >/dev/null 2>&1 && tar xzf ./*.tgz); then
    rm -rf "$work"
    echo "npm could not fetch $1" >&2
    return 2
  fi
  mv "$work/package" "$cache/$2"
  rm -rf "$work"
}
fetch "$tokenizer" css-tokenizer-tests || exit 2
fetch "$parser" postcss-parser-tests || exit 2

if [ ! -s "$cache/tokenizer-cases.txt" ]; then
  node -e '
    const corpus = require(process.argv[1]).testCorpus;
    const lines = [];
    for (const name of Object.keys(corpus).sort()) {
      const css = Buffer.from(corpus[name].css, "utf8");
      // The corpus counts UTF-16 code units; the lexer counts bytes.
      const text = corpus[name].css;
      const byteAt = (unit) => Buffer.byteLength(text.slice(0, unit), "utf8");
      const tokens = corpus[name].tokens.map((t) => `${t.type},${byteAt(t.startIndex)},${byteAt(t.endIndex)}`);
      lines.push(`${name}\t${css.toString("hex")}\t${tokens.join(" ")}`);
    }
    require("fs").writeFileSync(process.argv[2], lines.join("\n") + "\n");
  ' "$cache/css-tokenizer-tests/index.cjs" "$cache/tokenizer-cases.txt.part"
  mv "$cache/tokenizer-cases.txt.part" "$cache/tokenizer-cases.txt"
fi
echo "$cache"
