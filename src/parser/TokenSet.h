// A fixed set of token kinds that a decision tests: one bit per kind.
#pragma once

#include "syntax/Token.h"

#include <cstdint>
#include <initializer_list>

// Keeps its members as bits of one 64-bit word, filled from a list or from a base set plus a list,
// so a test is one AND.
class TokenSet {
public:
    constexpr TokenSet(std::initializer_list<TokenKind> members)
    {
        for (TokenKind kind : members)
            bits_ |= Bit(kind);
    }
    constexpr TokenSet(const TokenSet& base, std::initializer_list<TokenKind> members) : bits_(base.bits_)
    {
        for (TokenKind kind : members)
            bits_ |= Bit(kind);
    }
    constexpr bool Has(TokenKind kind) const { return (bits_ & Bit(kind)) != 0; }

private:
    static constexpr uint64_t Bit(TokenKind kind)
    {
        const unsigned member = static_cast<unsigned>(kind);
        // Kinds numbered 64 and up get no bit, as shifting that far is undefined: Has is false for
        // them, even when listed.
        return member < 64 ? uint64_t{1} << member : 0;
    }
    uint64_t bits_ = 0;
};
