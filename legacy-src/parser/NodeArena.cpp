#include "parser/NodeArena.h"

#include <cstdint>

NodeArena::~NodeArena()
{
    Release();
}

PooledToken* NodeArena::NewToken()
{
    if (spareTokens_.empty())
        return tokens_.New();
    PooledToken* token = spareTokens_.back();
    spareTokens_.pop_back();
    return token;
}

bool NodeArena::OwnsToken(const antlr::Token* token) const
{
    // A token of some arena's storage has its reference record right behind it; asking
    // the runtime for the record (and giving the count back) tells which it is.
    antlr::TokenRef* ref = antlr::TokenRef::getRef(token);
    ref->decrement();
    return reinterpret_cast<uintptr_t>(ref) == ArenaSlots<PooledToken, antlr::TokenRef>::RecordAddress(token);
}

void NodeArena::AddHiddenToken(const antlr::RefToken& token)
{
    if (token && !OwnsToken(token.get()))
        otherHiddenTokens_.push_back(token);
}

void NodeArena::TokenDone(antlr::RefToken& token)
{
    auto* pooled = static_cast<PooledToken*>(token.get());
    token = antlr::RefToken();
    // Only a token of this arena's newest block is surely one of its own.
    if (pooled == nullptr || !tokens_.InNewestBlock(pooled))
        return;
    if (ArenaSlots<PooledToken, antlr::TokenRef>::RefOf(pooled).count != 1)
        return;
    spareTokens_.reserve(spareTokens_.size() + 1);
    pooled->Reset();
    spareTokens_.push_back(pooled);
}

void NodeArena::Release()
{
    // All links are cut first, so that letting go of one object lets go of that object
    // only: its neighbours are held here or already cut.
    nodes_.ForEach([](PooledNode& node) { node.CutLinks(); });
    tokens_.ForEach([](PooledToken& token) { token.CutLinks(); });
    for (antlr::RefToken& token : otherHiddenTokens_) {
        auto* hidden = static_cast<antlr::CommonHiddenStreamToken*>(token.get());
        hidden->setHiddenBefore(antlr::RefToken());
        hidden->setHiddenAfter(antlr::RefToken());
    }
    std::deque<antlr::RefToken>().swap(otherHiddenTokens_);
    std::vector<PooledToken*>().swap(spareTokens_);
    nodes_.DestroyAll();
    tokens_.DestroyAll();
}

NodeArena*& CurrentNodeArena()
{
    static NodeArena* arena = nullptr;
    return arena;
}

antlr::RefAST MakeArenaNode()
{
    if (NodeArena* arena = CurrentNodeArena())
        return antlr::RefAST(arena->NewNode());
    return antlr::RefAST(new PooledNode);
}

antlr::RefToken MakeArenaToken()
{
    if (NodeArena* arena = CurrentNodeArena())
        return antlr::RefToken(arena->NewToken());
    return antlr::RefToken(new PooledToken);
}
