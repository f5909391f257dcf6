'use strict';
// The library built for WebAssembly (scripts/build-wasm.sh builds the Node package's
// wasm/cssformat-node.wasm and the page's cssformat-wasm.wasm, each with its loader), behind the addon's format: the same request in, the same outcome
// out ({status: 0, output} or {status, message, line, column, offset, length}). It runs
// wherever JavaScript and WebAssembly do, Node and browsers alike; the page in
// playground/ loads this file too.
//
// createEngine(createModule, wasmBinary, {keepMemoryBelow}) instantiates the module from
// its bytes at once
// (no file is read here) and gives {format(source, request), presetSettings(preset),
// formatFile(path, bytes, request)}; formatFile needs the Node package's module
// (cssformat-node.wasm), which weighs configuration files as the addon does. A module
// that failed inside (its stack or memory exhausted) is made anew for the next call.

const { FIELDS: FIELD_TYPES, PRESETS, SETTINGS } = require('./settings');

const OK = 0;
const OUT_OF_MEMORY = 4;
const REFUSED = -1;
const FILE_UNUSABLE = -2;
const CSSFORMAT_LF = 0;
const CSSFORMAT_CRLF = 1;

// The fields of cssformat_options after size, each four bytes, in the struct's order
// (options.json's): the settings, then the line ends and the dialect and writer choices.
const FIELD_OFFSETS = new Map(FIELD_TYPES.map(([name], index) => [name, 4 + 4 * index]));
const OPTIONS_SIZE = 4 + 4 * FIELD_TYPES.length;
const UNSIGNED_FIELDS = new Set(FIELD_TYPES.filter(([, type]) => type === 'uint32').map(([name]) => name));
const TAB = 9;
const SPACE = 32;

// cssformat_result on wasm32: pointers and size_t are four bytes, int64_t aligned to 8.
const RESULT = {
  status: 0, output: 4, outputLength: 8, errorLine: 12, errorColumn: 16, errorOffset: 24, message: 32, errorLength: 40,
};

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8');

function unknownPreset(preset) {
  const names = PRESETS.map((name, index) => `${index === 0 ? '' : index + 1 === PRESETS.length ? ' or ' : ', '}${name}`);
  return `unknown preset "${preset}": expected ${names.join('')}`;
}

// Whether the source's first line ends with CR LF, as the command's "auto" reads it.
function usesCrLf(bytes) {
  const at = bytes.indexOf(10);
  return at > 0 && bytes[at - 1] === 13;
}

// A module's memory grows to the largest call's needs and never shrinks: after a call
// that left it larger than this, the module is let go (the next call makes it anew, a
// few milliseconds), so that one huge sheet does not keep its memory for good.
const KEEP_MEMORY_BELOW = 256 * 2 ** 20;

