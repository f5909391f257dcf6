// Types of the cssformat package: the options of format and formatFile, and the errors.

/// <reference types="node" />

export type Preset = 'expanded' | 'compact' | 'compressed' | 'minified';

/** On or off: true/false, the command's words, or a number (the field's low byte). */
export type Flag = boolean | 'on' | 'off' | 'true' | 'false' | 'yes' | 'no' | number;

export type LetterCase = 'keep' | 'upper' | 'lower' | number;

/**
 * The settings under the command's long option names in camel case (indentWidth for
 * --indent-width), on top of the preset. Values take the command's words too
 * ("auto", "short-hex", "tab", "unlimited"; letter case does not matter). An unknown
 * name or a bad value throws TypeError (RangeError for a number out of range).
 */
export interface FormatOptions {
  /** The settings to start from. Default: "expanded". */
  preset?: Preset;
  /** Line ends of the result: "auto" (CR LF when the source's first line ends so), "lf", "crlf". */
  lineEndings?: 'auto' | 'lf' | 'crlf';
  /** true: write as the classic GetFormatedCssText does (classic dialect, groups before
   * rules, spacing led by the source, a selector list on one line). Default: false,
   * the command's choices. */
  compat?: boolean;
  /** The dialect the style sheet is read in: "css", "scss" or "less" (the command's choice
   * for *.scss and *.less files). Default: "css". */
  dialect?: 'css' | 'scss' | 'less';

