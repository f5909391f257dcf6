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

struct ParseOutcome {
    StyleSheet* sheet = nullptr;   // none after an error
    ParseError error;
};

// Parses the source of tokens (whose list must be empty) into a tree in the list's
// arena. Negations inside negations and parenthesised conditions inside conditions nest
// at most kMaxNestingDepth deep; the level after that is a syntax error at the token
// that opens it.
ParseOutcome ParseStyleSheet(TokenList& tokens, Dialect dialect);

constexpr int kMaxNestingDepth = 256;