function createEngine(createModule, wasmBinary, { keepMemoryBelow = KEEP_MEMORY_BELOW } = {}) {
  let module = null;

  function letGoIfLarge() {
    if (module !== null && module.HEAPU8.length > keepMemoryBelow) module = null;
  }

  function instance() {
    if (module === null) module = createModule({ wasmBinary });
    return module;
  }

  // Copies bytes into the module's memory; the caller frees the pointer.
  function place(bytes) {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    if (pointer === 0) return 0;
    module.HEAPU8.set(bytes, pointer);
    return pointer;
  }

  function text(pointer, length) {
    const view = module.HEAPU8.subarray(pointer, pointer + length);
    return decoder.decode(view);
  }

  function zeroTerminated(pointer) {
    const heap = module.HEAPU8;
    let end = pointer;
    while (heap[end] !== 0) end += 1;
    return text(pointer, end - pointer);
  }

  // The options the request makes for the source: the preset's, then the fields;
  // a refusal text when the preset is none of the library's.
  function fillOptions(pointer, request, source) {
    const preset = request.preset ?? 'expanded';
    const name = place(encoder.encode(`${preset}\0`));
    const status = name === 0 ? OUT_OF_MEMORY : module._cssformat_options_init(pointer, name);
    module._free(name);
    if (status === OUT_OF_MEMORY) return 'out of memory';
    if (status !== OK || preset.includes('\0')) return unknownPreset(preset);
    const view = new DataView(module.HEAPU8.buffer, pointer, OPTIONS_SIZE);
    const endings = request.lineEndings ?? 'auto';
    const crLf = endings === 'crlf' || (endings === 'auto' && usesCrLf(source));
    view.setInt32(FIELD_OFFSETS.get('lineEnd'), crLf ? CSSFORMAT_CRLF : CSSFORMAT_LF, true);
    let widthGiven = false;
    for (const [field, value] of Object.entries(request.fields ?? {})) {
      const offset = FIELD_OFFSETS.get(field);
      if (offset === undefined) throw new TypeError(`the options have no field ${field}`);
      if (UNSIGNED_FIELDS.has(field)) view.setUint32(offset, value, true);
      else view.setInt32(offset, value, true);
      widthGiven = widthGiven || field === 'indentWidth';
    }
    // As the addon (FormatCall.cpp) does: settings whose output would not read back
    // are refused unless the classic choices are asked for, and a tab indents by one tab
    // per level (a width given counts tabs only with the classic choices).
    const classic = view.getInt32(FIELD_OFFSETS.get('dialect'), true) === 0;
    const indentWidth = FIELD_OFFSETS.get('indentWidth');
    const indentChar = view.getInt32(FIELD_OFFSETS.get('indentChar'), true);
    if (!classic) {
      if (view.getInt32(indentWidth, true) > 0 && indentChar !== TAB && indentChar !== SPACE) {
        return `indentChar ${JSON.stringify(String.fromCharCode(indentChar & 0xff))} indents with a character `
          + 'that is not a blank; use "space" or "tab", or compat: true';
      }
      if (view.getInt32(FIELD_OFFSETS.get('keepSourceWhitespace'), true) !== 0
        && view.getInt32(FIELD_OFFSETS.get('omitOptionalSpaces'), true) !== 0) {
        return 'keepSourceWhitespace with omitOptionalSpaces fuses tokens ("@media screen and (...)" becomes '
          + '"@mediascreenand(...)"); choose one of them, or compat: true';
      }
    }
    if (indentChar === TAB && view.getInt32(indentWidth, true) > 0 && !(classic && widthGiven)) {
      view.setInt32(indentWidth, 1, true);
    }
    return '';
  }

  // The result's warnings (none from a module built before them): each a struct of 32
  // bytes, line, column, offset, length, code and message.
  function warningsOf(result) {
    if (typeof module._cssformat_result_warning_count !== 'function') return [];
    const warnings = [];
    for (let i = 0, count = module._cssformat_result_warning_count(result); i < count; ++i) {
      const view = new DataView(module.HEAPU8.buffer, module._cssformat_result_warning(result, i), 32);
      warnings.push({
        line: view.getInt32(0, true),
        column: view.getInt32(4, true),
        offset: Number(view.getBigInt64(8, true)),
        length: Number(view.getBigInt64(16, true)),
        code: zeroTerminated(view.getUint32(24, true)),
        message: zeroTerminated(view.getUint32(28, true)),
      });
    }
    return warnings;
  }

  function outcomeOf(result, asBytes) {
    const view = new DataView(module.HEAPU8.buffer, result, 48);
    const status = view.getInt32(RESULT.status, true);
    if (status === OK) {
      const output = view.getUint32(RESULT.output, true);
      const length = view.getUint32(RESULT.outputLength, true);
      return {
        status,
        output: asBytes ? copyBytes(module.HEAPU8.subarray(output, output + length)) : text(output, length),
        warnings: warningsOf(result),
      };
    }
    return {
      status,
      message: zeroTerminated(view.getUint32(RESULT.message, true)),
      line: view.getInt32(RESULT.errorLine, true),
      column: view.getInt32(RESULT.errorColumn, true),
      offset: Number(view.getBigInt64(RESULT.errorOffset, true)),
      length: Number(view.getBigInt64(RESULT.errorLength, true)),
    };
  }

  function call(bytes, request, asBytes) {
    const options = module._malloc(OPTIONS_SIZE);
    const source = place(bytes);
    let result = 0;
    try {
      if (options === 0 || source === 0) return { status: OUT_OF_MEMORY, message: 'out of memory' };
      const refusal = fillOptions(options, request, bytes);
      if (refusal === 'out of memory') return { status: OUT_OF_MEMORY, message: refusal };
      if (refusal) return { status: REFUSED, message: refusal };
      result = module._cssformat_format(source, bytes.length, options, 0);
      if (result === 0) return { status: OUT_OF_MEMORY, message: 'out of memory' };
      return outcomeOf(result, asBytes);
    } finally {
      if (result !== 0) module._cssformat_result_free(result);
      module._free(source);
      module._free(options);
    }
  }

  // format(source, request): source a string or a Uint8Array (whose result is bytes).
  function format(source, request) {
    const asBytes = source instanceof Uint8Array;
    const bytes = asBytes ? source : encoder.encode(source);
    instance();
    try {
      return call(bytes, request, asBytes);
    } catch (error) {
      // A trap or an exhausted stack leaves the module unusable: the next call makes it
      // anew, and this one fails as the library does when it runs out of room.
      if (error instanceof TypeError) throw error;
      module = null;
      return { status: OUT_OF_MEMORY, message: `the WebAssembly module failed: ${error.message}` };
    } finally {
      letGoIfLarge();
    }
  }

  // The settings a preset gives, by key, as the options fields hold them; undefined for
  // a preset that is none of the library's.
  function presetSettings(preset) {
    instance();
    const options = module._malloc(OPTIONS_SIZE);
    const name = place(encoder.encode(`${preset}\0`));
    try {
      if (options === 0 || name === 0 || module._cssformat_options_init(options, name) !== OK) return undefined;
      const view = new DataView(module.HEAPU8.buffer, options, OPTIONS_SIZE);
      return Object.fromEntries(SETTINGS.map(({ key }) => [key,
        UNSIGNED_FIELDS.has(key) ? view.getUint32(FIELD_OFFSETS.get(key), true) : view.getInt32(FIELD_OFFSETS.get(key), true)]));
    } finally {
      module._free(name);
      module._free(options);
    }
  }

  // formatFile(path, bytes, request) on a module built with the addon's weighing of
  // configuration files (cssformat-node.wasm): the bytes read from the file at path
  // (absolute), formatted under the configuration files found from it, with the
  // addon's outcome: as format's, or {status: -2, file, line, column, message} for a
  // configuration or data file that cannot be used.
  function formatFile(path, bytes, request) {
    instance();
    const names = Object.keys(request.fields ?? {});
    const texts = [path, request.preset, names.map((name) => `${name}\0`).join('')];
    const [pathText, presetText, namesText] = texts.map((text) => (text === undefined ? 0 : place(encoder.encode(`${text}\0`))));
    const values = module._malloc(8 * Math.max(names.length, 1));
    const source = place(bytes);
    let call = 0;
    try {
      if (pathText === 0 || namesText === 0 || values === 0 || source === 0 || (presetText === 0 && request.preset !== undefined)) {
        return { status: OUT_OF_MEMORY, message: 'out of memory' };
      }
      new Float64Array(module.HEAPU8.buffer, values, names.length).set(names.map((name) => request.fields[name]));
      const endings = request.lineEndings === undefined ? -1 : ['auto', 'lf', 'crlf'].indexOf(request.lineEndings);
      call = module._cssformat_wasm_format_file(pathText, source, bytes.length, presetText, endings, request.config ? 1 : 0,
        namesText, values, names.length);
      if (call === 0) return { status: OUT_OF_MEMORY, message: 'out of memory' };
      const textOf = (which) => text(module._cssformat_wasm_file_text(call, which), module._cssformat_wasm_file_text_length(call, which));
      const number = (which) => module._cssformat_wasm_file_number(call, which);
      const kind = module._cssformat_wasm_file_kind(call);
      if (kind === REFUSED) return { status: REFUSED, message: textOf(1) };
      if (kind === FILE_UNUSABLE) return { status: FILE_UNUSABLE, file: textOf(2), line: number(1), column: number(2), message: textOf(1) };
      const status = number(0);
      if (status === OK) return { status, output: textOf(0), warnings: [] };
      return { status, message: textOf(1), line: number(1), column: number(2), offset: number(3), length: number(4) };
    } catch (error) {
      if (error instanceof TypeError) throw error;
      module = null;
      return { status: OUT_OF_MEMORY, message: `the WebAssembly module failed: ${error.message}` };
    } finally {
      if (module !== null) {
        if (call !== 0) module._cssformat_wasm_file_free(call);
        for (const pointer of [pathText, presetText, namesText, values, source]) module._free(pointer);
      }
      letGoIfLarge();
    }
  }

  return { format, presetSettings, formatFile };
}

// Node's Buffer for bytes out, as the addon gives them, where there is one.
const copyBytes = typeof Buffer === 'function' ? (bytes) => Buffer.from(bytes) : (bytes) => new Uint8Array(bytes);

module.exports = { createEngine };
