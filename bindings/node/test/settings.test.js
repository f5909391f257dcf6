'use strict';
// The package's settings are the command's: the same names in the same order, every
// value form read to the same value or refused by both; the fields are the header's,
// and the TypeScript declarations name every option.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const { SETTINGS, COMMAND_CHOICES, findSetting, readValue } = require('../lib/settings');
const { ROOT, commandMissing, commandSettings, kebabCase, runCommand } = require('./support');

// Values as the command's options take them, each given to both.
const VALUE_TEXTS = [
  ['mergeMargin', ['on', 'OFF', 'true', 'no', 'Yes', '0', '1', '255', '256', '-1', 'maybe', '']],
  ['sortDeclarations', ['on', 'off', '3', '-7', '2147483648']],
  ['blankLinesBetweenItems', ['0', '3', '-2', '-2147483648', '2147483648', '+1', '1e3', 'x']],
  ['indentWidth', ['0', '8', '-1', '2147483647', '2147483648', '0x10', '99999999999999999999']],
  ['indentChar', ['tab', 'TAB', 'space', '-', '.', '0', '9', '45', '255', '256', 'ab', 'é']],
  ['maxSingleLineLength', ['0', '120', 'unlimited', 'Unlimited', '4294967295', '4294967296', '-1']],
  ['ruleLayout', ['block', 'line', 'auto', 'AUTO', '0', '2', '3', '-5', 'grid']],
  ['colourNotation', ['none', 'hex', 'rgb', 'rgb-percent', 'name', 'short-hex', '5', '6', 'rgba']],
  ['ruleSortOrder', ['none', 'kind', 'selector', '2', '3', 'sorted']],
  ['ruleSort', ['kind', 'selector']],
  ['selectorCase', ['keep', 'upper', 'lower', 'LOWER', '3', 'title']],
  ['propertyCase', ['keep', 'upper', 'lower', '-1', 'mixed']],
];

describe('the same settings as the command', { skip: commandMissing }, () => {
  it('has the same names in the same order', () => {
    const printed = [...commandSettings([]).keys()]
      .filter((name) => !['line-endings', 'property-groups', 'colour-names'].includes(name));
    assert.deepEqual(SETTINGS.map((row) => row.name), printed);
  });

  it('reads every value text as the command reads it', () => {
    for (const [key, texts] of VALUE_TEXTS) {
      const row = findSetting(key);
      for (const text of texts) {
        const option = `--${kebabCase(key)}=${text}`;
        if (runCommand(['--no-config', '--print-settings', option]).status !== 0) {
          assert.throws(() => readValue(row, text), `${option} is refused by the command`);
          continue;
        }
        // The command shows the value back by its name where it has one.
        const shown = commandSettings([option]).get(row.name);
        assert.equal(readValue(row, text), readValue(row, shown), option);
      }
    }
  });
});

describe('the options struct and the declarations', () => {
  it('has the fields of the header, in its order', () => {
    const header = fs.readFileSync(path.join(ROOT, 'include', 'cssformat.h'), 'utf8');
    const struct = header.slice(header.indexOf('typedef struct cssformat_options {'),
      header.indexOf('} cssformat_options;'));
    const declared = [...struct.matchAll(/^\s+u?int32_t (\w+);/gm)].map((found) => found[1]);
    // The 32 settings of GetFormatedCssText, the choices, then the settings added since.
    const keys = SETTINGS.map((row) => row.key);
    assert.deepEqual(declared, ['size', ...keys.slice(0, 32), 'lineEnd', ...Object.keys(COMMAND_CHOICES),
      ...keys.slice(32)]);
  });

  it('declares every option in index.d.ts', () => {
    const declarations = fs.readFileSync(path.join(__dirname, '..', 'index.d.ts'), 'utf8');
    const options = declarations.slice(declarations.indexOf('export interface FormatOptions'));
    const declared = [...options.slice(0, options.indexOf('\n}')).matchAll(/^ {2}(\w+)\?:/gm)]
      .map((found) => found[1]);
    const keys = SETTINGS.flatMap((row) => (row.alias ? [row.key, findSetting(row.key).alias] : [row.key]))
      .map((name) => name.replace(/-([a-z])/g, (_, letter) => letter.toUpperCase()));
    assert.deepEqual(declared.sort(), ['preset', 'lineEndings', 'compat', 'dialect', ...keys].sort());
  });
});
