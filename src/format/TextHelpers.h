// Small text operations on 8-bit byte strings: ASCII letter case, the joining of lines
// for one-line layouts, the removal of blank lines from kept source text, and the
// comparison without regard to letter case that orders rules, declarations and the
// keys of the signature maps. Bytes above 127 are never changed, whatever the locale.
#pragma once

#include <string>

std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

// Every maximal run of line feeds becomes one blank.
std::string JoinLines(const std::string& text);

// Removes blank lines: from each line feed, the following run of blanks, tabs and line
// feeds is cut back to its last line feed, so the indentation after it stays. A text in
// which no line feed is followed (after blanks and tabs) by another is returned as is.
std::string BlankLineStep(const std::string& text);

// Negative, 0 or positive as x sorts before, equal to, or after y, comparing the
// upper-case forms of the bytes as signed 8-bit values; a prefix sorts first.
int CompareNoCase(const std::string& x, const std::string& y);

// A strict weak order on CompareNoCase, for sorting and for ordered maps.
struct NoCaseLess {
    bool operator()(const std::string& x, const std::string& y) const { return CompareNoCase(x, y) < 0; }
};
