// Line-end choice and conversion of the library's result.
#include "LineEndings.h"

#include <cstring>

// The match is exact, so "LF" or an empty text gives nullopt, which a caller can tell from a valid
// "auto".
std::optional<LineEndings> ParseLineEndings(std::string_view text)
{
    if (text == "auto")
        return LineEndings::automatic;
    if (text == "lf")
        return LineEndings::lf;
    if (text == "crlf")
        return LineEndings::crlf;
    return std::nullopt;
}

const char* LineEndingsName(LineEndings endings)
{
    switch (endings) {
    case LineEndings::automatic:
        return "auto";
    case LineEndings::lf:
        return "lf";
    case LineEndings::crlf:
        return "crlf";
    }
    return "auto";
}

bool UsesCrLf(std::string_view source)
{
    // The search stops at the first line feed, so "a\r\nb\n" gives true and "a\nb\r\n" false,
    // however long the source is.
    const void* found = std::memchr(source.data(), '\n', source.size());
    if (found == nullptr)
        return false;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - source.data());
    return at > 0 && source[at - 1] == '\r';
}

bool WritesCrLf(LineEndings endings, std::string_view source)
{
    switch (endings) {
    case LineEndings::crlf:
        return true;
    case LineEndings::lf:
        return false;
    case LineEndings::automatic:
        return UsesCrLf(source);
    }
    return false;
}

// With "a\r\nb\rc", the CR at 1 is dropped, "\nb" moves to 1, the lone CR at 4 is written at 3 and
// "c" at 4, leaving 5 of 6 characters. out never passes in, so no unread text is overwritten.
void ConvertCrLfToLf(std::string& text)
{
    // Moves each stretch between two CRs down in one copy; a CR LF pair loses its CR.
    char* const data = &text[0];
    const size_t n = text.size();
    size_t in = 0;
    size_t out = 0;
    while (in < n) {
        const void* found = std::memchr(data + in, '\r', n - in);
        const size_t cr = found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - data) : n;
        // Nothing is copied until the first CR has been dropped; the ranges may overlap
        // afterwards, hence memmove.
        if (out != in)
            std::memmove(data + out, data + in, cr - in);
        out += cr - in;
        in = cr;
        if (in < n) {
            if (in + 1 < n && data[in + 1] == '\n') {
                ++in;
            } else {
                data[out++] = '\r';
                ++in;
            }
        }
    }
    text.resize(out);
}
