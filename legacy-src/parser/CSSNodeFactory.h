// The node factory of a call. Besides the runtime's makers, which the formatter uses for
// the nodes it adds, it makes the parser's node for a token in one step: a pooled node
// registered in the call's arena, its type, text and hidden links taken from the token
// without the copies of the runtime's create-and-initialise.
#pragma once

#include "parser/NodeArena.h"

#include <antlr/ASTFactory.hpp>

class CSSNodeFactory final : public antlr::ASTFactory {
public:
    explicit CSSNodeFactory(NodeArena& arena) : arena_(arena) {}

    // The node for token, of the given type (the token's). With takeText the token's
    // text moves into the node and the token is left without it.
    PooledNode* MakeNode(PooledToken& token, int type, bool takeText)
    {
        PooledNode* node = arena_.NewNode();
        node->InitializeFrom(token, type, takeText);
        return node;
    }

private:
    NodeArena& arena_;
};
