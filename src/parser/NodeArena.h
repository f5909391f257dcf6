// Ownership of every tree node and hidden token made during one formatting call.
//
// The runtime's counted references release a node's first child and next sibling, and
// a hidden token's neighbours, from inside the release of the node or token itself: a
// long sibling chain or comment run would be freed by recursion as deep as the chain,
// and the two-way links of a hidden run never drop to zero at all. The arena holds one
// reference to each node and hidden token, so that no release in between can cascade,
// and at the end cuts every link before it lets go of them one by one.
#pragma once

#include "parser/FixedSizePool.h"

#include <antlr/AST.hpp>
#include <antlr/CommonASTWithHiddenTokens.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>

#include <deque>
#include <string>

// A call makes one node per token and one object per hidden token: both come from
// pools, which saves the general allocator's per-object header and most of its time.
FixedSizePool& NodePool();
FixedSizePool& TokenPool();

class PooledToken;

// The node every factory maker of a call makes.
class PooledNode final : public antlr::CommonASTWithHiddenTokens {
public:
    static void* operator new(size_t size)
    {
        return size == sizeof(PooledNode) ? NodePool().Allocate() : ::operator new(size);
    }
    static void operator delete(void* object, size_t size) noexcept
    {
        if (size == sizeof(PooledNode))
            NodePool().Free(object);
        else
            ::operator delete(object);
    }
    // The node's text without a copy.
    const std::string& Text() const { return text; }
    // The links, borrowed: no counted copy and no virtual call. Every node of a call is
    // a PooledNode and every hidden token a PooledToken.
    const PooledNode* FirstChild() const { return static_cast<const PooledNode*>(down.get()); }
    const PooledNode* NextSibling() const { return static_cast<const PooledNode*>(right.get()); }
    inline const PooledToken* HiddenBefore() const;
    inline const PooledToken* HiddenAfter() const;
};

// The token the lexer makes, hidden or not.
class PooledToken final : public antlr::CommonHiddenStreamToken {
public:
    static void* operator new(size_t size)
    {
        return size == sizeof(PooledToken) ? TokenPool().Allocate() : ::operator new(size);
    }
    static void operator delete(void* object, size_t size) noexcept
    {
        if (size == sizeof(PooledToken))
            TokenPool().Free(object);
        else
            ::operator delete(object);
    }
    // The token's text without a copy.
    const std::string& Text() const { return text; }
    int Type() const { return getType(); }
    // The neighbours in its hidden run, borrowed.
    const PooledToken* HiddenBefore() const { return static_cast<const PooledToken*>(hiddenBefore.get()); }
    const PooledToken* HiddenAfter() const { return static_cast<const PooledToken*>(hiddenAfter.get()); }
};

inline const PooledToken* PooledNode::HiddenBefore() const
{
    return static_cast<const PooledToken*>(hiddenBefore.get());
}
inline const PooledToken* PooledNode::HiddenAfter() const
{
    return static_cast<const PooledToken*>(hiddenAfter.get());
}

// The node a counted reference holds, borrowed.
inline const PooledNode* Pooled(const antlr::RefAST& node)
{
    return static_cast<const PooledNode*>(node.get());
}

// The text of a node or token made during a call, borrowed: valid while the node or
// token lives and its text is not set again.
inline const std::string& NodeText(const antlr::RefAST& node)
{
    return static_cast<const PooledNode*>(node.get())->Text();
}
inline const std::string& TokenText(const antlr::RefToken& token)
{
    return static_cast<const PooledToken*>(token.get())->Text();
}

class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena();

    void AddNode(const antlr::RefAST& node);
    void AddHiddenToken(const antlr::RefToken& token);

    // Cuts every child, sibling and hidden link of the registered nodes and hidden
    // tokens, then releases them. Safe to call more than once.
    void Release();

    size_t NodeCount() const { return nodes_.size(); }

private:
    // Chunked lists: no reallocation of one large array while millions are added.
    std::deque<antlr::RefAST> nodes_;
    std::deque<antlr::RefToken> hiddenTokens_;
};

// The arena of the running call; new nodes are registered in it. None outside a call.
NodeArena*& CurrentNodeArena();

// The node factory installed for every node type: makes an
// antlr::CommonASTWithHiddenTokens and registers it in the current arena.
antlr::RefAST MakeArenaNode();

// The token factory installed in the lexer: makes an antlr::CommonHiddenStreamToken
// from the same kind of storage as the nodes.
antlr::RefToken MakeArenaToken();

// Makes the arena current for the lifetime of the scope.
class ScopedNodeArena {
public:
    explicit ScopedNodeArena(NodeArena& arena) : previous_(CurrentNodeArena()) { CurrentNodeArena() = &arena; }
    ~ScopedNodeArena() { CurrentNodeArena() = previous_; }
    ScopedNodeArena(const ScopedNodeArena&) = delete;
    ScopedNodeArena& operator=(const ScopedNodeArena&) = delete;

private:
    NodeArena* previous_;
};
