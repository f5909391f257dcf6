// The fixed token sets the parser's decisions test, all in one place. Definitions in
// one file are made in order, so a set may be built on one defined above it.
#include "parser/CSSParser.h"

#include <initializer_list>

namespace {

// The set comes in by value, so the additions go to a copy and the set it is built on keeps its
// own members.
antlr::BitSet Extended(antlr::BitSet set, std::initializer_list<int> members)
{
    for (int type : members)
        set.add(static_cast<unsigned>(type));
    return set;
}

// The empty set is made large enough for each token type before the members go in.
antlr::BitSet TokenSet(std::initializer_list<int> members)
{
    return Extended(antlr::BitSet(CSSParserTokenTypes::NUM_TOKEN_TYPES), members);
}

} // namespace

const antlr::BitSet CSSParser::RULESET_START = TokenSet({NOT_SYM, AND_SYM, OR_SYM, identifier, COLON, ONLY_SYM,
    FONTFACE_SYM, HASH, CLASSDECL, STAR, LEFTOP});

// Both parentheses and IMPORTANT_SYM count as value tokens, so a run of these tokens does not
// balance its parentheses.
const antlr::BitSet CSSParser::VALUE_START = TokenSet({STRING, URI, COMMA, LBRACKET, RBRACKET, NOT_SYM, AND_SYM,
    OR_SYM, identifier, COLON, ANY_NUMBER, ONLY_SYM, DASH, HASH, CLASSDECL, STAR, LEFTOP, EQUALSIGN, RIGHTOP,
    IMPORTANT_SYM, ANY_CHAR, Any_Lex_Token});

// This adds the two tokens that end a declaration's value. They may follow a value token but are
// not value tokens themselves.
const antlr::BitSet CSSParser::VALUE_FOLLOW = Extended(VALUE_START, {SEMI, RBRACE});

// Unlike VALUE_FOLLOW this leaves out SEMI, so a token before a semicolon fails the test.
const antlr::BitSet CSSParser::FEATURE_VALUE_FOLLOW = Extended(VALUE_START, {RBRACE});

const antlr::BitSet CSSParser::SUPPORTS_VALUE_FOLLOW = TokenSet({LBRACE, RBRACKET, AND_SYM, OR_SYM});

const antlr::BitSet CSSParser::DECLARATION_FOLLOW = TokenSet({EOF_, SEMI, CDO, CDC, IMPORT_SYM, SUPPORTS_SYM,
    RBRACE, NOT_SYM, AND_SYM, OR_SYM, identifier, COLON, KEYFRAMES_SYM, ANY_NUMBER, DOCUMENT_SYM, MEDIA_SYM,
    ONLY_SYM, PAGE_SYM, FONTFACE_SYM, HASH, CLASSDECL, STAR, LEFTOP});

const antlr::BitSet CSSParser::SELECTOR_CONTINUE = TokenSet({NOT_SYM, AND_SYM, OR_SYM, identifier, COLON,
    ONLY_SYM, PLUS, GREATER, TILDE, HASH, CLASSDECL, STAR, LEFTOP});

// These are the members of SELECTOR_CONTINUE plus COMMA, LBRACE and RBRACKET; a token added there
// belongs here too.
const antlr::BitSet CSSParser::SELECTOR_FOLLOW = TokenSet({COMMA, LBRACE, RBRACKET, NOT_SYM, AND_SYM, OR_SYM,
    identifier, COLON, ONLY_SYM, PLUS, GREATER, TILDE, HASH, CLASSDECL, STAR, LEFTOP});

const antlr::BitSet CSSParser::IDENT_START = TokenSet({NOT_SYM, AND_SYM, OR_SYM, identifier, ONLY_SYM});

const antlr::BitSet CSSParser::PSEUDO_NEXT = TokenSet({NOT_SYM, identifier, COLON, NTH_SYM});

const antlr::BitSet CSSParser::ITEM_START = Extended(RULESET_START, {SUPPORTS_SYM, KEYFRAMES_SYM, DOCUMENT_SYM,
    MEDIA_SYM, PAGE_SYM});
