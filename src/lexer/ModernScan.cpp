// The modern dialect's tokens: CSS Syntax Level 3's tokenizer over the source bytes in
// place. The token boundaries are the standard's; the kinds are the shared vocabulary,
// which names a few pairs of the standard's tokens as one token: "." and a name (a
// class), "*" and a name (the star hack), "!" and "important" (a priority), the two
// characters of an attribute operator ("~=" and its kind), and a quoted url written
// "url(" string ")" as a url. A function is a name and the "(" right after it, two
// tokens. Where the standard reads a token with a parse error (a string broken by a
// line break, a bad url, a string, url or comment the input ends inside, a final
// backslash), the token is read all the same and its problem recorded; the caller stops
// there unless it keeps such tokens.
#include "lexer/Lexer.h"

#include "CharClasses.h"
#include "Runs.h"
#include "TokenTables.h"

using namespace charclasses;
using namespace tokentables;

namespace {

constexpr bool IsNewline(int c) { return c == '\n' || c == '\r' || c == '\f'; }
constexpr bool IsBlankOrNewline(int c) { return c == ' ' || c == '\t' || IsNewline(c); }
constexpr bool IsDecimal(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsHex(int c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr uint32_t HexValue(int c) { return static_cast<uint32_t>(IsDecimal(c) ? c - '0' : (c | 0x20) - 'a' + 10); }
constexpr bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiNameStart(int c) { return IsLetter(c) || c == '_'; }
constexpr bool IsAsciiNameChar(int c) { return IsAsciiNameStart(c) || IsDecimal(c) || c == '-'; }

// The code points from U+0080 on that CSS lets begin and continue a name.
constexpr bool IsNonAsciiNameCodePoint(uint32_t c)
{
    return c == 0xB7 || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || c == 0x203F || c == 0x2040
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || c >= 0x10000;
}

// The code point of the UTF-8 sequence at the start of bytes, and its length; a byte
// that begins no well-formed sequence is one code point, U+FFFD, as a decoder reads it.
uint32_t DecodeUtf8(std::string_view bytes, size_t& length)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    length = 1;
    size_t count = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (lead >= 0xF5 || count == 0 || bytes.size() < count)
        return lead < 0x80 ? lead : 0xFFFD;
    uint32_t code = lead & (0x7F >> count);
    for (size_t i = 1; i < count; ++i) {
        const unsigned char next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
    }
    const uint32_t least = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF)
        return 0xFFFD;
    length = count;
    return code;
}

// Whether a name is "url", escapes read as the letters they stand for.
bool NameIsUrl(std::string_view name)
{
    const char* const letters = "url";
    size_t matched = 0;
    for (size_t at = 0; at < name.size(); ++matched) {
        uint32_t c = static_cast<unsigned char>(name[at++]);
        if (c == '\\' && at < name.size()) {
            if (!IsHex(static_cast<unsigned char>(name[at]))) {
                c = static_cast<unsigned char>(name[at++]);
            } else {
                c = 0;
                for (int count = 0; count < 6 && at < name.size() && IsHex(static_cast<unsigned char>(name[at]));
                     ++count, ++at)
                    c = c * 16 + HexValue(static_cast<unsigned char>(name[at]));
                if (at < name.size() && IsBlankOrNewline(static_cast<unsigned char>(name[at])))
                    at += name[at] == '\r' && at + 1 < name.size() && name[at + 1] == '\n' ? 2 : 1;
            }
        }
        if (matched >= 3 || (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != static_cast<uint32_t>(letters[matched]))
            return false;
    }
    return matched == 3;
}
constexpr bool IsNonPrintable(int c) { return (c >= 1 && c <= 8) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

// The ASCII bytes that continue a name: letters, digits, "-", "_" and NUL (U+FFFD).
struct AsciiNameChars {
    bool has[256] = {};
};

constexpr AsciiNameChars BuildAsciiNameChars()
{
    AsciiNameChars table;
    for (int c = 0; c < 128; ++c)
        table.has[c] = IsAsciiNameChar(c) || c == 0;
    return table;
}

inline constexpr AsciiNameChars kAsciiNameChars = BuildAsciiNameChars();

bool EqualsFolded(std::string_view text, const char* lower)
{
    size_t i = 0;
    for (; i < text.size(); ++i)
        if (lower[i] == '\0' || Fold(static_cast<unsigned char>(text[i])) != lower[i])
            return false;
    return lower[i] == '\0';
}

// The kinds the shared vocabulary gives some names: the media query words, the
// structural pseudo-classes with an An+B argument.
TokenKind NameKind(std::string_view name)
{
    // The names are 2, 3, 4, 9, 11, 14 and 16 bytes long ("or" to "nth-last-of-type").
    constexpr uint32_t kLengths = 1u << 2 | 1u << 3 | 1u << 4 | 1u << 9 | 1u << 11 | 1u << 14 | 1u << 16;
    if (name.size() > 16 || ((kLengths >> name.size()) & 1u) == 0)
        return TokenKind::Ident;
    // Every one of them begins with "a", "n" or "o".
    const int first = Fold(static_cast<unsigned char>(name[0]));
    if (first != 'a' && first != 'n' && first != 'o')
        return TokenKind::Ident;
    for (const WordKeyword& keyword : kWordKeywords)
        if (EqualsFolded(name, keyword.text))
            return keyword.kind;
    for (const char* nth : {"nth-child", "nth-last-child", "nth-of-type", "nth-last-of-type"})
        if (EqualsFolded(name, nth))
            return TokenKind::NthName;
    return TokenKind::Ident;
}

// The at-keywords the shared vocabulary has a kind for, by the name after "@".
TokenKind AtKeywordKind(std::string_view name)
{
    for (const AtKeyword& keyword : kAtKeywords)
        if (EqualsFolded(name, keyword.text + 1))
            return keyword.kind;
    for (const CommittedText& prefix : kVendorPrefixes) {
        const std::string_view vendor = prefix.text + 1;
        if (name.size() > vendor.size() && EqualsFolded(name.substr(0, vendor.size()), vendor.data())) {
            const std::string_view rest = name.substr(vendor.size());
            if (EqualsFolded(rest, "keyframes"))
                return TokenKind::AtKeyframes;
            if (EqualsFolded(rest, "document"))
                return TokenKind::AtDocument;
        }
    }
    return TokenKind::AtKeyword;
}

// What the first byte of a token opens: each kind of token the scan tries there, in
// the order CSS reads them.
enum ModernStart : uint8_t {
    kStartsOther,     // a delimiter or an attribute operator
    kStartsBlank,     // whitespace
    kStartsName,      // an ASCII name start or NUL: an identifier, a function or a url
    kStartsMaybeName, // a backslash or a byte from 0x80: a name if it begins one
    kStartsDigit,
    kStartsQuote,
    kStartsSlash,
    kStartsPlus,
    kStartsMinus,
    kStartsDot,
    kStartsStar,
    kStartsHash,
    kStartsLess,
    kStartsAt,
    kStartsBang,
    kStartsDollar,    // a variable's name where the dialect has them
};

struct ModernStartTable {
    ModernStart start[256] = {};
};

constexpr ModernStartTable BuildModernStarts()
{
    ModernStartTable table;
    for (int c = 0; c < 256; ++c) {
        ModernStart& start = table.start[c];
        if (IsBlankOrNewline(c))
            start = kStartsBlank;
        else if (IsAsciiNameStart(c) || c == 0)
            start = kStartsName;
        else if (c == '\\' || c >= 0x80)
            start = kStartsMaybeName;
        else if (IsDecimal(c))
            start = kStartsDigit;
        else if (c == '"' || c == '\'')
            start = kStartsQuote;
    }
    table.start[static_cast<unsigned char>('/')] = kStartsSlash;
    table.start[static_cast<unsigned char>('+')] = kStartsPlus;
    table.start[static_cast<unsigned char>('-')] = kStartsMinus;
    table.start[static_cast<unsigned char>('.')] = kStartsDot;
    table.start[static_cast<unsigned char>('*')] = kStartsStar;
    table.start[static_cast<unsigned char>('#')] = kStartsHash;
    table.start[static_cast<unsigned char>('<')] = kStartsLess;
    table.start[static_cast<unsigned char>('@')] = kStartsAt;
    table.start[static_cast<unsigned char>('!')] = kStartsBang;
    table.start[static_cast<unsigned char>('$')] = kStartsDollar;
    return table;
}

inline constexpr ModernStartTable kModernStarts = BuildModernStarts();

} // namespace

inline size_t Lexer::NameCodePoint(size_t k, bool first) const
{
    const int c = Byte(k);
    if (c == kEndOfInput)
        return 0;
    // NUL is read as U+FFFD.
    if (c < 0x80)
        return (first ? IsAsciiNameStart(c) : IsAsciiNameChar(c)) || c == 0 ? 1 : 0;
    size_t length = 0;
    return IsNonAsciiNameCodePoint(DecodeUtf8(source_.substr(position_ + k), length)) ? length : 0;
}

inline bool Lexer::ValidEscape(size_t k) const
{
    return Byte(k) == '\\' && !IsNewline(Byte(k + 1));
}

inline bool Lexer::StartsName(size_t k) const
{
    const int c = Byte(k);
    if (c == '-')
        return NameCodePoint(k + 1, true) != 0 || Byte(k + 1) == '-' || ValidEscape(k + 1) || InterpolationAt(k + 1);
    if (c == '\\')
        return ValidEscape(k);
    return NameCodePoint(k, true) != 0 || InterpolationAt(k);
}

inline bool Lexer::StartsNumber(size_t k) const
{
    const int c = Byte(k);
    if (c == '+' || c == '-')
        return IsDecimal(Byte(k + 1)) || (Byte(k + 1) == '.' && IsDecimal(Byte(k + 2)));
    if (c == '.')
        return IsDecimal(Byte(k + 1));
    return IsDecimal(c);
}

void Lexer::ModernEscape()
{
    ++position_;
    const int c = Byte(0);
    if (c == kEndOfInput) {
        problem_ = LexProblem::kEscapeAtEnd;
        return;
    }
    if (!IsHex(c)) {
        ++position_;
        return;
    }
    for (int count = 0; count < 6 && IsHex(Byte(0)); ++count)
        ++position_;
    // One whitespace character ends the hex digits and belongs to the escape; a line
    // break so taken in is a line of the source all the same.
    const int after = Byte(0);
    if (IsBlankOrNewline(after)) {
        position_ += after == '\r' && Byte(1) == '\n' ? 2 : 1;
        if (after == '\n' || after == '\r')
            CountLine();
    }
}

void Lexer::ModernName()
{
    const char* const data = source_.data();
    const size_t size = source_.size();
    size_t at = position_;
    for (;;) {
        // The ASCII name characters, one byte each, in a run.
        while (at < size && kAsciiNameChars.has[static_cast<unsigned char>(data[at])])
            ++at;
        // Any other ASCII byte but the backslash ends the name, except where an
        // interpolation goes on with it.
        if (at == size)
            break;
        if (static_cast<unsigned char>(data[at]) < 0x80 && data[at] != '\\') {
            position_ = at;
            if (!InterpolationAt(0))
                break;
            SkipInterpolation();
            at = position_;
            continue;
        }
        position_ = at;
        if (const size_t length = NameCodePoint(0, false)) {
            at += length;
        } else if (ValidEscape(0)) {
            ModernEscape();
            at = position_;
        } else {
            break;
        }
    }
    position_ = at;
}

TokenKind Lexer::ModernNumber()
{
    if (Byte(0) == '+' || Byte(0) == '-')
        ++position_;
    while (IsDecimal(Byte(0)))
        ++position_;
    if (Byte(0) == '.' && IsDecimal(Byte(1))) {
        position_ += 2;
        while (IsDecimal(Byte(0)))
            ++position_;
    }
    if ((Byte(0) == 'e' || Byte(0) == 'E')
        && (IsDecimal(Byte(1)) || ((Byte(1) == '+' || Byte(1) == '-') && IsDecimal(Byte(2))))) {
        position_ += 2;
        while (IsDecimal(Byte(0)))
            ++position_;
    }
    if (StartsName(0)) {
        ModernName();
        return TokenKind::Dimension;
    }
    if (Byte(0) == '%') {
        ++position_;
        return TokenKind::Percentage;
    }
    return TokenKind::Number;
}

void Lexer::ModernString()
{
    if (grammar_.hashInterpolation) {
        InterpolatedString();
        return;
    }
    const int quote = Byte(0);
    const uint32_t content = quote == '"' ? kModernDoubleQuotedContent : kModernSingleQuotedContent;
    ++position_;
    for (;;) {
        SkipBody(content, static_cast<unsigned char>(quote), '\\');
        const int c = Byte(0);
        if (StringEnds(c, quote))
            return;
        StringByteOrEscape(c);
    }
}

void Lexer::ModernComment()
{
    position_ += 2;
    for (;;) {
        SkipBody(kCommentContent, '*', '*');
        const int c = Byte(0);
        if (c == kEndOfInput) {
            problem_ = LexProblem::kUnclosedComment;
            return;
        }
        if (c == '*') {
            position_ += Byte(1) == '/' ? 2 : 1;
            if (source_[position_ - 1] == '/')
                return;
        } else {
            position_ += c == '\r' && Byte(1) == '\n' ? 2 : 1;
            CountLine();
        }
    }
}

size_t Lexer::QuotedUrlEnd(size_t& stringStart, size_t& stringEnd) const
{
    size_t at = position_ + 1;
    auto byteAt = [this](size_t offset) {
        return offset < source_.size() ? static_cast<unsigned char>(source_[offset]) : kEndOfInput;
    };
    while (IsBlankOrNewline(byteAt(at)))
        ++at;
    stringStart = at;
    const int quote = byteAt(at++);
    for (;;) {
        const int c = byteAt(at);
        if (c == kEndOfInput || IsNewline(c))
            return 0;
        ++at;
        if (c == quote)
            break;
        if (c == '\\') {
            const int next = byteAt(at);
            if (next == kEndOfInput)
                return 0;
            if (next == '\r' && byteAt(at + 1) == '\n')
                at += 2;
            else if (!IsHex(next))
                ++at;
            else {
                for (int count = 0; count < 6 && IsHex(byteAt(at)); ++count)
                    ++at;
                if (IsBlankOrNewline(byteAt(at)))
                    at += byteAt(at) == '\r' && byteAt(at + 1) == '\n' ? 2 : 1;
            }
        }
    }
    stringEnd = at;
    while (IsBlankOrNewline(byteAt(at)))
        ++at;
    return byteAt(at) == ')' ? at + 1 : 0;
}

void Lexer::ModernUrl()
{
    ++position_;
    if (IsBlankOrNewline(Byte(0)))
        SkipWhitespace();
    for (;;) {
        const int c = Byte(0);
        if (c == ')') {
            ++position_;
            return;
        }
        if (c == kEndOfInput) {
            problem_ = LexProblem::kUnclosedUrl;
            return;
        }
        if (IsBlankOrNewline(c)) {
            SkipWhitespace();
            if (Byte(0) == ')' || Byte(0) == kEndOfInput)
                continue;
            break;
        }
        if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c) || (c == '\\' && !ValidEscape(0)))
            break;
        if (c == '\\')
            ModernEscape();
        else
            ++position_;
    }
    // The rest of a bad url, up to a ")" or the end of the input.
    problem_ = LexProblem::kBadUrl;
    for (;;) {
        const int c = Byte(0);
        if (c == kEndOfInput)
            return;
        if (c == ')') {
            ++position_;
            return;
        }
        if (ValidEscape(0)) {
            ModernEscape();
        } else if (c == '\r' || c == '\n') {
            position_ += c == '\r' && Byte(1) == '\n' ? 2 : 1;
            CountLine();
        } else {
            ++position_;
        }
    }
}

