// The runs both dialects' scans read alike: looking ahead, a run of one character
// class, whitespace, and the count of lines. Inline, for the scans of every token.
// The long runs (a comment's or a string's body) are read eight bytes at a time.
#pragma once

#include "lexer/Lexer.h"

#include "CharClasses.h"

#include <cstdint>
#include <cstring>

namespace runs {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Nonzero when a byte of the word is c.
constexpr uint64_t BytesEqual(uint64_t word, unsigned char c)
{
    const uint64_t x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighBits;
}

// Nonzero when a byte of the word is below 0x20: a line break, the form feed or another
// control characters.
constexpr uint64_t BytesBelowSpace(uint64_t word)
{
    return (word - kOnes * 0x20) & ~word & kHighBits;
}

// From at, the start of the first eight bytes that may hold c, d or a byte below 0x20
// (the caller reads those bytes one by one), or where fewer than eight are left.
inline size_t SkipWordsWithout(const char* data, size_t at, size_t size, unsigned char c, unsigned char d)
{
    while (size - at >= 8) {
        uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        if ((BytesEqual(word, c) | BytesEqual(word, d) | BytesBelowSpace(word)) != 0)
            break;
        at += 8;
    }
    return at;
}

} // namespace runs

inline int Lexer::La(size_t k) const
{
    const size_t at = position_ + k - 1;
    if (at >= source_.size())
        return charclasses::kEndOfInput;
    return charclasses::Fold(static_cast<unsigned char>(source_[at]));
}

inline int Lexer::Byte(size_t k) const
{
    const size_t at = position_ + k;
    return at < source_.size() ? static_cast<unsigned char>(source_[at]) : charclasses::kEndOfInput;
}

inline void Lexer::SkipRun(uint32_t charClass)
{
    const char* const data = source_.data();
    const size_t size = source_.size();
    size_t at = position_;
    while (at < size && (charclasses::kCharClasses.bits[static_cast<unsigned char>(data[at])] & charClass) != 0)
        ++at;
    position_ = at;
}

inline void Lexer::SkipBody(uint32_t charClass, unsigned char c, unsigned char d)
{
    const char* const data = source_.data();
    const size_t size = source_.size();
    size_t at = position_;
    for (;;) {
        at = runs::SkipWordsWithout(data, at, size, c, d);
        // The word that stopped the words: a byte below 0x20 may belong to the run all the same.
        const size_t limit = size - at < 8 ? size : at + 8;
        while (at < limit && (charclasses::kCharClasses.bits[static_cast<unsigned char>(data[at])] & charClass) != 0)
            ++at;
        if (at < limit || at == size)
            break;
    }
    position_ = at;
}

inline void Lexer::CountLine()
{
    ++line_;
    column_ = 1;
    columnOffset_ = position_;
    tokens_.LineBegins(static_cast<uint32_t>(position_));
}

// The string helpers below go into each string loop before the loop is optimised: left
// to the later inlining, the loop of an interpolated string took more instructions a byte.
#if defined(__GNUC__)
#define CSSFORMAT_LOOP_INLINE __attribute__((always_inline)) inline
#else
#define CSSFORMAT_LOOP_INLINE inline
#endif

inline void Lexer::BeginToken()
{
    problem_ = LexProblem::kNone;
    tokenStart_ = position_;
}

CSSFORMAT_LOOP_INLINE bool Lexer::StringEnds(int c, int quote)
{
    if (c == charclasses::kEndOfInput) {
        problem_ = LexProblem::kUnclosedString;
        return true;
    }
    if (c == quote) {
        ++position_;
        return true;
    }
    if (c == '\n' || c == '\r' || c == '\f') {
        problem_ = LexProblem::kBadString;
        return true;
    }
    return false;
}

CSSFORMAT_LOOP_INLINE void Lexer::StringByteOrEscape(int c)
{
    if (c != '\\') {
        ++position_;
        return;
    }
    const int next = Byte(1);
    if (next == charclasses::kEndOfInput) {
        ++position_;
    } else if (next == '\n' || next == '\r' || next == '\f') {
        // An escaped line break continues the string, and is a line break all the
        // same: the positions after it agree with the offsets.
        position_ += next == '\r' && Byte(2) == '\n' ? 3 : 2;
        CountLine();
    } else {
        ModernEscape();
    }
}

// A run of blanks and line breaks, a CR LF pair one line; whether there was any.
inline bool Lexer::SkipWhitespace()
{
    const char* const data = source_.data();
    const size_t size = source_.size();
    const size_t start = position_;
    size_t at = start;
    while (at < size) {
        const char c = data[at];
        if (c == ' ' || c == '\t' || c == '\f') {
            ++at;
        } else if (c == '\n' || c == '\r') {
            at += c == '\r' && at + 1 < size && data[at + 1] == '\n' ? 2 : 1;
            position_ = at;
            CountLine();
        } else {
            break;
        }
    }
    position_ = at;
    return at != start;
}
