// Colour value conversion: recognising the kind of a compact colour value with the
// pattern matcher, turning it into the canonical colour (six hex digits without the
// number sign) and writing that in the target notation.
#include "rewrite/Colours.h"

#include "entry/FormatOptions.h"
#include "format/Render.h"
#include "lexer/CSSParserTokenTypes.h"
#include "rewrite/PropertyTables.h"
#include "rewrite/Shorthands.h"
#include "support/IniFile.h"
#include "support/PatternMatcher.h"

#include <array>
#include <charconv>
#include <system_error>

namespace {

using T = CSSParserTokenTypes;

const char kNameToColour[] = "NameToColor";
const char kColourToName[] = "ColorToName";

// The named definitions every colour expression may refer to, registered in this order.
const char* const kDefinitions[][2] = {
    {"$Int", "[0-9]+"},
    {"$Frac", "\\.[0-9]+"},
    {"$HexSix", "#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]"},
    {"$HexThree", "#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]"},
    {"$rgb", "rgb\\([0-9][0-9]?[0-9]?,[0-9][0-9]?[0-9]?,[0-9][0-9]?[0-9]?\\)"},
    {"$rgbPerc", "rgb\\([0-9][0-9]?[0-9]?$Frac?%,[0-9][0-9]?[0-9]?$Frac?%,[0-9][0-9]?[0-9]?$Frac?%\\)"},
};

// The expressions tried in turn, each with the kind a whole-text match gives.
struct ColourExpression {
    const char* pattern;
    ColourKind kind;
};
const ColourExpression kExpressions[] = {
    {"$HexSix", kHexSix},
    {"$HexThree", kHexThree},
    {"$rgb", kDecimalRgb},
    {"$rgbPerc", kPercentRgb},
    {"[A-Za-z]+", kColourName},
};
constexpr size_t kExpressionCount = sizeof kExpressions / sizeof kExpressions[0];

// One matcher per expression, each with all definitions, compiled once per process:
// neither the definitions nor the expressions ever change.
const std::array<PatternMatcher, kExpressionCount>& ColourMatchers()
{
    static const std::array<PatternMatcher, kExpressionCount> matchers = [] {
        std::array<PatternMatcher, kExpressionCount> made;
        for (size_t i = 0; i < kExpressionCount; ++i) {
            for (const auto& definition : kDefinitions)
                made[i].AddDefinition(definition[0], definition[1]);
            made[i].SetExpression(kExpressions[i].pattern);
        }
        return made;
    }();
    return matchers;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// First character upper case, every other lower case (ASCII letters only).
std::string Capitalised(const std::string& text)
{
    std::string result = LowerCase(text);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

// The value of key in a section of the colour-name file, as GetIniValue gives it: the
// first record's value, empty text when there is none. The section is read on its first
// lookup of the call.
std::string LookUpColourName(ColourNameCache::Section& cache, const char* section, const std::string& key)
{
    if (!cache.loaded) {
        for (IniRecord& record : GetIniSectionRecords(section, Options().colourNamesPath))
            cache.values.emplace(std::move(record.key), std::move(record.value));
        cache.loaded = true;
    }
    const auto found = cache.values.find(key);
    return found == cache.values.end() ? std::string() : found->second;
}

std::string DecimalText(long value)
{
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// The value with exactly one digit after the decimal point.
std::string OneDecimalText(double value)
{
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (written.ec != std::errc())
        return std::string();
    return std::string(buffer, written.ptr);
}

// A decimal number as the C library's atof reads it: the longest leading part that
// forms one, 0 when there is none. The components here are digits with an optional
// fraction, so that part is the whole text.
double DecimalValue(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The canonical colour of an rgb() text of the given kind, or false when a component
// lies outside 0 to 255.
bool RgbCanonical(const std::string& compact, ColourKind kind, std::string& canonical)
{
    const size_t open = compact.find('(');
    const size_t firstComma = compact.find(',');
    const size_t secondComma = compact.find(',', firstComma + 1);
    const size_t close = compact.find(')', secondComma + 1);
    const std::string components[3] = {
        compact.substr(open + 1, firstComma - open - 1),
        compact.substr(firstComma + 1, secondComma - firstComma - 1),
        compact.substr(secondComma + 1, close - secondComma - 1),
    };
    const double scale = kind == kPercentRgb ? 2.55 : 1.0;
    canonical.clear();
    for (std::string component : components) {
        if (kind == kPercentRgb)
            component.pop_back();   // the percent sign
        const double product = DecimalValue(component) * scale;
        const double rounded = product >= 0 ? product + 0.5 : product - 0.5;
        std::string pair;
        if (!HexByteText(static_cast<int>(rounded), pair))
            return false;
        canonical += pair;
    }
    return true;
}

// The canonical colour in the target notation, or empty text when there is none (no
// name for the colour, or a target that is no notation).
std::string ColourText(const std::string& canonical, int target)
{
    switch (target) {
    case kHexSix:
        return "#" + canonical;
    case kHexThree:
        // Six digits are compared; a shorter colour is out of range here.
        static_cast<void>(canonical.at(5));
        if (canonical.at(0) == canonical.at(1) && canonical.at(2) == canonical.at(3)
            && canonical.at(4) == canonical.at(5))
            return std::string{'#', canonical[0], canonical[2], canonical[4]};
        return "#" + canonical;
    case kDecimalRgb:
    case kPercentRgb: {
        const std::string unit = target == kPercentRgb ? "%" : "";
        std::string separator = ",";
        separator += OptionalText(" ", false);
        std::string text = "rgb(";
        for (size_t start = 0; start < 6; start += 2) {
            const uint32_t channel = ParseHex(canonical.substr(start, 2));
            if (start != 0)
                text += separator;
            text += target == kPercentRgb ? OneDecimalText(channel / 2.55) : DecimalText(channel);
            text += unit;
        }
        return text + ")";
    }
    case kColourName:
        return Capitalised(LookUpColourName(Rewriting().colourNames.colourToName, kColourToName, UpperCase(canonical)));
    default:
        return std::string();
    }
}

// RecogniseColour, answered from the call's record of earlier answers where it can.
// The record is bounded, so that a sheet of ever new values cannot grow it without end.
ColourKind KnownColourKind(const std::string& compact)
{
    constexpr size_t kMostRemembered = 4096;
    constexpr size_t kLongestRemembered = 64;
    auto& known = Rewriting().colourKinds;
    const auto found = known.find(compact);
    if (found != known.end())
        return static_cast<ColourKind>(found->second);
    const ColourKind kind = RecogniseColour(compact);
    if (known.size() < kMostRemembered && compact.size() <= kLongestRemembered)
        known.emplace(compact, kind);
    return kind;
}

} // namespace

bool HexByteText(int value, std::string& text)
{
    if (value < 0 || value > 255)
        return false;
    static const char digits[] = "0123456789abcdef";
    text.assign({digits[value >> 4], digits[value & 0xF]});
    return true;
}

uint32_t ParseHex(const std::string& text)
{
    const std::string upper = UpperCase(text);
    size_t i = upper.compare(0, 2, "0X") == 0 ? 2 : 0;
    uint32_t value = 0;
    for (; i < upper.size(); ++i) {
        const char c = upper[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            break;
        value = value * 16 + digit;
    }
    return value;
}

ColourKind RecogniseColour(const std::string& compact)
{
    // Which expressions could match at all follows from the text's first characters
    // and its length: the hex ones match seven or four characters that start with "#",
    // the rgb() ones only texts that start with "rgb(", and the name one only letters,
    // so never a text with "(" in it. The matcher decides among those left.
    if (compact.empty())
        return kNoColour;
    const bool hex = compact[0] == '#';
    const bool rgb = compact.compare(0, 4, "rgb(") == 0;
    if (!hex && !IsLetter(compact[0]))
        return kNoColour;
    const auto& matchers = ColourMatchers();
    for (size_t i = 0; i < kExpressionCount; ++i) {
        const ColourKind kind = kExpressions[i].kind;
        bool possible;
        if (kind == kHexSix)
            possible = hex && compact.size() == 7;
        else if (kind == kHexThree)
            possible = hex && compact.size() == 4;
        else if (kind == kDecimalRgb || kind == kPercentRgb)
            possible = rgb;
        else
            possible = !hex && !rgb;
        if (possible && matchers[i].MatchesWhole(compact))
            return kind;
    }
    return kNoColour;
}

void ConvertColour(DeclarationEntry& entry, ColourKind kind, const std::string& compact)
{
    const int target = Options().colourNotation;
    std::string canonical;
    switch (kind) {
    case kHexSix:
        canonical = compact.substr(1);
        break;
    case kHexThree:
        canonical = compact.substr(1);
        if (target != kHexSix)
            canonical = {canonical[0], canonical[0], canonical[1], canonical[1], canonical[2], canonical[2]};
        break;
    case kColourName:
        canonical = LookUpColourName(Rewriting().colourNames.nameToColour, kNameToColour, Capitalised(compact));
        break;
    case kDecimalRgb:
    case kPercentRgb:
        if (!RgbCanonical(compact, kind, canonical))
            return;
        break;
    default:
        return;
    }
    if (canonical.empty())
        return;
    const std::string output = ColourText(canonical, target);
    if (!output.empty())
        ReplaceValue(entry, output);
}

void ConvertColourDeclaration(DeclarationEntry& entry)
{
    const int target = Options().colourNotation;
    if (target == 0 || !entry.keep)
        return;
    if (!IsColourProperty(PropertyName(entry)))
        return;
    const antlr::RefAST colon = entry.node->getFirstChild();
    if (!colon)
        return;
    const antlr::RefAST first = colon->getNextSibling();
    if (!first || NodeText(first) == ";")
        return;

    const std::string_view value = ValueTextView(entry);
    std::string compact;
    compact.reserve(value.size());
    for (char c : value) {
        if (!IsBlankOrTab(c))
            compact.push_back(c);
    }

    // A single word is written capitalised when names are the target, whether or not
    // it names a colour.
    if (target == kColourName && first->getType() == T::identifier && compact.size() == value.size()) {
        const antlr::RefAST after = first->getNextSibling();
        if (!after || after->getType() == T::SEMI) {
            std::string word = Capitalised(std::string(value));
            bool letters = true;
            for (char c : word)
                letters = letters && IsLetter(c);
            if (letters) {
                ReplaceValue(entry, word);
                return;
            }
        }
    }

    const ColourKind kind = KnownColourKind(compact);
    if (kind == kNoColour || kind == target)
        return;
    ConvertColour(entry, kind, compact);
}
