'use strict';
// One measurement of bench/wasm.sh, in a process of its own so that its peak memory is
// its own: formats FILE RUNS times with TOOL and prints one JSON line {tool, runs (the
// wall times in milliseconds), bytes (of the last output), rssMiB (the process's peak
// resident memory), heapMiB (for wasm: the module's memory at the end)}.
//
//   node bench/wasm-run.js TOOL FILE RUNS
//
// TOOL: wasm or native (the Node package on that engine, expanded preset), prettier
// (its CSS parser and printer) or lightningcss-wasm (transform with errorRecovery, as bench/run.sh runs lightningcss, not minified), both from
// BENCH_PEERS_DIR; none loads nothing and formats nothing (Node alone).

const fs = require('node:fs');
const path = require('node:path');

const [tool, file, runsText] = process.argv.slice(2);
const runs = Number(runsText);
const root = path.resolve(__dirname, '..');
const peers = process.env.BENCH_PEERS_DIR || path.join(root, 'build', 'bench-peers');
const peer = (name) => require(require.resolve(name, { paths: [peers] }));

async function formatterFor() {
  switch (tool) {
    case 'wasm':
    case 'native': {
      const cssformat = require(path.join(root, 'bindings', 'node', `${tool}.js`));
      return (bytes) => cssformat.format(bytes, { preset: 'expanded' });
    }
    case 'prettier': {
      const prettier = peer('prettier');
      return (bytes) => prettier.format(bytes.toString('utf8'), { parser: 'css' });
    }
    case 'lightningcss-wasm': {
      // Its Node entry instantiates the module as it loads.
      const lightningcss = peer('lightningcss-wasm');
      return (bytes) => lightningcss.transform({ filename: 'realistic.css', code: bytes, minify: false, errorRecovery: true }).code;
    }
    case 'none':
      return (bytes) => bytes;
    default:
      throw new Error(`unknown tool ${tool}`);
  }
}

async function main() {
  const bytes = fs.readFileSync(file);
  const format = await formatterFor();
  const times = [];
  let output;
  for (let run = 0; run < runs; run += 1) {
    const started = process.hrtime.bigint();
    output = await format(bytes);
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  const rssMiB = process.resourceUsage().maxRSS / 1024;
  process.stdout.write(`${JSON.stringify({ tool, runs: times, bytes: output.length, rssMiB })}\n`);
}

main().catch((error) => {
  console.error(`wasm-run.js ${tool}: ${error.stack || error}`);
  process.exit(1);
});
