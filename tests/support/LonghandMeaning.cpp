// The meaning oracle: the modern parse of a style sheet folded into longhands per
// selector.
#include "support/LonghandMeaning.h"

#include "data/NamedColours.h"
#include "support/TreeDump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using K = TokenKind;

// Only the ASCII letters A to Z change. Bytes from 0x80 up and escapes pass through untouched,
// whatever the locale, so two names that differ outside ASCII stay different.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The word is lowered but the list is not, so the words passed in must be written in lower case or
// they can never match. The comparison is of the whole word: "solid" matches, "solid2" does not.
bool OneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    const std::string lower = Lower(word);
    return std::find(words.begin(), words.end(), lower) != words.end();
}

// Looks only at an optional sign and the character after it, which is enough to tell a number with
// any unit from a word: "12px", "-.5em" and "50%" pass, "-moz-x" and a lone "+" do not. A function
// such as calc() does not pass, so callers that accept one test for it themselves.
bool NumberLike(std::string_view text)
{
    if (text.empty())
        return false;
    size_t at = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.');
}

// Tokens a blank between matters to: words, numbers, strings, urls and hashes (and a
// blank between a word and a parenthesis).
bool Wordlike(TokenKind kind)
{
    return kind == K::Ident || IsNumeric(kind) || kind == K::Hash || kind == K::String || kind == K::Url
        || kind == K::NotKeyword || kind == K::AndKeyword || kind == K::OrKeyword || kind == K::OnlyKeyword;   // words too
}

// Whether a byte may continue a name, so that two tokens meeting at it would run into
// one without a blank.
bool NameByte(char c)
{
    // The backslash counts because it begins an escape inside a name. The cast is needed where
    // char is signed: there a byte such as 0xC3 is negative and would fail the comparison with
    // 0x80.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

// A numeric token by its value: the number as the C library reads it, printed with
// every digit a double keeps, a mark for a unitless number written with a fraction or
// an exponent (which only a <number> takes, never an <integer>), and the unit in lower
// case. Two texts of one value and type read alike: ".5" and "0.50", "1e3px" and "1000px".
// With zeroIsLength, a zero length is read as the unitless zero it equals.
std::string NumberByValue(std::string_view text, bool zeroIsLength)
{
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    const std::string number(copy.c_str(), static_cast<size_t>(end - copy.c_str()));
    const std::string unit = Lower(std::string_view(end));
    const bool numberType = unit.empty() && number.find_first_of(".eE") != std::string::npos;
    const bool length = OneOf(unit, {"px", "em", "rem", "ex", "ch", "vw", "vh", "vmin", "vmax", "cm", "mm", "in", "pt", "pc", "q"});
    if (zeroIsLength && value == 0 && !std::signbit(value) && (length || unit.empty()))
        return "0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string(buffer) + (numberType ? "n" : "") + unit;
}

// A url by its address: url(a.png) for url("a.png") and url('a.png') too (escapes are
// compared as written).
std::string UrlByContents(std::string_view text)
{
    std::string_view inner = text.substr(4, text.size() >= 5 ? text.size() - 5 : 0);
    // The whitespace of CSS: a CR LF or form feed around the address is no part of it.
    constexpr std::string_view whitespace = " \t\n\r\f";
    while (!inner.empty() && whitespace.find(inner.front()) != std::string_view::npos)
        inner.remove_prefix(1);
    while (!inner.empty() && whitespace.find(inner.back()) != std::string_view::npos)
        inner.remove_suffix(1);
    if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
        inner = inner.substr(1, inner.size() - 2);
    return "url(" + std::string(inner) + ")";
}

// A hex colour by its red, green, blue and alpha, as eight lower-case digits ("#f00" and
// "#FF0000" as "#ff0000ff"); any other hash as written.
std::string HexByRgba(std::string_view text)
{
    std::string digits = Lower(text.substr(1));
    if (digits.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::string(text);
    if (digits.size() == 3 || digits.size() == 4) {
        std::string doubled;
        for (const char c : digits)
            doubled += std::string(2, c);
        digits = doubled;
    }
    if (digits.size() == 6)
        digits += "ff";
    return digits.size() == 8 ? "#" + digits : std::string(text);
}

// The CSS colour names by their red, green and blue, for reading names by RGBA.
const std::map<std::string, unsigned>& ColourNames()
{
    static const std::map<std::string, unsigned> names = [] {
        std::map<std::string, unsigned> all;
        for (const NamedColour& colour : kNamedColours)
            all.emplace(std::string(colour.name), colour.rgb);
        return all;
    }();
    return names;
}

std::string RgbaText(double r, double g, double b, double a)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", static_cast<unsigned>(r), static_cast<unsigned>(g),
        static_cast<unsigned>(b), static_cast<unsigned>(a));
    return buffer;
}

