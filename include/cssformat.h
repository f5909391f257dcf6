/* cssformat: a CSS formatting library.
 *
 * One exported function reads a style sheet, formats it under the settings given
 * and writes the result file, or reports why it could not.
 */
#ifndef CSSFORMAT_H
#define CSSFORMAT_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define CSSFORMAT_CALL __stdcall
#else
#define CSSFORMAT_CALL
#endif

#if defined(_WIN32)
#define CSSFORMAT_EXPORT __declspec(dllexport)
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

#ifdef __cplusplus
}
#endif

#endif
