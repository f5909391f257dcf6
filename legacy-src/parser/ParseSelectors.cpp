// Grammar rules of selectors: simple selectors with their id, class, attribute and
// pseudo items, the combinators, negation with a whole selector inside, and the nth
// pseudo-classes with their an+b argument. Every selector token is a leaf; a descendant
// combinator leaves none, only the whitespace hidden between two selector tokens.
#include "parser/CSSParser.h"

// selector: simple_selector (combinator simple_selector)*
void CSSParser::selector()
{
    result_ = nullptr;
    NodeList list;
    simple_selector();
    AppendResult(list);
    while (In(SELECTOR_CONTINUE, LA(1))) {
        combinator();
        AppendResult(list);
        simple_selector();
        AppendResult(list);
    }
    Finish(list);
}

// combinator: PLUS | GREATER | TILDE | (nothing: the descendant combinator)
void CSSParser::combinator()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case PLUS:
    case GREATER:
    case TILDE:
        Keep(list, LA(1));
        break;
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
        break;
    default:
        NoViableAlternative();
    }
    Finish(list);
}

// simple_selector: element_name (HASH|CLASSDECL|attrib|pseudo)* | (HASH|CLASSDECL|attrib|pseudo)+
void CSSParser::simple_selector()
{
    result_ = nullptr;
    NodeList list;
    const int next = LA(1);
    if (In(IDENT_START, next) || next == STAR) {
        element_name();
        AppendResult(list);
        while (SelectorItem(list)) {
        }
    } else if (next == COLON || next == HASH || next == CLASSDECL || next == LEFTOP) {
        if (!SelectorItem(list))
            NoViableAlternative();
        while (SelectorItem(list)) {
        }
    } else {
        NoViableAlternative();
    }
    Finish(list);
}

bool CSSParser::SelectorItem(NodeList& list)
{
    switch (LA(1)) {
    case HASH:
    case CLASSDECL:
        if (!In(SELECTOR_FOLLOW, LA(2)))
            return false;
        Keep(list, LA(1));
        return true;
    case LEFTOP:
        if (!In(IDENT_START, LA(2)))
            return false;
        attrib();
        AppendResult(list);
        return true;
    case COLON:
        if (!In(PSEUDO_NEXT, LA(2)))
            return false;
        pseudo();
        AppendResult(list);
        return true;
    default:
        return false;
    }
}

// element_name: (ident | STAR)+, each taken only when a selector token follows it
void CSSParser::element_name()
{
    result_ = nullptr;
    NodeList list;
    bool taken = false;
    for (;;) {
        if (In(IDENT_START, LA(1)) && In(SELECTOR_FOLLOW, LA(2))) {
            ident();
            AppendResult(list);
        } else if (LA(1) == STAR && In(SELECTOR_FOLLOW, LA(2))) {
            Keep(list, STAR);
        } else {
            break;
        }
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
    Finish(list);
}

// attrib: LEFTOP ident [(EQUALSIGN|INCLUDES|DASHMATCH|STARTMATCH|ENDMATCH|WILDMATCH) (STRING|ident)]? RIGHTOP
void CSSParser::attrib()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, LEFTOP);
    ident();
    AppendResult(list);
    switch (LA(1)) {
    case EQUALSIGN:
    case INCLUDES:
    case DASHMATCH:
    case STARTMATCH:
    case ENDMATCH:
    case WILDMATCH:
        Keep(list, LA(1));
        if (LA(1) == STRING) {
            Keep(list, STRING);
        } else if (In(IDENT_START, LA(1))) {
            ident();
            AppendResult(list);
        } else {
            NoViableAlternative();
        }
        break;
    case RIGHTOP:
        break;
    default:
        NoViableAlternative();
    }
    Keep(list, RIGHTOP);
    Finish(list);
}

// pseudo: COLON COLON? (not_keyword LBRACKET selector RBRACKET
//         | nth_function LBRACKET nth_expression RBRACKET
//         | identifier | identifier LBRACKET identifier? RBRACKET)
void CSSParser::pseudo()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, COLON);
    switch (LA(1)) {
    case COLON:
        Keep(list, COLON);
        break;
    case NOT_SYM:
    case identifier:
    case NTH_SYM:
        break;
    default:
        NoViableAlternative();
    }
    if (LA(1) == NOT_SYM) {
        // A negation holds a whole selector, which may hold a negation in turn.
        NestingLevel level(*this);
        not_keyword();
        AppendResult(list);
        Keep(list, LBRACKET);
        selector();
        AppendResult(list);
        Keep(list, RBRACKET);
    } else if (LA(1) == NTH_SYM) {
        nth_function();
        AppendResult(list);
        Keep(list, LBRACKET);
        nth_expression();
        AppendResult(list);
        Keep(list, RBRACKET);
    } else if (LA(1) == identifier && In(SELECTOR_FOLLOW, LA(2))) {
        Keep(list, identifier);
    } else if (LA(1) == identifier && LA(2) == LBRACKET) {
        Keep(list, identifier);
        Keep(list, LBRACKET);
        switch (LA(1)) {
        case identifier:
            Keep(list, identifier);
            break;
        case RBRACKET:
            break;
        default:
            NoViableAlternative();
        }
        Keep(list, RBRACKET);
    } else {
        NoViableAlternative();
    }
    Finish(list);
}

// not_keyword: NOT_SYM
void CSSParser::not_keyword()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, NOT_SYM);
    Finish(list);
}

// nth_function: NTH_SYM
void CSSParser::nth_function()
{
    result_ = nullptr;
    NodeList list;
    Keep(list, NTH_SYM);
    Finish(list);
}

// nth_expression: ANY_NUMBER (PLUS|MINUS)? ANY_NUMBER? | (PLUS|MINUS)? identifier (PLUS|MINUS)? ANY_NUMBER?
void CSSParser::nth_expression()
{
    result_ = nullptr;
    NodeList list;
    switch (LA(1)) {
    case ANY_NUMBER:
        Keep(list, ANY_NUMBER);
        NthTail(list);
        break;
    case identifier:
    case PLUS:
    case MINUS:
        if (LA(1) != identifier)
            Keep(list, LA(1));
        Keep(list, identifier);
        NthTail(list);
        break;
    default:
        NoViableAlternative();
    }
    Finish(list);
}

void CSSParser::NthTail(NodeList& list)
{
    switch (LA(1)) {
    case PLUS:
    case MINUS:
        Keep(list, LA(1));
        break;
    case RBRACKET:
    case ANY_NUMBER:
        break;
    default:
        NoViableAlternative();
    }
    switch (LA(1)) {
    case ANY_NUMBER:
        Keep(list, ANY_NUMBER);
        break;
    case RBRACKET:
        break;
    default:
        NoViableAlternative();
    }
}
