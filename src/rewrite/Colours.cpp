// Colour value conversion: the value of a colour-valued property that is one colour
// (six- or three-digit hex, decimal or percentage rgb(), or a colour name) is rewritten
// into the notation the colour notation setting chooses. Each of the five forms is
// recognised by a small matcher of its own over the value with its blanks taken out;
// every conversion goes through the canonical colour (six hex digits without the number
// sign).
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <charconv>
#include <system_error>

namespace {

// Colour kinds, numbered as the colour notation setting names its targets (0 there
// means no conversion, here a value that is no colour).
enum ColourKind : int {
    kNoColour = 0,
    kHexSix = 1,       // "#" and six hex digits
    kDecimalRgb = 2,   // rgb(255,0,0)
    kPercentRgb = 3,   // rgb(100%,0%,0%)
    kColourName = 4,   // a word of letters
    kHexThree = 5,     // "#" and three hex digits
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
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
std::string Capitalised(std::string_view text)
{
    std::string result;
    AppendLowerCase(result, text);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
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

// A channel's percentage with one decimal; with shortest numbers in its shortest form
// (no fraction of zero, no zero before the point), as the numbers the source wrote are.
std::string PercentText(double value, bool shortest)
{
    std::string text = OneDecimalText(value);
    if (!shortest)
        return text;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    else if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    return text;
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

// The two-digit lower-case hex text of a byte value; false when value is outside 0 to
// 255.
bool HexByteText(int value, std::string& text)
{
    if (value < 0 || value > 255)
        return false;
    static constexpr char kDigits[] = "0123456789abcdef";
    text.assign({kDigits[value >> 4], kDigits[value & 0xF]});
    return true;
}

// The value of the hex digits at the start of text (after an optional "0x" or "0X"),
// read up to the first character that is not one; 0 when there are none.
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
// name for the colour, or a target that is no notation). Throws std::out_of_range when
// the colour is too short for the target (a short "NameToColor" value).
std::string ColourText(RewriteContext& context, const std::string& canonical, int target)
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
        separator += context.renderer.OptionalText(" ", false);
        std::string text = "rgb(";
        for (size_t start = 0; start < 6; start += 2) {
            const uint32_t channel = ParseHex(canonical.substr(start, 2));
            if (start != 0)
                text += separator;
            text += target == kPercentRgb ? PercentText(channel / 2.55, context.options.shortestNumbers == 1)
                                          : DecimalText(channel);
            text += unit;
        }
        return text + ")";
    }
    case kColourName: {
        const std::string_view name = context.data.ColourToName(UpperCase(canonical));
        return context.profile.convertedColoursLowerCase ? LowerCase(std::string(name)) : Capitalised(name);
    }
    default:
        return std::string();
    }
}

// True when text is "#" and exactly the given number of hex digits, in either case.
bool IsHexColour(std::string_view text, size_t digits)
{
    if (text.size() != digits + 1 || text[0] != '#')
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!IsHexDigit(text[i]))
            return false;
    }
    return true;
}

// Reads one component of an rgb() text at position at, moving past it: one to three
// digits, and for a percentage an optional fraction (a point and one or more digits)
// and the percent sign. False when no component stands there.
bool ReadRgbComponent(std::string_view text, size_t& at, bool percent)
{
    const size_t start = at;
    while (at < text.size() && at - start < 3 && IsDigit(text[at]))
        ++at;
    if (at == start)
        return false;
    if (!percent)
        return true;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == fraction)
            return false;
    }
    if (at == text.size() || text[at] != '%')
        return false;
    ++at;
    return true;
}

// True when text is exactly "rgb(" and three components of the one kind, separated by
// commas, and ")": lower-case letters, no blanks (they were taken out before).
bool IsRgbColour(std::string_view text, bool percent)
{
    constexpr std::string_view kOpening = "rgb(";
    if (text.substr(0, kOpening.size()) != kOpening)
        return false;
    size_t at = kOpening.size();
    for (const char after : {',', ',', ')'}) {
        if (!ReadRgbComponent(text, at, percent) || at == text.size() || text[at] != after)
            return false;
        ++at;
    }
    return at == text.size();
}

// True when text is one or more ASCII letters.
bool IsLetterWord(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!IsLetter(c))
            return false;
    }
    return true;
}

// The kind of colour the text (a value with its blanks and tabs removed) is as a whole,
// or kNoColour. The five forms share no text, so the order they are tried in does not
// matter.
ColourKind RecogniseColour(std::string_view compact)
{
    if (IsHexColour(compact, 6))
        return kHexSix;
    if (IsHexColour(compact, 3))
        return kHexThree;
    if (IsRgbColour(compact, false))
        return kDecimalRgb;
    if (IsRgbColour(compact, true))
        return kPercentRgb;
    if (IsLetterWord(compact))
        return kColourName;
    return kNoColour;
}

