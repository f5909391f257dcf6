// Grammar rules of declaration blocks, declarations and values. A value is not analysed:
// it is a flat run of value tokens, each taken only while the token after it may still
// follow inside a value, so a value runs up to the SEMI or RBRACE that ends it.
#include "parser/CSSParser.h"

void CSSParser::DeclarationBlock(NodeList& list)
{
    Promote(list, LBRACE);
    declaration();
    AppendResult(list);
    while (LA(1) == SEMI) {
        Keep(list, SEMI);
        declaration();
        AppendResult(list);
    }
    Keep(list, RBRACE);
}

// declaration: (nothing) | identifier^ COLON expr? prio?
void CSSParser::declaration()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case SEMI:
    case RBRACE:
        break;
    case identifier:
        Promote(list, identifier);
        Keep(list, COLON);
        if (In(VALUE_START, LA(1)) && In(VALUE_FOLLOW, LA(2))) {
            expr();
            AppendResult(list);
        } else if ((LA(1) == SEMI || LA(1) == RBRACE || LA(1) == IMPORTANT_SYM) && In(DECLARATION_FOLLOW, LA(2))) {
            // an empty value
        } else {
            NoViableAlternative();
        }
        switch (LA(1)) {
        case SEMI:
        case RBRACE:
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

// prio: IMPORTANT_SYM
void CSSParser::prio()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, IMPORTANT_SYM);
    Finish(list);
}

// expr: (value token)+, each taken only when the token after it is in VALUE_FOLLOW
void CSSParser::expr()
{
    ValueRun(VALUE_FOLLOW);
}

void CSSParser::ValueRun(const TokenSet& follow)
{
    result_ = nullptr;
    NodeList list;
    bool taken = false;
    while (In(VALUE_START, LA(1)) && In(follow, LA(2))) {
        if (In(IDENT_START, LA(1))) {
            ident();
            AppendResult(list);
        } else {
            Keep(list, LA(1));
        }
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
    Finish(list);
}
