// The settings of one formatting call: the 32 settings every caller has always given,
// the line ends of the result, the dialect the source is read in, and the writer's
// choices, as settings/Options.def lists them. Read by every stage; never changed while
// a call runs.
#pragma once

#include "settings/Dialect.h"

#include <cstdint>
#include <string_view>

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

// The start of a setting of FormatOptions before any preset is applied.
template <typename Store>
constexpr Store StoreDefault()
{
    return Store{};
}
template <>
constexpr char StoreDefault<char>()
{
    return ' ';
}

enum class LineEnd : uint8_t {
    Lf,
    CrLf,
};

// How FormatOptions keeps a setting (the store column of settings/Options.def), and the
// type of its field in the public struct and GetFormatedCssText's parameter.
namespace option_store {
using Flag = uint8_t;   // the low byte of its parameter
using Int = int32_t;
using Unsigned = uint32_t;
using Char = char;      // a byte
} // namespace option_store

namespace public_store {
using Flag = int32_t;
using Int = int32_t;
using Unsigned = uint32_t;
using Char = int32_t;
} // namespace public_store

// Whether the setting of that long option merges a shorthand family: merge-font, ...
constexpr bool IsFamilySetting(std::string_view name)
{
    return name.substr(0, 6) == "merge-";
}

struct FormatOptions {
    // Flags hold the low byte of their setting: non-zero is on, except where a setting
    // only counts when it equals 1 (the merges, dropRepeatedProperties and
    // groupIdenticalRules for their main effect). ruleLayout: 0 block, 1 one line, 2 one
    // line unless too long, other: one line. maxSingleLineLength is compared unsigned.
    // Every setting starts at zero, the indent character at a blank.
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...) option_store::store field = StoreDefault<option_store::store>();
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE(field, type, ...) type field = type{};
#include "settings/Options.def"

    // On when any of the shorthand-family settings (those whose long option is
    // merge-NAME) is non-zero.
    bool AnyFamily() const
    {
        return false
#define CSSFORMAT_CLASSIC_SETTING(field, store, kind, name, ...) || (IsFamilySetting(name) && field != 0)
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
            ;
    }
    // Whether rules are sorted: 1 by kind and then selector text, 3 by selector text;
    // other values leave their order.
    bool SortsRules() const { return ruleSortOrder == 1 || ruleSortOrder == 3; }
};

// The low byte of a flag setting, which is all that counts of it.
inline uint8_t FlagByte(int32_t setting)
{
    return static_cast<uint8_t>(setting & 0xFF);
}

// A public field or parameter as FormatOptions keeps it, by the store column of
// settings/Options.def (FromPublicFlag, ...), and back.
inline uint8_t FromPublicFlag(int32_t value)
{
    return FlagByte(value);
}
inline int32_t FromPublicInt(int32_t value)
{
    return value;
}
inline uint32_t FromPublicUnsigned(uint32_t value)
{
    return value;
}
inline char FromPublicChar(int32_t value)
{
    return static_cast<char>(FlagByte(value));
}
inline int32_t ToPublicValue(uint8_t value)
{
    return value;
}
inline int32_t ToPublicValue(int32_t value)
{
    return value;
}
inline uint32_t ToPublicValue(uint32_t value)
{
    return value;
}
inline int32_t ToPublicValue(char value)
{
    return static_cast<unsigned char>(value);
}
