'use strict';
// The 32 formatting settings under the command's long option names in camel case
// (indentWidth here is --indent-width there), with the values each takes, read and
// checked as the command reads them, and the request the addon takes.

const { inspect } = require('node:util');

const TABLE = require('./options.json');

const FLAG = 'flag'; // on/off, true/false, or a number within the row's range
const CHARACTER = 'character'; // "tab", "space", or (in compatibility mode) one character or a code

// The settings of settings/Options.def (written into options.json by cssformat_docs), in
// the order of the options fields; a setting's key is also its field's name. Each row:
// name (the long option), key, alias, kind, minimum, maximum, names (value names and
// their numbers), accepts (what it takes, as messages say it) and help.
const SETTINGS = Object.freeze(TABLE.settings.map((row) => Object.freeze({
  ...row, names: Object.freeze({ ...row.names }), alias: row.alias,
})));

const PRESETS = Object.freeze([...TABLE.presets]);
// For messages: "expanded", "compact" or "compressed".
const PRESET_NAMES = PRESETS.map((name, index) => `${index === 0 ? '' : index + 1 === PRESETS.length ? ' or ' : ', '}"${name}"`)
  .join('');
const LINE_ENDINGS = Object.freeze(['auto', 'lf', 'crlf']);

// The choices after the 32 settings, each 0 for what GetFormatedCssText does, and what
// the command does: the modern dialect, rules in source order, spacing settled by the
// settings, one selector per line.
const COMMAND_CHOICES = Object.freeze({ ...TABLE.commandChoices });
// The fields of cssformat_options after size, in its order: [name, "int32" or "uint32"].
const FIELDS = Object.freeze(TABLE.fields.map((field) => Object.freeze([...field])));

const BY_KEY = new Map();
for (const row of SETTINGS) {
  BY_KEY.set(row.key, row);
  if (row.alias) BY_KEY.set(row.alias.replace(/-([a-z])/g, (_, letter) => letter.toUpperCase()), row);
}
const OTHER_OPTIONS = ['preset', 'lineEndings', 'compat', 'config', 'dialect'];
// The dialects a style sheet may be read in, by their names, as the command's --dialect.
const DIALECTS = Object.freeze({ css: 1, scss: 2, less: 3 });

const SWITCH_WORDS = { on: 1, true: 1, yes: 1, off: 0, false: 0, no: 0 };

function refuse(message, ErrorType = TypeError) {
  const error = new ErrorType(message);
  error.code = ErrorType === RangeError ? 'ERR_OUT_OF_RANGE' : 'ERR_INVALID_ARG_VALUE';
  return error;
}

// How many letters to insert, delete or replace to turn one text into the other.
function editDistance(from, to) {
  let previous = Array.from({ length: to.length + 1 }, (_, index) => index);
  for (let i = 1; i <= from.length; i += 1) {
    const current = [i];
    for (let j = 1; j <= to.length; j += 1) {
      const replaced = previous[j - 1] + (from[i - 1] === to[j - 1] ? 0 : 1);
      current.push(Math.min(replaced, previous[j] + 1, current[j - 1] + 1));
    }
    previous = current;
  }
  return previous[to.length];
}

// The option a misspelt key may have meant: the same letters in another case or with
// dashes or underscores, or at most two letters off.
function closest(key) {
  const plain = (text) => text.replace(/[-_]/g, '').toLowerCase();
  if (key.length > 64) return undefined;
  let best;
  let bestDistance = 3;
  for (const name of [...BY_KEY.keys(), ...OTHER_OPTIONS]) {
    const distance = editDistance(plain(key), plain(name));
    if (distance < bestDistance) [best, bestDistance] = [name, distance];
  }
  return best;
}

// The value a text stands for, or undefined when it is none of the setting's.
function readText(row, text) {
  const lowered = text.toLowerCase();
  if (row.kind === FLAG && Object.hasOwn(SWITCH_WORDS, lowered)) return SWITCH_WORDS[lowered];
  if (Object.hasOwn(row.names, lowered)) return row.names[lowered];
  // One character other than a digit stands for itself; digits are a code.
  if (row.kind === CHARACTER && /^[\x00-\x2f\x3a-\x7f]$/.test(text)) return text.charCodeAt(0);
  if (/^-?[0-9]+$/.test(text)) return Number(text);
  return undefined;
}

// The field value of a setting given as a boolean, a number or the command's text.
function readValue(row, value, key = row.key) {
  let number;
  if (typeof value === 'boolean') number = row.kind === FLAG ? Number(value) : undefined;
  else if (typeof value === 'number') number = Number.isInteger(value) ? value : undefined;
  else if (typeof value === 'string') number = readText(row, value);
  const shown = inspect(value);
  if (number === undefined) {
    throw refuse(`bad value ${shown} for ${key}: expected ${row.accepts}`);
  }
  if (number < row.minimum || number > row.maximum) {
    throw refuse(`bad value ${shown} for ${key}: expected ${row.accepts}`, RangeError);
  }
  return number;
}

// The addon's request for the options given: {preset, lineEndings, fields, config}.
// A preset or lineEndings not given stays out of the request, so that a configuration
// file may choose it for formatFile; format takes expanded and auto then.
function readOptions(options) {
  if (options === undefined || options === null) options = {};
  if (typeof options !== 'object' || Array.isArray(options)) {
    throw refuse('the options must be an object');
  }
  const { preset, lineEndings, compat = false, config = true, dialect = 'css' } = options;
  if (preset !== undefined && !PRESETS.includes(preset)) {
    throw refuse(`unknown preset ${inspect(preset)}: expected ${PRESET_NAMES}`);
  }
  if (lineEndings !== undefined && !LINE_ENDINGS.includes(lineEndings)) {
    throw refuse(`bad value ${inspect(lineEndings)} for lineEndings: expected "auto", "lf" or "crlf"`);
  }
  if (typeof compat !== 'boolean') throw refuse('compat must be true or false');
  if (typeof config !== 'boolean') throw refuse('config must be true or false');
  if (!Object.prototype.hasOwnProperty.call(DIALECTS, dialect)) {
    throw refuse(`bad value ${inspect(dialect)} for dialect: expected "css", "scss" or "less"`);
  }
  if (compat && dialect !== 'css') throw refuse('compat: true reads CSS alone (the classic dialect); dialect "scss" or "less" needs compat: false');
  const fields = compat ? {} : { ...COMMAND_CHOICES, dialect: DIALECTS[dialect] };
  for (const [key, value] of Object.entries(options)) {
    if (OTHER_OPTIONS.includes(key) || value === undefined) continue;
    const row = BY_KEY.get(key);
    if (row === undefined) {
      const meant = closest(key);
      throw refuse(`unknown option ${inspect(key)}${meant ? ` (did you mean ${meant}?)` : ''}`);
    }
    fields[row.key] = readValue(row, value, key);
  }
  return { preset, lineEndings, fields, config };
}

module.exports = { SETTINGS, PRESETS, FIELDS, COMMAND_CHOICES, readOptions, readValue, findSetting: (key) => BY_KEY.get(key) };
