// Numbers in their shortest form: each number, percentage and dimension of a declaration
// value is written with the fewest characters that give the same value and the same
// type. The digits are moved, never computed, so no value is ever rounded. And zero
// lengths without their units: "0px" is written "0" where the property's grammar takes
// a unitless zero for every length it holds, and nowhere a number of its own could stand
// (line-height, flex, font, the math functions, custom properties...).
#include "rewrite/Rewriting.h"

#include "ValueTokens.h"
#include "support/TextHelpers.h"

#include <initializer_list>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number's text read as CSS reads it: sign, digits and exponent, and the unit after it.
struct NumberParts {
    char sign = 0;               // '+', '-' or none
    std::string digits;          // the significant digits, without leading or trailing zeros
    long long exponent = 0;      // the value is digits × 10^exponent
    bool integerType = true;     // neither a fraction nor an exponent was written
    std::string_view unit;       // "%", a unit, or nothing
};

// Reads a numeric token's text; false where it is not one number followed by its unit.
bool ReadNumber(std::string_view text, NumberParts& parts)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        parts.sign = text[i++];
    std::string all;
    long long fractionDigits = 0;
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        all += text[i++];
        anyDigit = true;
    }
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        parts.integerType = false;
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            all += text[i++];
            ++fractionDigits;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return false;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negative = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            parts.integerType = false;
            while (j < text.size() && IsDigit(text[j])) {
                // An exponent this large names no length a browser keeps apart from
                // infinity: such a number stays as written.
                if (exponent > 100000)
                    return false;
                exponent = exponent * 10 + (text[j++] - '0');
            }
            if (negative)
                exponent = -exponent;
            i = j;
        }
    }
    parts.unit = text.substr(i);
    size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        parts.digits.clear();
        parts.exponent = 0;
        return true;
    }
    size_t last = all.find_last_not_of('0');
    parts.digits = all.substr(first, last - first + 1);
    parts.exponent = exponent - fractionDigits + static_cast<long long>(all.size() - 1 - last);
    return true;
}

// The value written without an exponent: "1500", "1.5", ".05".
std::string PlainForm(const NumberParts& parts)
{
    const std::string& d = parts.digits;
    if (parts.exponent >= 0)
        return d + std::string(static_cast<size_t>(parts.exponent), '0');
    const long long point = static_cast<long long>(d.size()) + parts.exponent;
    if (point > 0)
        return d.substr(0, static_cast<size_t>(point)) + "." + d.substr(static_cast<size_t>(point));
    return "." + std::string(static_cast<size_t>(-point), '0') + d;
}

// The value with an exponent: "15e2", "1e-4".
std::string ExponentForm(const NumberParts& parts)
{
    return parts.digits + "e" + std::to_string(parts.exponent);
}

// The shortest text of the same value and type, the unit included.
std::string ShortestText(const NumberParts& parts)
{
    std::string sign = parts.sign == '-' ? "-" : "";
    if (parts.digits.empty()) {
        // Zero: a fraction or exponent keeps a unitless number a <number>.
        const bool keepType = parts.unit.empty() && !parts.integerType;
        return sign + (keepType ? ".0" : "0") + std::string(parts.unit);
    }
    std::string plain = PlainForm(parts);
    const bool integral = plain.find('.') == std::string::npos;
    // A unitless number keeps its type: an <integer> stays without a fraction or an
    // exponent, a <number> keeps one (where only an <integer> is taken, the one is
    // dropped by a browser and the other not).
    if (parts.unit.empty() && parts.integerType)
        return sign + plain + std::string(parts.unit);
    if (parts.unit.empty() && integral)
        plain += ".0";
    std::string best = plain;
    if (parts.exponent != 0) {
        const std::string exponentForm = ExponentForm(parts);
        if (exponentForm.size() < best.size())
            best = exponentForm;
    }
    return sign + best + std::string(parts.unit);
}

