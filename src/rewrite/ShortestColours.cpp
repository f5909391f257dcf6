// Colours in their shortest equal form: a colour name, a hex colour, or an rgb(), rgba(),
// hsl() or hsla() of plain numbers is written as the shortest of the hex forms and the
// names that give the same red, green, blue and alpha ("#ff0000" as "red", "white" as
// "#fff", "rgba(0,0,0,.2)" as "#0003"). Only what a browser reads as exactly that colour
// is rewritten: no channel rounded, no alpha that eight bits cannot hold, nothing out of
// range; and only where the value is a colour, in the properties that take one (and the
// gradients in them), never in a custom property or a value with a substitution.
#include "rewrite/Rewriting.h"

#include "ValueTokens.h"
#include "data/NamedColours.h"
#include "support/TextHelpers.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A colour as 0xRRGGBBAA.
using Rgba = uint32_t;

bool NamedColourValue(std::string_view word, Rgba& rgba)
{
    if (EqualNoCase(word, "transparent")) {
        rgba = 0;
        return true;
    }
    size_t low = 0;
    size_t high = sizeof kNamedColours / sizeof kNamedColours[0];
    std::string lower;
    AppendLowerCase(lower, word);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (kNamedColours[middle].name < lower)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == sizeof kNamedColours / sizeof kNamedColours[0] || kNamedColours[low].name != lower)
        return false;
    rgba = kNamedColours[low].rgb << 8 | 0xFF;
    return true;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
bool HexColourValue(std::string_view text, Rgba& rgba)
{
    const std::string_view digits = text.substr(1);
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return false;
    rgba = 0;
    for (const char c : digits) {
        if (HexValue(c) < 0)
            return false;
    }
    const bool shortForm = count < 6;
    const size_t channels = shortForm ? count : count / 2;
    for (size_t i = 0; i < channels; ++i) {
        const int value = shortForm ? HexValue(digits[i]) * 17 : HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]);
        rgba = rgba << 8 | static_cast<uint32_t>(value);
    }
    if (channels == 3)
        rgba = rgba << 8 | 0xFF;
    return true;
}

// The shortest text of a colour: hex with three or four digits where each pair repeats,
// six or eight otherwise (the alpha left out when it is whole), or a name of the same
// colour where one is shorter (the first of its length).
std::string ShortestColourText(Rgba rgba)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const bool opaque = (rgba & 0xFF) == 0xFF;
    const int channels = opaque ? 3 : 4;
    bool pairs = true;
    for (int i = 0; i < channels; ++i) {
        const uint32_t byte = rgba >> (24 - 8 * i) & 0xFF;
        pairs = pairs && (byte >> 4) == (byte & 0xF);
    }
    std::string text = "#";
    for (int i = 0; i < channels; ++i) {
        const uint32_t byte = rgba >> (24 - 8 * i) & 0xFF;
        text += kDigits[byte >> 4];
        if (!pairs)
            text += kDigits[byte & 0xF];
    }
    if (!opaque)
        return text;
    for (const NamedColour& colour : kNamedColours) {
        if (colour.rgb == rgba >> 8 && colour.name.size() < text.size())
            text = std::string(colour.name);
    }
    return text;
}

// Properties whose values hold colours where they hold a colour name: no word of theirs
// names anything else.
bool TakesColours(std::string_view name)
{
    name = WithoutVendorPrefix(name);
    static constexpr std::string_view kProperties[] = {"color", "background", "background-color",
        "background-image", "border", "border-top", "border-right", "border-bottom", "border-left", "border-color",
        "border-top-color", "border-right-color", "border-bottom-color", "border-left-color", "border-block",
        "border-block-color", "border-block-start", "border-block-end", "border-block-start-color",
        "border-block-end-color", "border-inline", "border-inline-color", "border-inline-start",
        "border-inline-end", "border-inline-start-color", "border-inline-end-color", "outline", "outline-color",
        "box-shadow", "text-shadow", "text-decoration", "text-decoration-color", "column-rule",
        "column-rule-color", "caret-color", "accent-color", "fill", "stroke", "stop-color", "flood-color",
        "lighting-color", "scrollbar-color", "text-emphasis-color", "text-fill-color", "text-stroke",
        "text-stroke-color", "tap-highlight-color"};
    for (const std::string_view property : kProperties) {
        if (EqualNoCase(name, property))
            return true;
    }
    return false;
}

