#!/usr/bin/env bash
# The command on Windows: cssformat.exe, run under wine, against the Linux command on the
# same files with the same options. Both must give the same bytes on standard output,
# the same messages (names in the ANSI code page, which is Windows-1252 under wine, turned
# back into UTF-8 for the comparison) and the same exit status; the golden sheets come
# out as their expected files; -i rewrites files with blanks and non-ASCII characters in
# their names and leaves nothing else behind; a read-only file is refused; -j 4 gives
# what -j 1 gives. Called by scripts/run-windows-tests.sh, which sets wine up:
#   command-cases.sh LINUX-COMMAND CSSFORMAT.EXE WORK-FOLDER
set -uo pipefail
linux=$1
exe=$2
work=$3
repository=$(cd "$(dirname "$0")/../.." && pwd)
golden="$repository/tests/layout/golden"
mkdir -p "$work"

failures=0
fail() {
  echo "command-cases.sh: $*" >&2
  failures=$((failures + 1))
}

# Runs one side in a folder: run SIDE FOLDER INPUT ARGUMENTS... leaves its standard
# output in $work/SIDE.out, its standard error (in UTF-8) in $work/SIDE.err and its exit
# status in $work/SIDE.status.
run() {
  local side=$1 folder=$2 input=$3
  shift 3
  local status
  if [ "$side" = windows ]; then
    (cd "$folder" && wine "$exe" "$@" <"$input" >"$work/$side.out" 2>"$work/$side.raw")
    status=$?
    iconv -f CP1252 -t UTF-8 "$work/$side.raw" >"$work/$side.err"
  else
    (cd "$folder" && "$linux" "$@" <"$input" >"$work/$side.out" 2>"$work/$side.err")
    status=$?
  fi
  echo "$status" >"$work/$side.status"
}

# Compares everything the two sides gave.
compare() {
  local name=$1
  local -A said=([out]="standard output" [err]="standard error" [status]="exit status")
  for part in out err status; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      fail "$name: the ${said[$part]} differs from the Linux command's:"
      diff <(od -c "$work/linux.$part") <(od -c "$work/windows.$part") | head -n 12 >&2
    fi
  done
}

# Runs both sides in the same folder and compares them: same CASE FOLDER INPUT ARGUMENTS...
same() {
  local name=$1
  shift
  run linux "$@"
  run windows "$@"
  compare "$name"
}

# The Windows side's standard output, when it lists names, in UTF-8.
names_in_utf8() {
  iconv -f CP1252 -t UTF-8 "$work/windows.out" >"$work/windows.names" && mv "$work/windows.names" "$work/windows.out"
}

expect_status() {
  local name=$1 wanted=$2
  local got
  got=$(cat "$work/windows.status")
  [ "$got" = "$wanted" ] || fail "$name: exit status $got instead of $wanted ($(head -c 300 "$work/windows.err"))"
}

# The golden sheets, under the presets and settings that give their expected files.
while read -r set options; do
  # shellcheck disable=SC2086
  run windows "$golden" /dev/null --compat --no-config --line-endings=crlf $options page.css
  expect_status "golden $set" 0
  cmp -s "$work/windows.out" "$golden/page.$set.css" || fail "golden $set: the result is not page.$set.css"
done <<'SETS'
expanded --preset=expanded
oneline --preset=compact --no-keep-comments
compressed --preset=compressed
SETS

# The library's whole range through the command, on two sheets: presets, merges and
# colours, sorting and letter case, the source's whitespace and tabs.
cp "$golden/page.css" "$repository/examples/sample.css" "$work/"
while read -r variation; do
  for preset in expanded compact compressed; do
    # shellcheck disable=SC2086
    same "--preset=$preset $variation" "$work" /dev/null --no-config --preset=$preset $variation page.css sample.css
  done
done <<'VARIATIONS'
--line-endings=auto
--merge-margin --merge-padding --merge-font --colour-notation=hex --drop-repeated-properties --group-identical-rules
--rule-sort=kind --sort-declarations --selector-case=upper --property-case=lower --rule-layout=auto --max-single-line-length=60
--compat --keep-source-whitespace --indent-char=tab --indent-width=2 --line-endings=crlf
VARIATIONS

