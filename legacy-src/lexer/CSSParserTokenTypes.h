// The one numbering of token types shared by the lexer, the parser, the syntax tree
// and the formatter. Tree node types are token types.
#pragma once

struct CSSParserTokenTypes {
    enum {
#define CSS_TOKEN(name, number) name = number,
#define CSS_TOKEN_TEXT(name, number, text) name = number,
#include "lexer/TokenTypes.def"
#undef CSS_TOKEN
#undef CSS_TOKEN_TEXT
        NUM_TOKEN_TYPES
    };
};

static_assert(CSSParserTokenTypes::AT_WEBKIT == 93, "the vocabulary ends at 93");
static_assert(CSSParserTokenTypes::NUM_TOKEN_TYPES == 94, "the vocabulary has 94 types");

// The name of every token type 0 to 93, index = type; "<0>" and "<2>" fill the gaps.
const char* const* TokenNames();
