#!/usr/bin/env bash
# The tree benchmark: a tree of about 2,000 real-world style sheets (100 MB or more)
# formatted as a whole by cssformat (--check, and -i on a fresh copy), biome (format,
# and format --write; its native binary, on all cores) and prettier (--check), each
# as a whole process; files per second, wall time and CPU time over wall time, medians
# of alternated runs. Then the small-file latency: one 10 KB sheet from standard input
# to standard output, cssformat, biome and lightningcss, median of many runs. Prints
# markdown tables, also written to build/bench-tree-results.md. See bench/README.md.
#
#   bash bench/tree.sh [--runs N] [--files N] [--latency-runs N] [--no-prettier]
#
# The tree is made in build/bench-tree/ from the sheets scripts/fetch-corpus.sh fetches
# that both cssformat and biome accept: copies with a line of their own at the top,
# half of them joined with a second sheet, in nested folders.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
work="$build/bench-tree"
results="$build/bench-tree-results.md"
peers="$build/bench-peers/node_modules"
runs=3
files=2000
latency_runs=41
with_prettier=1
command_line="bash bench/tree.sh $*"
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="$2"; shift ;;
    --files) files="$2"; shift ;;
    --latency-runs) latency_runs="$2"; shift ;;
    --no-prettier) with_prettier=0 ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "tree.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
note() { echo "tree.sh: $*" >&2; }

bash "$root/bench/install-peers.sh"
note "building the command"
bash "$root/scripts/build.sh" cssformat_cli 2>/dev/null
cssformat="$build/cssformat"
biome="$(ls "$peers"/@biomejs/cli-linux-*/biome | head -n 1)"
prettier="$peers/.bin/prettier"
lightningcss="$peers/.bin/lightningcss"
mkdir -p "$work"

# ---- the sheets both accept -----------------------------------------------------------
note "choosing the corpus sheets that cssformat and biome both accept"
bash "$root/scripts/fetch-corpus.sh" >"$work/corpus.tsv"
probe="$work/probe"
rm -rf "$probe"
mkdir -p "$probe"
echo '{ "files": { "maxSize": 104857600 }, "formatter": { "enabled": true } }' >"$probe/biome.json"
: >"$work/accepted.txt"
while IFS=$'\t' read -r name main twin; do
    for sheet in "$main" $twin; do
        cp "$sheet" "$probe/probe.css"
        "$cssformat" --no-config --check "$probe/probe.css" >/dev/null 2>&1 && ours=0 || ours=$?
        (cd "$probe" && "$biome" format --write probe.css >/dev/null 2>&1) && theirs=0 || theirs=$?
        if [ "$ours" != 2 ] && [ "$theirs" = 0 ]; then
            echo "$sheet" >>"$work/accepted.txt"
        fi
    done
done <"$work/corpus.tsv"
rm -rf "$probe"
[ -s "$work/accepted.txt" ] || { note "no corpus sheet is accepted by both"; exit 1; }

# ---- the tree ---------------------------------------------------------------------------
source_tree="$work/source"
stamp="$files $(md5sum <"$work/accepted.txt" | cut -c1-32)"
if [ ! -f "$work/stamp" ] || [ "$(cat "$work/stamp")" != "$stamp" ]; then
    note "making the tree of $files style sheets"
    rm -rf "$source_tree"
    node - "$work/accepted.txt" "$source_tree" "$files" <<'NODE'
const fs = require('fs');
const path = require('path');
const [list, out, count] = process.argv.slice(2);
const sheets = fs.readFileSync(list, 'utf8').split('\n').filter(Boolean).map(file => ({
    name: path.basename(file, '.css'),
    text: fs.readFileSync(file, 'utf8'),
}));
for (let i = 0; i < Number(count); i++) {
    const first = sheets[i % sheets.length];
    let text = `/* copy ${i} of ${first.name} */\n` + first.text;
    if (i % 2 === 1) {
        const second = sheets[(i * 7 + 3) % sheets.length];
        text += `\n/* joined with ${second.name} */\n` + second.text;
    }
    const folder = path.join(out, `group-${String(i % 20).padStart(2, '0')}`, `part-${Math.floor(i / 20) % 10}`);
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, `${first.name}-${i}.css`), text);
}
NODE
    echo '{ "files": { "maxSize": 104857600 }, "formatter": { "enabled": true } }' >"$source_tree/biome.json"
    echo "$stamp" >"$work/stamp"
fi
tree_files=$(find "$source_tree" -name '*.css' | wc -l)
tree_bytes=$(find "$source_tree" -name '*.css' -printf '%s\n' | awk '{ s += $1 } END { print s }')

