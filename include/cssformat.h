/* cssformat: a CSS formatting library.
 *
 * GetFormatedCssText reads a style sheet file, formats it under the settings given and
 * writes the result file, or reports why it could not. The cssformat_* functions do the
 * same in memory: they take the style sheet's bytes and give the formatted bytes, may
 * be called from any number of threads at once, and need no files at all.
 */
#ifndef CSSFORMAT_H
#define CSSFORMAT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define CSSFORMAT_CALL __stdcall
#else
#define CSSFORMAT_CALL
#endif

/* On Windows the library's own modules export the functions and everyone else imports
 * them from cssformat.dll. */
#if defined(_WIN32) && defined(CSSFORMAT_BUILDING_LIBRARY)
#define CSSFORMAT_EXPORT __declspec(dllexport)
#elif defined(_WIN32)
#define CSSFORMAT_EXPORT __declspec(dllimport)
#elif defined(__GNUC__)
#define CSSFORMAT_EXPORT __attribute__((visibility("default")))
#else
#define CSSFORMAT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Formats the style sheet at sourcePath into resultPath.
 *
 * Returns 1 when the result file was written and 0 otherwise. On failure a message
 * is copied into messageBuffer (at most *messageBufferSize bytes, zero byte included);
 * on a syntax or lexical error *errorLine and *errorColumn receive its position, and
 * are -1 otherwise. Flags use only their low eight bits. Calls must not overlap.
 */
CSSFORMAT_EXPORT int32_t CSSFORMAT_CALL GetFormatedCssText(const char* sourcePath, const char* resultPath,
  int32_t keepSourceWhitespace, int32_t removeBlankLines, int32_t dropRepeatedProperties, int32_t groupIdenticalRules,
  int32_t blankLinesBetweenItems, int32_t omitLastSemicolon, int32_t omitOptionalSpaces, int32_t keepComments,
  int32_t fourSideCollapse,
  int32_t mergeFont, int32_t mergeBackground, int32_t mergeMargin, int32_t mergePadding, int32_t mergeBorder,
  int32_t mergeBorderTop, int32_t mergeBorderRight, int32_t mergeBorderBottom, int32_t mergeBorderLeft,
  int32_t mergeBorderColor, int32_t mergeBorderWidth, int32_t mergeBorderStyle, int32_t mergeListStyle, int32_t mergeOutline,
  int32_t indentWidth, int32_t indentChar, uint32_t maxSingleLineLength, int32_t ruleLayout, int32_t colourNotation,
  int32_t ruleSortOrder, int32_t selectorCase, int32_t sortDeclarations, int32_t propertyCase,
  const char* propertyGroupsPath, const char* colourNamesPath,
  char* messageBuffer, int32_t* messageBufferSize, int32_t* errorLine, int32_t* errorColumn);

/* ---------------------------------------------------------------------------------
 * The in-memory API.
 * --------------------------------------------------------------------------------- */

/* Line ends of the result. */
#define CSSFORMAT_LF 0
#define CSSFORMAT_CRLF 1

/* The dialect the source is read in: the classic one of GetFormatedCssText, the modern
 * one, which reads what CSS Syntax Level 3 reads (custom properties, nesting, @layer,
 * @container, ...), or a preprocessor's: SCSS (the SCSS syntax of Sass) or Less. */
#define CSSFORMAT_DIALECT_CLASSIC 0
#define CSSFORMAT_DIALECT_MODERN 1
#define CSSFORMAT_DIALECT_SCSS 2
#define CSSFORMAT_DIALECT_LESS 3

/* The order items are written in: grouped (statements, then at-rule groups, then
 * rules, as GetFormatedCssText writes them) or as the source has them. */
#define CSSFORMAT_ORDER_GROUPED 0
#define CSSFORMAT_ORDER_SOURCE 1

/* Where optional blanks and line breaks come from: the source's own spacing leads (as
 * in GetFormatedCssText), or the settings alone decide, so that any two spellings of a
 * style sheet format alike. */
