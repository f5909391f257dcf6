// The word machine. A search keeps, instead of one thread for each state, one word for
// each position where a match began, of the states reached by the matches that began
// there; a state belongs to the earliest such position only, so there are never more
// words than states.
#include "PatternWordMachine.h"

#include "PatternProgram.h"

#include <vector>

namespace {

constexpr uint64_t kDeBruijn = 0x03f79d71b4cb0a89u;

// By the top six bits of a word's lowest set bit times kDeBruijn, the number of that bit.
constexpr std::array<uint8_t, 64> BitOfDeBruijnProduct()
{
    std::array<uint8_t, 64> bits{};
    for (unsigned bit = 0; bit < 64; ++bit)
        bits[((uint64_t{1} << bit) * kDeBruijn) >> 58] = static_cast<uint8_t>(bit);
    return bits;
}

constexpr std::array<uint8_t, 64> kBitOfDeBruijnProduct = BitOfDeBruijnProduct();

// The number of the lowest bit set in a word that is not 0, without help from the
// compiler.
constexpr unsigned PortableLowestBit(uint64_t word)
{
    return kBitOfDeBruijnProduct[((word & (~word + 1)) * kDeBruijn) >> 58];
}

constexpr bool PortableLowestBitIsRight()
{
    for (unsigned bit = 0; bit < 64; ++bit) {
        if (PortableLowestBit(uint64_t{1} << bit) != bit || PortableLowestBit(~uint64_t{0} << bit) != bit)
            return false;
    }
    return true;
}

static_assert(PortableLowestBitIsRight(), "the lowest bit is found by its de Bruijn product");

unsigned LowestBit(uint64_t word)
{
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(word));
#else
    return PortableLowestBit(word);
#endif
}

bool IsConsuming(const PatternInstruction& instruction)
{
    return instruction.kind == PatternInstruction::kByteRange || instruction.kind == PatternInstruction::kByteSet;
}

// What a thread at pc reaches before it must consume a byte: the states it waits at
// then, and whether it reaches the end of the program.
struct Reach {
    uint64_t states = 0;
    bool end = false;
};

class ReachFinder {
public:
    ReachFinder(const PatternProgram& program, const std::vector<uint32_t>& stateOf)
        : program_(program), stateOf_(stateOf), visitedFor_(program.instructions.size(), 0)
    {
    }

    Reach From(uint32_t pc)
    {
        ++round_;
        Reach reach;
        pending_.push_back(pc);
        while (!pending_.empty()) {
            const uint32_t at = pending_.back();
            pending_.pop_back();
            if (at == program_.End()) {
                reach.end = true;
                continue;
            }
            if (visitedFor_[at] == round_)
                continue;
            visitedFor_[at] = round_;
            const PatternInstruction& instruction = program_.instructions[at];
            if (IsConsuming(instruction)) {
                reach.states |= uint64_t{1} << stateOf_[at];
            } else {
                pending_.push_back(instruction.next);
                if (instruction.kind == PatternInstruction::kSplit)
                    pending_.push_back(instruction.other);
            }
        }
        return reach;
    }

private:
    const PatternProgram& program_;
    const std::vector<uint32_t>& stateOf_;
    std::vector<uint32_t> visitedFor_;
    std::vector<uint32_t> pending_;
    uint32_t round_ = 0;
};

// The states reached from the matches that began at start.
struct Beginning {
    size_t start;
    uint64_t states;
};

} // namespace

std::optional<PatternWordMachine> PatternWordMachine::For(const PatternProgram& program)
{
    std::vector<uint32_t> stateOf(program.instructions.size(), 0);
    uint32_t states = 0;
    for (uint32_t pc = 0; pc < program.End(); ++pc) {
        if (!IsConsuming(program.instructions[pc]))
            continue;
        if (states == kMaxStates)
            return std::nullopt;
        stateOf[pc] = states++;
    }

    PatternWordMachine machine;
    ReachFinder finder(program, stateOf);
    const Reach entry = finder.From(program.entry);
    machine.entryStates_ = entry.states;
    machine.entryMatches_ = entry.end;
    for (uint32_t pc = 0; pc < program.End(); ++pc) {
        const PatternInstruction& instruction = program.instructions[pc];
        if (!IsConsuming(instruction))
            continue;
        const uint64_t bit = uint64_t{1} << stateOf[pc];
        const Reach after = finder.From(instruction.next);
        machine.follow_[stateOf[pc]] = after.states;
        if (after.end)
            machine.matchingStates_ |= bit;
        for (unsigned c = 0; c < 256; ++c) {
            const bool takes = instruction.kind == PatternInstruction::kByteRange
                ? c >= instruction.first && c <= instruction.last
                : HasByte(program.byteSets[instruction.other], static_cast<unsigned char>(c));
            if (takes)
                machine.takers_[c] |= bit;
        }
    }
    return machine;
}

uint64_t PatternWordMachine::Follow(uint64_t taken) const
{
    uint64_t reached = 0;
    while (taken != 0) {
        reached |= follow_[LowestBit(taken)];
        taken &= taken - 1;
    }
    return reached;
}

bool PatternWordMachine::Search(const unsigned char* text, size_t size, size_t start, size_t& matchStart,
                                size_t& matchEnd) const
{
    // The beginnings in the order they were made, each with states no earlier one has.
    std::array<Beginning, kMaxStates> beginnings;
    size_t count = 0;
    uint64_t occupied = 0;
    bool matched = false;
    for (size_t position = start;; ++position) {
        // A match may begin at every position until one is found; a match that begins
        // later can never be the leftmost.
        if (!matched) {
            if (entryMatches_) {
                matched = true;
                matchStart = position;
                matchEnd = position;
            }
            if (const uint64_t fresh = entryStates_ & ~occupied; fresh != 0)
                beginnings[count++] = Beginning{position, fresh};
        }
        if (position == size || (count == 0 && matched))
            break;
        const uint64_t takers = takers_[text[position]];
        size_t kept = 0;
        occupied = 0;
        for (size_t i = 0; i < count; ++i) {
            const Beginning& beginning = beginnings[i];
            if (matched && beginning.start > matchStart)
                break;
            const uint64_t taken = beginning.states & takers;
            if (taken == 0)
                continue;
            // The beginning is the earliest one still going, and the match the longest
            // from there so far.
            if ((taken & matchingStates_) != 0) {
                matched = true;
                matchStart = beginning.start;
                matchEnd = position + 1;
            }
            const uint64_t reached = Follow(taken) & ~occupied;
            occupied |= reached;
            if (reached != 0)
                beginnings[kept++] = Beginning{beginning.start, reached};
        }
        count = kept;
    }
    return matched;
}

bool PatternWordMachine::MatchesWhole(const unsigned char* text, size_t size) const
{
    uint64_t states = entryStates_;
    bool matches = entryMatches_;
    for (size_t position = 0; position < size; ++position) {
        const uint64_t taken = states & takers_[text[position]];
        if (taken == 0)
            return false;
        matches = (taken & matchingStates_) != 0;
        states = Follow(taken);
    }
    return matches;
}
