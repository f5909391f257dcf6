'use strict';
// The package formats as the command does: the repository's style sheets under the
// presets and many settings, the line ends, strings and bytes in and out, files, and
// the classic choices with compat.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');
const { pathToFileURL } = require('node:url');

const cssformat = require('..');
const { GOLDEN_SHEETS, ROOT, commandFormat, commandMissing, readSheet, runCommand } = require('./support');

// Setting sets compared with the command on every golden sheet.
const SETTING_SETS = [
  { preset: 'expanded' },
  { preset: 'compact' },
  { preset: 'compressed' },
  { indentWidth: 2, indentChar: 'tab', blankLinesBetweenItems: 2 },
  { indentChar: 'tab' },
  { mergeMargin: true, mergePadding: true, mergeBorder: true, mergeFont: true, mergeBackground: true,
    mergeListStyle: true, mergeOutline: true, fourSideCollapse: true },
  { mergeBorderColor: true, mergeBorderWidth: true, mergeBorderStyle: true, mergeBorderTop: true,
    mergeBorderLeft: true },
  { preset: 'compact', colourNotation: 'hex', dropRepeatedProperties: true },
  { preset: 'compact', colourNotation: 'rgb-percent', groupIdenticalRules: true },
  { preset: 'compact', colourNotation: 'short-hex', propertyCase: 'upper' },
  { colourNotation: 'name', selectorCase: 'lower', sortDeclarations: true },
  { ruleSortOrder: 'kind', omitLastSemicolon: true },
  { ruleSortOrder: 'selector', keepComments: false },
  { ruleLayout: 'auto', maxSingleLineLength: 40, omitOptionalSpaces: true },
  { keepSourceWhitespace: true, removeBlankLines: true },
];

function toCrLf(bytes) {
  return Buffer.from(bytes.toString('latin1').replace(/\r?\n/g, '\r\n'), 'latin1');
}

// The package's result for the options, or the error where the command has one.
function assertSame(source, options) {
  const expected = commandFormat(source, options);
  if (expected.error) {
    assert.throws(() => cssformat.format(source, options), (error) => {
      assert.ok(error instanceof cssformat.CssSyntaxError);
      assert.deepEqual({ line: error.line, column: error.column, reason: error.reason }, expected.error);
      return true;
    });
  } else {
    assert.deepEqual(cssformat.format(source, options), expected.output);
  }
}

describe('the same results as the command', { skip: commandMissing }, () => {
  it('formats every golden sheet under every setting set', () => {
    for (const sheet of GOLDEN_SHEETS) {
      for (const options of SETTING_SETS) assertSame(readSheet(sheet), options);
    }
  });

  it('writes line ends that follow the source or the choice', () => {
    const page = readSheet('tests/layout/golden/page.css');
    assertSame(toCrLf(page), {});
    assertSame(page, { lineEndings: 'crlf' });
    assertSame(toCrLf(page), { lineEndings: 'lf' });
    assertSame(Buffer.from('a{b:c}\rd{e:f}\r\n'), {});
  });

  it('fails where the command fails', () => {
    for (const source of ['a{color:red;}}', 'a{color:red}\n\n  "abc', 'a{b:c}\n@media{', 'a{\tb:\t;}']) {
      assertSame(Buffer.from(source), {});
    }
  });

  it('formats a file as the command formats it', async () => {
    for (const sheet of GOLDEN_SHEETS) {
      const expected = commandFormat(readSheet(sheet), { preset: 'compact' });
      if (expected.error) {
        await assert.rejects(cssformat.formatFile(path.join(ROOT, sheet), { preset: 'compact' }),
          (error) => error instanceof cssformat.CssSyntaxError && error.line === expected.error.line);
      } else {
        assert.equal(await cssformat.formatFile(path.join(ROOT, sheet), { preset: 'compact' }),
          expected.output.toString());
      }
    }
  });
});

