/*
 * Changes and compares texts one byte at a time. The functions that change a text build a new
 * string, while CompareNoCase folds the bytes as it goes and needs no copies.
 */
#include "format/TextHelpers.h"

namespace {

char UpperByte(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string UpperCase(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = UpperByte(c);
    return result;
}

std::string LowerCase(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerByte(c);
    return result;
}

std::string JoinLines(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            result.push_back(text[i]);
            continue;
        }
        // Only adjacent line feeds form a run: "a\n\n\nb" gives "a b", but in "a\n \nb" each line
        // feed gives a blank of its own.
        while (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        result.push_back(' ');
    }
    return result;
}

std::string BlankLineStep(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        result.push_back(text[i]);
        if (text[i] != '\n')
            continue;
        // In "a\n  \n\tb" the scan moves this to the second line feed, so copying goes on at the
        // tab and the result is "a\n\tb".
        size_t lastLineFeed = i;
        for (size_t j = i + 1; j < text.size() && (IsBlankOrTab(text[j]) || text[j] == '\n'); ++j) {
            if (text[j] == '\n')
                lastLineFeed = j;
        }
        i = lastLineFeed; // the blanks after the last line feed are copied next
    }
    return result;
}

int CompareNoCase(const std::string& x, const std::string& y)
{
    const size_t n = x.size() < y.size() ? x.size() : y.size();
    for (size_t i = 0; i < n; ++i) {
        // The signedness of plain char depends on the platform, so the cast fixes it: bytes above
        // 127 become negative and sort before ASCII.
        const signed char a = static_cast<signed char>(UpperByte(x[i]));
        const signed char b = static_cast<signed char>(UpperByte(y[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (x.size() == y.size())
        return 0;
    return x.size() < y.size() ? -1 : 1;
}