  // The settings, written from settings/Options.def by cssformat_docs tables.
  /** Write the source's own whitespace instead of generated spacing. Default: off. */
  keepSourceWhitespace?: Flag;
  /** Remove blank lines from the source whitespace that is kept. Default: off. */
  removeBlankLines?: Flag;
  /** Leave out a later declaration of a property already declared in the same block. Default: off. */
  dropRepeatedProperties?: Flag;
  /** Merge rules with the same declarations into the first one, joining their selectors. Default: off. */
  groupIdenticalRules?: Flag;
  /** Empty lines between statements, groups and rules (0 or less: none). Default: 1. */
  blankLinesBetweenItems?: number;
  /** Write the last declaration of a block without its semicolon. Default: off. */
  omitLastSemicolon?: Flag;
  /** Leave out optional blanks (after colons and commas, around combinators, before braces). Default: off. */
  omitOptionalSpaces?: Flag;
  /** Keep comments. Default: on. */
  keepComments?: Flag;
  /** With --compat, write a merged four-sided shorthand (margin, padding, border sides) as one value only when all four are equal; off: collapse to two or three values where sides repeat (without --compat a merged value is always the shortest one). Default: off. */
  fourSideCollapse?: Flag;
  /** Merge the font longhands into font, only complete families: a block that sets font-style, -variant, -weight, -size, line-height and font-family, and after them every other longhand font resets (with --compat, whichever are set). Default: off. */
  mergeFont?: Flag;
  /** Merge the background longhands into background, only complete families: a block that sets background-color, -image, -repeat, -attachment and -position, and after them background-size, -origin and -clip (with --compat, whichever are set). Default: off. */
  mergeBackground?: Flag;
  /** Merge the margin longhands into margin. Default: off. */
  mergeMargin?: Flag;
  /** Merge the padding longhands into padding. Default: off. */
  mergePadding?: Flag;
  /** Merge border-width, -style and -color into border. Default: off. */
  mergeBorder?: Flag;
  /** Merge the border-top longhands into border-top. Default: off. */
  mergeBorderTop?: Flag;
  /** Merge the border-right longhands into border-right. Default: off. */
  mergeBorderRight?: Flag;
  /** Merge the border-bottom longhands into border-bottom. Default: off. */
  mergeBorderBottom?: Flag;
  /** Merge the border-left longhands into border-left. Default: off. */
  mergeBorderLeft?: Flag;
  /** Merge the four side colours into border-color. Default: off. */
  mergeBorderColor?: Flag;
  /** Merge the four side widths into border-width. Default: off. */
  mergeBorderWidth?: Flag;
  /** Merge the four side styles into border-style. Default: off. */
  mergeBorderStyle?: Flag;
  /** Merge the list-style longhands into list-style. Default: off. */
  mergeListStyle?: Flag;
  /** Merge the outline longhands into outline. Default: off. */
  mergeOutline?: Flag;
  /** Indent characters per nesting level (0: no indentation); with a tab as the indent character, each level is one tab. Default: 4. */
  indentWidth?: number;
  /** The indent character: space or tab (in compatibility mode also any single character or a character code). Default: space. */
  indentChar?: 'tab' | 'space' | string | number;
  /** With --rule-layout=auto: the longest rule, line end included, kept on one line. Default: 80. */
  maxSingleLineLength?: 'unlimited' | number;
  /** Block: one declaration per line; line: each rule on one line; auto: one line unless longer than --max-single-line-length; 3: one line, comments left as written. Default: block. */
  ruleLayout?: 'block' | 'line' | 'auto' | number;
  /** Convert the colours of colour-valued properties into one notation. Default: none. */
  colourNotation?: 'none' | 'hex' | 'rgb' | 'rgb-percent' | 'name' | 'short-hex' | number;
  /** Sort the rules of each list: kind (by selector kind, then text) or selector (by text). Default: none. */
  ruleSortOrder?: 'none' | 'kind' | 'selector' | number;
  /** The command's short name of ruleSortOrder. */
  ruleSort?: 'none' | 'kind' | 'selector' | number;
  /** Letter case of selectors and at-rule heads. Default: keep. */
  selectorCase?: 'keep' | 'upper' | 'lower' | number;
  /** Sort the declarations of each block by property name. Default: off. */
  sortDeclarations?: Flag;
  /** Letter case of property names. Default: keep. */
  propertyCase?: 'keep' | 'upper' | 'lower' | number;
  /** Keep a blank line where the source has one between two items of a block, or between comments. Default: on. */
  keepBlankLines?: Flag;
  /** Write each number in its shortest form of the same value (0.50 as .5, 10.0 as 10, +5 as 5, 1000 as 1e3), outside custom properties, unicode ranges and selectors. Default: off. */
  shortestNumbers?: Flag;
  /** Leave out style rules without declarations, and @media, @supports, @container, @document and @scope blocks that write nothing (never @layer, @keyframes, @font-face, @property or @page). Default: off. */
  dropEmptyRules?: Flag;
  /** In block layout, a declaration longer than this whose value is a comma-separated list is written one item per line (0: never). Default: 80. */
  printWidth?: number;
  /** Write no generated line breaks: the whole style sheet on one line (a line comment still ends its line). Default: off. */
  omitLineBreaks?: Flag;
  /** Write a zero length as 0 in the properties whose every length may be a unitless zero (margin, padding, widths, offsets, borders, shadows...), never inside functions, in flex, font, line-height or custom properties, nor a zero percentage, time or angle. Default: off. */
  dropZeroUnits?: Flag;
  /** Write url("a.png") as url(a.png) where the address needs no escape without its quotes (not in custom properties). Default: off. */
  unquoteUrls?: Flag;
  /** Write hex colours in lower case, #aabbcc as #abc and #aabbccdd as #abcd (not in custom properties). Default: off. */
  shortestHexColours?: Flag;
  /** Leave out a style rule that a later rule repeats exactly (the same selectors, declarations and enclosing at-rules), in source order; the whole style sheet is read before it is written. Default: off. */
  dropEarlierCopies?: Flag;
  /** Leave out a selector that its list already holds (a, b, a as a, b). Default: off. */
  dropRepeatedSelectors?: Flag;
  /** With keep-comments off, keep the /*! comments inside blocks too, not only between top-level items. Default: off. */
  keepLicenceComments?: Flag;
  /** Format a style sheet on this many threads, in parts split between top-level rules and joined in order (0 or 1: one thread); the result is the same byte for byte. Default: 1. */
  threads?: number;
  /** Write each colour in its shortest equal form (#ff0000 as red, white as #fff, rgb(), rgba(), hsl() and hsla() of whole channels as hex, with an alpha only where eight bits hold it exactly), in the properties that take colours; not in custom properties or values with substitutions, nor where a colour notation is chosen. Default: off. */
  shortestColours?: Flag;
  /** Write font-weight's normal as 400 and bold as 700. Default: off. */
  shortestKeywords?: Flag;
  /** Write a string that holds quotes between the quote that needs fewer escapes ('it"s' for "it\"s"), not in custom properties. Default: off. */
  shortestStrings?: Flag;
  /** Write an attribute selector's value that is an identifier without its quotes ([type="text"] as [type=text]). Default: off. */
  unquoteAttributeValues?: Flag;
  /** In source order, join a rule to an earlier one of its block with the same declarations or the same selectors when no rule between them declares a property of the same family (needs group-identical-rules). Default: off. */
  joinAcrossRules?: Flag;
  /** Look for no likely mistakes (a missed semicolon, an unknown property): no warnings, one pass over the style sheet less. Default: off. */
  skipWarnings?: Flag;
  /** Write a quoted font family without its quotes where it is the same name unquoted ("Fira Sans" as Fira Sans), never a name with a keyword of font-family, a vendor prefix, a digit first or an escape. Default: off. */
  unquoteFontFamilies?: Flag;
  // The end of the settings.
}