// A colour name (or transparent) by its RGBA, as HexByRgba writes it; empty for any
// other word.
std::string NameByRgba(std::string_view word)
{
    const std::string lower = Lower(word);
    if (lower == "transparent")
        return "#00000000";
    const auto found = ColourNames().find(lower);
    if (found == ColourNames().end())
        return std::string();
    const unsigned rgb = found->second;
    return RgbaText(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
}

// Whether a value is a whole number within 0 to 255, to a millionth.
bool Byte(double value, double& byte)
{
    byte = std::round(value);
    return std::fabs(value - byte) < 1e-6 && byte >= 0 && byte <= 255;
}

// The hue's share of one channel, as the colour module's algorithm gives it.
double HueToChannel(double m1, double m2, double hue)
{
    if (hue < 0)
        hue += 1;
    if (hue > 1)
        hue -= 1;
    if (hue * 6 < 1)
        return m1 + (m2 - m1) * hue * 6;
    if (hue * 2 < 1)
        return m2;
    if (hue * 3 < 2)
        return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
    return m1;
}

// An rgb(), rgba(), hsl() or hsla() of plain numbers (the argument texts, without the
// commas, blanks and "/" between them) by its RGBA, where every channel is a whole byte
// and the alpha one exactly; empty otherwise, and the function is then read as written.
std::string FunctionByRgba(const std::string& name, const std::vector<std::string>& arguments, bool commas)
{
    if (arguments.size() != 3 && arguments.size() != 4)
        return std::string();
    std::vector<double> values;
    std::vector<std::string> units;
    for (const std::string& argument : arguments) {
        char* end = nullptr;
        const double value = std::strtod(argument.c_str(), &end);
        const std::string unit = Lower(end);
        if (end == argument.c_str() || std::string(argument.c_str(), static_cast<size_t>(end - argument.c_str())).find_first_of("eE+-") != std::string::npos
            || !(unit.empty() || unit == "%" || unit == "deg"))
            return std::string();
        values.push_back(value);
        units.push_back(unit);
    }
    (void)commas;
    double alpha = 255;
    if (arguments.size() == 4) {
        const double share = units[3] == "%" ? values[3] / 100 : values[3];
        if (units[3] == "deg" || share > 1 || !Byte(share * 255, alpha))
            return std::string();
    }
    double channels[3];
    if (name == "hsl" || name == "hsla") {
        if (units[0] == "%" || units[1] != "%" || units[2] != "%" || values[1] > 100 || values[2] > 100)
            return std::string();
        const double hue = std::fmod(values[0], 360) / 360;
        const double s = values[1] / 100;
        const double l = values[2] / 100;
        const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
        const double m1 = l * 2 - m2;
        const double shares[3] = {HueToChannel(m1, m2, hue + 1.0 / 3), HueToChannel(m1, m2, hue),
            HueToChannel(m1, m2, hue - 1.0 / 3)};
        for (int i = 0; i < 3; ++i) {
            if (!Byte(shares[i] * 255, channels[i]))
                return std::string();
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            if (units[static_cast<size_t>(i)] != units[0] || units[0] == "deg"
                || !Byte(units[0] == "%" ? values[static_cast<size_t>(i)] * 2.55 : values[static_cast<size_t>(i)], channels[i]))
                return std::string();
        }
    }
    return RgbaText(channels[0], channels[1], channels[2], alpha);
}

// A string by its contents: between double quotes, its quotes escaped only where they
// are double quotes (every other escape as written).
std::string StringByContents(std::string_view text)
{
    if (text.size() < 2 || text.back() != text.front())
        return std::string(text);
    std::string contents = "\"";
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 2 < text.size() && text[i + 1] != '"' && text[i + 1] != '\'') {
            contents += c;
            contents += text[++i];
            continue;
        }
        if (c == '\\')
            c = text[++i];
        if (c == '"')
            contents += '\\';
        contents += c;
    }
    return contents + "\"";
}

// Properties where a colour name is a colour: those whose name ends in "color", and the
// shorthands and others that hold one.
bool ColourValued(std::string name)
{
    if (name.size() > 2 && name[0] == '-' && name[1] != '-' && name.find('-', 1) != std::string::npos)
        name = name.substr(name.find('-', 1) + 1);
    return (name.size() >= 5 && name.compare(name.size() - 5, 5, "color") == 0)
        || OneOf(name, {"background", "background-image", "border", "border-top", "border-right", "border-bottom",
                           "border-left", "border-block", "border-inline", "border-block-start", "border-block-end",
                           "border-inline-start", "border-inline-end", "outline", "box-shadow", "text-shadow",
                           "text-decoration", "column-rule", "fill", "stroke", "text-stroke"});
}

// Functions whose arguments are colours where the value's are: the gradients.
bool GradientLike(std::string name)
{
    name = Lower(name);
    if (name.size() > 2 && name[0] == '-' && name.find('-', 1) != std::string::npos)
        name = name.substr(name.find('-', 1) + 1);
    return (name.size() >= 8 && name.compare(name.size() - 8, 8, "gradient") == 0)
        || OneOf(name, {"color-stop", "from", "to"});
}

// One part of a value: the parts are split between two word-like tokens that stand
// apart, after a parenthesis closed outside all others, and at commas and slashes
// outside parentheses, a comma or slash being a part of its own; inside a part a blank
// stays only where it keeps two tokens from running into one.
struct Part {
    std::string text;
    // Taken from the token that opens the part and not updated by later ones.
    bool startsWithFunction = false;   // or with a url
};

