// Grammar rules of media queries (of @import and @media) and of @supports conditions.
// None of them promotes a node: the query and condition tokens lie in the top-level
// list between the at-rule's first tokens and its LBRACE (or, for @import, its SEMI).
// Feature values and tested property values are value runs read by expr.
#include "parser/CSSParser.h"

// media_query: media_expression (AND_SYM media_expression)*
//            | (NOT_SYM|ONLY_SYM)? media_type (AND_SYM media_expression)*
void CSSParser::media_query()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case LBRACKET:
        media_expression();
        AppendResult(list);
        break;
    case NOT_SYM:
    case ONLY_SYM:
    case identifier:
        if (LA(1) != identifier)
            Keep(list, LA(1));
        media_type();
        AppendResult(list);
        break;
    default:
        NoViableAlternative();
    }
    while (LA(1) == AND_SYM) {
        Keep(list, AND_SYM);
        media_expression();
        AppendResult(list);
    }
    Finish(list);
}

// media_type: identifier
void CSSParser::media_type()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, identifier);
    Finish(list);
}

// media_expression: LBRACKET ident (COLON expr)? RBRACKET, where the value run stops
// before the parenthesis that a semicolon follows (an @import statement's end)
void CSSParser::media_expression()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, LBRACKET);
    ident();
    AppendResult(list);
    switch (LA(1)) {
    case RBRACKET:
        break;
    case COLON:
        Keep(list, COLON);
        ValueRun(FEATURE_VALUE_FOLLOW);
        AppendResult(list);
        break;
    default:
        NoViableAlternative();
    }
    Keep(list, RBRACKET);
    Finish(list);
}

// supports_condition: supports_combination | supports_negation
void CSSParser::supports_condition()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case LBRACKET:
        supports_combination();
        break;
    case NOT_SYM:
        supports_negation();
        break;
    default:
        NoViableAlternative();
    }
    AppendResult(list);
    Finish(list);
}

// supports_negation: NOT_SYM supports_condition_in_parens
void CSSParser::supports_negation()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, NOT_SYM);
    supports_condition_in_parens();
    AppendResult(list);
    Finish(list);
}

// supports_combination: supports_condition_in_parens ((AND_SYM|OR_SYM) supports_condition_in_parens)*
void CSSParser::supports_combination()
{
    result_ = nullptr;
    NodeList list;
    supports_condition_in_parens();
    AppendResult(list);
    while (LA(1) == AND_SYM || LA(1) == OR_SYM) {
        Keep(list, LA(1));
        supports_condition_in_parens();
        AppendResult(list);
    }
    Finish(list);
}

// supports_condition_in_parens: LBRACKET supports_condition RBRACKET | supports_feature
void CSSParser::supports_condition_in_parens()
{
    result_ = nullptr;
    NodeList list;
    if (LA(1) == LBRACKET && (LA(2) == LBRACKET || LA(2) == NOT_SYM)) {
        // A condition in parentheses may hold a condition in parentheses in turn.
        NestingLevel level(*this);
        Keep(list, LBRACKET);
        supports_condition();
        AppendResult(list);
        Keep(list, RBRACKET);
    } else if (LA(1) == LBRACKET && (LA(2) == RBRACKET || LA(2) == identifier)) {
        supports_feature();
        AppendResult(list);
    } else {
        NoViableAlternative();
    }
    Finish(list);
}

// supports_feature: LBRACKET supports_declaration RBRACKET
void CSSParser::supports_feature()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, LBRACKET);
    supports_declaration();
    AppendResult(list);
    Keep(list, RBRACKET);
    Finish(list);
}

// supports_declaration: (nothing) | identifier COLON expr? prio?
void CSSParser::supports_declaration()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case RBRACKET:
        break;
    case identifier:
        Keep(list, identifier);
        Keep(list, COLON);
        if (In(VALUE_START, LA(1)) && In(VALUE_START, LA(2))) {
            expr();
            AppendResult(list);
        } else if ((LA(1) == RBRACKET || LA(1) == IMPORTANT_SYM) && In(SUPPORTS_VALUE_FOLLOW, LA(2))) {
            // an empty value
        } else {
            NoViableAlternative();
        }
        switch (LA(1)) {
        case RBRACKET:
            break;
        case IMPORTANT_SYM:
            prio();
            AppendResult(list);
            break;
        default:
            NoViableAlternative();
        }
        break;
    default:
        NoViableAlternative();
    }
    Finish(list);
}
