// Trivia: the whitespace and comments between two real tokens, seen as the hidden
// tokens the lexer reads there: runs of whitespace (Ws), block comments (Comment) and
// line comments up to and including their line break (Sl_comment). A trivia text holds
// nothing else, so it is taken apart by its first characters alone.
#pragma once

#include "syntax/Token.h"

#include <string_view>

struct HiddenToken {
    TokenKind kind;          // Ws, Comment or Sl_comment
    std::string_view text;
};

// The hidden tokens of a trivia text, in order.
class TriviaReader {
public:
    explicit TriviaReader(std::string_view trivia) : rest_(trivia) {}

    // The next hidden token; false at the end of the text.
    bool Next(HiddenToken& token);
    // Whether Next would give another one.
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

inline bool IsWhitespaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The length of the trivia that begins at the start of text: whitespace runs, block
// comments and line comments, as far as they go. An unclosed block comment and a line
// comment without its line break run to the end of the text.
size_t TriviaLength(std::string_view text);
