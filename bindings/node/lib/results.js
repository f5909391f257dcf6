'use strict';
// What an engine's outcome means for the caller: the output, or the error to throw
// (CssSyntaxError for a style sheet that does not parse). Shared by the package and the
// playground's module, so it needs nothing of Node.

// The library's outcomes, and the addon's for a request the library cannot take.
const OK = 0;
const SYNTAX_ERROR = 1;
const LEXICAL_ERROR = 2;
const OUT_OF_MEMORY = 4;
const INVALID_OPTION = 5;
const REFUSED = -1;
const FILE_UNUSABLE = -2;

const CODES = {
  [SYNTAX_ERROR]: 'CSSFORMAT_SYNTAX_ERROR',
  [LEXICAL_ERROR]: 'CSSFORMAT_LEXICAL_ERROR',
  3: 'CSSFORMAT_DATA_ERROR',
  [OUT_OF_MEMORY]: 'CSSFORMAT_OUT_OF_MEMORY',
  [INVALID_OPTION]: 'CSSFORMAT_INVALID_OPTION',
  [REFUSED]: 'CSSFORMAT_INVALID_OPTION',
  [FILE_UNUSABLE]: 'CSSFORMAT_CONFIG_ERROR',
};

// A style sheet that does not parse: where (the line from 1; the column in bytes from 1,
// a tab moving to the next multiple of eight; the byte offset and length of the
// offending text in the UTF-8 source) and why.
class CssSyntaxError extends Error {
  constructor(message, line, column, offset = -1, length = -1, code = CODES[SYNTAX_ERROR]) {
    super(`${line}:${column}: ${message}`);
    this.name = 'CssSyntaxError';
    this.code = code;
    this.reason = message;
    this.line = line;
    this.column = column;
    this.offset = offset;
    this.length = length;
  }
}

// A configuration or data file that cannot be used, reported as the command reports it:
// "FILE:LINE:COLUMN: error: MESSAGE", or "FILE: error: MESSAGE" without a position.
function configError({ file, line, column, message }) {
  let place = file;
  if (line >= 0) place += column >= 0 ? `:${line}:${column}` : `:${line}`;
  const error = new Error(`${place}: error: ${message}`);
  Object.assign(error, { code: CODES[FILE_UNUSABLE], reason: message, file, line, column });
  return error;
}

function outputOf(outcome) {
  if (outcome.status === OK) return outcome.output;
  const code = CODES[outcome.status] ?? 'CSSFORMAT_ERROR';
  if (outcome.status === SYNTAX_ERROR || outcome.status === LEXICAL_ERROR) {
    throw new CssSyntaxError(outcome.message, outcome.line, outcome.column, outcome.offset, outcome.length, code);
  }
  if (outcome.status === FILE_UNUSABLE) throw configError(outcome);
  const ErrorType = code === 'CSSFORMAT_INVALID_OPTION' ? RangeError : Error;
  const error = new ErrorType(`cssformat: ${outcome.message}`);
  error.code = code;
  throw error;
}

function checkSource(text) {
  if (typeof text !== 'string' && !(text instanceof Uint8Array)) {
    const error = new TypeError('the style sheet must be a string, a Buffer or a Uint8Array');
    error.code = 'ERR_INVALID_ARG_TYPE';
    throw error;
  }
  return text;
}

// The warnings of an outcome that formatted; the error to throw for one that did not.
function warningsOf(outcome) {
  outputOf(outcome);
  return outcome.warnings ?? [];
}

module.exports = { CssSyntaxError, checkSource, outputOf, warningsOf };
