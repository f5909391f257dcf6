// Converting between byte offsets and line-and-UTF-16 positions, one walk over the text.
#include "TextPositions.h"

#include <algorithm>

namespace {

// The number of bytes of the UTF-8 sequence that the byte leads; a byte that leads none
// (a continuation byte out of place) counts as one character of its own.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// The code units of the character that a sequence of that length encodes.
int64_t CodeUnits(size_t sequenceLength, PositionEncoding encoding)
{
    if (encoding == PositionEncoding::utf8)
        return static_cast<int64_t>(sequenceLength);
    return sequenceLength == 4 ? 2 : 1;
}

// The offset where the line starts, or the text's size when it has fewer lines.
size_t LineStart(std::string_view text, int64_t line)
{
    size_t at = 0;
    for (int64_t passed = 0; passed < line; ++passed) {
        const size_t breakAt = text.find_first_of("\r\n", at);
        if (breakAt == std::string_view::npos)
            return text.size();
        at = breakAt + (text[breakAt] == '\r' && breakAt + 1 < text.size() && text[breakAt + 1] == '\n' ? 2 : 1);
    }
    return at;
}

} // namespace

size_t OffsetAt(std::string_view text, TextPosition position, PositionEncoding encoding)
{
    if (position.line < 0)
        return 0;
    size_t at = LineStart(text, position.line);
    int64_t units = 0;
    while (at < text.size() && units < position.character && text[at] != '\n' && text[at] != '\r') {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        at = std::min(text.size(), at + length);
        units += CodeUnits(length, encoding);
    }
    return at;
}

TextPosition PositionAt(std::string_view text, size_t offset, PositionEncoding encoding)
{
    offset = std::min(offset, text.size());
    TextPosition position;
    size_t lineStart = 0;
    for (size_t at = 0; at < offset;) {
        const size_t breakAt = text.find_first_of("\r\n", at);
        if (breakAt == std::string_view::npos || breakAt >= offset)
            break;
        const size_t next = breakAt + (text[breakAt] == '\r' && breakAt + 1 < text.size() && text[breakAt + 1] == '\n' ? 2 : 1);
        if (next > offset)
            break;  // between the CR and the LF of a pair: still on the line
        ++position.line;
        lineStart = at = next;
    }
    for (size_t at = lineStart; at < offset;) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        position.character += CodeUnits(length, encoding);
        at += length;
    }
    return position;
}