describe('strings and bytes', () => {
  it('gives a string for a string and a Buffer for bytes', () => {
    const source = 'a::after{content:"→ é";color:red}';
    const text = cssformat.format(source);
    assert.equal(typeof text, 'string');
    const bytes = cssformat.format(Buffer.from(source));
    assert.ok(Buffer.isBuffer(bytes));
    assert.equal(bytes.toString(), text);
    assert.deepEqual(cssformat.format(new TextEncoder().encode(source)), bytes);
    // A view into a larger buffer formats only its own bytes.
    const larger = Buffer.from(`}}}${source}}}}`);
    assert.deepEqual(cssformat.format(larger.subarray(3, larger.length - 3)), bytes);
  });

  it('keeps bytes that are not UTF-8 in a Buffer and replaces them in a string', () => {
    const source = Buffer.from('a{content:"\xff\xfe"}', 'latin1');
    assert.ok(cssformat.format(source).includes(Buffer.from([0xff, 0xfe])));
    assert.ok(cssformat.format(source.toString('latin1')).includes('ÿþ'));
  });

  it('reads a file from a path or a file URL', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-'));
    try {
      const file = path.join(folder, 'page.css');
      fs.writeFileSync(file, 'a{color:red}');
      const expected = cssformat.format('a{color:red}');
      assert.equal(await cssformat.formatFile(file), expected);
      assert.equal(await cssformat.formatFile(pathToFileURL(file)), expected);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('the classic choices', () => {
  const SOURCE = 'a,b{color:red;margin:0}\n@media print{a{color:#FF0000}}';
  const CASES = [
    [{}, '@media print{\n    a{\n        color: #FF0000;\n    }\n}\n\na, b{\n    color: red;\n    margin: 0;\n}\n'],
    [{ preset: 'compact' }, '@media print{\n    a{color: #FF0000;}\n}\na, b{color: red; margin: 0;}\n'],
    [{ preset: 'compressed' }, '@media print{\na{color:#FF0000}\n}\na,b{color:red;margin:0}\n'],
    [{ indentChar: 'tab', indentWidth: 1, colourNotation: 'short-hex', lineEndings: 'crlf' },
      '@media print{\r\n\ta{\r\n\t\tcolor: #F00;\r\n\t}\r\n}\r\n\r\na, b{\r\n\tcolor: #F00;\r\n\tmargin: 0;\r\n}\r\n'],
  ];

  it('writes what GetFormatedCssText writes with compat', () => {
    for (const [options, expected] of CASES) {
      assert.equal(cssformat.format(SOURCE, { ...options, compat: true }), expected);
    }
  });
});

describe('the SCSS dialect', () => {
  it('reads a sheet as SCSS with dialect "scss", as the command reads *.scss files', () => {
    const source = readSheet('tests/layout/golden/scss-sheet.scss');
    for (const [preset, name] of [['expanded', 'expanded'], ['compressed', 'compressed']]) {
      assert.deepEqual(cssformat.format(source, { preset, dialect: 'scss' }),
        readSheet(`tests/layout/golden/scss-sheet.${name}.scss`));
    }
    assert.throws(() => cssformat.format('$a: 1px;'), cssformat.CssSyntaxError);
    assert.throws(() => cssformat.format('a{}', { dialect: 'sass' }), TypeError);
    assert.throws(() => cssformat.format('a{}', { dialect: 'scss', compat: true }), TypeError);
  });
});

describe('the Less dialect', () => {
  it('reads a sheet as Less with dialect "less", as the command reads *.less files', () => {
    const source = readSheet('tests/layout/golden/less-project.less');
    for (const preset of ['expanded', 'compact', 'compressed']) {
      assert.deepEqual(cssformat.format(source, { preset, dialect: 'less' }),
        readSheet(`tests/layout/golden/less-project.${preset}.less`));
    }
    assert.throws(() => cssformat.format('.m();'), cssformat.CssSyntaxError);
    assert.throws(() => cssformat.format('a{}', { dialect: 'less', compat: true }), TypeError);
  });
});

describe('the README', () => {
  it('runs the example and prints what it shows', () => {
    const readme = fs.readFileSync(path.join(ROOT, 'README.md'), 'utf8');
    const section = readme.slice(readme.indexOf('\n### Node package'));
    const [, code, shown] = /```js\n([\s\S]*?)```[\s\S]*?```text\n([\s\S]*?)```/.exec(section);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-readme-'));
    try {
      const example = path.join(folder, 'example.mjs');
      const index = pathToFileURL(path.join(__dirname, '..', 'index.js')).href;
      fs.writeFileSync(example, code.replace("from 'cssformat'", `from '${index}'`));
      const run = spawnSync(process.execPath, [example], { cwd: folder, encoding: 'utf8', timeout: 60000 });
      assert.equal(run.stderr, '');
      assert.equal(run.stdout, shown);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('warnings', { skip: commandMissing }, () => {
  const sheet = 'a..b{color:red;\n margin:0\n padding:0}\nc{colr:red!importnt}\n';
  const native = cssformat.packageFor('native');

  it('are the command\'s, at the same places', () => {
    const found = native.warnings(sheet);
    assert.deepEqual(found.map((warning) => warning.code),
      ['empty-selector', 'missed-semicolon', 'unknown-property', 'unknown-bang']);
    assert.deepEqual(found[2], { line: 4, column: 3, offset: 40, length: 4, code: 'unknown-property',
      message: "unknown property 'colr': did you mean 'color'?" });
    const run = runCommand(['--no-config', '--check', '--reporter=json', '-'], sheet);
    const expected = JSON.parse(run.stdout.toString()).files[0].warnings;
    assert.deepEqual(found.map(({ line, column, length, message }) => ({ line, column, length, message })), expected);
  });

  it('are none for what is right or classic, and a syntax error throws', () => {
    assert.deepEqual(native.warnings('a{color:red!important;--x:a\n b:c}'), []);
    assert.deepEqual(native.warnings('a{colr:red}', { compat: true }), []);
    assert.throws(() => native.warnings('a{'), cssformat.CssSyntaxError);
    assert.throws(() => native.warnings(3), TypeError);
  });
});