void ShortenDeclaration(RewriteContext& context, const Declaration& declaration)
{
    TokenList& tokens = context.tokens;
    for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i) {
        const Token& token = tokens[i];
        if (!IsNumeric(token.kind) || token.role == Role::Hack || token.role == Role::UnicodeRange
            || token.role == Role::CustomPropertyValue)
            continue;
        const std::string_view text = tokens.Text(i);
        NumberParts parts;
        if (!ReadNumber(text, parts) || (token.kind == TokenKind::Number && !parts.unit.empty()))
            continue;
        const std::string shortest = ShortestText(parts);
        if (shortest.size() >= text.size())
            continue;
        // The text's first character and (for a plain number) its last change: a token
        // directly before or after it must stay apart from the new text.
        const bool startChanged = shortest[0] != text[0];
        const bool endChanged = parts.unit.empty() && shortest.back() != text.back();
        if (startChanged && (token.flags & kWhitespaceBefore) == 0 && !PartsFromNumbers(tokens.Kind(i - 1)))
            continue;
        if (endChanged && (tokens[i + 1].flags & kWhitespaceBefore) == 0 && !PartsFromNumbers(tokens.Kind(i + 1)))
            continue;
        tokens.ReplaceText(i, shortest);
    }
}

bool OneOfNoCase(std::string_view word, std::initializer_list<std::string_view> words)
{
    for (std::string_view candidate : words) {
        if (EqualNoCase(word, candidate))
            return true;
    }
    return false;
}

// Properties whose values hold lengths only where a unitless zero is a length too.
bool TakesUnitlessZero(std::string_view name)
{
    return OneOfNoCase(name,
        {"margin", "margin-top", "margin-right", "margin-bottom", "margin-left", "padding", "padding-top",
            "padding-right", "padding-bottom", "padding-left", "top", "right", "bottom", "left", "width", "height",
            "min-width", "min-height", "max-width", "max-height", "border", "border-top", "border-right",
            "border-bottom", "border-left", "border-width", "border-top-width", "border-right-width",
            "border-bottom-width", "border-left-width", "border-radius", "border-top-left-radius",
            "border-top-right-radius", "border-bottom-right-radius", "border-bottom-left-radius", "outline",
            "outline-width", "outline-offset", "letter-spacing", "word-spacing", "text-indent", "box-shadow",
            "text-shadow", "background-position", "gap", "row-gap", "column-gap", "border-spacing"});
}

// The units of lengths (the others, of times, angles, resolutions and frequencies, and
// the percentage, are never dropped).
bool LengthUnit(std::string_view unit)
{
    return OneOfNoCase(unit,
        {"px", "em", "rem", "ex", "ch", "vw", "vh", "vmin", "vmax", "cm", "mm", "in", "pt", "pc", "q", "lh", "rlh",
            "vi", "vb", "svw", "svh", "lvw", "lvh", "dvw", "dvh", "cqw", "cqh", "cqi", "cqb", "cqmin", "cqmax"});
}

// "0px", "0.0em", "+0px", "00px": a zero's digits, then the unit. A negative zero stays.
bool ZeroLength(std::string_view text, std::string_view& unit)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '+')
        ++i;
    bool digit = false;
    while (i < text.size() && (text[i] == '0' || text[i] == '.')) {
        digit = digit || text[i] == '0';
        ++i;
    }
    if (!digit || i == text.size() || (text[i] >= '1' && text[i] <= '9'))
        return false;
    // An exponent ("0e1px"): the number is read as written.
    const bool exponent = (text[i] == 'e' || text[i] == 'E') && i + 1 < text.size()
        && (IsDigit(text[i + 1]) || text[i + 1] == '+' || text[i + 1] == '-');
    if (exponent)
        return false;
    unit = text.substr(i);
    return true;
}

} // namespace

