'use strict';
// The package's install step: builds the native addon (build/cssformat.node) with CMake
// where a C++ toolchain, CMake and the installed cssformat library are there, and
// otherwise leaves the package to the WebAssembly module it carries, saying so. The
// install fails only when the addon was asked for (CSSFORMAT_ENGINE=native) and could
// not be built; CSSFORMAT_ENGINE=wasm builds nothing.

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const wanted = process.env.CSSFORMAT_ENGINE || 'auto';
const hasWasm = fs.existsSync(path.join(__dirname, 'wasm', 'cssformat-wasm.wasm'));

function onPath(program) {
  return (process.env.PATH || '').split(path.delimiter).some((folder) => {
    try {
      fs.accessSync(path.join(folder, program), fs.constants.X_OK);
      return true;
    } catch {
      return false;
    }
  });
}

function fallBack(why) {
  if (wanted === 'native' || !hasWasm) {
    console.error(`cssformat: the native addon cannot be built: ${why}`);
    process.exit(1);
  }
  console.error(`cssformat: ${why}; formatting with the WebAssembly module instead `
    + '(the native addon needs a C++ toolchain, CMake and the cssformat library)');
  process.exit(0);
}

if (wanted === 'wasm' && hasWasm) process.exit(0);
if (!onPath('cmake')) fallBack('no cmake on the PATH');

for (const step of [
  ['-S', '.', '-B', 'build', '-DCMAKE_BUILD_TYPE=Release'],
  ['--build', 'build'],
]) {
  // CMake's output is shown where the addon is required; otherwise only its error, if any.
  const quiet = wanted !== 'native' && hasWasm;
  const run = spawnSync('cmake', step, { cwd: __dirname, stdio: quiet ? 'pipe' : 'inherit', encoding: 'utf8' });
  if (run.status !== 0) {
    const said = `${run.stdout || ''}${run.stderr || ''}`.trim().split('\n').filter(Boolean);
    const error = said.find((line) => /error/i.test(line)) || said.pop() || 'CMake failed';
    fallBack(`building it failed (${error.trim()})`);
  }
}