TokenKind Lexer::ModernIdentLike()
{
    const size_t start = position_;
    ModernName();
    const std::string_view name = source_.substr(start, position_ - start);
    if (Byte(0) == '(' && NameIsUrl(name) && !(grammar_.urlAsFunction && UrlIsFunctionCall())) {
        size_t stringStart = 0;
        size_t stringEnd = 0;
        const size_t end = QuotedUrlEnd(stringStart, stringEnd);
        const int first = stringStart < source_.size() ? source_[stringStart] : kEndOfInput;
        if (first != '"' && first != '\'') {
            ModernUrl();
            return TokenKind::Url;
        }
        if (end != 0) {
            // "url(" and a quoted string alone: one url, as the classic dialect reads it.
            ++position_;
            if (IsBlankOrNewline(Byte(0)))
                SkipWhitespace();
            position_ = stringEnd;
            if (IsBlankOrNewline(Byte(0)))
                SkipWhitespace();
            ++position_;
            return TokenKind::Url;
        }
    }
    return NameKind(name);
}

bool Lexer::ImportantFollows() const
{
    size_t k = 1;
    while (IsBlankOrNewline(Byte(k)))
        ++k;
    for (const char* letter = "important"; *letter != '\0'; ++letter, ++k)
        if (Fold(Byte(k)) != *letter)
            return false;
    return NameCodePoint(k, false) == 0 && !ValidEscape(k) && Byte(k) != '(';
}