# Standard input to standard output: LF, CR LF (kept by the automatic choice) and a byte
# 0x1A, which is text like any other to the command.
printf 'a{color:red;margin:0 0 0 0}\n/* note */\nb>c{x:y}\n' >"$work/lf.css"
printf 'a{color:red}\r\n\r\nb{x:y}\r\n' >"$work/crlf.css"
printf 'a{content:"\x1a"}\nb{x:y}\x1a' >"$work/eof.css"
for input in lf crlf eof; do
  same "standard input ($input)" "$work" "$work/$input.css" --no-config
  same "standard input ($input), -" "$work" "$work/$input.css" --no-config --preset=compact -
done

# A syntax error: its message, its position, exit status 2 and nothing written.
printf 'a{color:red}\n@media screen{b{x:y}\n' >"$work/broken sheet.css"
same "syntax error" "$work" /dev/null --no-config "broken sheet.css"
expect_status "syntax error" 2
same "syntax error on standard input" "$work" "$work/broken sheet.css" --no-config --stdin-filepath=in.css

# A missing file: the system's reason, exit status 2, the other file still formatted.
run windows "$work" /dev/null --no-config missing.css lf.css
expect_status "a missing file" 2
grep -q "^missing.css: error: cannot read: ." "$work/windows.err" || fail "a missing file: $(cat "$work/windows.err")"
grep -q "^a {" "$work/windows.out" || fail "a missing file: the other file is not formatted"

# -i on folders whose names and files' names have blanks and non-ASCII characters.
tree="$work/tree"
mkdir -p "$tree/linux/feuilles de style/été" "$tree/windows"
printf 'a{color:red}\r\n' >"$tree/linux/feuilles de style/café crème.css"
printf 'b{margin:0 0 0 0;padding:1px}' >"$tree/linux/feuilles de style/été/à la une.css"
cp "$golden/page.css" "$tree/linux/feuilles de style/page.css"
printf 'c{x:y}' >"$tree/linux/feuilles de style/.caché.css"
cp -r "$tree/linux/feuilles de style" "$tree/windows/"
# --check on the folder, and on globs, which reach the command as typed (the C runtime
# would list the hidden file) and whose "**" takes any number of folders, none too.
for sheets in "feuilles de style" "feuilles de style/*.css" "feuilles de style/**/*.css"; do
  for side in linux windows; do
    run "$side" "$tree/$side" /dev/null --no-config --check "$sheets"
  done
  names_in_utf8
  compare "--check on $sheets"
  expect_status "--check on $sheets" 1
done
for side in linux windows; do
  run "$side" "$tree/$side" /dev/null --no-config --merge-margin -i "feuilles de style"
done
compare "-i on a folder"
expect_status "-i on a folder" 0
if ! diff -r "$tree/linux" "$tree/windows" >"$work/tree.diff"; then
  fail "-i on a folder: the files differ from the Linux command's:"
  head -n 20 "$work/tree.diff" >&2
fi
run windows "$tree/windows" /dev/null --no-config --merge-margin --check "feuilles de style"
expect_status "--check after -i" 0
[ -s "$work/windows.out" ] && fail "--check after -i lists files: $(cat "$work/windows.out")"
run windows "$tree/windows" /dev/null --no-config -o "feuilles de style/résultat.css" "feuilles de style/été/à la une.css"
expect_status "-o to a non-ASCII name" 0
cmp -s "$tree/windows/feuilles de style/résultat.css" "$tree/linux/feuilles de style/été/à la une.css" \
  || fail "-o to a non-ASCII name: the result is not the formatted file"

# A read-only file (the Windows attribute, as wine shows a file nobody may write) is
# refused by -i and left as it was; the others are still rewritten.
for side in linux windows; do
  mkdir -p "$work/readonly/$side"
  printf 'a{x:y}' >"$work/readonly/$side/locked.css"
  printf 'b{x:y}' >"$work/readonly/$side/open.css"
  chmod a-w "$work/readonly/$side/locked.css"
done
for side in linux windows; do
  run "$side" "$work/readonly/$side" /dev/null --no-config -i locked.css open.css
done
compare "-i with a read-only file"
expect_status "-i with a read-only file" 2
[ "$(cat "$work/readonly/windows/locked.css")" = 'a{x:y}' ] || fail "-i rewrote a read-only file"
cmp -s "$work/readonly/windows/open.css" "$work/readonly/linux/open.css" \
  || fail "-i with a read-only file: the other file is not rewritten"
chmod -R u+w "$work/readonly"