// With foldCase, what CSS reads without regard to letter case is written in lower case:
// words outside functions, function names, numbers with their units, hashes.
// With zeroIsLength, a zero length outside parentheses reads as the unitless zero (in a
// property whose grammar takes one for its lengths).
// With colours (and reading by value), a colour name, or an rgb()/hsl() of whole
// channels, where a colour stands (outside functions, or in gradients) reads as its RGBA.
std::vector<Part> SplitValue(const TokenList& tokens, TokenIndex first, TokenIndex end, bool& substitution,
    bool foldCase = false, Reading reading = Reading::AsWritten, bool zeroIsLength = false, bool colours = false)
{
    std::vector<Part> parts;
    int depth = 0;
    // For each parenthesis open, whether colours stand in it.
    std::vector<bool> colourDepths;
    bool afterSeparator = false;
    bool afterClose = false;
    TokenKind previous = K::EndOfFile;
    char previousEnd = '\0';
    for (TokenIndex token = first; token != end; ++token) {
        const TokenKind kind = tokens.Kind(token);
        // A number read by its value is compared, and kept apart, as that value's text.
        const std::string byValue
            = reading == Reading::ByValue && IsNumeric(kind) ? NumberByValue(tokens.Text(token), zeroIsLength && depth == 0)
                                                              : std::string();
        std::string url;
        if (reading == Reading::ByValue && kind == K::Url)
            url = UrlByContents(tokens.Text(token));
        else if (reading == Reading::ByValue && kind == K::Hash)
            url = HexByRgba(tokens.Text(token));
        else if (reading == Reading::ByValue && kind == K::String)
            url = StringByContents(tokens.Text(token));
        const bool colourHere = colours && reading == Reading::ByValue
            && (colourDepths.empty() || colourDepths.back());
        const bool call = kind == K::Ident && token + 1 != end && tokens.Kind(token + 1) == K::OpenParen;
        TokenIndex colourEnd = kNoToken;
        if (colourHere && kind == K::Ident && !call) {
            url = NameByRgba(tokens.Text(token));
        } else if (colourHere && call && OneOf(tokens.Text(token), {"rgb", "rgba", "hsl", "hsla"})) {
            std::vector<std::string> arguments;
            bool commas = false;
            bool plain = true;
            TokenIndex close = token + 2;
            for (; close != end && tokens.Kind(close) != K::CloseParen; ++close) {
                const TokenKind inner = tokens.Kind(close);
                if (IsNumeric(inner))
                    arguments.push_back(std::string(tokens.Text(close)));
                else if (inner == K::Comma)
                    commas = true;
                else if (!(inner == K::Solidus || tokens.Text(close) == "/") || arguments.size() != 3)
                    plain = false;
            }
            const std::string rgba = plain && close != end ? FunctionByRgba(Lower(tokens.Text(token)), arguments, commas)
                                                           : std::string();
            if (!rgba.empty()) {
                url = rgba;
                colourEnd = close;
            }
        }
        const std::string_view text = !byValue.empty() ? std::string_view(byValue)
            : !url.empty()                             ? std::string_view(url)
                                                       : tokens.Text(token);
        // Two word-like tokens are apart when a blank parts them or when they could not
        // run into one (a string, a url, a hack's "*", a percentage's "%"...).
        const bool words = Wordlike(previous) && (Wordlike(kind) || kind == K::OpenParen);
        const bool delimited = !NameByte(text.empty() ? '\0' : text.front()) || !NameByte(previousEnd);
        const bool whitespace = token != first && (tokens[token].flags & kWhitespaceBefore) != 0;
        const bool blank = words && whitespace && !delimited;
        // A parenthesis that touches a word is the word's function call.
        const bool apart = words && (whitespace || (delimited && kind != K::OpenParen));
        const bool separator = depth == 0 && (kind == K::Comma || text == "/");
        const bool function = call && colourEnd == kNoToken;
        if (function)
            colourDepths.push_back(colourHere && GradientLike(std::string(text)));
        else if (kind == K::OpenParen && (token == first || tokens.Kind(token - 1) != K::Ident))
            colourDepths.push_back(false);
        else if (kind == K::CloseParen && !colourDepths.empty())
            colourDepths.pop_back();
        if (function && OneOf(text, {"var", "env", "attr"}))
            substitution = true;
        const bool afterGroup = afterClose && (Wordlike(kind) || kind == K::OpenParen);
        if (parts.empty() || separator || afterSeparator || (depth == 0 && (apart || afterGroup)))
            parts.push_back(Part{"", function || kind == K::Url});
        else if (blank)
            parts.back().text += ' ';
        const bool caseless = IsNumeric(kind) || kind == K::Hash || function
            || (kind == K::Ident && depth == 0);
        parts.back().text += foldCase && caseless ? Lower(text) : std::string(text);
        if (kind == K::OpenParen)
            ++depth;
        else if (kind == K::CloseParen && depth > 0)
            --depth;
        previousEnd = text.empty() ? '\0' : text.back();
        afterSeparator = separator;
        afterClose = kind == K::CloseParen && depth == 0;
        previous = kind;
        if (colourEnd != kNoToken) {
            // The function read as one colour: its arguments are not read again, and
            // what follows its closed parenthesis stands apart from it.
            token = colourEnd;
            previous = K::Hash;
            afterClose = depth == 0;
        }
    }
    return parts;
}

// Separators are joined with blanks like other parts, so "a,b" and "a, b" both come out as "a ,
// b". An index at or past the end gives an empty string.
std::string Join(const std::vector<Part>& parts, size_t from = 0)
{
    std::string joined;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i != from)
            joined += ' ';
        joined += parts[i].text;
    }
    return joined;
}

// The order is that of the four-value CSS shorthands. SplitFourSides finds sides by position in
// lists built from this array, so reordering it would assign values to the wrong sides.
const std::array<const char*, 4> kSides = {"top", "right", "bottom", "left"};

