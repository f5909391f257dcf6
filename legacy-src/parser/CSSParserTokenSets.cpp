// The fixed token sets the parser's decisions test, all in one place. Definitions in
// one file are made in order, so a set may be built on one defined above it.
#include "parser/CSSParser.h"

const CSSParser::TokenSet CSSParser::RULESET_START({NOT_SYM, AND_SYM, OR_SYM, identifier, COLON, ONLY_SYM,
    FONTFACE_SYM, HASH, CLASSDECL, STAR, LEFTOP});

// SEMI, LBRACE and RBRACE are absent, so none of them can be taken as a value, while COMMA and
// both brackets can.
const CSSParser::TokenSet CSSParser::VALUE_START({STRING, URI, COMMA, LBRACKET, RBRACKET, NOT_SYM, AND_SYM,
    OR_SYM, identifier, COLON, ANY_NUMBER, ONLY_SYM, DASH, HASH, CLASSDECL, STAR, LEFTOP, EQUALSIGN, RIGHTOP,
    IMPORTANT_SYM, ANY_CHAR, Any_Lex_Token});

const CSSParser::TokenSet CSSParser::VALUE_FOLLOW(VALUE_START, {SEMI, RBRACE});

const CSSParser::TokenSet CSSParser::FEATURE_VALUE_FOLLOW(VALUE_START, {RBRACE});

// Not built on VALUE_START: of that set's members only RBRACKET, AND_SYM and OR_SYM are here, so a
// following identifier fails this test.
const CSSParser::TokenSet CSSParser::SUPPORTS_VALUE_FOLLOW({LBRACE, RBRACKET, AND_SYM, OR_SYM});

const CSSParser::TokenSet CSSParser::DECLARATION_FOLLOW({EOF_, SEMI, CDO, CDC, IMPORT_SYM, SUPPORTS_SYM,
    RBRACE, NOT_SYM, AND_SYM, OR_SYM, identifier, COLON, KEYFRAMES_SYM, ANY_NUMBER, DOCUMENT_SYM, MEDIA_SYM,
    ONLY_SYM, PAGE_SYM, FONTFACE_SYM, HASH, CLASSDECL, STAR, LEFTOP});

const CSSParser::TokenSet CSSParser::SELECTOR_CONTINUE({NOT_SYM, AND_SYM, OR_SYM, identifier, COLON,
    ONLY_SYM, PLUS, GREATER, TILDE, HASH, CLASSDECL, STAR, LEFTOP});

// SELECTOR_CONTINUE plus COMMA, LBRACE and RBRACKET, written out; a token added there belongs here
// too.
const CSSParser::TokenSet CSSParser::SELECTOR_FOLLOW({COMMA, LBRACE, RBRACKET, NOT_SYM, AND_SYM, OR_SYM,
    identifier, COLON, ONLY_SYM, PLUS, GREATER, TILDE, HASH, CLASSDECL, STAR, LEFTOP});

// Must match the cases of ident(), which raises a syntax error for any other token.
const CSSParser::TokenSet CSSParser::IDENT_START({NOT_SYM, AND_SYM, OR_SYM, identifier, ONLY_SYM});

const CSSParser::TokenSet CSSParser::PSEUDO_NEXT({NOT_SYM, identifier, COLON, NTH_SYM});

// DECLARATION_FOLLOW lists all of these itself: being defined earlier, it could have copied this
// set while still empty.
const CSSParser::TokenSet CSSParser::ITEM_START(RULESET_START, {SUPPORTS_SYM, KEYFRAMES_SYM, DOCUMENT_SYM,
    MEDIA_SYM, PAGE_SYM});
