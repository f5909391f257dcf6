'use strict';
// The WebAssembly engine gives the native library's bytes: the repository's style sheets
// and the real-world sheets of the cache (scripts/fetch-corpus.sh) under the three
// presets and 200 random setting sets, results and errors alike; and the package picks
// its engine as told.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');

const { packageFor } = require('..');
const { SETTINGS, PRESETS } = require('../lib/settings');
const { GOLDEN_SHEETS, ROOT, readSheet } = require('./support');

const PACKAGE = path.resolve(__dirname, '..');
const nativeMissing = !fs.existsSync(path.join(PACKAGE, 'build', 'cssformat.node'))
  ? 'the native addon is not built (npm install in bindings/node)' : false;
const wasmMissing = !fs.existsSync(path.join(PACKAGE, 'wasm', 'cssformat-node.wasm'))
  ? 'the WebAssembly module is not built (bash scripts/build-wasm.sh)' : false;

// The real-world sheets already in the cache, main and minified twin, as
// scripts/corpus-packages.txt names them.
function corpusSheets() {
  const cache = process.env.CSSFORMAT_CORPUS || path.join(os.homedir(), '.cache', 'cssformat', 'corpus');
  const sheets = [];
  for (const line of fs.readFileSync(path.join(ROOT, 'scripts', 'corpus-packages.txt'), 'utf8').split('\n')) {
    const [name, spec, main, twin] = line.trim().split(/\s+/);
    if (!name || name.startsWith('#') || !main) continue;
    const root = path.join(cache, name, 'node_modules', spec.slice(0, spec.lastIndexOf('@')));
    for (const file of [main, twin]) {
      if (file && fs.existsSync(path.join(root, file))) sheets.push(path.join(root, file));
    }
  }
  return sheets;
}

// A generator of the same numbers on every run.
function randomNumbers(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * below);
  };
}

// One value a setting may take, as a user would give it.
function randomValue(row, random) {
  switch (row.key) {
    case 'blankLinesBetweenItems': return random(4) - 1;
    case 'indentWidth': return random(9);
    case 'indentChar': return ['tab', 'space'][random(2)];
    case 'maxSingleLineLength': return random(4) === 0 ? 'unlimited' : random(160);
    default: break;
  }
  const names = Object.keys(row.names);
  return names.length > 0 ? names[random(names.length)] : random(2) === 1;
}

function randomSettingSets(count) {
  const random = randomNumbers(33);
  const sets = [];
  for (let index = 0; index < count; index += 1) {
    const options = { preset: PRESETS[random(PRESETS.length)], lineEndings: ['auto', 'lf', 'crlf'][random(3)] };
    if (random(5) === 0) options.compat = true;
    for (const row of SETTINGS) {
      if (random(3) === 0) options[row.key] = randomValue(row, random);
    }
    sets.push(options);
  }
  return sets;
}

// What a call gives, as something to compare: the output's bytes or the error's fields.
function outcome(cssformat, source, options) {
  try {
    return { output: cssformat.format(source, options) };
  } catch (error) {
    return { error: { name: error.name, code: error.code, message: error.message, line: error.line,
      column: error.column, offset: error.offset, length: error.length } };
  }
}

function assertSame(native, wasm, source, options, label) {
  const expected = outcome(native, source, options);
  const actual = outcome(wasm, source, options);
  if (expected.output !== undefined && actual.output !== undefined) {
    if (!expected.output.equals(actual.output)) {
      assert.fail(`${label} under ${JSON.stringify(options)}: the outputs differ from byte `
        + `${[...expected.output].findIndex((byte, at) => byte !== actual.output[at])}`);
    }
    return;
  }
  assert.deepEqual(actual, expected, `${label} under ${JSON.stringify(options)}`);
}

