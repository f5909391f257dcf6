'use strict';
// What the package refuses and how: style sheets that do not parse, bad options and
// arguments, files that cannot be read, and hostile input, none of which may crash or
// hang.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it } = require('node:test');
const { inspect } = require('node:util');

const cssformat = require('..');

describe('syntax errors', () => {
  // [source, line, column, offset, length of the offending text]
  const CASES = [
    ['a{color:red;}}', 1, 14, 13, 1],
    ['a{color:red}\n\nb{color:blue}}', 3, 14, 27, 1],
    ['a{b:c}\n\t}', 2, 9, 8, 1], // a tab moves to the next multiple of eight
    ['é{b:c}}', 1, 8, 7, 1], // columns count bytes
    ['a{color:red}\r\n"abc', 2, 1, 14, 1],   // an unclosed string, where it opens
    ['a{b:"x\\\ny"}\n}', 3, 1, 12, 1], // an escaped line break in a string is a line break
  ];

  it('carry line, column, offset and length', () => {
    for (const [source, line, column, offset, length] of CASES) {
      assert.throws(() => cssformat.format(source), (error) => {
        assert.ok(error instanceof cssformat.CssSyntaxError);
        assert.ok(error instanceof Error);
        assert.equal(error.name, 'CssSyntaxError');
        assert.match(error.code, /^CSSFORMAT_(SYNTAX|LEXICAL)_ERROR$/);
        assert.deepEqual([error.line, error.column, error.offset, error.length], [line, column, offset, length]);
        assert.ok(error.reason.length > 0);
        assert.equal(error.message, `${line}:${column}: ${error.reason}`);
        return true;
      });
    }
  });

  it('reject the promise of a file', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-'));
    try {
      const file = path.join(folder, 'broken.css');
      fs.writeFileSync(file, 'a{color:red}\n\nb{color:blue}}');
      await assert.rejects(cssformat.formatFile(file),
        (error) => error instanceof cssformat.CssSyntaxError && error.line === 3 && error.column === 14);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('bad options', () => {
  // Options refused as the command refuses its options, with the error's type.
  const BAD_OPTIONS = [
    [{ indentWidht: 2 }, TypeError],
    [{ 'indent-width': 2 }, TypeError],
    [{ indent_width: 2 }, TypeError],
    [{ dialect: 1 }, TypeError],
    [{ fields: {} }, TypeError],
    [{ indentWidth: -1 }, RangeError],
    [{ indentWidth: 2 ** 31 }, RangeError],
    [{ indentWidth: '2.0' }, TypeError],
    [{ indentWidth: ' 2' }, TypeError],
    [{ indentWidth: true }, TypeError],
    [{ indentWidth: 2.5 }, TypeError],
    [{ indentWidth: NaN }, TypeError],
    [{ indentWidth: Infinity }, TypeError],
    [{ indentWidth: null }, TypeError],
    [{ indentWidth: 2n }, TypeError],
    [{ blankLinesBetweenItems: -(2 ** 31) - 1 }, RangeError],
    [{ mergeMargin: 'maybe' }, TypeError],
    [{ mergeMargin: 256 }, RangeError],
    [{ mergeMargin: [true] }, TypeError],
    [{ indentChar: 'ab' }, TypeError],
    [{ indentChar: 'é' }, TypeError],
    [{ indentChar: '' }, TypeError],
    [{ indentChar: 256 }, RangeError],
    [{ maxSingleLineLength: -1 }, RangeError],
    [{ maxSingleLineLength: 2 ** 32 }, RangeError],
    [{ maxSingleLineLength: 'forever' }, TypeError],
    [{ ruleLayout: 'diagonal' }, TypeError],
    [{ colourNotation: 6 }, RangeError],
    [{ colourNotation: 'rgba' }, TypeError],
    [{ ruleSortOrder: 'random' }, TypeError],
    [{ selectorCase: 'title' }, TypeError],
    [{ propertyCase: 2 ** 31 }, RangeError],
    [{ preset: 'Compact' }, TypeError],
    [{ preset: 'expanded\0' }, TypeError],
    [{ preset: null }, TypeError],
    [{ lineEndings: 'cr' }, TypeError],
    [{ compat: 'yes' }, TypeError],
    ['compact', TypeError],
    [[], TypeError],
  ];

  it('are refused with a message naming them', () => {
    for (const [options, ErrorType] of BAD_OPTIONS) {
      assert.throws(() => cssformat.format('a{b:c}', options), (error) => {
        assert.ok(error instanceof ErrorType, `${inspect(options)}: ${error}`);
        assert.match(error.code, /^ERR_/);
        return true;
      });
    }
  });

  it('name the option meant where a key is misspelt', () => {
    assert.throws(() => cssformat.format('a{}', { mergeMargins: true }), /did you mean mergeMargin\?/);
    assert.throws(() => cssformat.format('a{}', { 'merge-margin': true }), /did you mean mergeMargin\?/);
  });

  it('reject the promise of formatFile', async () => {
    await assert.rejects(cssformat.formatFile(__filename, { indentWidth: -1 }), RangeError);
  });

  it('say what a value over the limit should be, as the command does', () => {
    assert.throws(() => cssformat.format('a{}b{}', { blankLinesBetweenItems: 2 ** 31 - 1 }),
      { name: 'RangeError', message: 'bad value 2147483647 for blankLinesBetweenItems: expected a whole number up to 1048576' });
  });

  it('refuse what would not read back as the same style sheet, unless compat', async () => {
    assert.throws(() => cssformat.format('a{b:c}', { indentChar: 'x' }),
      { message: 'cssformat: indentChar "x" indents with a character that is not a blank; use "space" or "tab", or compat: true' });
    await assert.rejects(cssformat.formatFile(__filename, { indentChar: 'x' }), /indentChar "x" indents/);
    assert.throws(() => cssformat.format('a{b:c}', { keepSourceWhitespace: true, omitOptionalSpaces: true }),
      /fuses tokens/);
    assert.match(cssformat.format('a{b:c}', { indentChar: 'x', compat: true }), /\nxxxxb: c;/);
  });

  it('accept undefined as not given', () => {
    assert.equal(cssformat.format('a{b:c}', { indentWidth: undefined, preset: undefined }),
      cssformat.format('a{b:c}'));
  });
});

describe('bad arguments to the addon and the functions', () => {
  const addon = require('../build/cssformat.node');

  it('are type errors, not crashes', () => {
    for (const text of [undefined, null, 12, {}, new Uint16Array(4), new ArrayBuffer(4)]) {
      assert.throws(() => cssformat.format(text), TypeError);
    }
    const BAD_REQUESTS = [undefined, 1, { preset: 1 }, { lineEndings: 'cr' }, { fields: 1 },
      { fields: { nonsense: 1 } }, { fields: { indentWidth: '1' } }, { fields: { indentWidth: 2 ** 31 } },
      { fields: { maxSingleLineLength: -1 } }, { fields: { indentWidth: 0.5 } }];
    for (const request of BAD_REQUESTS) {
      assert.throws(() => addon.format('a{}', request), (error) => error instanceof TypeError
        || error instanceof RangeError);
    }
    assert.equal(addon.format('a{}', { preset: 'big' }).status, -1);
    assert.throws(() => addon.formatFile(1, {}), TypeError);
  });

  it('reject formatFile with a file error', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-'));
    try {
      await assert.rejects(cssformat.formatFile(path.join(folder, 'none.css')),
        { code: 'ENOENT', syscall: 'open', path: path.join(folder, 'none.css') });
      await assert.rejects(cssformat.formatFile(folder), { code: 'EISDIR' });
      await assert.rejects(cssformat.formatFile(`${folder}\0.css`), { code: 'EINVAL' });
      await assert.rejects(cssformat.formatFile('/dev/zero'), /not a regular file/);
      // Opening a named pipe that nobody writes to would block a thread of the pool.
      const pipe = path.join(folder, 'pipe.css');
      if (spawnSync('mkfifo', [pipe]).status === 0) {
        await assert.rejects(cssformat.formatFile(pipe), /not a regular file/);
      }
      await assert.rejects(cssformat.formatFile(42), TypeError);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('hostile input', () => {
  it('gives a result or a syntax error for binary garbage', () => {
    let seed = 18;
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed >> 16;
    };
    for (const length of [1, 7, 100, 4096, 65536]) {
      for (let round = 0; round < 20; round += 1) {
        const bytes = Buffer.from(Array.from({ length }, () => random() & 0xff));
        for (const source of [bytes, bytes.toString('latin1')]) {
          try {
            cssformat.format(source);
          } catch (error) {
            assert.ok(error instanceof cssformat.CssSyntaxError, String(error));
          }
        }
      }
    }
  });

  it('takes NUL and end-of-text bytes and lone surrogates as any other text', () => {
    for (const source of ['a{b:c}\0', '\0', 'a{b:c}\x1ad{e:f}', '/*\0*/a{}', 'a{content:"\ud800"}']) {
      try {
        cssformat.format(source);
      } catch (error) {
        assert.ok(error instanceof cssformat.CssSyntaxError, String(error));
      }
    }
  });

  it('formats huge texts', async () => {
    const rule = 'a.b > c:hover{color:#FF0000;margin:0 auto;background:url(x.png)}\n';
    const source = rule.repeat(Math.floor(32 * 1024 * 1024 / rule.length));
    const lines = source.split('\n').length;
    assert.equal(cssformat.format(source, { preset: 'compressed' }).split('\n').length, lines);
    assert.throws(() => cssformat.format(`${source}}`), (error) => error.line === lines);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-'));
    try {
      fs.writeFileSync(path.join(folder, 'huge.css'), source);
      const result = await cssformat.formatFile(path.join(folder, 'huge.css'), { preset: 'compressed' });
      assert.equal(result.split('\n').length, lines);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('survives deep nesting', () => {
    const depth = 100000;
    for (const source of [`${'@media print{'.repeat(depth)}a{}${'}'.repeat(depth)}`,
      `a{b:${'('.repeat(depth)}${')'.repeat(depth)}}`]) {
      try {
        cssformat.format(source);
      } catch (error) {
        assert.ok(error instanceof cssformat.CssSyntaxError, String(error));
      }
    }
  });
});
