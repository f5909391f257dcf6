// Small text operations on 8-bit byte strings: ASCII letter case, the joining of lines
// for one-line layouts, the removal of blank lines from kept source text, and the
// comparison without regard to letter case that orders rules, declarations and the
// keys of the signature maps. Bytes above 127 are never changed, whatever the locale.
// Besides the forms that return new texts, each operation has a form that works on the
// end of a caller's buffer, so that the writer builds its output without copies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline char UpperByte(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline char LowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a comment's text is a licence ("/*!..."), which is kept where comments are not.
inline bool IsLicenceComment(std::string_view text)
{
    return text.size() >= 3 && text[0] == '/' && text[1] == '*' && text[2] == '!';
}

std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

// Appends the text to out in upper case, in lower case.
void AppendUpperCase(std::string& out, std::string_view text);
void AppendLowerCase(std::string& out, std::string_view text);

// Every maximal run of line feeds becomes one blank.
std::string JoinLines(const std::string& text);
// The same in place on the bytes from position from up to size; returns the new size.
size_t JoinLinesFrom(char* text, size_t from, size_t size);

// Removes blank lines: from each line feed, the following run of blanks, tabs and line
// feeds is cut back to its last line feed, so the indentation after it stays. A text in
// which no line feed is followed (after blanks and tabs) by another is returned as is.
std::string BlankLineStep(const std::string& text);
// The same in place on the bytes from position from up to size; returns the new size.
size_t BlankLineStepFrom(char* text, size_t from, size_t size);

// Negative, 0 or positive as x sorts before, equal to, or after y, comparing the
// upper-case forms of the bytes as signed 8-bit values; a prefix sorts first.
int CompareNoCase(std::string_view x, std::string_view y);

// Whether the two texts are the same without regard to letter case: CompareNoCase gives
// 0, told by the lengths first.
inline bool EqualNoCase(std::string_view x, std::string_view y)
{
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] != y[i] && UpperByte(x[i]) != UpperByte(y[i]))
            return false;
    }
    return true;
}

// A strict weak order on CompareNoCase, for sorting and for ordered maps.
struct NoCaseLess {
    bool operator()(std::string_view x, std::string_view y) const { return CompareNoCase(x, y) < 0; }
};

// Equality and a matching hash without regard to letter case, for unordered maps: two
// texts that CompareNoCase finds equal have the same hash.
struct NoCaseEqual {
    bool operator()(std::string_view x, std::string_view y) const
    {
        // Texts met again are mostly written alike, which one byte comparison tells.
        return EqualNoCase(x, y);
    }
};
struct NoCaseHash {
    size_t operator()(std::string_view text) const;
};
