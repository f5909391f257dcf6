// Line-end choice and conversion of the library's result.
#include "LineEndings.h"

#include <cstring>

// Decides which line ends the result gets and converts text to match. Under automatic the choice
// rests on the source's first line feed, so WritesCrLf must be given the source itself, not the
// copy from CopyWithLfLineEnds, where pairs have lost their CR.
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
    // The test on at keeps the index in range when the source starts with a line feed.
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
    text.assign(source.data(), source.size());
    text.resize(text.empty() ? 0 : UseLfLineEndsInPlace(&text[0], text.size(), nullptr));
}

size_t UseLfLineEndsInPlace(char* text, size_t size, std::vector<uint32_t>* removedCrs)
{
    // Bytes only move towards the front (written never passes in), so each is read
    // before anything is written over it.
    size_t in = 0;
    size_t written = 0;
    const auto leftOut = [&] {
        if (removedCrs != nullptr)
            removedCrs->push_back(static_cast<uint32_t>(written));
    };
    // Each stretch up to the next CR is moved in one piece; a CR LF pair loses its CR.
    while (in < size) {
        const void* found = std::memchr(text + in, '\r', size - in);
        const size_t cr = found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - text) : size;
        if (written != in)
            std::memmove(text + written, text + in, cr - in);
        written += cr - in;
        in = cr;
        if (in < size && in + 1 < size && text[in + 1] == '\r') {
            // A run of CRs before an LF is one line end with it (CR CR LF as CR LF), so
            // that no CR LF pair is left of a CR and the pair after it; elsewhere the CRs
            // stay.
            size_t end = in;
            while (end < size && text[end] == '\r')
                ++end;
            const bool beforeLf = end < size && text[end] == '\n';
            for (; in + 1 < end; ++in) {
                if (beforeLf)
                    leftOut();
                else
                    text[written++] = '\r';
            }
        }
        if (in < size) {
            if (in + 1 >= size || text[in + 1] != '\n')
                text[written++] = '\r';
            else
                leftOut();
            ++in;
        }
    }
    return written;
}

bool IsSourceOf(std::string_view text, std::string_view lf, const std::vector<uint32_t>& removedCrs)
{
    if (text.size() != lf.size() + removedCrs.size())
        return false;
    size_t from = 0;
    size_t at = 0;
    for (const uint32_t before : removedCrs) {
        if (text.substr(at, before - from) != lf.substr(from, before - from))
            return false;
        at += before - from;
        if (text[at++] != '\r')
            return false;
        from = before;
    }
    return text.substr(at) == lf.substr(from);
}

std::string SourceOf(std::string_view lf, const std::vector<uint32_t>& removedCrs)
{
    std::string source;
    source.reserve(lf.size() + removedCrs.size());
    size_t from = 0;
    for (const uint32_t before : removedCrs) {
        source.append(lf.data() + from, before - from);
        source += '\r';
        from = before;
    }
    source.append(lf.data() + from, lf.size() - from);
    return source;
}

void SetFinalLineEnd(std::string& text, bool wanted, bool crLf)
{
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    // Empty text stays empty even when a final line end is wanted.
    if (wanted && !text.empty())
        text += crLf ? "\r\n" : "\n";
}