TokenKind Lexer::ScanModern()
{
    BeginToken();
    const int c1 = Byte(0);
    const int c2 = Byte(1);
    switch (kModernStarts.start[c1]) {
    case kStartsBlank:
        SkipWhitespace();
        return TokenKind::Whitespace;
    case kStartsName:
        return ModernIdentLike();
    case kStartsDigit:
        return ModernNumber();
    case kStartsQuote:
        ModernString();
        return TokenKind::String;
    case kStartsSlash:
        if (c2 == '*') {
            ModernComment();
            return TokenKind::Comment;
        }
        if (c2 == '/' && grammar_.lineComments) {
            LineCommentToEnd();
            return TokenKind::LineComment;
        }
        break;
    case kStartsPlus:
        if (StartsNumber(0))
            return ModernNumber();
        break;
    case kStartsMinus:
        if (StartsNumber(0))
            return ModernNumber();
        if (c2 == '-' && Byte(2) == '>') {
            position_ += 3;
            return TokenKind::Cdc;
        }
        if (StartsName(0))
            return ModernIdentLike();
        break;
    case kStartsMaybeName:
        if (StartsName(0))
            return ModernIdentLike();
        break;
    case kStartsOther:
        break;
    default:
        return ModernMarkStart(c1, c2);
    }
    return ModernOperatorOrDelim(c1, c2);
}

