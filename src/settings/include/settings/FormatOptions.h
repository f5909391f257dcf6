// The settings of one formatting call: the 32 settings every caller has always given,
// the line ends of the result, the dialect the source is read in, and the writer's
// choices. Read by every stage; never changed while a call runs.
#pragma once

#include "settings/Dialect.h"

#include <cstdint>

// The order items are written in: grouped (statements, then at-rule groups, then rules)
// or as the source has them.
enum class RuleOrder : uint8_t {
    Grouped,
    Source,
};

// Where optional blanks and line breaks come from: the source's own spacing leads
// (classic), or the settings alone decide (settled).
enum class SpacingChoice : uint8_t {
    SourceLed,
    Settled,
};

// How a selector list is laid out in block layout.
enum class SelectorLists : uint8_t {
    OneLine,
    OnePerLine,
};

enum class LineEnd : uint8_t {
    Lf,
    CrLf,
};

struct FormatOptions {
    // Flags hold the low byte of their setting: non-zero is on, except where a setting
    // only counts when it equals 1 (the merges, dropRepeatedProperties and
    // groupIdenticalRules for their main effect).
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
    uint32_t maxSingleLineLength = 0;   // compared unsigned
    int32_t ruleLayout = 0;             // 0 block, 1 one line, 2 one line unless too long, other: one line
    int32_t colourNotation = 0;
    int32_t ruleSortOrder = 0;
    int32_t selectorCase = 0;
    int32_t sortDeclarations = 0;
    int32_t propertyCase = 0;

    LineEnd lineEnd = LineEnd::Lf;
    Dialect dialect = Dialect::Classic;
    RuleOrder ruleOrder = RuleOrder::Grouped;
    SpacingChoice spacing = SpacingChoice::SourceLed;
    SelectorLists selectorLists = SelectorLists::OneLine;

    // On when any of the fourteen shorthand-family settings is non-zero.
    bool AnyFamily() const
    {
        return mergeFont || mergeBackground || mergeMargin || mergePadding || mergeBorder || mergeBorderTop
            || mergeBorderRight || mergeBorderBottom || mergeBorderLeft || mergeBorderColor || mergeBorderWidth
            || mergeBorderStyle || mergeListStyle || mergeOutline;
    }
    // Whether rules are sorted: 1 by kind and then selector text, 3 by selector text;
    // other values leave their order.
    bool SortsRules() const { return ruleSortOrder == 1 || ruleSortOrder == 3; }
    // The classic choices: GetFormatedCssText's writer.
    bool ClassicWriter() const
    {
        return ruleOrder == RuleOrder::Grouped && spacing == SpacingChoice::SourceLed
            && selectorLists == SelectorLists::OneLine;
    }
};

// The low byte of a flag setting, which is all that counts of it.
inline uint8_t FlagByte(int32_t setting)
{
    return static_cast<uint8_t>(setting & 0xFF);
}