std::vector<std::string> SideNames(const std::string& before, const std::string& after)
{
    std::vector<std::string> names;
    for (const char* side : kSides)
        names.push_back(before + side + after);
    return names;
}

// A shorthand and the longhands it sets, in the order its value names them.
struct Shorthand {
    std::string name;
    std::vector<std::string> longhands;
};

// The number of longhands is used as well as their names: SplitShorthand sends every entry with
// exactly four to SplitFourSides. An entry added with four longhands must therefore follow the
// top, right, bottom, left pattern.
std::vector<Shorthand> MakeShorthands()
{
    std::vector<Shorthand> list;
    list.push_back({"margin", SideNames("margin-", "")});
    list.push_back({"padding", SideNames("padding-", "")});
    list.push_back({"border-width", SideNames("border-", "-width")});
    list.push_back({"border-style", SideNames("border-", "-style")});
    list.push_back({"border-color", SideNames("border-", "-color")});
    for (const char* side : kSides) {
        const std::string stem = std::string("border-") + side;
        // "border-top", for example, gets border-top-width, border-top-style and border-top-color.
        // With three longhands it is not taken for a four-sided shorthand.
        list.push_back({stem, {stem + "-width", stem + "-style", stem + "-color"}});
    }
    std::vector<std::string> border;
    for (const char* part : {"-width", "-style", "-color"}) {
        for (const std::string& name : SideNames("border-", part))
            border.push_back(name);
    }
    const std::vector<std::string> image = {"border-image-source", "border-image-slice", "border-image-width",
        "border-image-outset", "border-image-repeat"};
    // The border shorthand also resets the border image. SplitBorderLike never assigns these five,
    // so a border that splits sets them to "initial", for 12 + 5 = 17 longhands in all.
    border.insert(border.end(), image.begin(), image.end());
    list.push_back({"border", border});
    list.push_back({"border-image", image});
    list.push_back({"outline", {"outline-width", "outline-style", "outline-color"}});
    list.push_back({"list-style", {"list-style-type", "list-style-position", "list-style-image"}});
    // SplitFont assigns at most the first six of these. The rest are reset only: a font value that
    // splits leaves them at "initial".
    list.push_back({"font", {"font-style", "font-variant", "font-weight", "font-size", "line-height", "font-family",
                                "font-stretch", "font-size-adjust", "font-kerning", "font-language-override",
                                "font-optical-sizing", "font-variation-settings", "font-feature-settings"}});
    list.push_back({"background", {"background-color", "background-image", "background-repeat",
                                      "background-attachment", "background-position", "background-size",
                                      "background-origin", "background-clip"}});
    return list;
}

const std::vector<Shorthand>& Shorthands()
{
    // Built on the first call and shared from then on, so the references handed out stay valid to
    // the end of the program.
    static const std::vector<Shorthand> list = MakeShorthands();
    return list;
}

const std::set<std::string>& Longhands()
{
    // A set, because the same longhand belongs to several shorthands: border-top-width is in
    // border-width, border-top and border. Apply uses it to tell a longhand of these families from
    // an unrelated property.
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const Shorthand& shorthand : Shorthands())
            all.insert(shorthand.longhands.begin(), shorthand.longhands.end());
        return all;
    }();
    return names;
}

constexpr char kInitial[] = "initial";

using Assigned = std::map<std::string, std::string>;   // longhand to value; absent: initial

// The first value stays when the longhand is already there, and the result is then false. The
// splitters use that to reject a value that names the same thing twice, such as "italic oblique"
// in a font.
bool Give(Assigned& assigned, const std::string& longhand, const std::string& value)
{
    return assigned.emplace(longhand, value).second;
}

// border, border-<side> and outline: a width, a style and a colour in any order.
bool SplitBorderLike(const std::vector<Part>& parts, const std::string& stem, bool outline, Assigned& out)
{
    // An empty string means not named yet. The same emptiness later keeps the longhand out of the
    // result, so that Apply fills in "initial".
    std::string width;
    std::string style;
    std::string colour;
    for (const Part& part : parts) {
        // Colour is what remains when a part is neither a style nor a width, so colour names need
        // no list here.
        std::string* slot = &colour;
        // "auto" counts as a style for outline only; in a border it would land in the colour slot.
        if (OneOf(part.text, {"none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset",
                                 "outset"})
            || (outline && OneOf(part.text, {"auto"})))
            slot = &style;
        else if (OneOf(part.text, {"thin", "medium", "thick"}) || NumberLike(part.text)
            || (part.startsWithFunction && (Lower(part.text).rfind("calc(", 0) == 0 || Lower(part.text).rfind("min(", 0) == 0
                   || Lower(part.text).rfind("max(", 0) == 0 || Lower(part.text).rfind("clamp(", 0) == 0)))
            slot = &width;
        // A filled slot means two parts of one sort, as in "1px 2px", and a comma or slash has no
        // place in these values. Either way the split is given up before anything is written to
        // out.
        if (!slot->empty() || part.text == "," || part.text == "/")
            return false;
        *slot = part.text;
    }
    // The border shorthand repeats its three values on each side. For the other stems a single
    // empty side leaves the stem as it is, giving names such as "border-top-width" or
    // "outline-width".
    const std::vector<std::string> sides = stem == "border" ? std::vector<std::string>(kSides.begin(), kSides.end())
                                                            : std::vector<std::string>{""};
    for (const std::string& side : sides) {
        const std::string base = side.empty() ? stem : stem + "-" + side;
        if (!width.empty())
            out[base + "-width"] = width;
        if (!style.empty())
            out[base + "-style"] = style;
        if (!colour.empty())
            out[base + "-color"] = colour;
    }
    return true;
}