// Functions whose arguments hold colours as the property's value does: the gradients.
bool HoldsColours(std::string_view function)
{
    function = WithoutVendorPrefix(function);
    constexpr std::string_view kGradient = "gradient";
    return (function.size() >= kGradient.size()
               && EqualNoCase(function.substr(function.size() - kGradient.size()), kGradient))
        || EqualNoCase(function, "color-stop") || EqualNoCase(function, "from") || EqualNoCase(function, "to");
}

bool ColourFunction(std::string_view name)
{
    return EqualNoCase(name, "rgb") || EqualNoCase(name, "rgba") || EqualNoCase(name, "hsl")
        || EqualNoCase(name, "hsla");
}

// A plain decimal number ("12", "0.5", ".25") as digits / 10^decimals, with at most six
// decimals; no sign, no exponent.
struct Decimal {
    long long digits = 0;
    int decimals = 0;
    double Value() const { return static_cast<double>(digits) / std::pow(10.0, decimals); }
};

bool ReadDecimal(std::string_view text, Decimal& number)
{
    number = Decimal();
    bool any = false;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c) || (point && number.decimals == 6) || number.digits > 100000000)
            return false;
        number.digits = number.digits * 10 + (c - '0');
        number.decimals += point ? 1 : 0;
        any = true;
    }
    return any && !(point && number.decimals == 0);
}

long long PowerOfTen(int exponent)
{
    long long power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// number × scale / divisor as a whole byte, when it is exactly one.
bool ExactByte(const Decimal& number, long long scale, long long divisor, uint32_t& byte)
{
    const long long denominator = divisor * PowerOfTen(number.decimals);
    const long long numerator = number.digits * scale;
    if (numerator % denominator != 0 || numerator / denominator > 255)
        return false;
    byte = static_cast<uint32_t>(numerator / denominator);
    return true;
}

// What one argument of a colour function is.
enum class Argument { Number, Percentage, Degrees, Other };

Argument ReadArgument(std::string_view text, Decimal& number)
{
    if (!text.empty() && text.back() == '%')
        return ReadDecimal(text.substr(0, text.size() - 1), number) ? Argument::Percentage : Argument::Other;
    if (text.size() > 3 && EqualNoCase(text.substr(text.size() - 3), "deg"))
        return ReadDecimal(text.substr(0, text.size() - 3), number) ? Argument::Degrees : Argument::Other;
    return ReadDecimal(text, number) ? Argument::Number : Argument::Other;
}

// The alpha as a byte: a number from 0 to 1 or a percentage, when eight bits hold it
// exactly (0, .2, .4, .6, .8, 1 and their percentages).
bool ExactAlpha(std::string_view text, uint32_t& alpha)
{
    Decimal number;
    const Argument kind = ReadArgument(text, number);
    if (kind != Argument::Number && kind != Argument::Percentage)
        return false;
    return ExactByte(number, 255, kind == Argument::Percentage ? 100 : 1, alpha);
}

// The channels of hsl(): every one a whole byte, or false.
bool HslChannels(const Decimal& hue, const Decimal& saturation, const Decimal& lightness, Rgba& rgb)
{
    if (hue.decimals > 3 || saturation.decimals > 3 || lightness.decimals > 3)
        return false;
    const double s = saturation.Value() / 100;
    const double l = lightness.Value() / 100;
    if (s > 1 || l > 1)
        return false;
    const double h = std::fmod(hue.Value(), 360.0) / 60;
    const double chroma = (1 - std::fabs(2 * l - 1)) * s;
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = l - chroma / 2;
    const int sector = static_cast<int>(h);
    const double parts[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x}, {0, x, chroma}, {x, 0, chroma},
        {chroma, 0, x}};
    rgb = 0;
    for (const double part : parts[sector % 6]) {
        const double channel = (part + m) * 255;
        const double whole = std::round(channel);
        if (std::fabs(channel - whole) > 1e-6 || whole < 0 || whole > 255)
            return false;
        rgb = rgb << 8 | static_cast<uint32_t>(whole);
    }
    return true;
}