TokenKind Lexer::ModernMarkStart(int c1, int c2)
{
    const size_t start = position_;
    switch (kModernStarts.start[c1]) {
    case kStartsHash:
        if (InterpolationAt(0))
            return ModernIdentLike();
        if (NameCodePoint(1, false) != 0 || ValidEscape(1) || InterpolationAt(1)) {
            ++position_;
            ModernName();
            return TokenKind::Hash;
        }
        break;
    case kStartsLess:
        if (c2 == '!' && Byte(2) == '-' && Byte(3) == '-') {
            position_ += 4;
            return TokenKind::Cdo;
        }
        break;
    case kStartsAt:
        if (StartsName(1)) {
            ++position_;
            ModernName();
            return AtKeywordKind(source_.substr(start + 1, position_ - start - 1));
        }
        break;
    case kStartsDot:
        if (IsDecimal(c2))
            return ModernNumber();
        [[fallthrough]];
    case kStartsStar:
        // A class, or the star hack's name; before "(" the character stands alone.
        if (StartsName(1) && !(c1 == '*' && grammar_.starOperators)) {
            ++position_;
            ModernName();
            if (Byte(0) != '(')
                return c1 == '.' ? TokenKind::ClassName : TokenKind::Ident;
            position_ = start;
        }
        break;
    case kStartsBang:
        if (ImportantFollows()) {
            ++position_;
            if (IsBlankOrNewline(Byte(0)))
                SkipWhitespace();
            position_ += 9;
            return TokenKind::Important;
        }
        break;
    case kStartsDollar:
        // A variable's name.
        if (grammar_.dollarVariables && StartsName(1)) {
            ++position_;
            ModernName();
            return TokenKind::Ident;
        }
        break;
    default:
        break;
    }
    return ModernOperatorOrDelim(c1, c2);
}

