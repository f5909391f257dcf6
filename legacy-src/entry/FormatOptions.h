// The settings of one formatting call, stored process-wide by the entry point at the
// start of every call and read by the tree walk, the writer and the rewriting.
#pragma once

#include <cstdint>
#include <string>

struct FormatOptions {
    // Flags hold the low byte of their parameter: non-zero is on, except where a
    // setting only counts when it equals 1 (see the Enables* helpers below).
    uint8_t keepSourceWhitespace = 0;
    uint8_t removeBlankLines = 0;
    uint8_t dropRepeatedProperties = 0;
    uint8_t groupIdenticalRules = 0;
    int32_t blankLinesBetweenItems = 0;
    uint8_t omitLastSemicolon = 0;
    uint8_t omitOptionalSpaces = 0;
    uint8_t keepComments = 0;
    uint8_t fourSideCollapse = 0;
    uint8_t mergeFont = 0;
    uint8_t mergeBackground = 0;
    uint8_t mergeMargin = 0;
    uint8_t mergePadding = 0;
    uint8_t mergeBorder = 0;
    uint8_t mergeBorderTop = 0;
    uint8_t mergeBorderRight = 0;
    uint8_t mergeBorderBottom = 0;
    uint8_t mergeBorderLeft = 0;
    uint8_t mergeBorderColor = 0;
    uint8_t mergeBorderWidth = 0;
    uint8_t mergeBorderStyle = 0;
    uint8_t mergeListStyle = 0;
    uint8_t mergeOutline = 0;
    int32_t indentWidth = 0;
    char indentChar = ' ';
    uint32_t maxSingleLineLength = 0;
    int32_t ruleLayout = 0;
    int32_t colourNotation = 0;
    int32_t ruleSortOrder = 0;
    int32_t selectorCase = 0;
    int32_t sortDeclarations = 0;
    int32_t propertyCase = 0;

    std::string resultPath;
    std::string propertyGroupsPath;
    std::string colourNamesPath;
};

// The settings of the current (or last) call. Read very often while a call formats, so
// reached inline; only read and written during calls, never while statics are made.
extern FormatOptions currentOptions;
inline FormatOptions& Options()
{
    return currentOptions;
}

// The low byte of a flag parameter, which is all that counts of it.
inline uint8_t FlagByte(int32_t parameter)
{
    return static_cast<uint8_t>(parameter & 0xFF);
}

// On when any of the fourteen shorthand-family settings is non-zero.
bool AnyFamilyEnabled(const FormatOptions& options);