#define CSSFORMAT_SPACING_SOURCE_LED 0
#define CSSFORMAT_SPACING_SETTLED 1

/* How a selector list is laid out in block layout: on one line, or one selector per
 * line. */
#define CSSFORMAT_SELECTORS_ONE_LINE 0
#define CSSFORMAT_SELECTORS_ONE_PER_LINE 1

/* The settings of one call. size must be sizeof(cssformat_options) as the caller was
 * built with: fields the library knows of that lie beyond it take their defaults, so the
 * struct can grow without breaking callers. Fill it with cssformat_options_init. The 32
 * settings mean what GetFormatedCssText's parameters of the same names mean. */
typedef struct cssformat_options {
  uint32_t size;
  int32_t keepSourceWhitespace;
  int32_t removeBlankLines;
  int32_t dropRepeatedProperties;
  int32_t groupIdenticalRules;
  int32_t blankLinesBetweenItems;
  int32_t omitLastSemicolon;
  int32_t omitOptionalSpaces;
  int32_t keepComments;
  int32_t fourSideCollapse;
  int32_t mergeFont;
  int32_t mergeBackground;
  int32_t mergeMargin;
  int32_t mergePadding;
  int32_t mergeBorder;
  int32_t mergeBorderTop;
  int32_t mergeBorderRight;
  int32_t mergeBorderBottom;
  int32_t mergeBorderLeft;
  int32_t mergeBorderColor;
  int32_t mergeBorderWidth;
  int32_t mergeBorderStyle;
  int32_t mergeListStyle;
  int32_t mergeOutline;
  int32_t indentWidth;          /* 0 or more */
  int32_t indentChar;           /* a byte */
  uint32_t maxSingleLineLength;
  int32_t ruleLayout;
  int32_t colourNotation;
  int32_t ruleSortOrder;
  int32_t selectorCase;
  int32_t sortDeclarations;
  int32_t propertyCase;
  int32_t lineEnd;              /* CSSFORMAT_LF or CSSFORMAT_CRLF */
  int32_t dialect;              /* CSSFORMAT_DIALECT_* */
  int32_t ruleOrder;            /* CSSFORMAT_ORDER_* */
  int32_t spacing;              /* CSSFORMAT_SPACING_* */
  int32_t selectorLists;        /* CSSFORMAT_SELECTORS_* */
  int32_t keepBlankLines;
  int32_t shortestNumbers;      /* a flag: numbers in their shortest form */
  int32_t dropEmptyRules;       /* a flag: empty rules and condition blocks left out */
  int32_t printWidth;           /* 0: never wrap */
  int32_t omitLineBreaks;       /* a flag: no generated line breaks */
  int32_t dropZeroUnits;        /* a flag: zero lengths written 0 */
  int32_t unquoteUrls;          /* a flag: url("a.png") written url(a.png) */
  int32_t shortestHexColours;   /* a flag: #aabbcc written #abc */
  int32_t dropEarlierCopies;    /* a flag: a rule a later one repeats exactly left out */
  int32_t dropRepeatedSelectors; /* a flag: a selector its list already holds left out */
  int32_t keepLicenceComments;  /* a flag: licence comments kept inside blocks too */
  int32_t threads;              /* 0 or 1: one thread; more: parts of the sheet at once */
  int32_t shortestColours;      /* a flag: colours in their shortest equal form */
  int32_t shortestKeywords;     /* a flag: font-weight normal written 400, bold 700 */
  int32_t shortestStrings;      /* a flag: strings between the quote with fewer escapes */
  int32_t unquoteAttributeValues; /* a flag: [type="text"] written [type=text] */
  int32_t joinAcrossRules;      /* a flag: rules joined across rules of other properties */
  int32_t skipWarnings;         /* a flag: no likely mistakes looked for, no warnings */
  int32_t unquoteFontFamilies;  /* a flag: "Fira Sans" written Fira Sans */
} cssformat_options;

