// The parser's view of the tokens: the next few real tokens, read from the lexer only
// when a decision looks at them. Like the hidden-token filter the classic grammar was
// first written over, the stream keeps the lexer one real token ahead of the furthest
// token looked at, so a lexical error surfaces at the same point of every parse.
#pragma once

#include "lexer/Lexer.h"
#include "syntax/Token.h"

#include <cstdint>
#include <stdexcept>

// The lexer stopped with an error; thrown through the grammar's rules to the parse's
// entry, which reports it.
struct LexicalFailure {
    LexicalError error;
};

class TokenStream {
public:
    TokenStream(TokenList& tokens, Lexer& lexer) : tokens_(tokens), lexer_(lexer) {}

    // The kind of the i-th next token, 1 being the next one.
    TokenKind LA(uint32_t i)
    {
        return tokens_.Kind(LT(i));
    }
    // The index of the i-th next token; past the end of the input, the EOF_ token.
    TokenIndex LT(uint32_t i)
    {
        const uint32_t wanted = position_ + i;
        if (tokens_.Size() <= wanted && !atEnd_)
            ReadUpTo(wanted + 1);
        return wanted - 1 < tokens_.Size() ? wanted - 1 : tokens_.Size() - 1;
    }
    void Consume() { ++position_; }
    // The index of the next token (not yet read, perhaps).
    TokenIndex Position() const { return position_; }
    // Goes back to a position this stream has been at: the tokens after it are read
    // again from the list, not from the lexer.
    void Rewind(TokenIndex position) { position_ = position; }

private:
    void ReadUpTo(uint32_t count)
    {
        while (tokens_.Size() < count && !atEnd_) {
            if (!lexer_.Next())
                throw LexicalFailure{lexer_.Error()};
            atEnd_ = tokens_.Kind(tokens_.Size() - 1) == TokenKind::EndOfFile;
        }
    }

    TokenList& tokens_;
    Lexer& lexer_;
    uint32_t position_ = 0;
    bool atEnd_ = false;
};
