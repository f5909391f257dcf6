// The classic grammar's selectors: simple selectors with their id, class, attribute and
// pseudo items, the combinators, negation with a whole selector inside, and the nth
// pseudo-classes with their an+b argument. Selectors leave no items: they are the
// token ranges of the rules that hold them.
#include "ClassicParser.h"

using K = TokenKind;

// selector: simple_selector (combinator simple_selector)*
void ClassicParser::Selector()
{
    SimpleSelector();
    while (SELECTOR_CONTINUE.Has(LA(1))) {
        Combinator();
        SimpleSelector();
    }
}

// combinator: PLUS | GREATER | TILDE | (nothing: the descendant combinator)
void ClassicParser::Combinator()
{
    switch (LA(1)) {
    case K::PlusSign:
    case K::GreaterThan:
    case K::Tilde:
        Match(LA(1));
        break;
    default:
        if (!SIMPLE_SELECTOR_START.Has(LA(1)))
            NoViableAlternative();
    }
}

// simple_selector: element_name (HASH|CLASSDECL|attrib|pseudo)* | (HASH|CLASSDECL|attrib|pseudo)+
void ClassicParser::SimpleSelector()
{
    const TokenKind next = LA(1);
    if (IDENT_START.Has(next) || next == K::Asterisk) {
        ElementName();
        while (SelectorItem()) {
        }
    } else if (next == K::Colon || next == K::Hash || next == K::ClassName || next == K::OpenSquare) {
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
    case K::Hash:
    case K::ClassName:
        if (!SELECTOR_FOLLOW.Has(LA(2)))
            return false;
        Match(LA(1));
        return true;
    case K::OpenSquare:
        if (!IDENT_START.Has(LA(2)))
            return false;
        AttributeSelector();
        return true;
    case K::Colon:
        if (!PSEUDO_NEXT.Has(LA(2)))
            return false;
        Pseudo();
        return true;
    default:
        return false;
    }
}

// element_name: (ident | STAR)+, each taken only when a selector token follows it
void ClassicParser::ElementName()
{
    bool taken = false;
    for (;;) {
        if (IDENT_START.Has(LA(1)) && SELECTOR_FOLLOW.Has(LA(2)))
            NamePosition();
        else if (LA(1) == K::Asterisk && SELECTOR_FOLLOW.Has(LA(2)))
            Match(K::Asterisk);
        else
            break;
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
}

// attrib: LEFTOP ident [(EQUALSIGN|INCLUDES|DASHMATCH|STARTMATCH|ENDMATCH|WILDMATCH) (STRING|ident)]? RIGHTOP
void ClassicParser::AttributeSelector()
{
    Match(K::OpenSquare);
    NamePosition();
    switch (LA(1)) {
    case K::EqualsSign:
    case K::IncludeMatch:
    case K::DashMatch:
    case K::PrefixMatch:
    case K::SuffixMatch:
    case K::SubstringMatch:
        Match(LA(1));
        StringOrName();
        break;
    case K::CloseSquare:
        break;
    default:
        NoViableAlternative();
    }
    Match(K::CloseSquare);
}

// pseudo: COLON COLON? (not_keyword LBRACKET selector RBRACKET
//         | nth_function LBRACKET nth_expression RBRACKET
//         | identifier | identifier LBRACKET identifier? RBRACKET)
void ClassicParser::Pseudo()
{
    Match(K::Colon);
    switch (LA(1)) {
    case K::Colon:
        Match(K::Colon);
        break;
    case K::NotKeyword:
    case K::Ident:
    case K::NthName:
        break;
    default:
        NoViableAlternative();
    }
    if (LA(1) == K::NotKeyword) {
        // A negation holds a whole selector, which may hold a negation in turn.
        NestingLevel level(*this);
        NegationName();
        Match(K::OpenParen);
        Selector();
        Match(K::CloseParen);
    } else if (LA(1) == K::NthName) {
        NthFunction();
        Match(K::OpenParen);
        NthExpression();
        Match(K::CloseParen);
    } else if (LA(1) == K::Ident && SELECTOR_FOLLOW.Has(LA(2))) {
        Match(K::Ident);
    } else if (LA(1) == K::Ident && LA(2) == K::OpenParen) {
        Match(K::Ident);
        OptionalInParentheses({K::Ident});
    } else {
        NoViableAlternative();
    }
}

// not_keyword: NOT_SYM
void ClassicParser::NegationName()
{
    Match(K::NotKeyword);
}

// nth_function: NTH_SYM
void ClassicParser::NthFunction()
{
    Match(K::NthName);
}

// nth_expression: ANY_NUMBER (PLUS|MINUS)? ANY_NUMBER? | (PLUS|MINUS)? identifier (PLUS|MINUS)? ANY_NUMBER?
void ClassicParser::NthExpression()
{
    switch (LA(1)) {
    case K::Number:
    case K::Percentage:
    case K::Dimension:
        MatchNumber();
        NthTail();
        break;
    case K::Ident:
    case K::PlusSign:
    case K::HyphenMinus:
        if (LA(1) != K::Ident)
            Match(LA(1));
        Match(K::Ident);
        NthTail();
        break;
    default:
        NoViableAlternative();
    }
}

void ClassicParser::NthTail()
{
    switch (LA(1)) {
    case K::PlusSign:
    case K::HyphenMinus:
        Match(LA(1));
        break;
    case K::CloseParen:
    case K::Number:
    case K::Percentage:
    case K::Dimension:
        break;
    default:
        NoViableAlternative();
    }
    switch (LA(1)) {
    case K::Number:
    case K::Percentage:
    case K::Dimension:
        MatchNumber();
        break;
    case K::CloseParen:
        break;
    default:
        NoViableAlternative();
    }
}
