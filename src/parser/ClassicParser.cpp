// The classic parser's object: its token sets and the helpers every rule is written with
// (matching a token or a name position, making an item, ending a prelude, raising a
// syntax error). The rules themselves call down to these and never the other way.
#include "ClassicParser.h"

#include "syntax/TokenAnnotator.h"

using K = TokenKind;

const TokenSet ClassicParser::SIMPLE_SELECTOR_START({K::NotKeyword, K::AndKeyword, K::OrKeyword, K::Ident,
    K::Colon, K::OnlyKeyword, K::Hash, K::ClassName, K::Asterisk, K::OpenSquare});

const TokenSet ClassicParser::RULESET_START(SIMPLE_SELECTOR_START, {K::AtFontFace});

const TokenSet ClassicParser::VALUE_START({K::String, K::Url, K::Comma, K::OpenParen, K::CloseParen, K::NotKeyword,
    K::AndKeyword, K::OrKeyword, K::Ident, K::Colon, K::Number, K::Percentage, K::Dimension, K::OnlyKeyword, K::Solidus, K::Hash, K::ClassName,
    K::Asterisk, K::OpenSquare, K::EqualsSign, K::CloseSquare, K::Important, K::Delim});

const TokenSet ClassicParser::VALUE_FOLLOW(VALUE_START, {K::Semicolon, K::CloseCurly});

const TokenSet ClassicParser::FEATURE_VALUE_FOLLOW(VALUE_START, {K::CloseCurly});

const TokenSet ClassicParser::SUPPORTS_VALUE_FOLLOW({K::OpenCurly, K::CloseParen, K::AndKeyword, K::OrKeyword});

const TokenSet ClassicParser::DECLARATION_FOLLOW({K::EndOfFile, K::Semicolon, K::Cdo, K::Cdc, K::AtImport,
    K::AtSupports, K::CloseCurly, K::NotKeyword, K::AndKeyword, K::OrKeyword, K::Ident, K::Colon, K::AtKeyframes,
    K::Number, K::Percentage, K::Dimension, K::AtDocument, K::AtMedia, K::OnlyKeyword, K::AtPage, K::AtFontFace, K::Hash,
    K::ClassName, K::Asterisk, K::OpenSquare});

const TokenSet ClassicParser::SELECTOR_CONTINUE({K::NotKeyword, K::AndKeyword, K::OrKeyword, K::Ident, K::Colon,
    K::OnlyKeyword, K::PlusSign, K::GreaterThan, K::Tilde, K::Hash, K::ClassName, K::Asterisk, K::OpenSquare});

const TokenSet ClassicParser::SELECTOR_FOLLOW({K::Comma, K::OpenCurly, K::CloseParen, K::NotKeyword, K::AndKeyword,
    K::OrKeyword, K::Ident, K::Colon, K::OnlyKeyword, K::PlusSign, K::GreaterThan, K::Tilde, K::Hash, K::ClassName,
    K::Asterisk, K::OpenSquare});

const TokenSet ClassicParser::IDENT_START({K::NotKeyword, K::AndKeyword, K::OrKeyword, K::Ident, K::OnlyKeyword});

const TokenSet ClassicParser::PSEUDO_NEXT({K::NotKeyword, K::Ident, K::Colon, K::NthName});

const TokenSet ClassicParser::ITEM_START(RULESET_START, {K::AtSupports, K::AtKeyframes, K::AtDocument,
    K::AtMedia, K::AtPage});

// Tree nodes are made in the token list's own arena, not in one belonging to the parser.
ClassicParser::ClassicParser(TokenList& tokens, TokenStream& in) : tokens_(tokens), in_(in), arena_(tokens.GetArena())
{
}

ClassicParser::NestingLevel::NestingLevel(ClassicParser& parser) : parser_(parser)
{
    // The test comes before the increment: a constructor that throws gets no destructor call, so a
    // level counted first would never be given back.
    if (parser_.nestingDepth_ >= kMaxNestingDepth)
        parser_.NoViableAlternative();
    ++parser_.nestingDepth_;
}

TokenIndex ClassicParser::MatchNumber()
{
    if (!IsNumeric(in_.LA(1)))
        Mismatch(TokenKind::Number);
    const TokenIndex index = in_.LT(1);
    in_.Consume();
    return index;
}

// This leaves by exception, as Mismatch does. The rules rely on that: their default cases have no
// break, and the code after them assumes an alternative was chosen.
void ClassicParser::NoViableAlternative()
{
    throw SyntaxFailure{in_.LT(1), "NoViableAlt", std::string()};
}

void ClassicParser::Mismatch(TokenKind expected)
{
    throw SyntaxFailure{in_.LT(1), std::string("MismatchedToken(") + TokenKindName(expected) + ")", std::string()};
}

Rule* ClassicParser::MakeRule(ItemKind kind)
{
    return arena_.Make<Rule>(kind);
}

// The keyword is matched first, so the prelude starts as an empty range just behind it. @font-face
// keeps that empty range; the other at-rules replace it through EndPrelude.
Rule* ClassicParser::MakeAtRule(TokenKind keyword, AtRuleKind kind)
{
    Rule* rule = MakeRule(ItemKind::AtRule);
    rule->name = Match(keyword);
    rule->nameTokens = 1;
    rule->atRuleKind = kind;
    rule->prelude = TokenRange{in_.Position(), 0};
    return rule;
}

void ClassicParser::EndPrelude(Rule& rule, TokenIndex first)
{
    rule.prelude = TokenRange{first, in_.Position() - first};
    ReadAndAnnotate(tokens_, values_, rule.prelude, rule.IsAtRule() ? RunKind::Prelude : RunKind::Selector);
}

// ident: identifier | NOT_SYM | ONLY_SYM | AND_SYM | OR_SYM
void ClassicParser::NamePosition()
{
    switch (LA(1)) {
    case K::Ident:
    case K::NotKeyword:
    case K::OnlyKeyword:
    case K::AndKeyword:
    case K::OrKeyword:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
}

void ClassicParser::StringOrName()
{
    if (LA(1) == K::String)
        Match(K::String);
    else
        NamePosition();
}

void ClassicParser::OptionalInParentheses(const TokenSet& allowed)
{
    Match(K::OpenParen);
    if (allowed.Has(LA(1)))
        Match(LA(1));
    else if (LA(1) != K::CloseParen)
        NoViableAlternative();
    Match(K::CloseParen);
}
