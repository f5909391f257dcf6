// The hidden-token filter between the lexer and the parser: delivers the real tokens
// only and links the whitespace and comments around them, exactly as the runtime's
// filter does. A real token's hidden-before is the last hidden token since the previous
// real token and its hidden-after the first one that follows it; the tokens of one run
// are chained both ways, and the run before the first real token is the initial hidden
// run. Like the runtime's filter it reads one token past each real token it delivers,
// so a lexical error surfaces at the same point of the parse.
//
// The work per token is a table lookup of the token type and a few link assignments:
// no bit-set calls and no virtual calls into the lexer.
#pragma once

#include "lexer/CSSParserTokenTypes.h"

#include <antlr/TokenStreamHiddenTokenFilter.hpp>

#include <cstdint>

class CSSLexer;

class CSSTokenFilter final : public antlr::TokenStreamHiddenTokenFilter {
public:
    // The types to hide (and to discard) are given with the runtime's hide() and
    // discard() before the first token is read; they are fixed from then on.
    explicit CSSTokenFilter(CSSLexer& lexer);

    // The next real token, linked to the hidden tokens before and after it.
    antlr::RefToken nextToken() override;

private:
    enum : uint8_t { kPassed = 0, kHidden = 1, kDiscarded = 2 };

    // Takes the hidden and discarded types from the runtime's masks, then reads the
    // hidden run before the first real token.
    void ReadFirst();
    void ReadNext();
    uint8_t Kind(int type) const;

    CSSLexer& lexer_;
    antlr::RefToken next_;   // the token after the last one delivered
    int nextType_ = 0;
    uint8_t kinds_[CSSParserTokenTypes::NUM_TOKEN_TYPES] = {};
};
