// The 32 formatting settings the command hands to the library, kept in the order of
// the entry point's parameters and addressed by their field names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class Setting {
    keepSourceWhitespace,
    removeBlankLines,
    dropRepeatedProperties,
    groupIdenticalRules,
    blankLinesBetweenItems,
    omitLastSemicolon,
    omitOptionalSpaces,
    keepComments,
    fourSideCollapse,
    mergeFont,
    mergeBackground,
    mergeMargin,
    mergePadding,
    mergeBorder,
    mergeBorderTop,
    mergeBorderRight,
    mergeBorderBottom,
    mergeBorderLeft,
    mergeBorderColor,
    mergeBorderWidth,
    mergeBorderStyle,
    mergeListStyle,
    mergeOutline,
    indentWidth,
    indentChar,
    maxSingleLineLength,
    ruleLayout,
    colourNotation,
    ruleSortOrder,
    selectorCase,
    sortDeclarations,
    propertyCase,
};

constexpr size_t kSettingCount = static_cast<size_t>(Setting::propertyCase) + 1;
static_assert(kSettingCount == 32, "the entry point takes 32 settings");

// One value per setting. Values are wide enough for every setting's range (the line
// length is unsigned 32-bit, the others signed); the option table keeps each value
// within what its parameter can carry.
struct FormatSettings {
    std::array<int64_t, kSettingCount> values{};

    int64_t& operator[](Setting setting) { return values[static_cast<size_t>(setting)]; }
    int64_t operator[](Setting setting) const { return values[static_cast<size_t>(setting)]; }
};
