#include "support/TextHelpers.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string UpperCase(const std::string& text)
{
    std::string result;
    AppendUpperCase(result, text);
    return result;
}

std::string LowerCase(const std::string& text)
{
    std::string result;
    AppendLowerCase(result, text);
    return result;
}

void AppendUpperCase(std::string& out, std::string_view text)
{
    const size_t start = out.size();
    out.append(text);
    for (size_t i = start; i < out.size(); ++i)
        out[i] = UpperByte(out[i]);
}

void AppendLowerCase(std::string& out, std::string_view text)
{
    const size_t start = out.size();
    out.append(text);
    for (size_t i = start; i < out.size(); ++i)
        out[i] = LowerByte(out[i]);
}

std::string JoinLines(const std::string& text)
{
    std::string result(text);
    result.resize(JoinLinesFrom(&result[0], 0, result.size()));
    return result;
}

size_t JoinLinesFrom(char* text, size_t from, size_t size)
{
    // A run of line feeds becomes a single blank, so the text only shrinks and can be
    // rewritten in place from the front.
    if (from >= size || std::memchr(text + from, '\n', size - from) == nullptr)
        return size;
    size_t out = from;
    for (size_t i = from; i < size; ++i) {
        if (text[i] != '\n') {
            text[out++] = text[i];
            continue;
        }
        while (i + 1 < size && text[i + 1] == '\n')
            ++i;
        text[out++] = ' ';
    }
    return out;
}

std::string BlankLineStep(const std::string& text)
{
    std::string result(text);
    result.resize(BlankLineStepFrom(&result[0], 0, result.size()));
    return result;
}

size_t BlankLineStepFrom(char* text, size_t from, size_t size)
{
    // Only removes bytes, so the text is rewritten in place from the front.
    if (from >= size || std::memchr(text + from, '\n', size - from) == nullptr)
        return size;
    size_t out = from;
    for (size_t i = from; i < size; ++i) {
        text[out++] = text[i];
        if (text[i] != '\n')
            continue;
        size_t lastLineFeed = i;
        for (size_t j = i + 1; j < size && (IsBlankOrTab(text[j]) || text[j] == '\n'); ++j) {
            if (text[j] == '\n')
                lastLineFeed = j;
        }
        i = lastLineFeed; // the blanks after the last line feed are copied next
    }
    return out;
}

int CompareNoCase(std::string_view x, std::string_view y)
{
    const size_t n = x.size() < y.size() ? x.size() : y.size();
    for (size_t i = 0; i < n; ++i) {
        const signed char a = static_cast<signed char>(UpperByte(x[i]));
        const signed char b = static_cast<signed char>(UpperByte(y[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (x.size() == y.size())
        return 0;
    return x.size() < y.size() ? -1 : 1;
}

size_t NoCaseHash::operator()(std::string_view text) const
{
    // Clearing bit 5 of every byte maps each letter to its upper-case form (and a few
    // other bytes onto each other, which equal texts never tell apart), so texts that
    // compare equal without regard to case hash alike. Eight bytes are mixed at a time.
    constexpr uint64_t kFold = 0xDFDFDFDFDFDFDFDFULL;
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    uint64_t hash = text.size();
    const char* bytes = text.data();
    size_t left = text.size();
    while (left >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ (word & kFold)) * kMultiplier;
        hash ^= hash >> 29;
        bytes += 8;
        left -= 8;
    }
    uint64_t word = 0;
    if (left > 0)
        std::memcpy(&word, bytes, left);
    hash = (hash ^ (word & kFold)) * kMultiplier;
    hash ^= hash >> 32;
    return static_cast<size_t>(hash);
}