/** The options of formatFile: those of format, and whether the configuration files apply. */
export interface FormatFileOptions extends FormatOptions {
  /** false: read no .cssformatrc or .editorconfig, as the command's --no-config.
   * Default: true. */
  config?: boolean;
}

/** Formats a style sheet: a string gives a string, bytes give a Buffer of the result's bytes.
 * The options given are all that apply. */
export function format(text: string, options?: FormatOptions): string;
export function format(text: Uint8Array, options?: FormatOptions): Buffer;

/**
 * Reads the file and formats it on the thread pool with the settings the command would
 * apply to it: the preset, the .editorconfig sections that match the file, the nearest
 * .cssformatrc in its folder or above, then the options given, which win. A file that
 * cannot be read rejects with an Error carrying code, errno, syscall and path; a
 * configuration file that cannot be used with a ConfigFileError.
 */
export function formatFile(path: string | URL, options?: FormatFileOptions): Promise<string>;

/** A likely mistake in a style sheet that formats all the same; the command prints it as
 * a warning, and --strict fails on it. */
export interface CssWarning {
  /** Counted from 1. */
  readonly line: number;
  /** In bytes from 1, a tab moving to the next multiple of eight. */
  readonly column: number;
  /** The byte offset and length of the offending text in the UTF-8 source. */
  readonly offset: number;
  readonly length: number;
  readonly code: 'missed-semicolon' | 'unknown-bang' | 'empty-selector' | 'unknown-property';
  readonly message: string;
}

/** The likely mistakes of a style sheet (a name and ':' inside a value, an unknown
 * !word, an empty selector, a misspelt property), in the order of their places. A style
 * sheet that does not parse throws CssSyntaxError; compat: true looks for none. */
export function warnings(text: string | Uint8Array, options?: FormatOptions): CssWarning[];

/** Which engine formats: the native addon or the library built for WebAssembly
 * (CSSFORMAT_ENGINE chooses; by default the addon where it loads). */
export type Engine = 'native' | 'wasm';
export const engine: Engine;

/** The package on one engine ("auto": the addon where it loads, else WebAssembly). On
 * WebAssembly formatFile rejects with code CSSFORMAT_NEEDS_ADDON where an .editorconfig
 * file would apply (the addon reads them through libeditorconfig). */
export function packageFor(engine: Engine | 'auto'): {
  format: typeof format;
  formatFile: typeof formatFile;
  warnings: typeof warnings;
  CssSyntaxError: typeof CssSyntaxError;
  engine: Engine;
};

/** A configuration or data file that formatFile cannot use. The message is the command's
 * report: "FILE:LINE:COLUMN: error: MESSAGE". */
export interface ConfigFileError extends Error {
  readonly code: 'CSSFORMAT_CONFIG_ERROR';
  /** The file's path. */
  readonly file: string;
  /** Counted from 1; -1 when the report has no position. */
  readonly line: number;
  /** Counted from 1; -1 when the report has no position. */
  readonly column: number;
  /** The message, without the file and position. */
  readonly reason: string;
}

/** A style sheet that does not parse. */
export class CssSyntaxError extends Error {
  readonly name: 'CssSyntaxError';
  readonly code: 'CSSFORMAT_SYNTAX_ERROR' | 'CSSFORMAT_LEXICAL_ERROR';
  /** The library's message, without the position. */
  readonly reason: string;
  /** Counted from 1. */
  readonly line: number;
  /** Counted from 1 in bytes; a tab moves to the next multiple of eight. */
  readonly column: number;
  /** The byte offset of the offending text in the UTF-8 source; -1 when unknown. */
  readonly offset: number;
  /** The byte length of the offending text; -1 when unknown. */
  readonly length: number;
}
