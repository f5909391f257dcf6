// The character classes the lexer decides on: one 256-entry table of class bits, built
// one row per class, and a membership test per class. Decisions look at characters with
// A-Z folded to a-z, but every letter class holds both cases, so a test gives the same
// answer for a folded and an unfolded character, and runs can be measured on the raw
// bytes. The end of the input (kEndOfInput) is in no set.
#pragma once

#include <cstdint>

namespace charclasses {

// What the lexer sees past the last byte.
constexpr int kEndOfInput = -1;

enum CharClass : uint32_t {
    kWhitespace = 1u << 0,
    kWhitespaceOrI = 1u << 1,
    kNameStart = 1u << 2,
    kNameStartOrDash = 1u << 3,
    kIdentifierStart = 1u << 4,
    kNameChar = 1u << 5,
    kPlainNameChar = 1u << 6,
    kNumberStart = 1u << 7,
    kDigit = 1u << 8,
    kHexDigit = 1u << 9,
    kNonHex = 1u << 10,
    kNonLineBreak = 1u << 11,
    kCommentContent = 1u << 12,
    kDoubleQuotedContent = 1u << 13,
    kSingleQuotedContent = 1u << 14,
    kUrlStringChar = 1u << 15,
    kUrlContentStart = 1u << 16,
    kUrlContentOrQuote = 1u << 17,
    kBlank = 1u << 18,
    kModernDoubleQuotedContent = 1u << 19,
    kModernSingleQuotedContent = 1u << 20,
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
    // Whitespace: tab, line feed, form feed, carriage return, space.
    table.Add(kWhitespace, "\t\n\f\r ");
    // Blanks within a line: tab, form feed, space.
    table.Add(kBlank, "\t\f ");
    // Whitespace and i: what may follow the "!" of "!important".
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
    // Name characters taken one byte each: all but the backslash, which begins an escape.
    table.Extend(kNameChar, kPlainNameChar);
    table.bits[static_cast<unsigned char>('\\')] &= ~kPlainNameChar;
    // Number starts: signs, the full stop and the digits.
    table.Add(kNumberStart, "+-.");
    table.Add(kNumberStart, '0', '9');
    table.Add(kDigit, '0', '9');
    // Hex digits, and every other character, which an escape takes as one character.
    table.Add(kHexDigit, '0', '9');
    table.AddLetters(kHexDigit, 'a', 'f');
    table.AddAllBut(kNonHex, "0123456789abcdefABCDEF");
    // Anything but a line break: the body of a line comment.
    table.AddAllBut(kNonLineBreak, "\n\r");
    // The ordinary characters of a block comment, of a double- and of a single-quoted string.
    table.AddAllBut(kCommentContent, "\n\r*");
    table.AddAllBut(kDoubleQuotedContent, "\n\r\"\\");
    table.AddAllBut(kSingleQuotedContent, "\n\r'\\");
    // The same for the modern dialect, where a form feed breaks a line too.
    table.AddAllBut(kModernDoubleQuotedContent, "\n\r\f\"\\");
    table.AddAllBut(kModernSingleQuotedContent, "\n\r\f'\\");
    // The plain characters of an unquoted url body (escapes and bytes 128 to 255 aside).
    table.Add(kUrlStringChar, "!#$%&*+,-./:;=?_~");
    table.Add(kUrlStringChar, '0', '9');
    table.AddLetters(kUrlStringChar, 'a', 'z');
    // What may begin the body of a url: whitespace, plain url characters, ")", the
    // backslash, bytes 128 to 255; and the same with both quotes.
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

constexpr bool IsWhitespace(int c) { return InClass(c, kWhitespace); }
constexpr bool IsWhitespaceOrI(int c) { return InClass(c, kWhitespaceOrI); }
constexpr bool IsNameStart(int c) { return InClass(c, kNameStart); }
constexpr bool IsNameStartOrDash(int c) { return InClass(c, kNameStartOrDash); }
constexpr bool IsIdentifierStart(int c) { return InClass(c, kIdentifierStart); }
constexpr bool IsNameChar(int c) { return InClass(c, kNameChar); }
constexpr bool IsNumberStart(int c) { return InClass(c, kNumberStart); }
constexpr bool IsDigit(int c) { return InClass(c, kDigit); }
constexpr bool IsHexDigit(int c) { return InClass(c, kHexDigit); }
constexpr bool IsNonHex(int c) { return InClass(c, kNonHex); }
constexpr bool IsNonLineBreak(int c) { return InClass(c, kNonLineBreak); }
constexpr bool IsCommentContent(int c) { return InClass(c, kCommentContent); }
constexpr bool IsUrlContentStart(int c) { return InClass(c, kUrlContentStart); }
constexpr bool IsUrlContentOrQuote(int c) { return InClass(c, kUrlContentOrQuote); }
constexpr bool IsCharacter(int c) { return static_cast<unsigned>(c) < 256u; }
constexpr bool IsNonAscii(int c) { return c >= 128 && c <= 255; }

// A-Z to a-z; every other value, the end of the input included, stays.
constexpr int Fold(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

} // namespace charclasses