TokenKind Lexer::ModernOperatorOrDelim(int c1, int c2)
{
    if (c2 == '=')
        for (const CharacterKind& row : kMatchOperators)
            if (c1 == row.character) {
                position_ += 2;
                return row.kind;
            }
    // Any other character is a delimiter of its own, all the bytes of its code point.
    size_t length = 1;
    if (c1 >= 0x80)
        DecodeUtf8(source_.substr(position_), length);
    position_ += length;
    return kSingleCharacters.kind[c1];
}

const char* LexProblemMessage(LexProblem problem)
{
    switch (problem) {
    case LexProblem::kNone:
        break;
    case LexProblem::kBadString:
    case LexProblem::kUnclosedString:
        return "unclosed string: a string must end on the line it starts on";
    case LexProblem::kBadUrl:
        return "bad url: an unquoted url() holds no quotes, '(', control characters or blanks before its end";
    case LexProblem::kUnclosedUrl:
        return "unclosed url: this 'url(' is never closed";
    case LexProblem::kUnclosedComment:
        return "unclosed comment: this '/*' is never closed";
    case LexProblem::kEscapeAtEnd:
        return "a backslash at the end of the input escapes nothing";
    case LexProblem::kUnclosedInterpolation:
        return "unclosed interpolation: this '#{' is never closed";
    case LexProblem::kDeepInterpolation:
        return "interpolations nest too deep here (more than 32 levels)";
    }
    return "";
}
