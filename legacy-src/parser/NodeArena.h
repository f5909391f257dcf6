// Ownership of every tree node and hidden token made during one formatting call.
//
// The runtime's counted references release a node's first child and next sibling, and
// a hidden token's neighbours, from inside the release of the node or token itself: a
// long sibling chain or comment run would be freed by recursion as deep as the chain,
// and the two-way links of a hidden run never drop to zero at all. The arena holds one
// reference to each node and hidden token, so that no release in between can cascade,
// and at the end cuts every link before it lets go of them one by one.
//
// The nodes and tokens of a call live in the arena's own blocks, together with their
// reference records: no allocation per node or token, no list of them besides the
// blocks, and a real token that the parser is done with is made again for the next one.
#pragma once

#include "parser/ArenaSlots.h"

#include <antlr/AST.hpp>
#include <antlr/CommonASTWithHiddenTokens.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>

#include <deque>
#include <string>
#include <utility>
#include <vector>

class PooledToken;

// The node every factory maker of a call makes.
class PooledNode final : public antlr::CommonASTWithHiddenTokens {
public:
    // The node's text without a copy.
    const std::string& Text() const { return text; }

    // What the runtime's initialisation from a token sets, type, text and hidden
    // links, without its copies; the text is moved out of a token no longer needed.
    inline void InitializeFrom(PooledToken& token, int type, bool takeText);

    // Drops the links to children, siblings and hidden tokens.
    void CutLinks()
    {
        down = antlr::RefBaseAST();
        right = antlr::RefBaseAST();
        hiddenBefore = antlr::RefToken();
        hiddenAfter = antlr::RefToken();
    }

    // Children and siblings as plain pointers, for list building and walks: every node
    // of a call is a pooled node held by the arena.
    PooledNode* NextSiblingNode() const { return static_cast<PooledNode*>(right.get()); }
    // The hidden-token links without the copies of the runtime's getters.
    const antlr::RefToken& HiddenBeforeLink() const { return hiddenBefore; }
    const antlr::RefToken& HiddenAfterLink() const { return hiddenAfter; }
    void LinkFirstChild(PooledNode* node) { down = node; }
    void LinkNextSibling(PooledNode* node) { right = node; }
    // Appends node and its siblings at the end of the child list.
    void AppendChildNode(PooledNode* node)
    {
        if (node == nullptr)
            return;
        if (!down) {
            down = node;
            return;
        }
        BaseAST* last = down.get();
        while (BaseAST* next = static_cast<PooledNode*>(last)->right.get())
            last = next;
        static_cast<PooledNode*>(last)->right = node;
    }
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
    // The token's text without a copy.
    const std::string& Text() const { return text; }
    // Back to the state of a token just made: no text and no hidden links.
    void Reset()
    {
        text.clear();
        hiddenBefore = antlr::RefToken();
        hiddenAfter = antlr::RefToken();
    }
    // Drops the hidden-token links.
    void CutLinks()
    {
        hiddenBefore = antlr::RefToken();
        hiddenAfter = antlr::RefToken();
    }
    // The hidden-token links, set without the copies of the runtime's setters.
    void LinkHiddenBefore(const antlr::RefToken& token) { hiddenBefore = token; }
    void LinkHiddenAfter(const antlr::RefToken& token) { hiddenAfter = token; }
    const antlr::RefToken& HiddenBeforeLink() const { return hiddenBefore; }
    const antlr::RefToken& HiddenAfterLink() const { return hiddenAfter; }
    std::string& MutableText() { return text; }
    // What the lexer sets of a token it makes, in one step without virtual calls.
    void Fill(int tokenType, int tokenLine, int tokenColumn, const char* tokenText, size_t length)
    {
        antlr::Token::setType(tokenType);
        line = tokenLine;
        col = tokenColumn;
        text.assign(tokenText, length);
    }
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

void PooledNode::InitializeFrom(PooledToken& token, int type, bool takeText)
{
    ttype = type;
    if (takeText)
        text = std::move(token.MutableText());
    else
        text = token.Text();
    hiddenBefore = token.HiddenBeforeLink();
    hiddenAfter = token.HiddenAfterLink();
}

// The text of a node made during a call, borrowed: valid while the node lives and its
// text is not set again.
inline const std::string& NodeText(const antlr::RefAST& node)
{
    return static_cast<const PooledNode*>(node.get())->Text();
}

class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena();

    // A node or token in the arena's own storage, held by the arena alone until it
    // releases. A token handed back with TokenDone is made again.
    PooledNode* NewNode() { return nodes_.New(); }
    PooledToken* NewToken();

    // Registers a hidden token, so that its links are cut at release; tokens of the
    // arena's own storage are registered already.
    void AddHiddenToken(const antlr::RefToken& token);

    // Lets go of a reference to a real token that the parser is done with. A token of
    // the arena that nothing else refers to then is kept for the lexer's next token.
    void TokenDone(antlr::RefToken& token);

    // Cuts every child, sibling and hidden link of the nodes and tokens of the arena and
    // of the registered hidden tokens, then destroys its own (those still referred to
    // from outside later, once they no longer are) and lets go of the others. Safe to
    // call more than once.
    void Release();

    size_t NodeCount() const { return nodes_.Count(); }
    // Tokens in the arena's own storage: the hidden ones and the few real ones in use.
    size_t TokenCount() const { return tokens_.Count(); }

private:
    bool OwnsToken(const antlr::Token* token) const;

    ArenaSlots<PooledNode, antlr::ASTRef> nodes_;
    ArenaSlots<PooledToken, antlr::TokenRef> tokens_;
    // Tokens of the arena that nothing refers to any more, ready to be made again.
    std::vector<PooledToken*> spareTokens_;
    // Hidden tokens made elsewhere; chunked, for no reallocation of one large array.
    std::deque<antlr::RefToken> otherHiddenTokens_;
};

// The arena of the running call; the factories make new nodes and tokens in it. None
// outside a call.
NodeArena*& CurrentNodeArena();

// The node factory installed for every node type: makes an
// antlr::CommonASTWithHiddenTokens, in the current arena's storage during a call.
antlr::RefAST MakeArenaNode();

// The token factory installed in the lexer: makes an antlr::CommonHiddenStreamToken,
// in the current arena's storage during a call.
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