/* Fills options (size included) with the settings of a preset: "expanded" (block
 * layout, four blanks, comments kept, one blank line between items), "compact" (each
 * rule on one line), "compressed" (no optional blanks, comments, indentation or blank
 * lines) or "minified" (compressed, with every rewrite that keeps what the page means,
 * and the modern dialect and writer choices); NULL means "expanded". Returns 0, or CSSFORMAT_INVALID_OPTION for another
 * name (options are then the "expanded" ones). */
CSSFORMAT_EXPORT int32_t cssformat_options_init(cssformat_options* options, const char* preset);

/* The data the rewriting reads: which properties take colours, and the colour names.
 * Loaded once, shared by any number of calls on any threads; a NULL handle means the
 * tables bundled with the library. */
typedef struct cssformat_data cssformat_data;

/* Loads the property-group and colour-name data files; a NULL path means the bundled
 * table. Returns NULL only when memory runs out. A file that cannot be read or is not a
 * well-formed data file is reported by cssformat_data_error, and a call formatting
 * with the handle then fails with CSSFORMAT_DATA_ERROR. */
CSSFORMAT_EXPORT cssformat_data* cssformat_data_load(const char* propertyGroupsPath, const char* colourNamesPath);
/* What is wrong with the handle's files, or NULL when nothing is. */
CSSFORMAT_EXPORT const char* cssformat_data_error(const cssformat_data* data);
CSSFORMAT_EXPORT void cssformat_data_free(cssformat_data* data);

/* Outcomes of a call. */
#define CSSFORMAT_OK 0
#define CSSFORMAT_SYNTAX_ERROR 1
#define CSSFORMAT_LEXICAL_ERROR 2
#define CSSFORMAT_DATA_ERROR 3
#define CSSFORMAT_OUT_OF_MEMORY 4
#define CSSFORMAT_INVALID_OPTION 5

typedef struct cssformat_result {
  int32_t status;               /* CSSFORMAT_OK or one of the failures */
  const char* output;           /* the formatted text, zero-terminated; empty on failure */
  size_t outputLength;          /* its length in bytes, the zero byte not counted */
  int32_t errorLine;            /* of a syntax or lexical error, counted from 1; -1 otherwise */
  int32_t errorColumn;
  int64_t errorOffset;          /* the error's byte offset in the source; -1 otherwise */
  const char* message;          /* what went wrong, zero-terminated; empty on success */
  int64_t errorLength;          /* the bytes of the offending token from errorOffset on; -1 otherwise */
} cssformat_result;

/* Formats length bytes of source under options (NULL: the "expanded" preset) with data
 * (NULL: the bundled tables). Returns a result the caller frees with
 * cssformat_result_free, or NULL only when memory runs out before a result exists. */
CSSFORMAT_EXPORT cssformat_result* cssformat_format(const char* source, size_t length,
  const cssformat_options* options, const cssformat_data* data);
CSSFORMAT_EXPORT void cssformat_result_free(cssformat_result* result);

/* A likely mistake in a style sheet that was formatted all the same: a value holding
 * "name:" after a line break (a missed semicolon), an unknown "!word", an empty selector
 * ("a..b"), a property name close to a known one. Only the modern dialect looks for them;
 * it refuses a function or bracket left open as a syntax error. */
typedef struct cssformat_warning {
  int32_t line;                 /* counted from 1 */
  int32_t column;               /* counted from 1, a tab advancing to the next multiple of 8 plus 1 */
  int64_t offset;               /* the byte offset of the offending text in the source */
  int64_t length;               /* its length in bytes */
  const char* code;             /* "missed-semicolon", "unknown-bang", "empty-selector" or
                                   "unknown-property" */
  const char* message;          /* in a person's words, zero-terminated */
} cssformat_warning;

/* How many warnings a result holds (none for a failure). */
CSSFORMAT_EXPORT size_t cssformat_result_warning_count(const cssformat_result* result);
/* The warning at index, in the order of their places, or NULL past the last. It lives as
 * long as the result. */
CSSFORMAT_EXPORT const cssformat_warning* cssformat_result_warning(const cssformat_result* result, size_t index);

#ifdef __cplusplus
}
#endif

#endif
