// Test helpers: call the entry point on a style sheet given as text, with the settings
// named by field, and collect everything the call reports.
#pragma once

#include "support/TestFiles.h"

#include <cstdint>
#include <string>

struct Settings {
    int32_t keepSourceWhitespace = 0;
    int32_t removeBlankLines = 0;
    int32_t dropRepeatedProperties = 0;
    int32_t groupIdenticalRules = 0;
    int32_t blankLinesBetweenItems = 0;
    int32_t omitLastSemicolon = 0;
    int32_t omitOptionalSpaces = 0;
    int32_t keepComments = 0;
    int32_t fourSideCollapse = 0;
    int32_t mergeFont = 0;
    int32_t mergeBackground = 0;
    int32_t mergeMargin = 0;
    int32_t mergePadding = 0;
    int32_t mergeBorder = 0;
    int32_t mergeBorderTop = 0;
    int32_t mergeBorderRight = 0;
    int32_t mergeBorderBottom = 0;
    int32_t mergeBorderLeft = 0;
    int32_t mergeBorderColor = 0;
    int32_t mergeBorderWidth = 0;
    int32_t mergeBorderStyle = 0;
    int32_t mergeListStyle = 0;
    int32_t mergeOutline = 0;
    int32_t indentWidth = 4;
    int32_t indentChar = ' ';
    uint32_t maxSingleLineLength = 0;
    int32_t ruleLayout = 0;
    int32_t colourNotation = 0;
    int32_t ruleSortOrder = 0;
    int32_t selectorCase = 0;
    int32_t sortDeclarations = 0;
    int32_t propertyCase = 0;
    std::string propertyGroupsPath;   // empty: the bundled data/property-groups.ini
    std::string colourNamesPath;      // empty: the bundled data/colour-names.ini
    int32_t messageBufferSize = 256;
};

// All flags off, block layout, four blanks of indentation.
Settings Defaults();
// Block layout, four blanks, comments kept, one blank line between items.
Settings Expanded();
// One line per rule.
Settings OneLinePerRule();
// The compact combination: no optional blanks, no comments, one line per rule,
// no blank lines, no indentation, no last semicolon.
Settings Compressed();

struct FormatResult {
    int32_t result = -1;
    bool messageWritten = false;  // whether the call wrote into the caller's buffer
    std::string message;          // the buffer's text up to its zero byte, if written
    int32_t errorLine = 0;
    int32_t errorColumn = 0;
    bool resultFileExists = false;
    std::string bytes;            // the result file as written (CR LF line ends)
    std::string text;             // the same with CR LF read back as LF
};

// Writes source to a fresh file (bytes as given) and formats it.
FormatResult FormatCss(const std::string& source, const Settings& settings = Defaults());
// Formats an existing file into a fresh result file.
FormatResult FormatFile(const std::string& sourcePath, const Settings& settings = Defaults());
// Formats into the given result path (which may be unwritable).
FormatResult FormatInto(const std::string& sourcePath, const std::string& resultPath, const Settings& settings);

// The entry point's message for a syntax error, and how a lexical error's begins.
inline constexpr char kSyntaxMessage[] = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";
inline constexpr char kLexicalPrefix[] = "TokenStreamRecognitionException. ";