bool SplitFourSides(const std::vector<Part>& parts, const Shorthand& shorthand, Assigned& out)
{
    // The table below has one row for each count from one to four, so this check also keeps the
    // index n - 1 within it.
    if (parts.empty() || parts.size() > 4)
        return false;
    for (const Part& part : parts) {
        if (part.text == "," || part.text == "/")
            return false;
    }
    const size_t n = parts.size();
    // A row holds, for top, right, bottom and left, which part each side takes. For "1px 2px 3px"
    // n is 3 and the row is {0, 1, 2, 1}: top 1px, right 2px, bottom 3px and left 2px again.
    const size_t pick[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    for (size_t side = 0; side < 4; ++side)
        out[shorthand.longhands[side]] = parts[pick[n - 1][side]].text;
    return true;
}

bool SplitListStyle(const std::vector<Part>& parts, Assigned& out)
{
    // "none" may mean the type or the image, and which one is known only after all the parts are
    // read, so these are counted first and handed out at the end.
    int nones = 0;
    for (const Part& part : parts) {
        if (part.text == "," || part.text == "/")
            return false;
        if (OneOf(part.text, {"none"}))
            ++nones;
        else if (OneOf(part.text, {"inside", "outside"}) ? !Give(out, "list-style-position", part.text)
                 : part.startsWithFunction               ? !Give(out, "list-style-image", part.text)
                                                         : !Give(out, "list-style-type", part.text))
            return false;
    }
    // One "none" with neither the type nor the image named sets both.
    if (nones == 1 && out.count("list-style-type") == 0 && out.count("list-style-image") == 0)
        ++nones;
    // The type takes a "none" before the image does, and only where nothing was named. "none disc"
    // gives the image "none"; "none inside" was raised to two above and gives it to both.
    for (const char* longhand : {"list-style-type", "list-style-image"}) {
        if (nones > 0 && out.count(longhand) == 0) {
            out[longhand] = "none";
            --nones;
        }
    }
    // A "none" left over means there were more than free places, as in "none none disc", where
    // only the image is free.
    return nones == 0;
}

// For "bold normal 12px/1.5 Arial, serif" with case folded: weight bold, one "normal" kept for
// later, size 12px, line height 1.5, family "arial , serif", and at the end the "normal" goes to
// font-style.
bool SplitFont(const std::vector<Part>& parts, Assigned& out)
{
    size_t at = 0;
    // "normal" fits the style, the variant and the weight alike, so it is counted and shared out
    // once the others are known.
    int normals = 0;
    for (; at < parts.size(); ++at) {
        const std::string& text = parts[at].text;
        if (OneOf(text, {"normal"})) {
            ++normals;
        } else if (OneOf(text, {"italic", "oblique"})) {
            if (!Give(out, "font-style", text))
                return false;
        } else if (OneOf(text, {"small-caps"})) {
            if (!Give(out, "font-variant", text))
                return false;
        } else if (OneOf(text, {"bold", "bolder", "lighter"})
            || (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text != "0")) {
            if (!Give(out, "font-weight", text))
                return false;
        } else {
            // The first part that is none of these must be the size. "600" is all digits and was
            // taken as a weight, while "12px" has letters and stops the loop.
            break;
        }
    }
    if (at >= parts.size() || parts[at].text == "," || parts[at].text == "/")
        return false;
    // The index moves past the size here, so that the next part is either the slash of a line
    // height or the start of the family.
    out["font-size"] = parts[at++].text;
    if (at < parts.size() && parts[at].text == "/") {
        if (++at >= parts.size() || parts[at].text == "," || parts[at].text == "/")
            return false;
        out["line-height"] = parts[at++].text;
    }
    // A font without a family cannot be split, so "bold 12px" ends here.
    if (at >= parts.size())
        return false;
    // Everything that is left belongs to the family, commas and names of several words included.
    out["font-family"] = Join(parts, at);
    for (const char* longhand : {"font-style", "font-variant", "font-weight"}) {
        if (normals > 0 && out.count(longhand) == 0) {
            out[longhand] = "normal";
            --normals;
        }
    }
    // More than the free places among the three fails, as in "normal normal bold normal 12px a".
    return normals == 0;
}

// An image: a url, a gradient or another image function, or none.
bool ImagePart(const Part& part)
{
    // Among words without a function only "none" counts as an image; other words go on to be
    // tested as a repeat, position or colour.
    if (!part.startsWithFunction)
        return OneOf(part.text, {"none"});
    // The text up to the first parenthesis is the function's name, and a url, being one token,
    // gives "url" in the same way.
    const std::string name = Lower(part.text.substr(0, part.text.find('(')));
    // Searching for "gradient" anywhere covers the linear, radial, conic, repeating and
    // vendor-prefixed forms at once.
    return name == "url" || name.find("gradient") != std::string::npos
        || OneOf(name, {"image", "image-set", "cross-fade", "element", "paint"});
}

// For "url(a) left 10px / cover red": image url(a), position "left 10px", size "cover", colour
// red. The longhands not named stay out of the result and become "initial" in Apply.
bool SplitBackground(const std::vector<Part>& parts, Assigned& out)
{
    // The parts of one longhand stand together; a size follows the position after "/".
    std::string last;
    // The longhands whose run of parts is over. One that turns up again, as the position does in
    // "left red top", makes the value unsplittable.
    std::set<std::string> ended;
    int boxes = 0;
    bool sizeSeen = false;
    bool inSize = false;
    for (const Part& part : parts) {
        const std::string& text = part.text;
        // A comma separates background layers, and values with several layers are not split.
        if (text == ",")
            return false;
        if (text == "/") {
            // A size needs a position as the last longhand named and may appear once.
            if (last != "background-position" || sizeSeen)
                return false;
            sizeSeen = inSize = true;
            continue;
        }
        if (inSize) {
            // While a size is being read, numbers go to it rather than to the position. The first
            // part that is not a size ends this for good, since a second slash is refused.
            if (OneOf(text, {"auto", "cover", "contain"}) || NumberLike(text)) {
                std::string& size = out["background-size"];
                size += size.empty() ? text : " " + text;
                continue;
            }
            inSize = false;
        }
        std::string longhand;
        if (OneOf(text, {"border-box", "padding-box", "content-box", "text"})) {
            if (++boxes > 2)
                return false;
            // The first box goes to the origin and the second to the clip area; a lone one is
            // copied to the clip area after the loop.
            out[boxes == 1 ? "background-origin" : "background-clip"] = text;
            continue;
        }
        // The order of the tests matters at the end only: whatever no group claims is taken for
        // the colour, so no list of colour names is needed.
        if (ImagePart(part))
            longhand = "background-image";
        else if (OneOf(text, {"repeat", "repeat-x", "repeat-y", "no-repeat", "space", "round"}))
            longhand = "background-repeat";
        else if (OneOf(text, {"scroll", "fixed", "local"}))
            longhand = "background-attachment";
        else if (OneOf(text, {"top", "bottom", "left", "right", "center"}) || NumberLike(text))
            longhand = "background-position";
        else
            longhand = "background-color";
        // Only a change of longhand needs checking, because parts that follow on from the same
        // one, like "left 10px", are simply appended to its value.
        if (longhand != last) {
            if (ended.count(longhand) != 0)
                return false;
            ended.insert(last);
            last = longhand;
        }
        std::string& value = out[longhand];
        value += value.empty() ? text : " " + text;
    }
    // A slash was read but no size followed it.
    if (sizeSeen && out.count("background-size") == 0)
        return false;
    if (boxes == 1)
        out["background-clip"] = out["background-origin"];
    return true;
}

// The longhands a shorthand value sets, or false when it cannot be split.
bool SplitShorthand(const Shorthand& shorthand, const std::vector<Part>& parts, Assigned& out)
{
    const std::string& name = shorthand.name;
    // Must come before the test for "border-" below: border-width, border-style and border-color
    // begin the same way, but their values are one to four sides of the same sort.
    if (name == "margin" || name == "padding" || shorthand.longhands.size() == 4)
        return SplitFourSides(parts, shorthand, out);
    if (name == "border" || (name.rfind("border-", 0) == 0 && name != "border-image"))
        return SplitBorderLike(parts, name, false, out);
    if (name == "outline")
        return SplitBorderLike(parts, name, true, out);
    if (name == "list-style")
        return SplitListStyle(parts, out);
    if (name == "font")
        return SplitFont(parts, out);
    if (name == "background")
        return SplitBackground(parts, out);
    return false;
}

struct Setting {
    std::string value;
    bool important = false;
};

// What the blocks of one selector set, in order.
struct Meaning {
    std::map<std::string, Setting> longhands;
    std::vector<std::pair<std::string, Setting>> others;   // every declaration, in order

    // An important value gives way only to a later important one; otherwise the later value wins.
    // After "margin-top: 1px !important; margin: 2px" the top stays 1px and the other three sides
    // are 2px.
    void Set(const std::string& longhand, const std::string& value, bool important)
    {
        auto found = longhands.find(longhand);
        if (found != longhands.end() && found->second.important && !important)
            return;
        longhands[longhand] = Setting{value, important};
    }
};

// Properties whose words are names the author gave (animations, counters, grid areas,
// containers...), which CSS compares with their letter case.
bool NamesThings(std::string name)
{
    // Drops a vendor prefix so that "-webkit-animation" is looked up as "animation". The second
    // dash is searched for from index 1, past the leading one.
    if (name.size() > 2 && name[0] == '-' && name.find('-', 1) != std::string::npos)
        name = name.substr(name.find('-', 1) + 1);
    // For these properties the whole value keeps its letter case, keywords included, because a
    // keyword and an author's name cannot be told apart here.
    return OneOf(name, {"anchor-name", "animation", "animation-name", "animation-timeline", "container",
        "container-name", "counter-increment", "counter-reset", "counter-set", "grid", "grid-area", "grid-column",
        "grid-column-end", "grid-column-start", "grid-row", "grid-row-end", "grid-row-start", "grid-template",
        "grid-template-areas", "list-style", "list-style-type", "page", "position-anchor", "scroll-timeline",
        "scroll-timeline-name", "timeline-scope", "view-timeline", "view-timeline-name", "view-transition-name"});
}

// font-family's list by its families' names: a quoted name and the same name unquoted
// (its words parted by one blank) alike, in lower case as fonts are matched; a keyword
// (a generic family, a CSS-wide or vendor-prefixed word) unquoted marked as one.
std::string FamiliesByName(const std::vector<Part>& parts)
{
    std::string families;
    std::string family;
    size_t words = 0;
    const auto end = [&] {
        const bool keyword = words == 1 && family[0] != '"'
            && (family[0] == '-' || OneOf(family, {"serif", "sans-serif", "cursive", "fantasy", "monospace", "system-ui",
                                          "emoji", "math", "fangsong", "ui-serif", "ui-sans-serif", "ui-monospace",
                                          "ui-rounded", "inherit", "initial", "unset", "revert", "revert-layer", "default"}));
        if (words == 1 && family.size() >= 2 && family[0] == '"' && family.back() == '"')
            family = family.substr(1, family.size() - 2);
        families += (families.empty() ? "" : ",") + (keyword ? "<" + Lower(family) + ">" : "\"" + Lower(family) + "\"");
        family.clear();
        words = 0;
    };
    for (const Part& part : parts) {
        if (part.text == ",") {
            end();
            continue;
        }
        family += (words++ == 0 ? "" : " ") + part.text;
    }
    if (words != 0)
        end();
    return families;
}

// font-weight's keywords by the weights they compute to (by value: normal is 400, bold
// 700).
std::string WeightByValue(const std::string& name, const std::string& value, Reading reading)
{
    if (reading != Reading::ByValue || name != "font-weight")
        return value;
    std::string weights;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t blank = std::min(value.find(' ', start), value.size());
        const std::string word = value.substr(start, blank - start);
        weights += (start == 0 ? "" : " ") + (OneOf(word, {"normal"}) ? "400" : OneOf(word, {"bold"}) ? "700" : word);
        start = blank + 1;
    }
    return weights;
}