// Writes the colour of the given kind, compact as RecogniseColour took it, in the chosen
// notation; leaves the declaration unchanged when a component lies outside 0 to 255 or
// the colour-name file has no entry for the colour.
void ConvertColour(RewriteContext& context, RuleRecord& rule, DeclarationEntry& entry, ColourKind kind,
    const std::string& compact)
{
    const int target = context.options.colourNotation;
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
        canonical = std::string(context.data.NameToColour(Capitalised(compact)));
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
    if (context.profile.convertedColoursLowerCase)
        canonical = LowerCase(canonical);
    const std::string output = ColourText(context, canonical, target);
    if (!output.empty())
        ReplaceValue(context, rule, entry, output);
}

// Whether the value is one component value that may be a colour: one token, or a
// function (a name touching its "(", closed by the value's last token) whose arguments
// are numbers or percentages between commas.
bool OneColourComponent(const TokenList& tokens, const Declaration& declaration)
{
    const TokenRange value = declaration.value;
    if (value.count == 1)
        return true;
    if (value.count < 3 || tokens.Kind(value.first) != TokenKind::Ident
        || tokens.Kind(value.first + 1) != TokenKind::OpenParen
        || (tokens[value.first + 1].flags & (kWhitespaceBefore | kCommentBefore)) != 0
        || tokens.Kind(value.last()) != TokenKind::CloseParen)
        return false;
    bool argument = true;   // what the next token must be: an argument, or a comma
    for (TokenIndex token = value.first + 2; token < value.last(); ++token) {
        const TokenKind kind = tokens.Kind(token);
        if (argument ? !(kind == TokenKind::Number || kind == TokenKind::Percentage) : kind != TokenKind::Comma)
            return false;
        argument = !argument;
    }
    return !argument;
}

} // namespace

void ConvertColourDeclaration(RewriteContext& context, RuleRecord& rule, DeclarationEntry& entry)
{
    const int target = context.options.colourNotation;
    if (target == 0 || !entry.keep || !entry.IsDeclaration())
        return;
    if (!context.data.IsColourProperty(context.PropertyName(entry)))
        return;
    const Declaration& declaration = entry.AsDeclaration();
    if (declaration.value.empty())
        return;

    // The value as the matchers read it, with its blanks taken out: from its component
    // values where the profile says so (a value rewriting replaced is one text token),
    // else as it is written.
    const bool components = context.profile.coloursAsComponentValues && !declaration.valueReplaced;
    if (components && !OneColourComponent(context.tokens, declaration))
        return;
    const std::string_view value
        = components ? context.tokens.Text(declaration.value.first) : context.ValueTextView(entry);
    std::string compact;
    compact.reserve(value.size());
    const auto take = [&compact](std::string_view text) {
        for (char c : text) {
            if (!IsBlankOrTab(c))
                compact.push_back(c);
        }
    };
    if (components) {
        for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token)
            take(context.tokens.Text(token));
    } else {
        take(value);
    }

    // A single word is written capitalised when names are the target, unless the
    // profile says only colour names are, whether or not it names a colour.
    if (target == kColourName && context.tokens.Kind(declaration.value.first) == TokenKind::Ident
        && compact.size() == value.size() && declaration.value.count == 1) {
        const std::string word = Capitalised(value);
        bool letters = true;
        for (char c : word)
            letters = letters && IsLetter(c);
        // Or only a colour's name is written so: currentColor, inherit and the other
        // keywords stay as written.
        if (letters && context.profile.onlyColourNamesCapitalised && context.data.NameToColour(word).empty())
            return;
        if (letters && context.profile.convertedColoursLowerCase) {
            // A colour's name, in lower case as CSS lists it.
            const std::string lower = LowerCase(std::string(value));
            if (lower != value)
                ReplaceValue(context, rule, entry, lower);
            return;
        }
        if (letters) {
            ReplaceValue(context, rule, entry, word);
            return;
        }
    }

    const ColourKind kind = RecogniseColour(compact);
    if (kind == kNoColour)
        return;
    if (kind == target) {
        // Already in the chosen notation: only the case of a hex colour written as one
        // token can differ.
        const bool hex = (kind == kHexSix || kind == kHexThree) && declaration.value.count == 1;
        if (hex && context.profile.convertedColoursLowerCase && LowerCase(compact) != compact)
            ReplaceValue(context, rule, entry, LowerCase(compact));
        return;
    }
    ConvertColour(context, rule, entry, kind, compact);
}
