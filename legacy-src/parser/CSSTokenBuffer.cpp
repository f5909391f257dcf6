/*
 * The slower half of lookahead: consumed tokens are dropped first and new ones read after, so that
 * the freed slots of the ring can be filled again.
 */
#include "parser/CSSTokenBuffer.h"

#include "parser/CSSTokenFilter.h"

#include <stdexcept>

CSSTokenBuffer::CSSTokenBuffer(CSSTokenFilter& filter, NodeArena* arena)
    : antlr::TokenBuffer(filter), filter_(filter), arena_(arena)
{
}

CSSTokenBuffer::~CSSTokenBuffer() = default;

void CSSTokenBuffer::DropConsumed()
{
    // More consumptions than tokens read drop what there is, as the runtime does.
    unsigned drop = pending_ < count_ ? pending_ : count_;
    pending_ = 0;
    count_ -= drop;
    for (; drop != 0; --drop) {
        if (arena_ != nullptr)
            arena_->TokenDone(tokens_[head_]);
        else
            tokens_[head_] = antlr::nullToken;
        head_ = (head_ + 1) & kMask;
    }
}

void CSSTokenBuffer::Fill(unsigned i)
{
    if (i == 0 || i > kCapacity)
        throw std::out_of_range("token lookahead beyond the buffer");
    while (count_ < i) {
        // Wraps round the ring: with head_ 3 and count_ 2 the slot is (3 + 2) & 3 = 1.
        const unsigned slot = (head_ + count_) & kMask;
        tokens_[slot] = filter_.nextToken();
        types_[slot] = tokens_[slot]->getType();
        // Counted only after the read, so a throw from the filter leaves the slot uncounted.
        ++count_;
    }
}