void Apply(const TokenList& tokens, const Declaration& declaration, Meaning& meaning, Reading reading)
{
    const std::string_view rawName = tokens.Text(declaration.name);
    const bool important = declaration.important != kNoToken;
    const TokenIndex end = important ? declaration.important : declaration.value.end();
    bool substitution = false;
    const bool custom = rawName.size() > 1 && rawName[0] == '-' && rawName[1] == '-';
    const std::string name = custom ? std::string(rawName) : Lower(rawName);
    const std::vector<Part> parts
        = SplitValue(tokens, declaration.value.first, end, substitution, !custom && !NamesThings(name),
            custom ? Reading::AsWritten : reading,
            !custom && !OneOf(name, {"line-height", "flex", "flex-basis", "font", "flex-grow", "flex-shrink", "zoom", "tab-size"}),
            !custom && ColourValued(name));
    const std::string value = reading == Reading::ByValue && name == "font-family" && !substitution
        ? FamiliesByName(parts)
        : Join(parts);
    if (!custom && Longhands().count(name) != 0) {
        meaning.Set(name, WeightByValue(name, value, reading), important);
        return;
    }
    for (const Shorthand& shorthand : Shorthands()) {
        if (custom || shorthand.name != name)
            continue;
        Assigned assigned;
        const bool keyword = parts.size() == 1 && OneOf(value, {"inherit", "initial", "unset", "revert", "revert-layer"});
        const bool split = !keyword && !substitution && name != "border-image" && SplitShorthand(shorthand, parts, assigned);
        for (const std::string& longhand : shorthand.longhands) {
            auto found = assigned.find(longhand);
            const std::string set = keyword ? Lower(value)
                : !split                    ? name + "(" + value + ")"
                : found != assigned.end()   ? found->second
                                            : kInitial;
            meaning.Set(longhand, WeightByValue(longhand, set, reading), important);
        }
        return;
    }
    meaning.others.emplace_back(name, Setting{WeightByValue(name, value, reading), important});
}

