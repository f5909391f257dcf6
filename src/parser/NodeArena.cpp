#include "parser/NodeArena.h"

#include "parser/FixedSizePool.h"

#include <memory>
#include <new>

NodeArena::~NodeArena()
{
    Release();
}

void NodeArena::AddNode(const antlr::RefAST& node)
{
    nodes_.push_back(node);
}

PooledNode* NodeArena::Adopt(PooledNode* node)
{
    std::unique_ptr<PooledNode> made(node);
    nodes_.emplace_back(node);
    return made.release();
}

void NodeArena::AddHiddenToken(const antlr::RefToken& token)
{
    hiddenTokens_.push_back(token);
}

void NodeArena::Release()
{
    // One pass over each list in registration order. An object's own links are cut
    // before the arena lets go of it, so whichever release frees it, that release frees
    // only the object itself: its neighbours are either still held here or already cut.
    const antlr::RefToken noToken;
    for (antlr::RefToken& token : hiddenTokens_) {
        auto* hidden = static_cast<antlr::CommonHiddenStreamToken*>(token.get());
        hidden->setHiddenBefore(noToken);
        hidden->setHiddenAfter(noToken);
        token = noToken;
    }
    const antlr::RefAST noNode;
    for (antlr::RefAST& node : nodes_) {
        node->setFirstChild(noNode);
        node->setNextSibling(noNode);
        node = noNode;
    }
    std::deque<antlr::RefAST>().swap(nodes_);
    std::deque<antlr::RefToken>().swap(hiddenTokens_);
}

NodeArena*& CurrentNodeArena()
{
    static NodeArena* arena = nullptr;
    return arena;
}

FixedSizePool& NodePool()
{
    // Never destroyed: objects may still be released during the program's exit.
    static FixedSizePool* pool = new FixedSizePool(sizeof(PooledNode));
    return *pool;
}

FixedSizePool& TokenPool()
{
    static FixedSizePool* pool = new FixedSizePool(sizeof(PooledToken));
    return *pool;
}

antlr::RefAST MakeArenaNode()
{
    antlr::RefAST node(new PooledNode);
    if (NodeArena* arena = CurrentNodeArena())
        arena->AddNode(node);
    return node;
}

antlr::RefToken MakeArenaToken()
{
    return antlr::RefToken(new PooledToken);
}