# ---- measuring --------------------------------------------------------------------------
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# timed NAME DIR COMMAND...: one whole-process run in DIR under GNU time; appends its
# wall and CPU seconds to $work/NAME.times. Exit status 1 (something would change) is a
# success here; anything above it fails the run.
timed() {
    local name="$1" dir="$2" status=0 start end
    shift 2
    start=$(date +%s%N)
    (cd "$dir" && /usr/bin/time -f '%U %S' -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt") || status=$?
    end=$(date +%s%N)
    if [ "$status" -gt 1 ]; then
        note "$name failed ($status): $(tail -n 3 "$work/stderr.txt" | tr '\n' ' ')"
        return 1
    fi
    # Wall time to the nanosecond (GNU time gives hundredths); CPU time from GNU time, whose
    # last line it is (a line about a non-zero exit status may come first).
    tail -n 1 "$work/time.txt" |
        awk -v s="$start" -v e="$end" '{ printf "%.3f %s\n", (e - s) / 1e9, $1 + $2 }' >>"$work/$name.times"
}

fresh_copy() {
    rm -rf "$work/copy"
    cp -r "$source_tree" "$work/copy"
    sync
}

rm -f "$work"/*.times
jobs=$(nproc)
for ((run = 0; run < runs; run++)); do
    note "run $((run + 1)) of $runs"
    timed ours-check "$source_tree" "$cssformat" --no-config --check .
    timed biome-check "$source_tree" "$biome" format --max-diagnostics=0 .
    fresh_copy
    timed ours-write "$work/copy" "$cssformat" --no-config -i .
    fresh_copy
    timed biome-write "$work/copy" "$biome" format --write --max-diagnostics=0 .
done
if [ "$with_prettier" = 1 ]; then
    note "prettier --check (one run)"
    timed prettier-check "$source_tree" "$prettier" --check .
fi
rm -rf "$work/copy"

wall_of() { awk '{ print $1 }' "$work/$1.times" | median; }
cpu_of() { awk '{ print $2 }' "$work/$1.times" | median; }
per_second() { awk -v n="$tree_files" -v s="$1" 'BEGIN { if (s > 0) printf "%.0f", n / s; else print "-" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "-" }'; }

# ---- latency ------------------------------------------------------------------------------
small="$work/small.css"
node - "$work/accepted.txt" "$small" <<'NODE'
const fs = require('fs');
const [list, out] = process.argv.slice(2);
const sheets = fs.readFileSync(list, 'utf8').split('\n').filter(Boolean).map(file => fs.readFileSync(file, 'utf8'));
// Whole top-level rules of the accepted sheets, smallest sheets first, up to 10 KB.
let text = '';
for (const sheet of sheets.sort((a, b) => a.length - b.length)) {
    let depth = 0, start = 0;
    for (let i = 0; i < sheet.length && text.length < 10240; i++) {
        if (sheet[i] === '{') depth++;
        if (sheet[i] === '}' && --depth === 0) { text += sheet.slice(start, i + 1) + '\n'; start = i + 1; }
    }
    if (text.length >= 10240) break;
}
fs.writeFileSync(out, text);
NODE
latency() {
    local name="$1" i start end
    shift
    : >"$work/$name.latency"
    for ((i = 0; i < latency_runs; i++)); do
        start=$(date +%s%N)
        "$@" <"$small" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000)) >>"$work/$name.latency"
    done
    awk '{ printf "%.2f\n", $1 / 1000 }' "$work/$name.latency" | median
}
note "latency on a $(stat -c %s "$small")-byte sheet"
(cd "$work" && "$cssformat" --no-config <"$small" >/dev/null)
ours_latency=$(cd "$work" && latency ours "$cssformat" --no-config)
biome_latency=$(cd "$work" && latency biome "$biome" format --stdin-file-path=small.css)
lightningcss_latency=$(cd "$work" && latency lightningcss "$lightningcss")

# ---- the tables -----------------------------------------------------------------------------
{
    echo "## Tree results"
    echo
    echo "Command: \`$command_line\`, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown),"
    echo "$jobs CPUs ($(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)), $runs alternated runs, medians."
    echo "Tree: $tree_files style sheets, $tree_bytes bytes, from $(wc -l <"$work/accepted.txt") corpus sheets both tools accept."
    echo "biome $("$biome" --version | awk '{ print $NF }') (native binary), prettier $("$prettier" --version)."
    echo
    echo "| run | files/s | wall s | CPU s / wall s | cssformat's files/s over this |"
    echo "|---|---:|---:|---:|---:|"
    for entry in "cssformat --check:ours-check" "biome format:biome-check" "cssformat -i:ours-write" \
        "biome format --write:biome-write" "prettier --check:prettier-check"; do
        label="${entry%%:*}"
        name="${entry#*:}"
        [ -s "$work/$name.times" ] || continue
        wall=$(wall_of "$name")
        cpu=$(cpu_of "$name")
        case "$name" in
        ours-check | ours-write) versus="-" ;;
        biome-write) versus=$(ratio "$wall" "$(wall_of ours-write)") ;;
        *) versus=$(ratio "$wall" "$(wall_of ours-check)") ;;
        esac
        echo "| $label | $(per_second "$wall") | $wall | $(ratio "$cpu" "$wall") | $versus |"
    done
    echo
    echo "Target: cssformat at least 1.5 times biome's files per second, for --check and for -i:"
    echo "--check $(ratio "$(wall_of biome-check)" "$(wall_of ours-check)")×, -i $(ratio "$(wall_of biome-write)" "$(wall_of ours-write)")×."
    echo
    echo "### Small-file latency"
    echo
    echo "One $(stat -c %s "$small")-byte sheet from standard input to standard output, whole process, median of $latency_runs runs (ms):"
    echo
    echo "| tool | ms |"
    echo "|---|---:|"
    echo "| cssformat | $ours_latency |"
    echo "| biome format --stdin-file-path | $biome_latency |"
    echo "| lightningcss | $lightningcss_latency |"
    echo
    echo "Targets: at most 5 ms, and no slower than biome and lightningcss."
} | tee "$results"
note "tables written to $results"
