'use strict';
// cssformat for Node: formats CSS style sheets with the cssformat library, through the
// package's native addon (build/cssformat.node, built with CMake when the package
// installs and a C++ toolchain, CMake and the library are there) or else through the
// library built for WebAssembly (wasm/cssformat-node.wasm, carried by the package), with
// the same results.
//
//   format(text, options)      -> string (a Buffer for a Buffer or Uint8Array in)
//   formatFile(path, options)  -> Promise<string>, read and formatted on the thread pool
//   engine                     -> "native" or "wasm": which of the two formats
//
// The environment variable CSSFORMAT_ENGINE chooses: "native" (the addon or an error),
// "wasm" (WebAssembly even where the addon is built), or "auto" (the default: the addon
// where it loads, WebAssembly otherwise). require("cssformat/wasm") and
// require("cssformat/native") give the package on one engine whatever it says.
//
// Options are a preset ("expanded", "compact", "compressed"), the 32 settings under the
// command's long option names in camel case (indentWidth for --indent-width), lineEndings
// ("auto", "lf", "crlf"), compat (the classic writer's choices instead of the command's)
// and config (false: formatFile reads no configuration files, as the command's
// --no-config). A style sheet that does not parse throws or rejects with CssSyntaxError.
//
// format applies the options given and nothing else. formatFile applies what the command
// applies to the file: the preset, the .editorconfig sections that match the file, the
// nearest .cssformatrc in the file's folder or above it, and then the options given,
// which win. The configuration files are weighed by the command's own code, on either
// engine; the .editorconfig files are read through libeditorconfig, which only the
// addon has: on WebAssembly formatFile rejects with code CSSFORMAT_NEEDS_ADDON where one
// would apply (config false reads none).

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { fileURLToPath } = require('url');
const { readOptions } = require('./lib/settings');
const { CssSyntaxError, checkSource, outputOf, warningsOf } = require('./lib/results');

const ENGINES = ['auto', 'native', 'wasm'];

function loadNative(required) {
  try {
    return require('./build/cssformat.node');
  } catch (error) {
    if (error.code !== 'MODULE_NOT_FOUND') throw error;
    if (!required) return null;
    throw new Error('cssformat: the native addon is not built; run npm install in this package with a C++ '
      + 'toolchain, CMake and the cssformat library installed (it builds build/cssformat.node), '
      + 'or use the WebAssembly engine (CSSFORMAT_ENGINE=wasm)');
  }
}

function loadWasm(required) {
  const file = path.join(__dirname, 'wasm', 'cssformat-node.wasm');
  if (!fs.existsSync(file)) {
    if (!required) return null;
    throw new Error(`cssformat: the WebAssembly module ${file} is missing; the packed package carries it, `
      + 'and scripts/build-wasm.sh builds it in a checkout');
  }
  const { createEngine } = require('./lib/wasm');
  return createEngine(require('./wasm/cssformat-node.js'), fs.readFileSync(file));
}

// The engine asked for, or the first of the two that loads.
function loadEngine(wanted) {
  if (!ENGINES.includes(wanted)) {
    throw new Error(`cssformat: unknown engine ${JSON.stringify(wanted)} (CSSFORMAT_ENGINE): expected `
      + '"auto", "native" or "wasm"');
  }
  if (wanted === 'native') return { name: 'native', engine: loadNative(true) };
  if (wanted === 'wasm') return { name: 'wasm', engine: loadWasm(true) };
  const native = loadNative(false);
  if (native !== null) return { name: 'native', engine: native };
  const wasm = loadWasm(false);
  if (wasm !== null) return { name: 'wasm', engine: wasm };
  throw new Error('cssformat: neither the native addon (build/cssformat.node) nor the WebAssembly module '
    + '(wasm/cssformat-node.wasm) is there; reinstall the package');
}

// The .editorconfig that formatFile would weigh for the file, the nearest in its folder
// or above; undefined when there is none.
function editorConfigFor(name) {
  let folder = path.dirname(path.resolve(name));
  for (;;) {
    const file = path.join(folder, '.editorconfig');
    if (fs.existsSync(file)) return file;
    const parent = path.dirname(folder);
    if (parent === folder) return undefined;
    folder = parent;
  }
}

