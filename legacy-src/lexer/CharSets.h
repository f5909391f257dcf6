// The character sets the scanner decides on: one 256-entry table of class bits, built
// one row per class, and a membership test per class. The scanner looks ahead with A-Z
// folded to a-z, but every letter class holds both cases as well, so a test gives the
// same answer for a folded and an unfolded character. End of input (-1) is in no set.
#pragma once

#include <cstdint>

namespace charsets {

enum CharClass : uint32_t {
    kWhitespace = 1u << 0,
    kWhitespaceOrI = 1u << 1,
    kNameStart = 1u << 2,
    kNameStartOrDash = 1u << 3,
    kIdentifierStart = 1u << 4,
    kNameChar = 1u << 5,
    kNumberStart = 1u << 6,
    kDigit = 1u << 7,
    kHexDigit = 1u << 8,
    kNonHex = 1u << 9,
    kNonLineBreak = 1u << 10,
    kCommentContent = 1u << 11,
    kDoubleQuotedContent = 1u << 12,
    kSingleQuotedContent = 1u << 13,
    kUrlStringChar = 1u << 14,
    kUrlContentStart = 1u << 15,
    kUrlContentOrQuote = 1u << 16,
    kPlainNameChar = 1u << 17,
    kBlank = 1u << 18,
};

struct CharClassTable {
    uint32_t bits[256] = {};

    constexpr void Add(uint32_t classes, int first, int last)
    {
        for (int c = first; c <= last; ++c)
            bits[c] |= classes;
    }
    constexpr void Add(uint32_t classes, const char* characters)
    {
        for (; *characters != '\0'; ++characters)
            bits[static_cast<unsigned char>(*characters)] |= classes;
    }
    constexpr void AddLetters(uint32_t classes, char first, char last)
    {
        Add(classes, first, last);
        Add(classes, first - 'a' + 'A', last - 'a' + 'A');
    }
    // Every character that has one of the classes in from gets the classes in to.
    constexpr void Extend(uint32_t from, uint32_t to)
    {
        for (uint32_t& entry : bits)
            if ((entry & from) != 0)
                entry |= to;
    }
    // Every character except those given gets the classes.
    constexpr void AddAllBut(uint32_t classes, const char* excluded)
    {
        for (int c = 0; c < 256; ++c) {
            bool isExcluded = false;
            for (const char* e = excluded; *e != '\0'; ++e)
                isExcluded = isExcluded || static_cast<unsigned char>(*e) == c;
            if (!isExcluded)
                bits[c] |= classes;
        }
    }
};

constexpr CharClassTable BuildCharClassTable()
{
    CharClassTable table;
    // Blanks: tab, line feed, form feed, carriage return, space.
    table.Add(kWhitespace, "\t\n\f\r ");
    // Blanks within a line: tab, form feed, space.
    table.Add(kBlank, "\t\f ");
    // Blanks and i: what may follow the "!" of "!important".
    table.Extend(kWhitespace, kWhitespaceOrI);
    table.AddLetters(kWhitespaceOrI, 'i', 'i');
    // Name starts: backslash (an escape), underscore, letters, bytes 128 to 255.
    table.Add(kNameStart, "\\_");
    table.AddLetters(kNameStart, 'a', 'z');
    table.Add(kNameStart, 128, 255);
    // Name starts and the hyphen: what may stand after an identifier's "*".
    table.Extend(kNameStart, kNameStartOrDash);
    table.Add(kNameStartOrDash, "-");
    // Identifier starts: name starts, the hyphen and the star.
    table.Extend(kNameStart, kIdentifierStart);
    table.Add(kIdentifierStart, "-*");
    // Name characters: name starts, the hyphen and the digits.
    table.Extend(kNameStart, kNameChar);
    table.Add(kNameChar, "-");
    table.Add(kNameChar, '0', '9');
    // Name characters that are matched one character each: all but the backslash,
    // which begins an escape.
    table.Extend(kNameChar, kPlainNameChar);
    table.bits[static_cast<unsigned char>('\\')] &= ~kPlainNameChar;
    // Number starts: signs, the full stop and the digits.
    table.Add(kNumberStart, "+-.");
    table.Add(kNumberStart, '0', '9');
    // Decimal digits.
    table.Add(kDigit, '0', '9');
    // Hex digits, and everything else that an escape takes as one character.
    table.Add(kHexDigit, '0', '9');
    table.AddLetters(kHexDigit, 'a', 'f');
    table.AddAllBut(kNonHex, "0123456789abcdefABCDEF");
    // Anything but a line break: the body of a line comment.
    table.AddAllBut(kNonLineBreak, "\n\r");
    // The ordinary characters of a block comment, of a double- and of a single-quoted string.
    table.AddAllBut(kCommentContent, "\n\r*");
    table.AddAllBut(kDoubleQuotedContent, "\n\r\"\\");
    table.AddAllBut(kSingleQuotedContent, "\n\r'\\");
    // The plain characters of an unquoted url body (escapes and bytes 128 to 255 aside).
    table.Add(kUrlStringChar, "!#$%&*+,-./:;=?_~");
    table.Add(kUrlStringChar, '0', '9');
    table.AddLetters(kUrlStringChar, 'a', 'z');
    // What may begin the body of a url: blanks, plain url characters, ")", backslash,
    // bytes 128 to 255; and the same with both quotes.
    table.Extend(kWhitespace | kUrlStringChar, kUrlContentStart);
    table.Add(kUrlContentStart, ")\\");
    table.Add(kUrlContentStart, 128, 255);
    table.Extend(kUrlContentStart, kUrlContentOrQuote);
    table.Add(kUrlContentOrQuote, "\"'");
    return table;
}

inline constexpr CharClassTable kCharClasses = BuildCharClassTable();

constexpr bool InClass(int c, uint32_t charClass)
{
    return static_cast<unsigned>(c) < 256u && (kCharClasses.bits[c] & charClass) != 0;
}

} // namespace charsets

