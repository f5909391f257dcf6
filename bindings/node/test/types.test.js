'use strict';
// index.d.ts declares what the package takes and gives: typical uses type-check, and
// misuses are refused (test/types/usage.ts). Needs the typescript development package.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { it } = require('node:test');

function compilerPath() {
  try {
    return require.resolve('typescript/bin/tsc');
  } catch {
    return undefined;
  }
}

const compiler = compilerPath();

it('type-checks the uses and refuses the misuses', { skip: compiler ? false : 'typescript is not installed' }, () => {
  const run = spawnSync(process.execPath, [compiler, '-p', path.join(__dirname, 'types')],
    { encoding: 'utf8', timeout: 120000 });
  assert.equal(run.status, 0, run.stdout + run.stderr);
});
