// The option table: one row per formatting setting, with the value names each takes
// and the range of raw numbers accepted besides them.
#include "OptionTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// BuildTable pastes the kind word of a row onto kKind, so each kind that settings/Options.def uses
// needs a constant here with exactly that spelling.
constexpr ValueKind kKindFlag = ValueKind::flag;
constexpr ValueKind kKindNumber = ValueKind::number;
constexpr ValueKind kKindLength = ValueKind::length;
constexpr ValueKind kKindChoice = ValueKind::choice;
constexpr ValueKind kKindCharacter = ValueKind::character;

// The value names of a row, written "block=0 line=1 auto=2".
std::vector<ValueName> ValueNames(std::string_view text)
{
    // The names are views into text, not copies, so the text given here must live as long as the
    // table that keeps them.
    std::vector<ValueName> names;
    while (!text.empty()) {
        // The last entry has no space after it; find then gives npos, and the clamp makes the
        // entry run to the end. For "block=0 line=1", end is 7, the entry is "block=0", the '=' is
        // at 5, and "line=1" is left for the next round.
        const size_t end = std::min(text.find(' '), text.size());
        const std::string_view entry = text.substr(0, end);
        const size_t equals = entry.find('=');
        int64_t value = 0;
        std::from_chars(entry.data() + equals + 1, entry.data() + entry.size(), value);
        names.push_back({entry.substr(0, equals), value});
        // After the last entry end + 1 is one past the size, which remove_prefix does not allow,
        // hence the second clamp.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return names;
}

std::vector<SettingOption> BuildTable()
{
    // Both row macros expand to the same initializer, so the table holds classic and other
    // settings alike, in the order in which the file lists them. Columns such as store and the
    // preset values are dropped here.
    return {
#define CSSFORMAT_CLASSIC_SETTING(field, store, kind, name, alias, minimum, maximum, values, expanded, compact,     \
    compressed, minified, help)                                                                                            \
    {name, alias, Setting::field, kKind##kind, ValueNames(values), minimum, maximum, help},
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    };
}

// Changes only A to Z, whatever the locale; other bytes, those of UTF-8 sequences included, come
// back as they are.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// Takes the text only when all of it is a decimal number within the bounds, both included. "12px"
// stops at the 'p' and is refused, "+5" is refused because from_chars takes no plus sign, and a
// number too large for 64 bits comes back as an error instead of wrapping.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t minimum, int64_t maximum)
{
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string Range(const SettingOption& option)
{
    return "from " + std::to_string(option.minimum) + " to " + std::to_string(option.maximum);
}

} // namespace

const std::vector<SettingOption>& SettingOptions()
{
    // Built on the first call and never changed afterwards, so the pointers and references that
    // the lookups below hand out stay valid until the program ends.
    static const std::vector<SettingOption> table = BuildTable();
    return table;
}

const SettingOption* FindSettingOption(std::string_view name)
{
    for (const SettingOption& option : SettingOptions()) {
        // Without the test for an empty alias, an empty name would match the first row that has
        // none. Names are compared with their case, unlike values.
        if (option.name == name || (!option.alias.empty() && option.alias == name))
            return &option;
    }
    return nullptr;
}

const SettingOption& OptionFor(Setting setting)
{
    for (const SettingOption& option : SettingOptions()) {
        if (option.setting == setting)
            return option;
    }
    // Reached only for a setting without a row; a reference has to refer to something, so the
    // first row stands in, which needs a table that is not empty.
    return SettingOptions().front();
}

// An empty result means "not a switch word", which is not the same as off; callers have to test
// the optional before its value.
std::optional<bool> ParseSwitchWord(std::string_view text)
{
    for (std::string_view word : {"on", "true", "yes"}) {
        if (EqualNoCase(text, word))
            return true;
    }
    for (std::string_view word : {"off", "false", "no"}) {
        if (EqualNoCase(text, word))
            return false;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseSettingValue(const SettingOption& option, std::string_view text)
{
    // A flag whose text is no switch word goes on to the steps below, so "1" can still be read as
    // a raw number.
    if (option.kind == ValueKind::flag) {
        if (const std::optional<bool> word = ParseSwitchWord(text))
            return *word ? 1 : 0;
    }
    // Names come before the character and number rules, and a name's value is returned without a
    // check against the row's range.
    for (const ValueName& name : option.names) {
        if (EqualNoCase(text, name.name))
            return name.value;
    }
    // A single character other than a digit stands for itself; digits are a code.
    if (option.kind == ValueKind::character && text.size() == 1 && !IsDigit(text[0]))
        return static_cast<unsigned char>(text[0]);
    // A character option gets here with a digit or a longer text: "9" gives the code 9, not 57,
    // the code of the character '9', provided that the range allows it.
    return ParseNumber(text, option.minimum, option.maximum);
}

std::string AcceptedValues(const SettingOption& option)
{
    // Raw numbers beyond the names are the classic entry point's; messages offer the
    // names, and the numbers only where they are the setting's own values.
    std::string names;
    // The separator depends on the position: three names give "block, line or auto", two give
    // "block or line", and one stands alone.
    for (size_t i = 0; i < option.names.size(); ++i)
        names += (i == 0 ? "" : i + 1 == option.names.size() ? " or " : ", ") + std::string(option.names[i].name);
    switch (option.kind) {
    case ValueKind::flag:
        return "on or off (true/false, yes/no)";
    case ValueKind::number:
        // A minimum at the lowest 32-bit number is no bound worth showing, so the message gives
        // only the upper one.
        if (option.minimum == std::numeric_limits<int32_t>::min())
            return "a whole number up to " + std::to_string(option.maximum);
        return "a whole number " + Range(option);
    case ValueKind::length:
        return "unlimited or a whole number " + Range(option);
    case ValueKind::character:
        return "tab or space (in compatibility mode also a single character or a character code "
            + Range(option) + ")";
    case ValueKind::choice:
        return names;
    }
    return std::string();
}

std::string ValueText(const SettingOption& option, int64_t value)
{
    // A flag holding another number, such as 2, is not forced into on or off but falls through to
    // the names and then to the plain number.
    if (option.kind == ValueKind::flag && (value == 0 || value == 1))
        return value == 1 ? "on" : "off";
    for (const ValueName& name : option.names) {
        if (name.value == value)
            return std::string(name.name);
    }
    // A digit is shown as its code because ParseSettingValue reads digits as codes: 53 is written
    // "53", not "5", which would be read back as 5. Spaces, control characters and codes from 127
    // up are written as numbers too, unless a name above matched.
    if (option.kind == ValueKind::character && value > ' ' && value < 127 && !IsDigit(static_cast<char>(value)))
        return std::string(1, static_cast<char>(value));
    return std::to_string(value);
}

std::string ValueSyntax(const SettingOption& option)
{
    std::string syntax;
    switch (option.kind) {
    case ValueKind::flag:
        return "on|off";
    case ValueKind::number:
        return "N";
    case ValueKind::length:
        return "N|unlimited";
    case ValueKind::character:
        return "tab|space|C|N";
    case ValueKind::choice:
        // Each name brings its own trailing bar, so the N for raw numbers can follow directly:
        // "block|line|auto|N".
        for (const ValueName& name : option.names)
            syntax += std::string(name.name) + "|";
        return syntax + "N";
    }
    return syntax;
}
