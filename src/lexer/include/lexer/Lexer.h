// The lexer: turns the bytes of a style sheet into tokens, without regard to letter
// case. Each call reads the whitespace and comments before the next real token (they
// become that token's trivia: its length and flags) and the real token itself, which it
// appends to the call's TokenList. Decisions look at most a few characters ahead, with
// A-Z folded to a-z; a token's text keeps the letter case of the source.
//
// Lines and columns count from 1. Only whitespace and comments count lines, after the
// line break is read (a CR LF pair once, a lone CR or LF once); a line break taken by a
// backslash escape is not counted. A tab moves the column to the next multiple of 8,
// plus 1; any other byte moves it by one.
//
// The classic dialect reads exactly the token vocabulary of the classic grammar, and a
// lexical error there carries the message text the classic library has always given.
// The modern dialect reads the same tokens wherever the classic one reads any, and goes
// on where the classic one stops with an error (identifiers that start with "--",
// at-keywords the classic vocabulary does not know, and the like).
#pragma once

#include "settings/Dialect.h"
#include "syntax/Token.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where and why the lexer stopped.
struct LexicalError {
    uint32_t line = 0;     // of the offending character
    uint32_t column = 0;
    uint32_t offset = 0;
    // The classic message text, as "TokenStreamRecognitionException. " is followed by:
    // "expecting '\"', found '0x0A'", "unexpected char: EOF", ...
    std::string message;
};

class Lexer {
public:
    // Reads source into tokens (whose source it must be).
    Lexer(std::string_view source, TokenList& tokens, Dialect dialect);

    // Reads the trivia and the next real token and appends the token. At the end of the
    // input the token is EOF_ (empty text, at the position after the last byte), and
    // every later call appends another EOF_ token. False on a lexical error, with
    // nothing appended; Error() tells where and why, and the lexer must not be used
    // again.
    bool Next();

    const LexicalError& Error() const { return error_; }

private:
    // (the scanner's state: the source, the position, line and column, the token being
    // made)
    std::string_view source_;
    TokenList& tokens_;
    Dialect dialect_;
    LexicalError error_;
};

// One token as the lexer reads it, hidden tokens (Ws, Comment, Sl_comment) included:
// for tests and tools that look at the token stream itself.
struct LexedToken {
    TokenKind kind;
    std::string_view text;
    uint32_t line;
    uint32_t column;
};

// Every token of source, hidden ones included, up to and including the EOF_ token.
// False on a lexical error, which error then holds; tokens holds those read before it.
bool LexAll(std::string_view source, Dialect dialect, std::vector<LexedToken>& tokens, LexicalError& error);
