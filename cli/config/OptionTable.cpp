// The option table: one row per formatting setting, with the value names each takes
// and the range of raw numbers accepted besides them.
#include "OptionTable.h"

#include <charconv>
#include <limits>

namespace {

// Holds the table that ties option names to settings, and the functions that read and print values
// by it. A caller finds a row by name or by setting, then passes it to the parsing or text
// functions, which go by the row's kind, names and range and keep no state of their own. The table
// is built on first use and is constant afterwards. ParseSettingValue and ValueText have to stay
// in step, since text printed by one is meant to be readable by the other.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();
// A flag carries its value in the low byte of its parameter.
constexpr int64_t kByteMax = 255;

// The rows hold views of their names and help texts rather than copies. That works because they
// point at string literals, which live as long as the program; a name assembled at run time would
// leave a dangling view.
std::vector<SettingOption> BuildTable()
{
    const std::vector<ValueName> letterCase = {{"keep", 0}, {"upper", 1}, {"lower", 2}};
    // Fills in what the plain flags share: no alias, no value names, and raw numbers from 0 to
    // 255. The sort-declarations row is also a flag but is written out in full because its range
    // is the whole of int32_t.
    auto flag = [](std::string_view name, Setting setting, std::string_view help) {
        return SettingOption{name, {}, setting, ValueKind::flag, {}, 0, kByteMax, help};
    };
    return {
        flag("keep-source-whitespace", Setting::keepSourceWhitespace,
            "write the source's own whitespace instead of generated spacing"),
        flag("remove-blank-lines", Setting::removeBlankLines,
            "remove blank lines from the source whitespace that is kept"),
        flag("drop-repeated-properties", Setting::dropRepeatedProperties,
            "leave out a later declaration of a property already declared in the same block"),
        flag("group-identical-rules", Setting::groupIdenticalRules,
            "merge rules with the same declarations into the first one, joining their selectors"),
        {"blank-lines-between-items", {}, Setting::blankLinesBetweenItems, ValueKind::number, {},
            kInt32Min, kInt32Max, "empty lines between statements, groups and rules (0 or less: none)"},
        flag("omit-last-semicolon", Setting::omitLastSemicolon,
            "write the last declaration of a block without its semicolon"),
        flag("omit-optional-spaces", Setting::omitOptionalSpaces,
            "leave out optional blanks (after colons and commas, around combinators, before braces)"),
        flag("keep-comments", Setting::keepComments, "keep comments"),
        flag("four-side-collapse", Setting::fourSideCollapse,
            "write a merged four-sided shorthand (margin, padding, border sides) as one value only "
            "when all four are equal; off: collapse to two or three values where sides repeat"),
        flag("merge-font", Setting::mergeFont, "merge the font longhands into font"),
        flag("merge-background", Setting::mergeBackground, "merge the background longhands into background"),
        flag("merge-margin", Setting::mergeMargin, "merge the margin longhands into margin"),
        flag("merge-padding", Setting::mergePadding, "merge the padding longhands into padding"),
        flag("merge-border", Setting::mergeBorder, "merge border-width, -style and -color into border"),
        flag("merge-border-top", Setting::mergeBorderTop, "merge the border-top longhands into border-top"),
        flag("merge-border-right", Setting::mergeBorderRight, "merge the border-right longhands into border-right"),
        flag("merge-border-bottom", Setting::mergeBorderBottom,
            "merge the border-bottom longhands into border-bottom"),
        flag("merge-border-left", Setting::mergeBorderLeft, "merge the border-left longhands into border-left"),
        flag("merge-border-color", Setting::mergeBorderColor, "merge the four side colours into border-color"),
        flag("merge-border-width", Setting::mergeBorderWidth, "merge the four side widths into border-width"),
        flag("merge-border-style", Setting::mergeBorderStyle, "merge the four side styles into border-style"),
        flag("merge-list-style", Setting::mergeListStyle, "merge the list-style longhands into list-style"),
        flag("merge-outline", Setting::mergeOutline, "merge the outline longhands into outline"),
        {"indent-width", {}, Setting::indentWidth, ValueKind::number, {}, 0, kInt32Max,
            "indent characters per nesting level (0: no indentation); one when the indent character is a tab "
            "and no width is given"},
        {"indent-char", {}, Setting::indentChar, ValueKind::character, {{"tab", '\t'}, {"space", ' '}}, 0,
            kByteMax, "the indent character: tab, space, any single character, or a character code"},
        {"max-single-line-length", {}, Setting::maxSingleLineLength, ValueKind::length, {{"unlimited", kUint32Max}},
            0, kUint32Max, "with --rule-layout=auto: the longest rule, line end included, kept on one line"},
        {"rule-layout", {}, Setting::ruleLayout, ValueKind::choice, {{"block", 0}, {"line", 1}, {"auto", 2}},
            kInt32Min, kInt32Max,
            "block: one declaration per line; line: each rule on one line; auto: one line unless "
            "longer than --max-single-line-length; 3: one line, comments left as written"},
        {"colour-notation", {}, Setting::colourNotation, ValueKind::choice,
            {{"none", 0}, {"hex", 1}, {"rgb", 2}, {"rgb-percent", 3}, {"name", 4}, {"short-hex", 5}}, 0, 5,
            "convert the colours of colour-valued properties into one notation"},
        {"rule-sort-order", "rule-sort", Setting::ruleSortOrder, ValueKind::choice,
            {{"none", 0}, {"kind", 1}, {"selector", 3}}, kInt32Min, kInt32Max,
            "sort the rules of each list: kind (by selector kind, then text) or selector (by text)"},
        {"selector-case", {}, Setting::selectorCase, ValueKind::choice, letterCase, kInt32Min, kInt32Max,
            "letter case of selectors and at-rule heads"},
        {"sort-declarations", {}, Setting::sortDeclarations, ValueKind::flag, {}, kInt32Min, kInt32Max,
            "sort the declarations of each block by property name"},
        {"property-case", {}, Setting::propertyCase, ValueKind::choice, letterCase, kInt32Min, kInt32Max,
            "letter case of property names"},
    };
}

char LowerAscii(char c)
{
    // Changes the letters A to Z alone, whatever the locale, so bytes of UTF-8 sequences pass
    // through untouched.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Equal lengths are what allow the loop to index both texts with one counter.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// Accepts a decimal number only if it fills the whole text and lies within both bounds, which are
// inclusive. A leading plus sign or blank is refused, because from_chars does not skip them.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t minimum, int64_t maximum)
{
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // For "12px" the parse succeeds but stops at the p, so stop differs from end and the text is
    // refused. A number too large for int64_t is reported through error.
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
    // Initialised once, on the first call, even with several threads. As the vector does not
    // change afterwards, the pointers and references to rows handed out by the lookups below stay
    // valid until the program ends.
    static const std::vector<SettingOption> table = BuildTable();
    return table;
}

// Names are compared exactly, letter case included, unlike the values. Both "rule-sort-order" and
// "rule-sort" lead to the same row.
const SettingOption* FindSettingOption(std::string_view name)
{
    for (const SettingOption& option : SettingOptions()) {
        // Without the check for an empty alias, an empty name would match the first row that has
        // no alias.
        if (option.name == name || (!option.alias.empty() && option.alias == name))
            return &option;
    }
    return nullptr;
}

// Searches by the setting field instead of indexing, so the result does not depend on the order of
// the rows.
const SettingOption& OptionFor(Setting setting)
{
    for (const SettingOption& option : SettingOptions()) {
        if (option.setting == setting)
            return option;
    }
    // Gives the reference something to refer to if no row matches; every setting in the enum has a
    // row, so the loop normally returns first.
    return SettingOptions().front();
}

// An empty result means the text is no switch word, which callers must tell apart from a false
// that was read. "1" and "0" are not words here; ParseSettingValue reads them as numbers.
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

// Tries the readable forms first and the raw number last: switch words for a flag, then the row's
// names, then a single character. The range is checked for raw numbers alone, so a value added to
// a row's names has to lie within that row's bounds by itself.
std::optional<int64_t> ParseSettingValue(const SettingOption& option, std::string_view text)
{
    if (option.kind == ValueKind::flag) {
        if (const std::optional<bool> word = ParseSwitchWord(text))
            return *word ? 1 : 0;
    }
    for (const ValueName& name : option.names) {
        if (EqualNoCase(text, name.name))
            return name.value;
    }
    // A single character other than a digit stands for itself; digits are a code.
    if (option.kind == ValueKind::character && text.size() == 1 && !IsDigit(text[0]))
        return static_cast<unsigned char>(text[0]);
    // A flag given "2" ends up here and keeps the value 2. For the indent character, "9" is read
    // as character code 9, which is the tab, and not as the digit.
    return ParseNumber(text, option.minimum, option.maximum);
}

// For rule-sort-order this gives "none, kind, selector or a number from -2147483648 to
// 2147483647". The names come from the row for a choice but are spelled out here for the other
// kinds, so a name added to such a row must be added to its text too.
std::string AcceptedValues(const SettingOption& option)
{
    std::string names;
    auto add = [&names](std::string_view name) {
        if (!names.empty())
            names += ", ";
        names += name;
    };
    switch (option.kind) {
    case ValueKind::flag:
        return "on or off (true/false, yes/no) or a number " + Range(option);
    case ValueKind::number:
        return "a number " + Range(option);
    case ValueKind::length:
        return "unlimited or a number " + Range(option);
    case ValueKind::character:
        return "tab, space, a single character or a character code " + Range(option);
    case ValueKind::choice:
        for (const ValueName& name : option.names)
            add(name.name);
        return names + " or a number " + Range(option);
    }
    return std::string();
}

std::string ValueText(const SettingOption& option, int64_t value)
{
    // A flag holding another number, such as 2, is printed as that number, since "on" would read
    // back as 1.
    if (option.kind == ValueKind::flag && (value == 0 || value == 1))
        return value == 1 ? "on" : "off";
    // Comes before the character test so that a tab or space appears by name instead of as an
    // invisible character or a bare code.
    for (const ValueName& name : option.names) {
        if (name.value == value)
            return std::string(name.name);
    }
    // Limits single characters to the visible ASCII ones, codes 33 to 126. Digits are left out
    // because code 53 printed as "5" would be read back as code 5; it is printed as "53".
    if (option.kind == ValueKind::character && value > ' ' && value < 127 && !IsDigit(static_cast<char>(value)))
        return std::string(1, static_cast<char>(value));
    // Also covers a choice value without a name: 2 for rule-sort-order is printed as "2".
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
        // Each name brings its own trailing bar and the N closes the list, so letter case options
        // give "keep|upper|lower|N".
        for (const ValueName& name : option.names)
            syntax += std::string(name.name) + "|";
        return syntax + "N";
    }
    return syntax;
}
