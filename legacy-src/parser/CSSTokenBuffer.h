// The token buffer between the hidden-token filter and the parser: a ring of the next
// few real tokens and their types. Like the runtime's buffer it reads a token only when
// a lookahead asks for it, and a consumed token is let go only at the next lookahead,
// so tokens are pulled from the filter (and the lexer) at the same points of the parse.
// Unlike it, lookahead and consumption are inline and read no token object: the type of
// each token is kept beside it.
#pragma once

#include "parser/NodeArena.h"

#include <antlr/TokenBuffer.hpp>

class CSSTokenFilter;

class CSSTokenBuffer final : public antlr::TokenBuffer {
public:
    // The deepest lookahead the buffer can answer.
    static constexpr unsigned kCapacity = 4;

    // Consumed tokens are handed back to arena, when given, to be made again.
    CSSTokenBuffer(CSSTokenFilter& filter, NodeArena* arena);
    ~CSSTokenBuffer() override;

    // The type of the i-th next token, 1 being the next one; i from 1 to kCapacity.
    int LA(unsigned i)
    {
        Prepare(i);
        return types_[Slot(i)];
    }
    // The i-th next token.
    antlr::RefToken LT(unsigned i)
    {
        Prepare(i);
        return tokens_[Slot(i)];
    }
    // The next token itself, valid until the next consume() and lookahead.
    PooledToken& Next()
    {
        Prepare(1);
        return *static_cast<PooledToken*>(tokens_[head_].get());
    }
    // Marks the next token as consumed; it is let go at the next lookahead.
    void consume() { ++pending_; }

    unsigned int entries() const override { return count_; }

private:
    static constexpr unsigned kMask = kCapacity - 1;
    static_assert((kCapacity & kMask) == 0, "the ring's capacity is a power of two");

    unsigned Slot(unsigned i) const { return (head_ + i - 1) & kMask; }
    void Prepare(unsigned i)
    {
        if (pending_ != 0)
            DropConsumed();
        if (count_ < i)
            Fill(i);
    }
    void DropConsumed();
    void Fill(unsigned i);

    CSSTokenFilter& filter_;
    NodeArena* arena_;
    antlr::RefToken tokens_[kCapacity];
    int types_[kCapacity] = {};
    unsigned head_ = 0;
    unsigned count_ = 0;
    unsigned pending_ = 0;
};