// A selector as a key: its tokens as written, a blank only where one
// parts two tokens that are not combinators, commas or parentheses.
std::string Key(const TokenList& tokens, TokenIndex first, TokenIndex end, Reading reading)
{
    std::string key;
    TokenKind previous = K::Comma;
    int attribute = 0;   // inside [ ], where a blank only keeps two names apart
    for (TokenIndex token = first; token != end; ++token) {
        const TokenKind kind = tokens.Kind(token);
        // By value, an attribute's value is read by its contents: [a="b"] as [a=b].
        std::string contents;
        if (reading == Reading::ByValue && attribute > 0 && kind == K::String) {
            contents = StringByContents(tokens.Text(token));
            contents = contents.substr(1, contents.size() - 2);
        }
        const std::string_view text = reading == Reading::ByValue && attribute > 0 && kind == K::String
            ? std::string_view(contents)
            : tokens.Text(token);
        const auto quiet = [](TokenKind k) {
            return k == K::GreaterThan || k == K::PlusSign || k == K::Tilde || k == K::Comma || k == K::OpenParen
                || k == K::CloseParen || k == K::OpenSquare || k == K::CloseSquare;
        };
        const bool names = !key.empty() && NameByte(key.back()) && !text.empty() && NameByte(text.front());
        // (A blank before a colon parts a descendant from a pseudo-class; after it, none.)
        const bool blank = attribute > 0 ? names : !quiet(kind) && !quiet(previous) && previous != K::Colon;
        if ((tokens[token].flags & kWhitespaceBefore) != 0 && blank)
            key += ' ';
        key += text;
        if (kind == K::OpenSquare)
            ++attribute;
        else if (kind == K::CloseSquare && attribute > 0)
            --attribute;
        previous = kind;
    }
    return key;
}