void ShortenNumbers(RewriteContext& context, RuleRecord& rule)
{
    for (DeclarationEntry& entry : rule.entries) {
        if (!entry.keep || !entry.IsDeclaration())
            continue;
        const Declaration& declaration = entry.AsDeclaration();
        if (declaration.valueReplaced || declaration.value.empty() || ValueKeptAsWritten(context, declaration))
            continue;
        ShortenDeclaration(context, declaration);
    }
}

void DropZeroUnits(RewriteContext& context, RuleRecord& rule)
{
    TokenList& tokens = context.tokens;
    for (DeclarationEntry& entry : rule.entries) {
        if (!entry.keep || !entry.IsDeclaration())
            continue;
        const Declaration& declaration = entry.AsDeclaration();
        if (declaration.valueReplaced || declaration.value.empty()
            || !TakesUnitlessZero(tokens.Text(declaration.name)))
            continue;
        bool substitution = false;
        for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i)
            substitution = substitution || tokens[i].role == Role::SubstitutionFunction || tokens[i].role == Role::Hack;
        if (substitution)
            continue;
        for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i) {
            const Token& token = tokens[i];
            if (token.kind != TokenKind::Dimension || (token.place & (kInParentheses | kInMath | kInSquare)) != 0)
                continue;
            std::string_view unit;
            const std::string_view text = tokens.Text(i);
            if (!ZeroLength(text, unit) || !LengthUnit(unit))
                continue;
            // The "0" must stay apart from the tokens around it.
            if (text[0] != '0' && (token.flags & kWhitespaceBefore) == 0 && !PartsFromNumbers(tokens.Kind(i - 1)))
                continue;
            if ((tokens[i + 1].flags & kWhitespaceBefore) == 0 && !PartsFromNumbers(tokens.Kind(i + 1)))
                continue;
            tokens.ReplaceText(i, "0");
        }
    }
}

namespace {

// The contents of url("…") or url('…') when they read the same without the quotes: no
// escape, blank, quote, parenthesis or control character in them, and not empty.
bool UnquotedUrl(std::string_view text, std::string& written)
{
    if (text.size() < 7 || !EqualNoCase(text.substr(0, 4), "url(") || text.back() != ')')
        return false;
    std::string_view inner = text.substr(4, text.size() - 5);
    while (!inner.empty() && (inner.front() == ' ' || inner.front() == '\t' || inner.front() == '\n'))
        inner.remove_prefix(1);
    while (!inner.empty() && (inner.back() == ' ' || inner.back() == '\t' || inner.back() == '\n'))
        inner.remove_suffix(1);
    if (inner.size() < 3 || (inner.front() != '"' && inner.front() != '\'') || inner.back() != inner.front())
        return false;
    const std::string_view contents = inner.substr(1, inner.size() - 2);
    for (const char c : contents) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\')
            return false;
    }
    written = "url(" + std::string(contents) + ")";
    return true;
}

} // namespace

void UnquoteUrls(RewriteContext& context, RuleRecord& rule)
{
    RewriteValueTokens(context, rule, TokenKind::Url, UnquotedUrl);
}

namespace {

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char LowerHex(char c)
{
    return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "#AABBCC" as "#abc", "#aabbccdd" as "#abcd", every hex colour in lower case: the same
// colour in fewer or as many characters. Anything but 3, 4, 6 or 8 hex digits stays.
bool ShortestHex(std::string_view text, std::string& written)
{
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return false;
    for (const char c : digits) {
        if (!IsHexDigit(c))
            return false;
    }
    written = "#";
    bool pairs = digits.size() == 6 || digits.size() == 8;
    for (size_t i = 0; pairs && i < digits.size(); i += 2)
        pairs = LowerHex(digits[i]) == LowerHex(digits[i + 1]);
    for (size_t i = 0; i < digits.size(); i += pairs ? 2 : 1)
        written += LowerHex(digits[i]);
    return written != text;
}

} // namespace

void ShortenHexColours(RewriteContext& context, RuleRecord& rule)
{
    RewriteValueTokens(context, rule, TokenKind::Hash, ShortestHex);
}