// The failure to read a style sheet as the addon reports it: "cannot read PATH: WHY" with
// the system's code, errno, syscall and path.
function readFailure(name, syscall, code, why) {
  const error = new Error(`cannot read ${name}: ${why}`);
  Object.assign(error, { code, errno: -(os.constants.errno[code] ?? 0), syscall, path: name });
  return error;
}

// The bytes of a regular file, read as the addon reads one (a named pipe does not block).
async function readStyleSheet(name) {
  if (name.includes('\0')) return Promise.reject(readFailure(name, 'open', 'EINVAL', 'Invalid argument'));
  let handle;
  try {
    handle = await fs.promises.open(name, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const status = await handle.stat();
    if (status.isDirectory()) throw readFailure(name, 'read', 'EISDIR', 'Is a directory');
    if (!status.isFile()) throw readFailure(name, 'read', 'EINVAL', 'not a regular file');
    return await handle.readFile();
  } catch (error) {
    if (error.path === name && error.message.startsWith('cannot read ')) throw error;
    // Node's "ENOENT: no such file or directory, open '...'" as the system says it.
    const why = /^[A-Z0-9]+: ([^,]*)/.exec(error.message)?.[1] ?? error.message;
    throw readFailure(name, error.syscall ?? 'read', error.code, why.charAt(0).toUpperCase() + why.slice(1));
  } finally {
    await handle?.close();
  }
}

// The package's functions on an engine: the addon, or the WebAssembly module behind the
// same format (formatFile reads the file itself there).
function packageOn({ name: engineName, engine }) {
  // Formats a style sheet at once: a string gives a string, a Buffer or Uint8Array gives
  // a Buffer of the result's bytes.
  function format(text, options) {
    return outputOf(engine.format(checkSource(text), readOptions(options)));
  }

  // The likely mistakes of a style sheet that formats, each with its place (line and
  // column as CssSyntaxError's, the byte offset and length), code and message; a style
  // sheet that does not parse throws CssSyntaxError.
  function warnings(text, options) {
    return warningsOf(engine.format(checkSource(text), readOptions(options)));
  }

  // The module weighs the .cssformatrc files as the addon does; .editorconfig files are
  // read through libeditorconfig, which it does not have, so where one applies the call
  // is refused rather than formatted otherwise than the addon would.
  async function formatFileOnWasm(name, request) {
    const found = request.config ? editorConfigFor(name) : undefined;
    if (found !== undefined) {
      const error = new Error(`cssformat: ${found} applies to ${name}, and .editorconfig files are read by the `
        + 'native addon, which is not built here (the package runs on WebAssembly): pass config: false and '
        + 'the settings, or install the package with a C++ toolchain, CMake and the cssformat library');
      error.code = 'CSSFORMAT_NEEDS_ADDON';
      error.path = found;
      throw error;
    }
    return outputOf(engine.formatFile(path.resolve(name), await readStyleSheet(name), request));
  }

  // Reads the file and formats it under its configuration files and the options given;
  // the promise gives the result as a string. A configuration file that cannot be read
  // or holds a bad line rejects it with the command's report.
  async function formatFile(path, options) {
    if (typeof path !== 'string' && !(path instanceof URL)) {
      const error = new TypeError('the path must be a string or a file URL');
      error.code = 'ERR_INVALID_ARG_TYPE';
      throw error;
    }
    const name = path instanceof URL ? fileURLToPath(path) : path;
    const request = readOptions(options);
    if (engineName === 'wasm') return formatFileOnWasm(name, request);
    return outputOf(await engine.formatFile(name, request));
  }

  return { format, formatFile, warnings, CssSyntaxError, engine: engineName };
}

// The package on an engine ("auto", "native" or "wasm").
function packageFor(wanted) {
  return packageOn(loadEngine(wanted));
}

// The package on the engine CSSFORMAT_ENGINE names, loaded on first use, so that
// require("cssformat/wasm") loads no addon.
let chosen = null;
function chosenPackage() {
  if (chosen === null) chosen = packageFor(process.env.CSSFORMAT_ENGINE || 'auto');
  return chosen;
}

function format(text, options) {
  return chosenPackage().format(text, options);
}

function formatFile(path, options) {
  return chosenPackage().formatFile(path, options);
}

function warnings(text, options) {
  return chosenPackage().warnings(text, options);
}

// Plain names, which an ES module's import finds.
module.exports = { format, formatFile, warnings, CssSyntaxError, packageFor };
Object.defineProperty(module.exports, 'engine', { enumerable: true, get: () => chosenPackage().engine });
