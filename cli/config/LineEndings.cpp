// Line-end choice and conversion of the library's result.
#include "LineEndings.h"

#include <cstring>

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

void CopyWithLfLineEnds(std::string_view source, std::string& text)
{
    text.resize(source.size());
    char* const out = &text[0];
    size_t in = 0;
    size_t written = 0;
    const size_t n = source.size();
    // Each stretch up to the next CR is copied in one piece; a CR LF pair loses its CR.
    while (in < n) {
        const void* found = std::memchr(source.data() + in, '\r', n - in);
        const size_t cr = found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - source.data()) : n;
        std::memcpy(out + written, source.data() + in, cr - in);
        written += cr - in;
        in = cr;
        if (in < n && in + 1 < n && source[in + 1] == '\r') {
            // A run of CRs before an LF is one line end with it (CR CR LF as CR LF), so
            // that no CR LF pair is left of a CR and the pair after it; elsewhere the CRs
            // stay.
            size_t end = in;
            while (end < n && source[end] == '\r')
                ++end;
            const bool beforeLf = end < n && source[end] == '\n';
            for (; in + 1 < end; ++in) {
                if (!beforeLf)
                    out[written++] = '\r';
            }
        }
        if (in < n) {
            if (in + 1 >= n || source[in + 1] != '\n')
                out[written++] = '\r';
            ++in;
        }
    }
    text.resize(written);
}

void SetFinalLineEnd(std::string& text, bool wanted, bool crLf)
{
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    if (wanted && !text.empty())
        text += crLf ? "\r\n" : "\n";
}