// The colour of a colour function's arguments as written ("255,0,0", "0 0 0/.2",
// "120deg,100%,50%"), when it is exactly one colour of bytes: the three channels of one
// kind (for rgb() numbers that are whole bytes, or percentages that give one), separated
// by commas with a comma before the alpha, or by blanks with a "/" before it.
bool FunctionColour(std::string_view function, std::string_view arguments, Rgba& rgba)
{
    std::vector<std::string_view> parts;
    std::string_view alpha;
    const bool commas = arguments.find(',') != std::string_view::npos;
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text;
    };
    if (!commas) {
        const size_t slash = arguments.find('/');
        if (slash != std::string_view::npos) {
            alpha = trimmed(arguments.substr(slash + 1));
            if (alpha.empty())
                return false;
            arguments = arguments.substr(0, slash);
        }
    }
    const char separator = commas ? ',' : ' ';
    while (!arguments.empty()) {
        const size_t at = arguments.find(separator);
        const std::string_view part = trimmed(arguments.substr(0, at));
        if (!part.empty() || commas)
            parts.push_back(part);
        if (at == std::string_view::npos)
            break;
        arguments = arguments.substr(at + 1);
        if (commas && arguments.empty())
            return false;
    }
    if (commas && parts.size() == 4) {
        alpha = parts.back();
        parts.pop_back();
    }
    if (parts.size() != 3)
        return false;
    uint32_t alphaByte = 0xFF;
    if (!alpha.empty() && !ExactAlpha(alpha, alphaByte))
        return false;
    Decimal numbers[3];
    Argument kinds[3];
    for (int i = 0; i < 3; ++i) {
        if (parts[static_cast<size_t>(i)].find_first_of(" /") != std::string_view::npos)
            return false;
        kinds[i] = ReadArgument(parts[static_cast<size_t>(i)], numbers[i]);
    }
    Rgba rgb = 0;
    if (EqualNoCase(function.substr(0, 3), "hsl")) {
        if ((kinds[0] != Argument::Number && kinds[0] != Argument::Degrees) || kinds[1] != Argument::Percentage
            || kinds[2] != Argument::Percentage || !HslChannels(numbers[0], numbers[1], numbers[2], rgb))
            return false;
    } else {
        if (kinds[0] != kinds[1] || kinds[1] != kinds[2]
            || (kinds[0] != Argument::Number && kinds[0] != Argument::Percentage))
            return false;
        for (const Decimal& number : numbers) {
            uint32_t byte = 0;
            if (!ExactByte(number, kinds[0] == Argument::Percentage ? 255 : 1, kinds[0] == Argument::Percentage ? 100 : 1, byte))
                return false;
            rgb = rgb << 8 | byte;
        }
    }
    rgba = rgb << 8 | alphaByte;
    return true;
}

bool NameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_' || c == '\\'
        || static_cast<unsigned char>(c) >= 0x80;
}

// Where the string that starts at i ends: after its closing quote, or at the text's end.
size_t StringEnd(std::string_view text, size_t i)
{
    size_t end = i + 1;
    while (end < text.size() && text[end] != text[i])
        end += text[end] == '\\' ? 2 : 1;
    return std::min(end + 1, text.size());
}

// Where the url( whose parenthesis is at open ends: after its ")", or at the text's end.
size_t UrlEnd(std::string_view text, size_t open)
{
    size_t close = open + 1;
    while (close < text.size() && text[close] != ')') {
        if (text[close] == '"' || text[close] == '\'') {
            const char quote = text[close++];
            while (close < text.size() && text[close] != quote)
                close += text[close] == '\\' ? 2 : 1;
        }
        ++close;
    }
    return std::min(close + 1, text.size());
}

