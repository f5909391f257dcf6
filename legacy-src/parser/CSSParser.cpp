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

void CSSParser::setNodeFactory(CSSNodeFactory& factory)
{
    setASTFactory(&factory);
    nodeFactory_ = &factory;
}

antlr::RefAST CSSParser::getAST()
{
    return antlr::RefAST(result_);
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

PooledNode* CSSParser::NodeForNext(int expected)
{
    PooledToken& token = tokens_.Next();
    const int type = tokens_.LA(1);
    // A matched token is done with once it is a node; a mismatched one still names the
    // error.
    return nodeFactory_->MakeNode(token, type, type == expected);
}

void CSSParser::Append(NodeList& list, PooledNode* node)
{
    if (node == nullptr)
        return;
    if (list.root == nullptr)
        list.root = node;
    else if (list.child == nullptr)
        list.root->LinkFirstChild(node);
    else
        list.child->LinkNextSibling(node);
    list.child = node;
    while (PooledNode* next = list.child->NextSiblingNode())
        list.child = next;
}

void CSSParser::Keep(NodeList& list, int type)
{
    Append(list, NodeForNext(type));
    match(type);
}

void CSSParser::Promote(NodeList& list, int type)
{
    PooledNode* root = NodeForNext(type);
    // The list so far becomes the new root's children; its last top-level node stays
    // the place where further nodes are appended.
    root->AppendChildNode(list.root);
    list.child = list.root;
    if (list.child != nullptr) {
        while (PooledNode* next = list.child->NextSiblingNode())
            list.child = next;
    }
    list.root = root;
    match(type);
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
    result_ = nullptr;
    NodeList list;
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
