'use strict';
// Calls in a row leak nothing, and concurrent promises on the thread pool and calls on
// worker threads give what the same calls give alone.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');
const v8 = require('node:v8');
const vm = require('node:vm');
const { Worker } = require('node:worker_threads');

const cssformat = require('..');
const { GOLDEN_SHEETS, ROOT, readSheet } = require('./support');

const CALLS = 1000;

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

function residentBytes() {
  collectGarbage();
  return process.memoryUsage().rss;
}

// About 70 KiB of rules; losing one result a call would be 70 MB and more.
const LARGE_SHEET = Array.from({ length: 1000 },
  (_, index) => `.r${index} > a:hover{color:#FF0000;margin:${index}px 0;background:url(x${index}.png)}\n`).join('');

describe('no leaks', () => {
  it('keeps the memory flat over a thousand calls of format', () => {
    const bytes = Buffer.from(LARGE_SHEET);
    for (let call = 0; call < 50; call += 1) cssformat.format(LARGE_SHEET);
    const before = residentBytes();
    for (let call = 0; call < CALLS; call += 1) {
      cssformat.format(call % 2 ? LARGE_SHEET : bytes, { preset: ['expanded', 'compact', 'compressed'][call % 3] });
      assert.throws(() => cssformat.format(`${LARGE_SHEET}}`), cssformat.CssSyntaxError);
    }
    assert.ok(residentBytes() - before < 32 * 1024 * 1024, 'the memory grew by more than 32 MiB');
  });

  it('keeps the memory flat over a thousand calls of formatFile', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-'));
    try {
      const good = path.join(folder, 'good.css');
      const bad = path.join(folder, 'bad.css');
      fs.writeFileSync(good, LARGE_SHEET);
      fs.writeFileSync(bad, `${LARGE_SHEET}}`);
      for (let call = 0; call < 50; call += 1) await cssformat.formatFile(good);
      const before = residentBytes();
      for (let call = 0; call < CALLS; call += 10) {
        const calls = Array.from({ length: 10 }, (_, index) => cssformat.formatFile(index % 2 ? good : bad)
          .catch((error) => assert.ok(error instanceof cssformat.CssSyntaxError)));
        await Promise.all(calls);
      }
      assert.ok(residentBytes() - before < 32 * 1024 * 1024, 'the memory grew by more than 32 MiB');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

// Every golden sheet under a few setting sets, and one that does not parse.
const CALL_SET = GOLDEN_SHEETS.flatMap((sheet) => [
  { sheet, options: { preset: 'expanded' } },
  { sheet, options: { preset: 'compact' } },
  { sheet, options: { preset: 'compressed' } },
  { sheet, options: { mergeMargin: true, colourNotation: 'name', ruleSortOrder: 'kind', lineEndings: 'crlf' } },
]);

function outcome(run) {
  try {
    return run();
  } catch (error) {
    return `${error.name} ${error.message}`;
  }
}

describe('calls at once', () => {
  const alone = CALL_SET.map(({ sheet, options }) => outcome(() => cssformat.format(readSheet(sheet).toString(), options)));

  it('gives on the thread pool what calls alone give', async () => {
    const settled = await Promise.all(Array.from({ length: 8 }, () => CALL_SET.map(({ sheet, options }) => cssformat
      .formatFile(path.join(ROOT, sheet), options)
      .catch((error) => `${error.name} ${error.message}`))).flat());
    settled.forEach((result, index) => assert.equal(result, alone[index % CALL_SET.length]));
  });

  it('gives on worker threads what calls alone give', async () => {
    const code = `
      const { parentPort, workerData } = require('node:worker_threads');
      const fs = require('node:fs');
      const cssformat = require(workerData.index);
      const results = [];
      for (let round = 0; round < 4; round += 1) {
        for (const { file, options } of workerData.calls) {
          try {
            results.push(cssformat.format(fs.readFileSync(file, 'utf8'), options));
          } catch (error) {
            results.push(error.name + ' ' + error.message);
          }
        }
      }
      parentPort.postMessage(results);`;
    const workerData = {
      index: path.join(__dirname, '..', 'index.js'),
      calls: CALL_SET.map(({ sheet, options }) => ({ file: path.join(ROOT, sheet), options })),
    };
    const runs = Array.from({ length: 4 }, () => new Promise((resolve, reject) => {
      const worker = new Worker(code, { eval: true, workerData });
      worker.once('message', resolve);
      worker.once('error', reject);
    }));
    // The main thread formats meanwhile too.
    const here = Array.from({ length: 4 }, () => CALL_SET.map(({ sheet, options }) => outcome(
      () => cssformat.format(readSheet(sheet).toString(), options)))).flat();
    for (const results of [here, ...await Promise.all(runs)]) {
      results.forEach((result, index) => assert.equal(result, alone[index % CALL_SET.length]));
    }
  });
});
