#!/usr/bin/env bash
# The kill test: cssformat -i -j8 over a tree of style sheets (a tenth of them with a
# second hard link), killed at random moments by SIGKILL, SIGTERM and SIGINT. After each
# kill every file must hold its old or its new text, hard-linked ones included; after
# SIGTERM and SIGINT no temporary file may be left; after SIGKILL none may be left once
# the next run over the tree has removed the stale ones (and said so). By default a
# multiply linked file is left as it was (the run says so and exits with 2), so it must
# keep its old text. A round of SIGKILLs of its own runs with --in-place-links=rewrite:
# there a multiply linked file is rewritten where it is, which no system call makes
# whole, and a SIGKILL in the middle of that rewriting is counted apart (the file is then
# never longer than the longer of its two texts).
#
#   tests/kill/run-kill-test.sh [--short] [BUILD_FOLDER]
#
# The full form: 2,000 files, 200 SIGKILLs, 100 SIGTERMs and 100 SIGINTs. --short (for
# CI): 300 files, 20, 10 and 10; the rewriting round has as many SIGKILLs as the first.
# Then -o onto an existing file, killed as many times as SIGTERM by each signal.
# Prints the figures; exits 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/../.."

files=2000 kills=200 terms=100 ints=100
if [[ "${1:-}" == "--short" ]]; then
  files=300 kills=20 terms=10 ints=10
  shift
fi
build="${1:-build}"
command="$(cd "$build" && pwd)/cssformat"
[[ -x "$command" ]] || { echo "no command at $command (build first)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/cssformat-kill.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The pristine tree: sheets of a few sizes in 20 folders, every tenth one linked twice.
mkdir -p "$work/pristine/links"
for ((i = 0; i < files; i++)); do
  folder="$work/pristine/d$((i % 20))"
  mkdir -p "$folder"
  {
    rules=$(( (i % 7) * 40 + 5 ))
    for ((r = 0; r < rules; r++)); do
      printf '.r%d-%d{color:red;margin:0 auto;padding:%dpx}\n' "$i" "$r" "$r"
    done
    if (( i % 3 == 0 )); then printf '@media screen{a{b:c}}\n'; fi
  } > "$folder/f$i.css"
  if (( i % 10 == 0 )); then ln "$folder/f$i.css" "$work/pristine/links/f$i.css"; fi
done

# The old and new text of every name, as checksums.
( cd "$work/pristine" && find . -type f -print0 | sort -z | xargs -0 md5sum ) > "$work/old.sums"
cp -a "$work/pristine" "$work/formatted"
"$command" --no-config -i -j8 --in-place-links=rewrite "$work/formatted" > /dev/null
( cd "$work/formatted" && find . -type f -print0 | sort -z | xargs -0 md5sum ) > "$work/new.sums"

# How long a whole run takes, for the moments of the kills.
cp -a "$work/pristine" "$work/tree"
start=$(date +%s%N)
"$command" --no-config -i -j8 "$work/tree" > /dev/null 2>&1 || true
span_us=$(( ($(date +%s%N) - start) / 1000 ))
rm -rf "$work/tree"

faults=0
# Checks the tree after a kill: prints "mixed torn leftovers" (files holding neither
# text; of those, hard-linked ones; names that are not the tree's own). Unless the
# run rewrites multiply linked files (links=rewrite), their only right text is the old
# one, and anything else counts as mixed.
check_tree() {
  ( cd "$work/tree" && find . -type f -print0 | sort -z | xargs -0 md5sum ) > "$work/now.sums"
  awk -v rewrite="$([[ "$links" == rewrite ]] && echo 1 || echo 0)" \
      'function base(path) { sub(/.*\//, "", path); return path }
       FILENAME == ARGV[1] { old[$2] = $1; if ($2 ~ /^\.\/links\//) linked[base($2)] = 1; next }
       FILENAME == ARGV[2] { new[$2] = $1; next }
       { if (!($2 in old)) { leftover++; print $2 > "/dev/stderr" }
         else if (base($2) in linked && !rewrite) {
           if ($1 != old[$2]) { mixed++; print "rewritten unasked: " $2 > "/dev/stderr" } }
         else if ($1 != old[$2] && $1 != new[$2]) {
           if (base($2) in linked) torn++; else { mixed++; print "mixed: " $2 > "/dev/stderr" } } }
       END { printf "%d %d %d\n", mixed, torn / 2, leftover }' "$work/old.sums" "$work/new.sums" "$work/now.sums"
}

links=skip
round() {  # signal
  local signal=$1
  rm -rf "$work/tree"
  cp -a "$work/pristine" "$work/tree"
  "$command" --no-config -i -j8 --in-place-links="$links" "$work/tree" > /dev/null 2>&1 &
  local pid=$!
  local delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + 1) ))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -s "$signal" "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  read -r mixed torn leftover < <(check_tree 2> "$work/check.log")
  total_torn=$((total_torn + torn))
  grep -E '^(mixed|rewritten unasked): ' "$work/check.log" | sed "s/^/SIG$signal /" >> "$work/mixed.log" || true
  total_mixed=$((total_mixed + mixed))
  if (( leftover > 0 )); then runs_left=$((runs_left + 1)); files_left=$((files_left + leftover)); fi
  if [[ "$signal" == KILL ]]; then
    "$command" --no-config -i -j8 --in-place-links="$links" "$work/tree" > /dev/null 2> "$work/sweep.log" || true
    swept=$(grep -c ': removed .*a temporary file that a killed run left' "$work/sweep.log" || true)
    total_swept=$((total_swept + swept))
    read -r mixed torn leftover < <(check_tree 2>> "$work/check.log")
    after_sweep=$((after_sweep + leftover))
  fi
}

