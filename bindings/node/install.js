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
const hasWasm = fs.existsSync(path.join(__dirname, 'wasm', 'cssformat-node.wasm'));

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

// The headers the addon builds against are npm packages. Installed from a folder
// (npm install path/to/bindings/node), the package is a link to that folder, and npm
// puts no dependency of a link where the folder can find it: they are installed into the
// folder itself first.
const headerPackages = ['node-api-headers', 'node-addon-api'];
const missing = headerPackages.filter((name) => {
  try {
    require.resolve(name, { paths: [__dirname] });
    return false;
  } catch {
    return true;
  }
});
if (missing.length > 0) {
  const npm = process.env.npm_execpath
    ? [process.execPath, [process.env.npm_execpath]]
    : [process.platform === 'win32' ? 'npm.cmd' : 'npm', []];
  const run = spawnSync(npm[0], [...npm[1], 'install', '--omit=dev', '--ignore-scripts', '--no-save',
    '--no-package-lock', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: __dirname, stdio: 'inherit' });
  if (run.status !== 0) fallBack(`the npm packages ${missing.join(' and ')} could not be installed`);
}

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
