// The character buffer over a source that has been read whole, in text mode, into
// memory. The runtime's character buffer pulls one character at a time out of a stream
// into a queue; the lexer reads this one's text directly instead, and the buffer's own
// character-at-a-time interface remains for anything else that reads it.
#pragma once

#include <antlr/InputBuffer.hpp>

#include <cstddef>
#include <string>

class TextInputBuffer final : public antlr::InputBuffer {
public:
    // Borrows text, which must outlive the buffer and stay unchanged.
    explicit TextInputBuffer(const std::string& text) : text_(text) {}

    // The next character of the text, 0 to 255, then -1 at its end.
    int getChar() override
    {
        if (next_ >= text_.size())
            return -1;
        return static_cast<unsigned char>(text_[next_++]);
    }

    const std::string& Text() const { return text_; }

private:
    const std::string& text_;
    size_t next_ = 0;
};
