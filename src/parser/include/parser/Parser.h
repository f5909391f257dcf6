// The parsers: turn the tokens of a style sheet into its syntax tree, in one of the two
// dialects. The classic dialect is an LL(2) recursive-descent recogniser of the classic
// grammar; the modern one reads what CSS Syntax Level 3 reads. Either stops at the
// first error, which it reports as a value: where it is and what it is.
#pragma once

#include "settings/Dialect.h"
#include "syntax/Token.h"
#include "syntax/Tree.h"

#include <cstdint>
#include <string>

struct ParseError {
    enum class Kind : uint8_t {
        None,
        Lexical,   // the lexer could not read a token
        Syntax,    // the tokens do not form a style sheet
    };
    Kind kind = Kind::None;
    uint32_t line = 0;
    uint32_t column = 0;
    uint32_t offset = 0;
    uint32_t length = 0;   // of the offending token; 1 for the lexer's offending character
    // Lexical: the lexer's message text. Syntax: what went wrong, in a person's words.
    std::string message;
    // Syntax errors of the classic grammar as its decisions name them:
    // "NoViableAlt" or "MismatchedToken(RBRACE)".
    std::string decision;
};

// Told of the style sheet's top-level items while the parse goes on, so that each can be
// written as soon as it is read.
class TopLevelReader {
public:
    // Called before each top-level item and before the end of the input: the style
    // sheet's block holds the items read since the reader last emptied it (comments
    // included), next is the first token not yet parsed, and the token after it is read
    // too. The reader may empty the block; the parse appends the items after to it.
    virtual void ItemsRead(Block& body, TokenIndex next) = 0;

protected:
    ~TopLevelReader() = default;
};

struct ParseOutcome {
    StyleSheet* sheet = nullptr;   // none after an error
    ParseError error;
};

// Parses the source of tokens (whose list must be empty) into a tree in the list's
// arena. Negations inside negations and parenthesised conditions inside conditions nest
// at most kMaxNestingDepth deep; the level after that is a syntax error at the token
// that opens it.
// With a reader, the style sheet's block holds at the end only the items the reader left
// in it.
ParseOutcome ParseStyleSheet(TokenList& tokens, Dialect dialect, TopLevelReader* reader = nullptr);

constexpr int kMaxNestingDepth = 256;
