// The classic grammar's media queries (of @import and @media) and @supports conditions.
// Feature values and tested property values are value runs read by expr.
#include "ClassicParser.h"

using K = TokenKind;

// media_query: media_expression (AND_SYM media_expression)*
//            | (NOT_SYM|ONLY_SYM)? media_type (AND_SYM media_expression)*
void ClassicParser::media_query(bool importQuery)
{
    switch (LA(1)) {
    case K::LBRACKET:
        media_expression(importQuery);
        break;
    case K::NOT_SYM:
    case K::ONLY_SYM:
    case K::identifier:
        if (LA(1) != K::identifier)
            Match(LA(1));
        media_type();
        break;
    default:
        NoViableAlternative();
    }
    while (LA(1) == K::AND_SYM) {
        Match(K::AND_SYM);
        media_expression(importQuery);
    }
}

// media_type: identifier
void ClassicParser::media_type()
{
    Match(K::identifier);
}

// media_expression: LBRACKET ident (COLON expr)? RBRACKET, where in an @import query the
// value run stops before the parenthesis that a semicolon follows (the statement's end)
void ClassicParser::media_expression(bool importQuery)
{
    Match(K::LBRACKET);
    ident();
    switch (LA(1)) {
    case K::RBRACKET:
        break;
    case K::COLON:
        Match(K::COLON);
        ValueRun(importQuery ? FEATURE_VALUE_FOLLOW : VALUE_FOLLOW);
        break;
    default:
        NoViableAlternative();
    }
    Match(K::RBRACKET);
}

// supports_condition: supports_combination | supports_negation
void ClassicParser::supports_condition()
{
    switch (LA(1)) {
    case K::LBRACKET:
        supports_combination();
        break;
    case K::NOT_SYM:
        supports_negation();
        break;
    default:
        NoViableAlternative();
    }
}

// supports_negation: NOT_SYM supports_condition_in_parens
void ClassicParser::supports_negation()
{
    Match(K::NOT_SYM);
    supports_condition_in_parens();
}

// supports_combination: supports_condition_in_parens ((AND_SYM|OR_SYM) supports_condition_in_parens)*
void ClassicParser::supports_combination()
{
    supports_condition_in_parens();
    while (LA(1) == K::AND_SYM || LA(1) == K::OR_SYM) {
        Match(LA(1));
        supports_condition_in_parens();
    }
}

// supports_condition_in_parens: LBRACKET supports_condition RBRACKET | supports_feature
void ClassicParser::supports_condition_in_parens()
{
    if (LA(1) == K::LBRACKET && (LA(2) == K::LBRACKET || LA(2) == K::NOT_SYM)) {
        // A condition in parentheses may hold a condition in parentheses in turn.
        NestingLevel level(*this);
        Match(K::LBRACKET);
        supports_condition();
        Match(K::RBRACKET);
    } else if (LA(1) == K::LBRACKET && (LA(2) == K::RBRACKET || LA(2) == K::identifier)) {
        supports_feature();
    } else {
        NoViableAlternative();
    }
}

// supports_feature: LBRACKET supports_declaration RBRACKET
void ClassicParser::supports_feature()
{
    Match(K::LBRACKET);
    supports_declaration();
    Match(K::RBRACKET);
}

// supports_declaration: (nothing) | identifier COLON expr? prio?
void ClassicParser::supports_declaration()
{
    switch (LA(1)) {
    case K::RBRACKET:
        break;
    case K::identifier:
        Match(K::identifier);
        Match(K::COLON);
        if (VALUE_START.Has(LA(1)) && VALUE_START.Has(LA(2))) {
            expr();
        } else if ((LA(1) == K::RBRACKET || LA(1) == K::IMPORTANT_SYM) && SUPPORTS_VALUE_FOLLOW.Has(LA(2))) {
            // an empty value
        } else {
            NoViableAlternative();
        }
        switch (LA(1)) {
        case K::RBRACKET:
            break;
        case K::IMPORTANT_SYM:
            prio();
            break;
        default:
            NoViableAlternative();
        }
        break;
    default:
        NoViableAlternative();
    }
}
