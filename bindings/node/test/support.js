'use strict';
// What the package's tests share: the repository's style sheets, and the cssformat
// command, whose results the package's must equal.

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..', '..', '..');

// The command built beside the library; CSSFORMAT_COMMAND names another one.
const COMMAND = process.env.CSSFORMAT_COMMAND || path.join(ROOT, 'build', 'cssformat');

// Skips a test without the command, unless CSSFORMAT_COMMAND asks for it.
const commandMissing = !fs.existsSync(COMMAND) && !process.env.CSSFORMAT_COMMAND
  ? `no cssformat command at ${COMMAND}` : false;

// Whole style sheets of the repository, as the command is compared on them.
const GOLDEN_SHEETS = [
  'tests/layout/golden/page.css',
  'examples/sample.css',
  'fuzz/corpus/at-rules.css',
  'fuzz/corpus/comments.css',
  'fuzz/corpus/shorthands.css',
  'fuzz/corpus/selectors.css',
];

function readSheet(relative) {
  return fs.readFileSync(path.join(ROOT, relative));
}

function kebabCase(key) {
  return key.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
}

// The command's options for settings given as the package takes them.
function commandArguments(options) {
  const { preset = 'expanded', lineEndings = 'auto', ...settings } = options;
  const given = Object.entries(settings).map(([key, value]) => {
    const text = typeof value === 'boolean' ? (value ? 'on' : 'off') : String(value);
    return `--${kebabCase(key)}=${text}`;
  });
  return ['--no-config', `--preset=${preset}`, `--line-endings=${lineEndings}`, ...given];
}

function runCommand(args, input = Buffer.alloc(0)) {
  return spawnSync(COMMAND, args, { input, maxBuffer: 1 << 30, timeout: 120000 });
}

// What the command writes for the style sheet on its standard input:
// {output} or {error: {line, column, reason}}.
function commandFormat(source, options = {}) {
  const run = runCommand([...commandArguments(options), '-'], source);
  if (run.status === 0) return { output: run.stdout };
  const first = run.stderr.toString().split('\n')[0];
  const found = /^<stdin>:(\d+):(\d+): error: (.*)$/.exec(first);
  if (!found) throw new Error(`the command failed: ${first}`);
  return { error: { line: Number(found[1]), column: Number(found[2]), reason: found[3] } };
}

// The settings the command would apply, as --print-settings lists them.
function commandSettings(args) {
  const run = runCommand([...args, '--no-config', '--print-settings']);
  if (run.status !== 0) throw new Error(run.stderr.toString());
  const lines = run.stdout.toString().split('\n').filter((line) => line && !line.startsWith('#'));
  return new Map(lines.map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
}

module.exports = {
  ROOT, COMMAND, GOLDEN_SHEETS, commandMissing, readSheet, kebabCase, runCommand, commandFormat, commandSettings,
};
