// Positions in a document as the Language Server Protocol counts them: a line from 0
// (lines end at LF, CR LF or a lone CR) and a character from 0 within the line, in UTF-16
// code units (a character outside the Basic Multilingual Plane counting two) or, when the
// client and the server agree on it, in UTF-8 bytes; and the byte offsets in the
// document's UTF-8 text they stand for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class PositionEncoding { utf16, utf8 };

struct TextPosition {
    int64_t line = 0;
    int64_t character = 0;
};

// The byte offset of a position. A character past the end of its line stands for the
// line's end, a line past the last for the end of the text, and a position inside a
// character's UTF-8 bytes (half of a surrogate pair) for the end of that character.
size_t OffsetAt(std::string_view text, TextPosition position, PositionEncoding encoding);

// The position of a byte offset (at most the text's size).
TextPosition PositionAt(std::string_view text, size_t offset, PositionEncoding encoding);