// The value's text with its colour functions written in their shortest equal form, or
// false when none is shorter (or the text holds an escape or a comment, which it is not
// read past). The text is the value as the writer writes it, so its tokens stand apart
// as the writer put them.
bool ShortenColourFunctions(std::string_view text, std::string& out)
{
    out.clear();
    // For each open parenthesis, whether colours stand in it.
    std::vector<bool> open;
    bool changed = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool colours = open.empty() || open.back();
        if (c == '\\' || (c == '/' && i + 1 < text.size() && text[i + 1] == '*'))
            return false;
        if (c == '"' || c == '\'') {
            const size_t end = StringEnd(text, i);
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (!NameByte(c) || IsDigit(c) || (c == '-' && i + 1 < text.size() && (IsDigit(text[i + 1]) || text[i + 1] == '.'))) {
            // A number with its unit, a hash, or a character on its own.
            size_t end = i + 1;
            if (c == '#' || NameByte(c) || c == '.' || c == '+') {
                while (end < text.size() && (NameByte(text[end]) || text[end] == '.' || text[end] == '%'))
                    ++end;
            }
            if (c == '(')
                open.push_back(false);
            else if (c == ')' && !open.empty())
                open.pop_back();
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        size_t end = i;
        while (end < text.size() && NameByte(text[end]))
            ++end;
        const std::string_view name = text.substr(i, end - i);
        if (end == text.size() || text[end] != '(') {
            out.append(name);
            i = end;
            continue;
        }
        if (EqualNoCase(name, "url")) {
            const size_t close = UrlEnd(text, end);
            out.append(text.substr(i, close - i));
            i = close;
            continue;
        }
        const size_t close = text.find(')', end);
        Rgba rgba = 0;
        if (colours && ColourFunction(name) && close != std::string_view::npos
            && text.substr(end + 1, close - end - 1).find_first_of("(\"'") == std::string_view::npos
            && FunctionColour(name, text.substr(end + 1, close - end - 1), rgba)) {
            const std::string shortest = ShortestColourText(rgba);
            if (shortest.size() < close + 1 - i) {
                out += shortest;
                // What follows the function stays apart from the colour's text.
                if (close + 1 < text.size() && (NameByte(text[close + 1]) || text[close + 1] == '.' || text[close + 1] == '+'))
                    out += ' ';
                changed = true;
                i = close + 1;
                continue;
            }
        }
        open.push_back(colours && HoldsColours(name));
        out.append(text.substr(i, end + 1 - i));
        i = end + 1;
    }
    return changed;
}

// Whether the value is one a colour rewrite may change: not kept as written, and with no
// substitution or hack in it.
bool ColoursRewritable(const RewriteContext& context, const Declaration& declaration)
{
    if (declaration.value.empty() || ValueKeptAsWritten(context, declaration)
        || !TakesColours(context.tokens.Text(declaration.name)))
        return false;
    for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i) {
        const Role role = context.tokens[i].role;
        if (role == Role::SubstitutionFunction || role == Role::Hack)
            return false;
    }
    return true;
}

} // namespace

void ShortenColours(RewriteContext& context, RuleRecord& rule)
{
    TokenList& tokens = context.tokens;
    std::vector<bool> open;
    std::string written;
    ForEachValue(rule, [&](DeclarationEntry& entry, const Declaration& declaration) {
        if (!ColoursRewritable(context, declaration))
            return;
        // The names and hex colours, token by token; then the colour functions, in the
        // value's text.
        open.clear();
        bool functions = false;
        const TokenIndex end = declaration.important != kNoToken ? declaration.important : declaration.value.end();
        for (TokenIndex i = declaration.value.first; i < end; ++i) {
            const TokenKind kind = tokens.Kind(i);
            const bool colours = open.empty() || open.back();
            const bool call = kind == TokenKind::Ident && i + 1 < end && tokens.Kind(i + 1) == TokenKind::OpenParen
                && (tokens[i + 1].flags & kWhitespaceBefore) == 0;
            if (call) {
                functions = functions || (colours && ColourFunction(tokens.Text(i)));
                open.push_back(colours && HoldsColours(tokens.Text(i)));
                ++i;
                continue;
            }
            if (kind == TokenKind::OpenParen || kind == TokenKind::OpenSquare) {
                open.push_back(false);
                continue;
            }
            if (kind == TokenKind::CloseParen || kind == TokenKind::CloseSquare) {
                if (!open.empty())
                    open.pop_back();
                continue;
            }
            Rgba rgba = 0;
            const std::string_view text = tokens.Text(i);
            if (!colours || !((kind == TokenKind::Ident && NamedColourValue(text, rgba))
                    || (kind == TokenKind::Hash && HexColourValue(text, rgba))))
                continue;
            const std::string shortest = ShortestColourText(rgba);
            if (shortest.size() < text.size() && StaysApart(tokens, i, end))
                tokens.ReplaceText(i, shortest);
        }
        if (functions && ShortenColourFunctions(context.PlainValueView(declaration), written))
            ReplaceValue(context, rule, entry, written, declaration.important != kNoToken);
    });
}
