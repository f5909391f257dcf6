'use strict';
// The package's format on the WebAssembly engine for a page (playground/ loads it,
// bundled by scripts/bundle-playground.js): createFormatter(createModule, wasmBinary)
// gives format(text, options) with the package's options, results and CssSyntaxError,
// formatWithWarnings(text, options) with the likely mistakes as well,
// the settings each preset gives (by key, as numbers), and the option table the page
// makes its controls from.

const { SETTINGS, PRESETS, readOptions } = require('./settings');
const { CssSyntaxError, checkSource, outputOf, warningsOf } = require('./results');
const { createEngine } = require('./wasm');

function createFormatter(createModule, wasmBinary) {
  const engine = createEngine(createModule, wasmBinary);
  function format(text, options) {
    return outputOf(engine.format(checkSource(text), readOptions(options)));
  }
  // The output and the likely mistakes of one call: {output, warnings}.
  function formatWithWarnings(text, options) {
    const outcome = engine.format(checkSource(text), readOptions(options));
    return { output: outputOf(outcome), warnings: warningsOf(outcome) };
  }
  return { format, formatWithWarnings, presetSettings: engine.presetSettings, CssSyntaxError, SETTINGS, PRESETS };
}

module.exports = { createFormatter, CssSyntaxError, SETTINGS, PRESETS };