// The selectors of a list, split at the commas outside parentheses.
std::vector<std::string> SelectorKeys(const TokenList& tokens, TokenRange prelude, Reading reading)
{
    std::vector<std::string> keys;
    int depth = 0;
    TokenIndex start = prelude.first;
    for (TokenIndex token = prelude.first; token != prelude.end(); ++token) {
        const TokenKind kind = tokens.Kind(token);
        if (kind == K::OpenParen || kind == K::OpenSquare)
            ++depth;
        else if ((kind == K::CloseParen || kind == K::CloseSquare) && depth > 0)
            --depth;
        else if (kind == K::Comma && depth == 0) {
            keys.push_back(Key(tokens, start, token, reading));
            start = token + 1;
        }
    }
    keys.push_back(Key(tokens, start, prelude.end(), reading));
    return keys;
}

// The properties a declaration of this one may override or be overridden by share its
// family: the name without vendor prefix, up to its first hyphen, the box offsets,
// sizes, gaps, alignments and legacy names brought together; a custom property is its
// own family.
std::string OverridingFamily(const std::string& property)
{
    if (property.rfind("--", 0) == 0)
        return property;
    std::string name = property;
    while (!name.empty() && (name[0] == '*' || name[0] == '_'))
        name.erase(0, 1);
    if (name.size() > 2 && name[0] == '-' && name.find('-', 1) != std::string::npos)
        name = name.substr(name.find('-', 1) + 1);
    if (OneOf(name, {"top", "right", "bottom", "left"}))
        return "inset";
    if (OneOf(name, {"width", "height", "inline-size", "block-size"}))
        return "size";
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "gap") == 0)
        return "gap";
    if (name == "word-wrap")
        return "overflow";
    if (name == "columns")
        return "column";
    if (name == "line-height")
        return "font";
    const std::string first = name.substr(0, name.find('-'));
    if (OneOf(first, {"min", "max", "aspect", "contain"}))
        return "size";
    if (OneOf(first, {"place", "justify", "align"}))
        return "align";
    if (first == "page")
        return "break";
    if (first == "white")
        return "text";
    if (OneOf(first, {"vertical", "alignment", "dominant", "baseline"}))
        return "baseline";
    return first;
}

class Oracle {
public:
    Oracle(const TokenList& tokens, Reading reading) : tokens_(tokens), reading_(reading) {}

    void Walk(const Block& block, const std::string& context, int depth)
    {
        if (depth > 64)
            return;
        for (const Item* item = block.first; item != nullptr; item = item->next) {
            if (item->kind != ItemKind::StyleRule && item->kind != ItemKind::AtRule)
                continue;
            const Rule& rule = As<Rule>(*item);
            if (!rule.HasBlock())
                continue;
            std::vector<std::string> keys;
            bool substitution = false;
            if (rule.IsAtRule())
                keys.push_back(Lower(Join(SplitValue(tokens_, rule.name, rule.prelude.end(), substitution))));
            else
                keys = SelectorKeys(tokens_, rule.prelude, reading_);
            for (const std::string& key : keys) {
                Meaning& meaning = meanings_[context + key];
                for (const Item* inner = rule.body.first; inner != nullptr; inner = inner->next) {
                    if (inner->kind == ItemKind::Declaration)
                        Apply(tokens_, As<Declaration>(*inner), meaning, reading_);
                }
            }
            const std::string list = rule.IsAtRule() ? keys.front() : Key(tokens_, rule.prelude.first, rule.prelude.end(), reading_);
            Walk(rule.body, context + list + " { ", depth + 1);
        }
    }

    std::string Text() const
    {
        std::string text;
        for (const auto& [key, meaning] : meanings_) {
            if (meaning.longhands.empty() && meaning.others.empty())
                continue;
            text += key + "\n";
            for (const auto& [longhand, setting] : meaning.longhands)
                text += "  " + longhand + ": " + setting.value + (setting.important ? " !important" : "") + "\n";
            // Of the other declarations, each property and priority with its last value,
            // in the order of those last values among the properties that may override
            // one another (of one family), the families apart.
            std::set<std::pair<std::string, bool>> seen;
            std::vector<std::pair<std::string, std::string>> lines;
            for (auto it = meaning.others.rbegin(); it != meaning.others.rend(); ++it) {
                if (seen.insert({it->first, it->second.important}).second)
                    lines.emplace_back(OverridingFamily(it->first), "  = " + it->first + ": " + it->second.value
                        + (it->second.important ? " !important" : "") + "\n");
            }
            std::reverse(lines.begin(), lines.end());
            std::stable_sort(lines.begin(), lines.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& line : lines)
                text += line.second;
        }
        return text;
    }

private:
    const TokenList& tokens_;
    Reading reading_;
    std::map<std::string, Meaning> meanings_;
};

} // namespace

std::string LonghandMeaning(const std::string& source, Reading reading)
{
    const ParsedStyleSheet parsed(source, Dialect::Modern);
    if (!parsed.Ok())
        return parsed.Error();
    Oracle oracle(parsed.Tokens(), reading);
    oracle.Walk(parsed.Sheet().body, "", 0);
    return oracle.Text();
}
