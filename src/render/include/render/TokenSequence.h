// A sequence of tokens made of a few ranges one after another: a declaration's name,
// colon, value and semicolon; a rule's selectors with those joined to them; a
// statement. The renderers walk one without caring where its pieces lie.
#pragma once

#include "syntax/Token.h"

#include <array>
#include <cstdint>

class TokenSequence {
public:
    static constexpr size_t kMostPieces = 4;

    TokenSequence() = default;
    explicit TokenSequence(TokenRange range) { Add(range); }

    void Add(TokenRange range)
    {
        if (range.count == 0)
            return;
        pieces_[pieceCount_++] = range;
        size_ += range.count;
    }
    void Add(TokenIndex token)
    {
        if (token != kNoToken)
            Add(TokenRange{token, 1});
    }

    uint32_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // Walks the tokens in order.
    class Cursor {
    public:
        explicit Cursor(const TokenSequence& sequence) : sequence_(sequence) {}
        bool AtEnd() const { return piece_ >= sequence_.pieceCount_; }
        TokenIndex Token() const { return sequence_.pieces_[piece_].first + offset_; }
        void Advance()
        {
            if (++offset_ >= sequence_.pieces_[piece_].count) {
                ++piece_;
                offset_ = 0;
            }
        }

    private:
        const TokenSequence& sequence_;
        size_t piece_ = 0;
        uint32_t offset_ = 0;
    };

private:
    std::array<TokenRange, kMostPieces> pieces_{};
    size_t pieceCount_ = 0;
    uint32_t size_ = 0;
};
