// The parser object: its construction, what it answers to the runtime (token names,
// number of token types, result tree), the node factory's set-up, and the helpers every
// grammar rule is written with: keeping a matched token as a node, promoting a node to
// the root, appending a called rule's result, and raising a syntax error. The grammar
// rules themselves live in the Parse*.cpp files, grouped by topic.
#include "parser/CSSParser.h"

#include "parser/NodeArena.h"

#include <antlr/CommonASTWithHiddenTokens.hpp>
#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/Token.hpp>

CSSParser::CSSParser(CSSTokenBuffer& tokens, int lookahead) : antlr::LLkParser(tokens, lookahead), tokens_(tokens) {}

void CSSParser::initializeASTFactory(antlr::ASTFactory& factory)
{
    factory.setMaxNodeType(NUM_TOKEN_TYPES - 1);
    // The runtime's own types 0 to 3 cannot be registered one by one; they, and nodes
    // made without a type, come from the factory's default, which is ours as well.
    factory.setASTNodeFactory(antlr::CommonASTWithHiddenTokens::TYPE_NAME, &MakeArenaNode);
    for (int type = antlr::Token::MIN_USER_TYPE; type < NUM_TOKEN_TYPES; ++type)
        factory.registerFactory(type, antlr::CommonASTWithHiddenTokens::TYPE_NAME, &MakeArenaNode);
}

antlr::RefAST CSSParser::getAST()
{
    return returnAST;
}

const char* CSSParser::getTokenName(int type) const
{
    if (type < 0 || type >= NUM_TOKEN_TYPES)
        return nullptr;
    return TokenNames()[type];
}

const char* const* CSSParser::getTokenNames() const
{
    return TokenNames();
}

int CSSParser::getNumTokens() const
{
    return NUM_TOKEN_TYPES;
}

void CSSParser::Keep(antlr::ASTPair& list, int type)
{
    astFactory->addASTChild(list, astFactory->create(LT(1)));
    match(type);
}

void CSSParser::Promote(antlr::ASTPair& list, int type)
{
    astFactory->makeASTRoot(list, astFactory->create(LT(1)));
    match(type);
}

void CSSParser::AppendResult(antlr::ASTPair& list)
{
    astFactory->addASTChild(list, returnAST);
}

void CSSParser::Finish(const antlr::ASTPair& list)
{
    returnAST = list.root;
}

void CSSParser::NoViableAlternative()
{
    throw antlr::NoViableAltException(LT(1), getFilename());
}

void CSSParser::Mismatch(int expected)
{
    throw antlr::MismatchedTokenException(getTokenNames(), getNumTokens(), LT(1), expected, false, getFilename());
}

// ident: identifier | NOT_SYM | ONLY_SYM | AND_SYM | OR_SYM
void CSSParser::ident()
{
    returnAST = antlr::nullAST;
    antlr::ASTPair list;
    switch (LA(1)) {
    case identifier:
    case NOT_SYM:
    case ONLY_SYM:
    case AND_SYM:
    case OR_SYM:
        Keep(list, LA(1));
        break;
    default:
        NoViableAlternative();
    }
    Finish(list);
}