# A file with two names is left as it was unless asked; with --in-place-links=rewrite it
# is rewritten where it is, so that both names keep the new text; the NUL device is no
# file to replace.
mkdir -p "$work/linked"
printf 'a{x:y}' >"$work/linked/first.css"
ln "$work/linked/first.css" "$work/linked/second.css"
run windows "$work/linked" /dev/null --no-config -i first.css
expect_status "-i on a file with two names" 2
grep -q "^first.css: error: not rewritten: it has 2 hard links (--in-place-links=rewrite rewrites it where it is)$" \
  "$work/windows.err" || fail "-i on a file with two names: $(cat "$work/windows.err")"
[ "$(cat "$work/linked/second.css")" = 'a{x:y}' ] || fail "-i rewrote a file with two names unasked"
run windows "$work/linked" /dev/null --no-config -i --in-place-links=rewrite first.css
expect_status "-i --in-place-links=rewrite on a file with two names" 0
[ "$(cat "$work/linked/second.css")" = "$(printf 'a {\n    x: y;\n}')" ] \
  || fail "-i on a file with two names: the other name keeps the old text"
printf 'b{x:y}' >"$work/linked/other.css"
run windows "$work/linked" /dev/null --no-config -o second.css other.css
expect_status "-o onto a file with two names" 2
grep -q "^other.css: error: cannot write second.css (-o): it has 2 hard links (--in-place-links=rewrite rewrites it where it is)$" \
  "$work/windows.err" || fail "-o onto a file with two names: $(cat "$work/windows.err")"
[ "$(cat "$work/linked/first.css")" = "$(printf 'a {\n    x: y;\n}')" ] || fail "-o rewrote a file with two names unasked"
run windows "$work/linked" /dev/null --no-config -o NUL first.css
expect_status "-o NUL" 2
grep -q "^first.css: error: cannot write NUL: not a regular file$" "$work/windows.err" \
  || fail "-o NUL: $(cat "$work/windows.err")"

# Several workers give what one gives, in the same order.
mkdir -p "$work/many"
for i in $(seq 1 24); do
  cp "$golden/page.css" "$work/many/page-$i.css"
  printf '.item-%d{margin:%dpx 0 %dpx 0;color:#ff0000}\n' "$i" "$i" "$i" >"$work/many/item-$i.css"
done
run windows "$work" /dev/null --no-config --colour-notation=name -j 1 many
cp "$work/windows.out" "$work/one-worker.out"
same "-j 4" "$work" /dev/null --no-config --colour-notation=name -j 4 many
cmp -s "$work/one-worker.out" "$work/windows.out" || fail "-j 4 gives other output than -j 1"

# A .cssformatrc found above the sheet, naming a data file by its absolute path (a
# drive letter and backslashes on Windows): the colour names come from that file, whose
# name for #ff0000 is not the built-in one (written in lower case, as names are).
for side in linux windows; do
  mkdir -p "$work/configured/$side/deep er"
  printf 'a{color:#ff0000;background:#fff}' >"$work/configured/$side/deep er/colours.css"
  sed 's/^FF0000=Red$/FF0000=Scarlet/' "$repository/data/colour-names.ini" >"$work/configured/$side/named colours.ini"
done
printf 'indent-width=1\ncolour-notation=name\ncolour-names=%s\n' "$work/configured/linux/named colours.ini" \
  >"$work/configured/linux/.cssformatrc"
windows_names=$(printf 'Z:%s' "$work/configured/windows/named colours.ini" | tr '/' '\\')
printf 'indent-width=1\r\ncolour-notation=name\r\ncolour-names=%s\r\n' "$windows_names" \
  | iconv -f UTF-8 -t CP1252 >"$work/configured/windows/.cssformatrc"
run linux "$work/configured/linux/deep er" /dev/null colours.css
run windows "$work/configured/windows/deep er" /dev/null colours.css
compare "a .cssformatrc above the sheet"
grep -q "^ color: scarlet;" "$work/windows.out" || fail "a .cssformatrc above the sheet: not applied: $(cat "$work/windows.out")"

# What this build leaves out, said in one line of the help.
run windows "$work" /dev/null --help
grep -qx "This build reads no .editorconfig files." "$work/windows.out" || fail "--help does not say that .editorconfig is not read"

if [ "$failures" -ne 0 ]; then
  echo "command-cases.sh: $failures failures" >&2
  exit 1
fi
echo "cssformat.exe does what the Linux command does"
