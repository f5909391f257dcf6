// Uses of the package that must type-check, and misuses that must not.
import { ConfigFileError, CssSyntaxError, Engine, engine, format, formatFile, FormatOptions, packageFor } from '../..';
import * as onWasm from '../../wasm';

const options: FormatOptions = {
  preset: 'compact',
  indentWidth: 2,
  indentChar: 'tab',
  mergeMargin: true,
  keepComments: 'off',
  colourNotation: 'short-hex',
  ruleLayout: 'auto',
  maxSingleLineLength: 'unlimited',
  ruleSort: 'kind',
  selectorCase: 'lower',
  lineEndings: 'crlf',
  compat: true,
};
const text: string = format('a{}', options);
const running: Engine = engine;
const wasmText: string = packageFor('wasm').format('a{}') + onWasm.format('a{}', options) + running;
const bytes: Buffer = format(Buffer.from('a{}'));
const later: Promise<string> = formatFile(new URL('file:///a.css'), { preset: 'compressed' });
const alone: Promise<string> = formatFile('a.css', { ...options, config: false });
alone.catch((error: ConfigFileError) => console.log(error.file, error.line, error.column, error.reason));

try {
  format('a{}}');
} catch (error) {
  if (error instanceof CssSyntaxError) {
    const where: string = `${error.line}:${error.column} (${error.offset}, ${error.length}) ${error.reason}`;
    const code: 'CSSFORMAT_SYNTAX_ERROR' | 'CSSFORMAT_LEXICAL_ERROR' = error.code;
    console.log(where, code);
  }
}

// @ts-expect-error an option that is none
format('a{}', { indentWidht: 2 });
// @ts-expect-error a preset that is none
format('a{}', { preset: 'big' });
// @ts-expect-error a word that is no rule layout
format('a{}', { ruleLayout: 'grid' });
// @ts-expect-error format reads no configuration files
format('a{}', { config: false });
// @ts-expect-error config is on or off
formatFile('a.css', { config: 'no' });
// @ts-expect-error a string gives a string, not a Buffer
const wrong: Buffer = format('a{}');

// @ts-expect-error no such engine
packageFor('java');

console.log(text, wasmText, bytes, later, alone, wrong);
