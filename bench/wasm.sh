#!/usr/bin/env bash
# The WebAssembly build against the native library, in Node, on the realistic 8 MB sheet
# (build/bench-data/realistic-8m.css, made by build/bench_sheets as bench/run.sh makes
# it): the Node package on each engine (expanded preset), prettier (its CSS printer) and
# lightningcss-wasm (transform with error recovery) beside them. Each tool runs in a
# Node process of its own (bench/wasm-run.js) that formats the sheet RUNS times: the
# first call (which for WebAssembly includes the engine compiling the module's hot code
# and growing its memory) and the median of the later ones, and the process's peak
# resident memory, less that of Node doing nothing. Prints a markdown table, also
# written to build/bench-wasm-results.md; see bench/README.md.
#
#   bash bench/wasm.sh [--runs N]      (default 6: the first call and 5 more)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
data="$build/bench-data"
peers="${BENCH_PEERS_DIR:-$build/bench-peers}"
results="$build/bench-wasm-results.md"
runs=6
prettier_version="3.10.3"
lightningcss_version="1.33.0"
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="$2"; shift ;;
    --runs=*) runs="${1#--runs=}" ;;
    *) echo "wasm.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
case "$runs" in '' | *[!0-9]* | 0 | 1) echo "wasm.sh: --runs needs a number from 2" >&2; exit 2 ;; esac
note() { echo "wasm.sh: $*" >&2; }

# The native library, its addon and the sheet; the WebAssembly module; the peers.
cd "$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j4 --target cssformat bench_sheets >/dev/null
if [ ! -s "$data/realistic-8m.css" ] || [ "$build/bench_sheets" -nt "$data/realistic-8m.css" ]; then
    note "generating the 8 MB sheets"
    mkdir -p "$data"
    "$build/bench_sheets" "$data" 8000000 8m >/dev/null
fi
note "building the addon against build/ and the WebAssembly module"
cmake --install "$build" --prefix "$build/bindings/prefix" >/dev/null
cmake --install "$build" --prefix "$build/bindings/prefix" --component development >/dev/null
(cd bindings/node && CSSFORMAT_ENGINE=native CMAKE_PREFIX_PATH="$build/bindings/prefix" \
    npm ci --no-audit --no-fund --loglevel=error >/dev/null)
bash scripts/build-wasm.sh >/dev/null
installed_version() {
    node -p "require('$peers/node_modules/$1/package.json').version" 2>/dev/null || true
}
if [ "$(installed_version prettier)" != "$prettier_version" ] ||
    [ "$(installed_version lightningcss-wasm)" != "$lightningcss_version" ]; then
    mkdir -p "$peers"
    npm install --prefix "$peers" --no-audit --no-fund --no-save --loglevel=error \
        "prettier@$prettier_version" "lightningcss-wasm@$lightningcss_version" >/dev/null
fi

input="$data/realistic-8m.css"
measurements=$(mktemp)
trap 'rm -f "$measurements"' EXIT
for tool in none native wasm lightningcss-wasm prettier; do
    count=$runs
    # prettier takes seconds a call and gigabytes: three calls tell enough.
    [ "$tool" = prettier ] && [ "$count" -gt 3 ] && count=3
    note "measuring $tool ($count calls)"
    BENCH_PEERS_DIR="$peers" node "$root/bench/wasm-run.js" "$tool" "$input" "$count" >>"$measurements"
done

node - "$measurements" "$input" "$runs" <<'SCRIPT' | tee "$results"
const fs = require('node:fs');
const [file, input, runs] = process.argv.slice(2);
const rows = fs.readFileSync(file, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const bytes = fs.statSync(input).size;
const node = rows.find((row) => row.tool === 'none').rssMiB;
const later = (row) => median(row.runs.slice(1));
const native = later(rows.find((row) => row.tool === 'native'));
const names = { native: 'cssformat, native addon', wasm: 'cssformat, WebAssembly', prettier: 'prettier',
  'lightningcss-wasm': 'lightningcss-wasm' };
console.log(`Input: ${input.replace(/.*\//, '')}, ${bytes} bytes; Node ${process.version}; ${runs} calls a tool in one process (prettier 3).`);
console.log('');
console.log('| tool | first call (ms) | later calls, median (ms) | MB/s | time over native | peak memory over Node alone (MiB) |');
console.log('|---|---:|---:|---:|---:|---:|');
for (const row of rows.filter((row) => row.tool !== 'none')) {
  const time = later(row);
  console.log(`| ${names[row.tool]} | ${row.runs[0].toFixed(0)} | ${time.toFixed(0)} | ${(bytes / 1e6 / (time / 1000)).toFixed(1)} `
    + `| ${(time / native).toFixed(2)}× | ${(row.rssMiB - node).toFixed(0)} |`);
}
console.log('');
console.log(`Node alone: ${node.toFixed(0)} MiB peak resident memory.`);
SCRIPT
