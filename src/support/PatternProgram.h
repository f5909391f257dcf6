// A compiled pattern: a program of instructions that a text is run through as a Thompson
// machine, every thread of the match stepping over the same byte at once, so matching
// takes time linear in the text and never backtracks. A thread that runs off the end of
// the program has matched; so the program of a definition is the very piece of code
// that a reference to it stands for, and it is copied whole into the programs that refer
// to it. Private to the pattern matcher.
#pragma once

#include "PatternWordMachine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One step of a program. Places in a program are instruction indexes; the index just
// past the last instruction is the end, where a thread has matched.
struct PatternInstruction {
    enum Kind : uint8_t {
        kByteRange,  // consumes one byte from first to last, then goes on at next
        kByteSet,    // consumes one byte of the program's byte set number other, then goes on at next
        kSplit,      // goes on both at next and at other
        kJump,       // goes on at next
    };
    Kind kind = kJump;
    uint8_t first = 0;
    uint8_t last = 0;
    uint32_t next = 0;
    uint32_t other = 0;
};

// A set of byte values, one bit for each of the 256.
using PatternByteSet = std::array<uint64_t, 4>;

inline bool HasByte(const PatternByteSet& set, unsigned char c)
{
    return ((set[c >> 6] >> (c & 63)) & 1) != 0;
}

inline void AddByte(PatternByteSet& set, unsigned char c)
{
    set[c >> 6] |= uint64_t{1} << (c & 63);
}

struct PatternProgram {
    std::vector<PatternInstruction> instructions;
    std::vector<PatternByteSet> byteSets;
    uint32_t entry = 0;
    // The length of the pattern with every reference in it written out in full as a
    // group: what the matcher bounds, so that the program stays in proportion to it.
    size_t writtenOutLength = 0;

    // The faster machine for the program once it is prepared for matching, when the
    // program is small enough for one.
    std::optional<PatternWordMachine> wordMachine;

    uint32_t End() const { return static_cast<uint32_t>(instructions.size()); }

    // Makes the tables of the faster machine; the instructions stay as they are from
    // then on.
    void PrepareForMatching() { wordMachine = PatternWordMachine::For(*this); }

    // Finds, among the matches in the first size bytes of text that start at or after
    // start, the one that starts first and, of those starting there, the longest; gives
    // where it starts and where it ends (the position just after it).
    bool Search(const unsigned char* text, size_t size, size_t start, size_t& matchStart, size_t& matchEnd) const;

    // True when the program matches the first size bytes of text exactly.
    bool MatchesWhole(const unsigned char* text, size_t size) const;
};