constexpr bool IsWhitespace(int c) { return charsets::InClass(c, charsets::kWhitespace); }
constexpr bool IsWhitespaceOrI(int c) { return charsets::InClass(c, charsets::kWhitespaceOrI); }
constexpr bool IsNameStart(int c) { return charsets::InClass(c, charsets::kNameStart); }
constexpr bool IsNameStartOrDash(int c) { return charsets::InClass(c, charsets::kNameStartOrDash); }
constexpr bool IsIdentifierStart(int c) { return charsets::InClass(c, charsets::kIdentifierStart); }
constexpr bool IsNameChar(int c) { return charsets::InClass(c, charsets::kNameChar); }
constexpr bool IsNumberStart(int c) { return charsets::InClass(c, charsets::kNumberStart); }
constexpr bool IsDigit(int c) { return charsets::InClass(c, charsets::kDigit); }
constexpr bool IsHexDigit(int c) { return charsets::InClass(c, charsets::kHexDigit); }
constexpr bool IsNonHex(int c) { return charsets::InClass(c, charsets::kNonHex); }
constexpr bool IsNonLineBreak(int c) { return charsets::InClass(c, charsets::kNonLineBreak); }
constexpr bool IsCommentContent(int c) { return charsets::InClass(c, charsets::kCommentContent); }
constexpr bool IsDoubleQuotedContent(int c) { return charsets::InClass(c, charsets::kDoubleQuotedContent); }
constexpr bool IsSingleQuotedContent(int c) { return charsets::InClass(c, charsets::kSingleQuotedContent); }
constexpr bool IsUrlStringChar(int c) { return charsets::InClass(c, charsets::kUrlStringChar); }
constexpr bool IsUrlContentStart(int c) { return charsets::InClass(c, charsets::kUrlContentStart); }
constexpr bool IsUrlContentOrQuote(int c) { return charsets::InClass(c, charsets::kUrlContentOrQuote); }
constexpr bool IsPlainNameChar(int c) { return charsets::InClass(c, charsets::kPlainNameChar); }
constexpr bool IsCharacter(int c) { return static_cast<unsigned>(c) < 256u; }
