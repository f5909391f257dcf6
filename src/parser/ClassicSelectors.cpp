// The classic grammar's selectors: simple selectors with their id, class, attribute and
// pseudo items, the combinators, negation with a whole selector inside, and the nth
// pseudo-classes with their an+b argument. Selectors leave no items: they are the
// token ranges of the rules that hold them.
#include "ClassicParser.h"

using K = TokenKind;

// selector: simple_selector (combinator simple_selector)*
void ClassicParser::selector()
{
    simple_selector();
    while (SELECTOR_CONTINUE.Has(LA(1))) {
        combinator();
        simple_selector();
    }
}

// combinator: PLUS | GREATER | TILDE | (nothing: the descendant combinator)
void ClassicParser::combinator()
{
    switch (LA(1)) {
    case K::PLUS:
    case K::GREATER:
    case K::TILDE:
        Match(LA(1));
        break;
    case K::NOT_SYM:
    case K::AND_SYM:
    case K::OR_SYM:
    case K::identifier:
    case K::COLON:
    case K::ONLY_SYM:
    case K::HASH:
    case K::CLASSDECL:
    case K::STAR:
    case K::LEFTOP:
        break;
    default:
        NoViableAlternative();
    }
}

// simple_selector: element_name (HASH|CLASSDECL|attrib|pseudo)* | (HASH|CLASSDECL|attrib|pseudo)+
void ClassicParser::simple_selector()
{
    const TokenKind next = LA(1);
    if (IDENT_START.Has(next) || next == K::STAR) {
        element_name();
        while (SelectorItem()) {
        }
    } else if (next == K::COLON || next == K::HASH || next == K::CLASSDECL || next == K::LEFTOP) {
        if (!SelectorItem())
            NoViableAlternative();
        while (SelectorItem()) {
        }
    } else {
        NoViableAlternative();
    }
}

bool ClassicParser::SelectorItem()
{
    switch (LA(1)) {
    case K::HASH:
    case K::CLASSDECL:
        if (!SELECTOR_FOLLOW.Has(LA(2)))
            return false;
        Match(LA(1));
        return true;
    case K::LEFTOP:
        if (!IDENT_START.Has(LA(2)))
            return false;
        attrib();
        return true;
    case K::COLON:
        if (!PSEUDO_NEXT.Has(LA(2)))
            return false;
        pseudo();
        return true;
    default:
        return false;
    }
}

// element_name: (ident | STAR)+, each taken only when a selector token follows it
void ClassicParser::element_name()
{
    bool taken = false;
    for (;;) {
        if (IDENT_START.Has(LA(1)) && SELECTOR_FOLLOW.Has(LA(2)))
            ident();
        else if (LA(1) == K::STAR && SELECTOR_FOLLOW.Has(LA(2)))
            Match(K::STAR);
        else
            break;
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
}

// attrib: LEFTOP ident [(EQUALSIGN|INCLUDES|DASHMATCH|STARTMATCH|ENDMATCH|WILDMATCH) (STRING|ident)]? RIGHTOP
void ClassicParser::attrib()
{
    Match(K::LEFTOP);
    ident();
    switch (LA(1)) {
    case K::EQUALSIGN:
    case K::INCLUDES:
    case K::DASHMATCH:
    case K::STARTMATCH:
    case K::ENDMATCH:
    case K::WILDMATCH:
        Match(LA(1));
        if (LA(1) == K::STRING)
            Match(K::STRING);
        else if (IDENT_START.Has(LA(1)))
            ident();
        else
            NoViableAlternative();
        break;
    case K::RIGHTOP:
        break;
    default:
        NoViableAlternative();
    }
    Match(K::RIGHTOP);
}

// pseudo: COLON COLON? (not_keyword LBRACKET selector RBRACKET
//         | nth_function LBRACKET nth_expression RBRACKET
//         | identifier | identifier LBRACKET identifier? RBRACKET)
void ClassicParser::pseudo()
{
    Match(K::COLON);
    switch (LA(1)) {
    case K::COLON:
        Match(K::COLON);
        break;
    case K::NOT_SYM:
    case K::identifier:
    case K::NTH_SYM:
        break;
    default:
        NoViableAlternative();
    }
    if (LA(1) == K::NOT_SYM) {
        // A negation holds a whole selector, which may hold a negation in turn.
        NestingLevel level(*this);
        not_keyword();
        Match(K::LBRACKET);
        selector();
        Match(K::RBRACKET);
    } else if (LA(1) == K::NTH_SYM) {
        nth_function();
        Match(K::LBRACKET);
        nth_expression();
        Match(K::RBRACKET);
    } else if (LA(1) == K::identifier && SELECTOR_FOLLOW.Has(LA(2))) {
        Match(K::identifier);
    } else if (LA(1) == K::identifier && LA(2) == K::LBRACKET) {
        Match(K::identifier);
        Match(K::LBRACKET);
        switch (LA(1)) {
        case K::identifier:
            Match(K::identifier);
            break;
        case K::RBRACKET:
            break;
        default:
            NoViableAlternative();
        }
        Match(K::RBRACKET);
    } else {
        NoViableAlternative();
    }
}

// not_keyword: NOT_SYM
void ClassicParser::not_keyword()
{
    Match(K::NOT_SYM);
}

// nth_function: NTH_SYM
void ClassicParser::nth_function()
{
    Match(K::NTH_SYM);
}

// nth_expression: ANY_NUMBER (PLUS|MINUS)? ANY_NUMBER? | (PLUS|MINUS)? identifier (PLUS|MINUS)? ANY_NUMBER?
void ClassicParser::nth_expression()
{
    switch (LA(1)) {
    case K::ANY_NUMBER:
        Match(K::ANY_NUMBER);
        NthTail();
        break;
    case K::identifier:
    case K::PLUS:
    case K::MINUS:
        if (LA(1) != K::identifier)
            Match(LA(1));
        Match(K::identifier);
        NthTail();
        break;
    default:
        NoViableAlternative();
    }
}

void ClassicParser::NthTail()
{
    switch (LA(1)) {
    case K::PLUS:
    case K::MINUS:
        Match(LA(1));
        break;
    case K::RBRACKET:
    case K::ANY_NUMBER:
        break;
    default:
        NoViableAlternative();
    }
    switch (LA(1)) {
    case K::ANY_NUMBER:
        Match(K::ANY_NUMBER);
        break;
    case K::RBRACKET:
        break;
    default:
        NoViableAlternative();
    }
}
