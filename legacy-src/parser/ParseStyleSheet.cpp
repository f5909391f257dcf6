// Grammar rules of the style sheet and its statements: the optional @charset, comment
// delimiters, @import, rulesets (@font-face among them) and the at-rule blocks @media,
// @page, @document, @keyframes and @supports. Group at-rules leave their tokens and
// their rulesets side by side in the top-level list; only blocks have children.
#include "parser/CSSParser.h"

// stylesheet: [CHARSET_SYM STRING SEMI]? (CDO|CDC)* ((import_rule | item) (CDO|CDC)*)* EOF
void CSSParser::stylesheet()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case CHARSET_SYM:
        Keep(list, CHARSET_SYM);
        Keep(list, STRING);
        Keep(list, SEMI);
        break;
    case EOF_:
    case CDO:
    case CDC:
    case IMPORT_SYM:
        break;
    default:
        if (!In(ITEM_START, LA(1)))
            NoViableAlternative();
    }
    CommentDelimiters(list);
    for (;;) {
        const int next = LA(1);
        if (next == IMPORT_SYM) {
            import_rule();
        } else if (In(ITEM_START, next)) {
            switch (next) {
            case SUPPORTS_SYM:
                supports_rule();
                break;
            case KEYFRAMES_SYM:
                keyframes_rule();
                break;
            case DOCUMENT_SYM:
                document_rule();
                break;
            case MEDIA_SYM:
                media_rule();
                break;
            case PAGE_SYM:
                page_rule();
                break;
            default:
                ruleset();
            }
        } else {
            break;
        }
        AppendResult(list);
        CommentDelimiters(list);
    }
    Keep(list, EOF_);
    Finish(list);
}

void CSSParser::CommentDelimiters(NodeList& list)
{
    while (LA(1) == CDO || LA(1) == CDC)
        Keep(list, LA(1));
}

void CSSParser::GroupBody(NodeList& list)
{
    Keep(list, LBRACE);
    while (In(RULESET_START, LA(1))) {
        ruleset();
        AppendResult(list);
    }
    Keep(list, RBRACE);
}

// import_rule: IMPORT_SYM (STRING|URI) [media_query (COMMA media_query)*]? SEMI
void CSSParser::import_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, IMPORT_SYM);
    switch (LA(1)) {
    case STRING:
    case URI:
        Keep(list, LA(1));
        break;
    default:
        NoViableAlternative();
    }
    switch (LA(1)) {
    case LBRACKET:
    case NOT_SYM:
    case identifier:
    case ONLY_SYM:
        media_query();
        AppendResult(list);
        while (LA(1) == COMMA) {
            Keep(list, COMMA);
            media_query();
            AppendResult(list);
        }
        break;
    case SEMI:
        break;
    default:
        NoViableAlternative();
    }
    Keep(list, SEMI);
    Finish(list);
}

// ruleset: (selector (COMMA selector)* | FONTFACE_SYM) LBRACE^ declaration (SEMI declaration)* RBRACE
void CSSParser::ruleset()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case NOT_SYM:
    case AND_SYM:
    case OR_SYM:
    case identifier:
    case COLON:
    case ONLY_SYM:
    case HASH:
    case CLASSDECL:
    case STAR:
    case LEFTOP:
        selector();
        AppendResult(list);
        while (LA(1) == COMMA) {
            Keep(list, COMMA);
            selector();
            AppendResult(list);
        }
        break;
    case FONTFACE_SYM:
        Keep(list, FONTFACE_SYM);
        break;
    default:
        NoViableAlternative();
    }
    DeclarationBlock(list);
    Finish(list);
}

// media_rule: MEDIA_SYM media_query (COMMA media_query)* LBRACE ruleset* RBRACE
void CSSParser::media_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, MEDIA_SYM);
    media_query();
    AppendResult(list);
    while (LA(1) == COMMA) {
        Keep(list, COMMA);
        media_query();
        AppendResult(list);
    }
    GroupBody(list);
    Finish(list);
}

// page_rule: PAGE_SYM pseudo_page? LBRACE^ declaration (SEMI declaration)* RBRACE
void CSSParser::page_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, PAGE_SYM);
    switch (LA(1)) {
    case LBRACE:
        break;
    case COLON:
        pseudo_page();
        AppendResult(list);
        break;
    default:
        NoViableAlternative();
    }
    DeclarationBlock(list);
    Finish(list);
}

// pseudo_page: COLON identifier
void CSSParser::pseudo_page()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, COLON);
    Keep(list, identifier);
    Finish(list);
}

// document_rule: DOCUMENT_SYM document_function (COMMA document_function)* LBRACE ruleset* RBRACE
void CSSParser::document_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, DOCUMENT_SYM);
    document_function();
    AppendResult(list);
    while (LA(1) == COMMA) {
        Keep(list, COMMA);
        document_function();
        AppendResult(list);
    }
    GroupBody(list);
    Finish(list);
}

// document_function: STRING | URI | identifier LBRACKET (STRING|URI)? RBRACKET
void CSSParser::document_function()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case STRING:
    case URI:
        Keep(list, LA(1));
        break;
    case identifier:
        Keep(list, identifier);
        Keep(list, LBRACKET);
        switch (LA(1)) {
        case STRING:
        case URI:
            Keep(list, LA(1));
            break;
        case RBRACKET:
            break;
        default:
            NoViableAlternative();
        }
        Keep(list, RBRACKET);
        break;
    default:
        NoViableAlternative();
    }
    Finish(list);
}

// keyframes_rule: KEYFRAMES_SYM (STRING|ident) LBRACE keyframe_block* RBRACE
void CSSParser::keyframes_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, KEYFRAMES_SYM);
    if (LA(1) == STRING) {
        Keep(list, STRING);
    } else if (In(IDENT_START, LA(1))) {
        ident();
        AppendResult(list);
    } else {
        NoViableAlternative();
    }
    Keep(list, LBRACE);
    while (LA(1) == identifier || LA(1) == ANY_NUMBER) {
        keyframe_block();
        AppendResult(list);
    }
    Keep(list, RBRACE);
    Finish(list);
}

// keyframe_block: keyframe_selector LBRACE^ declaration (SEMI declaration)* RBRACE
void CSSParser::keyframe_block()
{
    result_ = nullptr;
    NodeList list;
    keyframe_selector();
    AppendResult(list);
    DeclarationBlock(list);
    Finish(list);
}

// keyframe_selector: (identifier|ANY_NUMBER) (COMMA (identifier|ANY_NUMBER))*
void CSSParser::keyframe_selector()
{
    result_ = nullptr;
    NodeList list;
    KeyframeSelectorEntry(list);
    while (LA(1) == COMMA) {
        Keep(list, COMMA);
        KeyframeSelectorEntry(list);
    }
    Finish(list);
}

void CSSParser::KeyframeSelectorEntry(NodeList& list)
{
    switch (LA(1)) {
    case identifier:
    case ANY_NUMBER:
        Keep(list, LA(1));
        break;
    default:
        NoViableAlternative();
    }
}

// supports_rule: SUPPORTS_SYM supports_condition LBRACE ruleset* RBRACE
void CSSParser::supports_rule()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, SUPPORTS_SYM);
    supports_condition();
    AppendResult(list);
    GroupBody(list);
    Finish(list);
}
