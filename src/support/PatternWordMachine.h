// The machine for a small program, one of at most 64 consuming instructions: the
// threads waiting at those instructions are the bits of one word, and moving them over a
// byte is a few word operations with tables made once, when the program is prepared.
// It finds what the machine of threads would find, only faster. Private to the pattern
// matcher.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

struct PatternProgram;

class PatternWordMachine {
public:
    static constexpr size_t kMaxStates = 64;

    // The machine for program, when it is small enough.
    static std::optional<PatternWordMachine> For(const PatternProgram& program);

    // As PatternProgram::Search and PatternProgram::MatchesWhole.
    bool Search(const unsigned char* text, size_t size, size_t start, size_t& matchStart, size_t& matchEnd) const;
    bool MatchesWhole(const unsigned char* text, size_t size) const;

private:
    PatternWordMachine() = default;

    // The states reached after the states in taken have consumed a byte.
    uint64_t Follow(uint64_t taken) const;

    // Each consuming instruction is a state, one bit.
    uint64_t entryStates_ = 0;   // where a match begins
    bool entryMatches_ = false;  // whether the empty text matches
    uint64_t matchingStates_ = 0;  // those after whose byte the end of the program is reached
    std::array<uint64_t, kMaxStates> follow_{};  // by state, the states reached after its byte
    std::array<uint64_t, 256> takers_{};         // by byte value, the states that consume it
};
