// The classic grammar's media queries (of @import and @media) and @supports conditions.
// Feature values and tested property values are value runs read by expr.
#include "ClassicParser.h"

using K = TokenKind;

// media_query: media_expression (AND_SYM media_expression)*
//            | (NOT_SYM|ONLY_SYM)? media_type (AND_SYM media_expression)*
void ClassicParser::MediaQuery(bool importQuery)
{
    switch (LA(1)) {
    case K::OpenParen:
        MediaExpression(importQuery);
        break;
    case K::NotKeyword:
    case K::OnlyKeyword:
    case K::Ident:
        if (LA(1) != K::Ident)
            Match(LA(1));
        MediaType();
        break;
    default:
        NoViableAlternative();
    }
    while (LA(1) == K::AndKeyword) {
        Match(K::AndKeyword);
        MediaExpression(importQuery);
    }
}

// media_type: identifier
void ClassicParser::MediaType()
{
    Match(K::Ident);
}

// media_expression: LBRACKET ident (COLON expr)? RBRACKET, where in an @import query the
// value run stops before the parenthesis that a semicolon follows (the statement's end)
void ClassicParser::MediaExpression(bool importQuery)
{
    Match(K::OpenParen);
    NamePosition();
    switch (LA(1)) {
    case K::CloseParen:
        break;
    case K::Colon:
        Match(K::Colon);
        ValueRun(importQuery ? FEATURE_VALUE_FOLLOW : VALUE_FOLLOW);
        break;
    default:
        NoViableAlternative();
    }
    Match(K::CloseParen);
}

// supports_condition: supports_combination | supports_negation
void ClassicParser::SupportsCondition()
{
    switch (LA(1)) {
    case K::OpenParen:
        SupportsCombination();
        break;
    case K::NotKeyword:
        SupportsNegation();
        break;
    default:
        NoViableAlternative();
    }
}

// supports_negation: NOT_SYM supports_condition_in_parens
void ClassicParser::SupportsNegation()
{
    Match(K::NotKeyword);
    SupportsConditionInParens();
}

// supports_combination: supports_condition_in_parens ((AND_SYM|OR_SYM) supports_condition_in_parens)*
void ClassicParser::SupportsCombination()
{
    SupportsConditionInParens();
    while (LA(1) == K::AndKeyword || LA(1) == K::OrKeyword) {
        Match(LA(1));
        SupportsConditionInParens();
    }
}

// supports_condition_in_parens: LBRACKET supports_condition RBRACKET | supports_feature
void ClassicParser::SupportsConditionInParens()
{
    if (LA(1) == K::OpenParen && (LA(2) == K::OpenParen || LA(2) == K::NotKeyword)) {
        // A condition in parentheses may hold a condition in parentheses in turn.
        NestingLevel level(*this);
        Match(K::OpenParen);
        SupportsCondition();
        Match(K::CloseParen);
    } else if (LA(1) == K::OpenParen && (LA(2) == K::CloseParen || LA(2) == K::Ident)) {
        SupportsFeature();
    } else {
        NoViableAlternative();
    }
}

// supports_feature: LBRACKET supports_declaration RBRACKET
void ClassicParser::SupportsFeature()
{
    Match(K::OpenParen);
    SupportsDeclaration();
    Match(K::CloseParen);
}

// supports_declaration: (nothing) | identifier COLON expr? prio?
void ClassicParser::SupportsDeclaration()
{
    switch (LA(1)) {
    case K::CloseParen:
        break;
    case K::Ident:
        Match(K::Ident);
        Match(K::Colon);
        if (VALUE_START.Has(LA(1)) && VALUE_START.Has(LA(2))) {
            Expression();
        } else if ((LA(1) == K::CloseParen || LA(1) == K::Important) && SUPPORTS_VALUE_FOLLOW.Has(LA(2))) {
            // an empty value
        } else {
            NoViableAlternative();
        }
        switch (LA(1)) {
        case K::CloseParen:
            break;
        case K::Important:
            Priority();
            break;
        default:
            NoViableAlternative();
        }
        break;
    default:
        NoViableAlternative();
    }
}