report() {  # signal count
  local signal=$1 count=$2
  total_mixed=0 total_torn=0 runs_left=0 files_left=0 total_swept=0 after_sweep=0
  for ((k = 0; k < count; k++)); do round "$signal"; done
  printf 'SIG%-4s %4d kills (%s): %d files neither old nor new, %d hard-linked files torn, %d runs left %d temporary files' \
    "$signal" "$count" "$links" "$total_mixed" "$total_torn" "$runs_left" "$files_left"
  if [[ "$signal" == KILL ]]; then
    printf ', %d removed by the next run, %d left after it' "$total_swept" "$after_sweep"
    (( after_sweep == 0 )) || faults=1
  else
    (( files_left == 0 && total_torn == 0 )) || faults=1
  fi
  printf '\n'
  (( total_mixed == 0 )) || faults=1
}

echo "cssformat -i -j8 over $files files ($((files / 10)) with a second hard link); a whole run takes $((span_us / 1000)) ms"
report KILL "$kills"
report TERM "$terms"
report INT "$ints"
# Multiply linked files rewritten where they are, on request: a SIGKILL may tear them
# (counted, not a fault); every other file still holds its old or its new text.
links=rewrite
report KILL "$kills"

# -o onto an existing file, killed the same way (as many times as SIGTERM above): the
# file holds its old or its new text; no temporary file is left after SIGTERM and
# SIGINT, and after SIGKILL none once the next run with -o has removed it.
cat "$work"/pristine/d*/f*.css > "$work/all.css"
"$command" --no-config -o "$work/all.new" "$work/all.css"
new_sum=$(md5sum < "$work/all.new")
old_sum=$(printf 'old{}\n' | md5sum)
start=$(date +%s%N)
"$command" --no-config -o "$work/all.timed" "$work/all.css"
output_span_us=$(( ($(date +%s%N) - start) / 1000 ))
output_round() {  # signal
  local signal=$1
  rm -rf "$work/out"
  mkdir "$work/out"
  printf 'old{}\n' > "$work/out/out.css"
  "$command" --no-config -o "$work/out/out.css" "$work/all.css" > /dev/null 2>&1 &
  local pid=$!
  local delay_us=$(( (RANDOM * 32768 + RANDOM) % (output_span_us + 1) ))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -s "$signal" "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  local sum
  sum=$(md5sum < "$work/out/out.css")
  [[ "$sum" == "$old_sum" || "$sum" == "$new_sum" ]] || total_mixed=$((total_mixed + 1))
  local leftover
  leftover=$(find "$work/out" -type f ! -name out.css | wc -l)
  if (( leftover > 0 )); then runs_left=$((runs_left + 1)); files_left=$((files_left + leftover)); fi
  if [[ "$signal" == KILL ]]; then
    "$command" --no-config -o "$work/out/out.css" "$work/all.css" > /dev/null 2> "$work/sweep.log" || true
    swept=$(grep -c ': removed .*a temporary file that a killed run left' "$work/sweep.log" || true)
    total_swept=$((total_swept + swept))
    after_sweep=$((after_sweep + $(find "$work/out" -type f ! -name out.css | wc -l)))
  fi
}
output_report() {  # signal count
  local signal=$1 count=$2
  total_mixed=0 runs_left=0 files_left=0 total_swept=0 after_sweep=0
  for ((k = 0; k < count; k++)); do output_round "$signal"; done
  printf 'SIG%-4s %4d kills (-o): %d files neither old nor new, %d runs left %d temporary files' \
    "$signal" "$count" "$total_mixed" "$runs_left" "$files_left"
  if [[ "$signal" == KILL ]]; then
    printf ', %d removed by the next run, %d left after it' "$total_swept" "$after_sweep"
    (( after_sweep == 0 )) || faults=1
  else
    (( files_left == 0 )) || faults=1
  fi
  printf '\n'
  (( total_mixed == 0 )) || faults=1
}
echo "cssformat -o over one sheet of $(( $(wc -c < "$work/all.css") / 1024 )) KiB; a whole run takes $((output_span_us / 1000)) ms"
output_report KILL "$terms"
output_report TERM "$terms"
output_report INT "$terms"

if [[ -s "$work/mixed.log" ]]; then
  cat "$work/mixed.log"
fi
if (( faults )); then
  echo "FAILED" >&2
  exit 1
fi
echo "passed"
