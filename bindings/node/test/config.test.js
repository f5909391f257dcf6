'use strict';
// formatFile weighs the configuration files as the command does for a file on its
// command line: the preset, the .editorconfig sections that match the file, the nearest
// .cssformatrc from the file's folder upwards, then the options given. A tree of folders
// with both kinds of file; each result is compared with the command's for the same file.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const cssformat = require('..');
const { commandMissing, runCommand } = require('./support');

const SOURCE = 'a{color:red;margin:0}\n@media print{a{color:blue}}\n';

// The tree: top/ has a .cssformatrc; top/tabbed/ an .editorconfig asking for tabs and
// no final line end; top/tabbed/compact/ its own .cssformatrc, which stands in for the
// one above; broken/ a .cssformatrc with a bad value on its second line, nodata/ one
// that names a colour names file that is not there.
const FILES = {
  'top/.cssformatrc': 'indent-width = 2\n',
  'top/page.css': SOURCE,
  'top/page.less': '.m();\n// it\'s Less\n.a{.m() !important;@r();}\n',
  'top/page.scss': '$w:1px; // it\'s SCSS\n.a{&-b{margin:$w -$w}}\n',
  'top/tabbed/.editorconfig': 'root = true\n\n[*.css]\nindent_style = tab\ninsert_final_newline = false\n',
  'top/tabbed/page.css': SOURCE,
  'top/tabbed/page.pcss': SOURCE,
  'top/tabbed/compact/.cssformatrc': '# the team\'s choice\npreset = compact\nline-endings = crlf\n',
  'top/tabbed/compact/page.css': SOURCE,
  'broken/.cssformatrc': 'indent-width = 2\nindent-width = lots\n',
  'broken/page.css': SOURCE,
  'nodata/.cssformatrc': 'colour-notation = hex\ncolour-names = missing.ini\n',
  'nodata/page.css': SOURCE,
};

// On WebAssembly the .editorconfig files are not read (the addon reads them through
// libeditorconfig): where one applies, formatFile refuses instead.
const onWasm = cssformat.engine === 'wasm';
const underEditorConfig = (relative) => relative.startsWith('top/tabbed/');

describe('formatFile and the configuration files', { skip: commandMissing }, () => {
  let root;
  const at = (relative) => path.join(root, relative);

  // formatFile's result, or null where it refuses on WebAssembly as it must.
  async function formatAt(relative, options) {
    if (onWasm && underEditorConfig(relative)) {
      await assert.rejects(cssformat.formatFile(at(relative), options), { code: 'CSSFORMAT_NEEDS_ADDON' });
      return null;
    }
    return cssformat.formatFile(at(relative), options);
  }

  before(() => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'cssformat-node-config-'));
    for (const [relative, text] of Object.entries(FILES)) {
      fs.mkdirSync(path.dirname(at(relative)), { recursive: true });
      fs.writeFileSync(at(relative), text);
    }
  });

  after(() => {
    if (root) fs.rmSync(root, { recursive: true, force: true });
  });

  // The command's output for the file, with its options before it.
  function commandOutput(relative, args = []) {
    const run = runCommand([...args, at(relative)]);
    assert.equal(run.status, 0, run.stderr.toString());
    return run.stdout.toString();
  }

  it('gives the command\'s result at every level of the tree', async () => {
    // All at once, several times over, so that the thread pool finds the files (and
    // loads the .editorconfig reader) on several threads together.
    const LEVELS = ['top/page.css', 'top/tabbed/page.css', 'top/tabbed/page.pcss', 'top/tabbed/compact/page.css'];
    const calls = Array.from({ length: 4 }, () => LEVELS).flat();
    const results = await Promise.all(calls.map((relative) => formatAt(relative)));
    const expected = new Map(LEVELS.map((relative) => [relative, commandOutput(relative)]));
    for (const [index, relative] of calls.entries()) {
      if (results[index] !== null) assert.equal(results[index], expected.get(relative), relative);
    }
    // Each layer shows: two blanks from the .cssformatrc, one tab a level (whatever the
    // width) and no final line end for the .css files under the .editorconfig, the
    // nearer .cssformatrc's preset and line ends.
    const [top, tabbed, pcss, compact] = results;
    assert.match(top, /\n {2}color: red;\n/);
    if (onWasm) return;
    assert.match(tabbed, /\n\tcolor: red;\n/);
    assert.ok(tabbed.endsWith('}'), tabbed);
    assert.doesNotMatch(pcss, /\t/);
    assert.equal(compact, 'a {color: red; margin: 0;}\r\n@media print {\r\n\ta {color: blue;}\r\n}');
  });

  it('reads a .less file as Less, as the command does', async () => {
    const result = await formatAt('top/page.less');
    assert.equal(result, commandOutput('top/page.less'));
    assert.equal(result, '.m();\n\n// it\'s Less\n.a {\n  .m() !important;\n  @r();\n}\n');
  });

  it('reads a .scss file as SCSS, as the command does', async () => {
    const result = await formatAt('top/page.scss');
    assert.equal(result, commandOutput('top/page.scss'));
    assert.equal(result, '$w: 1px; // it\'s SCSS\n\n.a {\n  &-b {\n    margin: $w -$w;\n  }\n}\n');
  });

  it('lets the options given win over both files', async () => {
    const CASES = [
      [{ indentWidth: 3, indentChar: 'space' }, ['--indent-width=3', '--indent-char=space']],
      [{ preset: 'expanded', lineEndings: 'lf' }, ['--preset=expanded', '--line-endings=lf']],
      [{ indentWidth: 1 }, ['--indent-width=1']],
      [{ compat: true }, ['--compat']],
    ];
    for (const [options, args] of CASES) {
      for (const relative of ['top/page.css', 'top/tabbed/compact/page.css']) {
        const result = await formatAt(relative, options);
        if (result !== null) assert.equal(result, commandOutput(relative, args), `${relative} ${JSON.stringify(options)}`);
      }
    }
  });

  it('reads none of them with config false, as the command with --no-config', async () => {
    for (const relative of ['top/tabbed/compact/page.css', 'broken/page.css']) {
      assert.equal(await cssformat.formatFile(at(relative), { config: false }),
        commandOutput(relative, ['--no-config']));
      assert.equal(await cssformat.formatFile(at(relative), { config: false, indentChar: 'tab' }),
        commandOutput(relative, ['--no-config', '--indent-char=tab']));
    }
    assert.equal(await cssformat.formatFile(at('top/page.css'), { config: false }), cssformat.format(SOURCE));
  });

  it('rejects with the command\'s report for a configuration file it cannot use', async () => {
    const CASES = [
      ['broken/page.css', ['broken/.cssformatrc', 2, 16]],
      ['nodata/page.css', ['nodata/page.css', -1, -1]],
    ];
    for (const [relative, [file, line, column]] of CASES) {
      const run = runCommand(['--no-code-frame', at(relative)]);
      assert.notEqual(run.status, 0);
      const report = run.stderr.toString().split('\n')[0];
      await assert.rejects(cssformat.formatFile(at(relative)), (error) => {
        assert.equal(error.message, report);
        assert.equal(error.code, 'CSSFORMAT_CONFIG_ERROR');
        assert.deepEqual([error.file, error.line, error.column], [at(file), line, column]);
        return true;
      });
      // The options given do not mend it, as the command line does not.
      await assert.rejects(cssformat.formatFile(at(relative), { indentWidth: 4 }), { message: report });
    }
  });

  it('refuses a config option that is no boolean', async () => {
    await assert.rejects(cssformat.formatFile(at('top/page.css'), { config: 'no' }), TypeError);
  });
});
