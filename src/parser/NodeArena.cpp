#include "parser/NodeArena.h"

#include "parser/FixedSizePool.h"

#include <antlr/CommonASTWithHiddenTokens.hpp>

#include <new>

namespace {

// A call makes one node per token and one object per hidden token: both come from
// pools, which saves the general allocator's per-object header and most of its time.
template <class Object>
FixedSizePool& PoolFor()
{
    // Never destroyed: objects may still be released during the program's exit.
    static FixedSizePool* pool = new FixedSizePool(sizeof(Object));
    return *pool;
}

class PooledNode final : public antlr::CommonASTWithHiddenTokens {
public:
    static void* operator new(size_t size)
    {
        return size == sizeof(PooledNode) ? PoolFor<PooledNode>().Allocate() : ::operator new(size);
    }
    static void operator delete(void* object, size_t size) noexcept
    {
        if (size == sizeof(PooledNode))
            PoolFor<PooledNode>().Free(object);
        else
            ::operator delete(object);
    }
};

class PooledToken final : public antlr::CommonHiddenStreamToken {
public:
    static void* operator new(size_t size)
    {
        return size == sizeof(PooledToken) ? PoolFor<PooledToken>().Allocate() : ::operator new(size);
    }
    static void operator delete(void* object, size_t size) noexcept
    {
        if (size == sizeof(PooledToken))
            PoolFor<PooledToken>().Free(object);
        else
            ::operator delete(object);
    }
};

} // namespace

NodeArena::~NodeArena()
{
    Release();
}

void NodeArena::AddNode(const antlr::RefAST& node)
{
    nodes_.push_back(node);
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