describe('the WebAssembly engine against the native library', { skip: nativeMissing || wasmMissing }, () => {
  const native = nativeMissing ? null : packageFor('native');
  const wasm = wasmMissing ? null : packageFor('wasm');
  const golden = GOLDEN_SHEETS.map((relative) => ({ label: relative, bytes: readSheet(relative) }));
  const corpus = corpusSheets().map((file) => ({ label: path.relative(os.homedir(), file), bytes: fs.readFileSync(file) }));

  it('takes the engines it is told', () => {
    assert.equal(native.engine, 'native');
    assert.equal(wasm.engine, 'wasm');
  });

  it('gives the same warnings', () => {
    const sheet = 'a..b{color:red;\n margin:0\n padding:0}\nc{colr:red!importnt}\n';
    assert.equal(native.warnings(sheet).length, 4);
    assert.deepEqual(wasm.warnings(sheet), native.warnings(sheet));
    for (const { label, bytes } of golden) assert.deepEqual(wasm.warnings(bytes), native.warnings(bytes), label);
  });

  it('gives the same bytes on every sheet under the three presets', () => {
    for (const { label, bytes } of [...golden, ...corpus]) {
      for (const preset of PRESETS) {
        assertSame(native, wasm, bytes, { preset }, label);
        assertSame(native, wasm, bytes, { preset, compat: true }, label);
      }
    }
  });

  it('gives the same bytes under 200 random setting sets', () => {
    // Every set on the repository's sheets; five real-world sheets a set in turn, so
    // that each set meets some of them and each sheet 20 sets (with the cache's 50).
    const sets = randomSettingSets(200);
    sets.forEach((options, index) => {
      for (const { label, bytes } of golden) assertSame(native, wasm, bytes, options, label);
      for (let turn = 0; turn < 5 && corpus.length > 0; turn += 1) {
        const { label, bytes } = corpus[(index * 5 + turn) % corpus.length];
        assertSame(native, wasm, bytes, options, label);
      }
    });
  });

  it('gives the same errors, strings and line ends', () => {
    const cases = [
      'a{', 'a{color:red', '}', 'a{b:c}}', '@media screen{a{b:c}', 'a{b:"unclosed\n}', '/* open',
      'a { color: red }\r\nb { margin: 0 }', 'é{content:"ü"}', '\u{1F600}{}', 'a{b:c\u0000d}', '',
      `${'a{'.repeat(3000)}${'}'.repeat(3000)}`, `a{b:${'('.repeat(5000)}}`,
    ];
    for (const source of cases) {
      for (const options of [{}, { preset: 'compressed', lineEndings: 'crlf' }, { compat: true }]) {
        assert.deepEqual(outcome(wasm, source, options), outcome(native, source, options), JSON.stringify(source));
      }
    }
    assert.throws(() => wasm.format('a{}', { preset: 'wide' }), TypeError);
    assert.throws(() => wasm.format('a{}', { indentWidth: -1 }), RangeError);
  });
});

describe('the WebAssembly module\'s memory', { skip: wasmMissing }, () => {
  it('is let go after a call that left it larger than the engine keeps, and made anew', () => {
    const { createEngine } = require('../lib/wasm');
    const bytes = fs.readFileSync(path.join(PACKAGE, 'wasm', 'cssformat-node.wasm'));
    const createModule = require('../wasm/cssformat-node.js');
    const made = { small: 0, large: 0 };
    const small = createEngine((options) => { made.small += 1; return createModule(options); }, bytes,
      { keepMemoryBelow: 1 });
    const large = createEngine((options) => { made.large += 1; return createModule(options); }, bytes);
    const request = { preset: 'compact', fields: {} };
    for (let call = 0; call < 3; call += 1) {
      assert.deepEqual(small.format('a{b:c}', request), large.format('a{b:c}', request));
    }
    assert.deepEqual(made, { small: 3, large: 1 });
  });
});

describe('choosing the engine', { skip: wasmMissing }, () => {
  function loadWith(environment) {
    const run = spawnSync(process.execPath, ['-e',
      'const c = require(process.argv[1]); process.stdout.write(c.engine + " " + c.format("a{b:c}", {preset: "compact"}) '
        + '+ process.listenerCount("uncaughtException") + process.listenerCount("unhandledRejection"))',
      PACKAGE], { env: { ...process.env, ...environment }, encoding: 'utf8' });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr };
  }

  it('takes WebAssembly when told, and the addon first otherwise, adding no handlers to the process', () => {
    assert.deepEqual(loadWith({ CSSFORMAT_ENGINE: 'wasm' }), { status: 0, stdout: 'wasm a {b: c;}\n00', stderr: '' });
    if (!nativeMissing) {
      assert.deepEqual(loadWith({ CSSFORMAT_ENGINE: '' }), { status: 0, stdout: 'native a {b: c;}\n00', stderr: '' });
    }
    const unknown = loadWith({ CSSFORMAT_ENGINE: 'java' });
    assert.notEqual(unknown.status, 0);
    assert.match(unknown.stderr, /unknown engine "java" \(CSSFORMAT_ENGINE\)/);
  });

  it('formats files on WebAssembly under their .cssformatrc, and refuses where an .editorconfig applies', async () => {
    const wasm = packageFor('wasm');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-wasm-'));
    try {
      const sheet = path.join(folder, 'page.css');
      fs.writeFileSync(sheet, 'a{color:red}');
      fs.writeFileSync(path.join(folder, '.cssformatrc'), 'indent-width = 2\npreset = compact\n');
      assert.equal(await wasm.formatFile(sheet, { preset: 'expanded' }), 'a {\n  color: red;\n}\n');
      assert.equal(await wasm.formatFile(sheet, { config: false }), 'a {\n    color: red;\n}\n');
      fs.writeFileSync(path.join(folder, '.editorconfig'), 'root = true\n[*]\nindent_style = tab\n');
      await assert.rejects(wasm.formatFile(sheet), { code: 'CSSFORMAT_NEEDS_ADDON' });
      assert.equal(await wasm.formatFile(sheet, { config: false }), 'a {\n    color: red;\n}\n');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
