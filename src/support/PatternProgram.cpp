// Running a pattern program over a text. The machine keeps the threads of one position
// in a list, at most one thread for each consuming instruction, and moves them all over
// the next byte together; jumps and splits are followed as threads are added, so the
// work for a byte is bounded by the size of the program and a text is read once.
#include "PatternProgram.h"

#include <utility>

namespace {

// A thread waiting at a consuming instruction, and where the match it is part of began.
struct Thread {
    uint32_t pc;
    size_t start;
};

class Machine {
public:
    explicit Machine(const PatternProgram& program)
        : program_(program), addedFor_(program.instructions.size(), 0)
    {
        const size_t size = program.instructions.size();
        current_.reserve(size);
        next_.reserve(size);
        // A newly added instruction pushes at most two others.
        pending_.reserve(2 * size + 1);
    }

    // Adds the thread at pc, whose match began at start, to the threads of position
    // position: follows jumps and splits, so that only threads waiting for a byte are
    // listed, each instruction once; a thread that reaches the end has matched. The
    // first thread to reach an instruction keeps it, and threads are added in the order
    // their matches began, so the one kept is the one that began first.
    void Add(std::vector<Thread>& list, uint32_t pc, size_t start, size_t position)
    {
        const size_t stamp = position + 1;
        const uint32_t end = program_.End();
        pending_.push_back(pc);
        while (!pending_.empty()) {
            const uint32_t at = pending_.back();
            pending_.pop_back();
            if (at == end) {
                Matched(start, position);
                continue;
            }
            if (addedFor_[at] == stamp)
                continue;
            addedFor_[at] = stamp;
            const PatternInstruction& instruction = program_.instructions[at];
            switch (instruction.kind) {
            case PatternInstruction::kByteRange:
            case PatternInstruction::kByteSet:
                list.push_back(Thread{at, start});
                break;
            case PatternInstruction::kSplit:
                pending_.push_back(instruction.other);
                pending_.push_back(instruction.next);
                break;
            case PatternInstruction::kJump:
                pending_.push_back(instruction.next);
                break;
            }
        }
    }

    // Moves the current threads over the byte c at position position. Threads whose
    // match began after that of a match already found are dropped.
    void Step(unsigned char c, size_t position)
    {
        next_.clear();
        for (const Thread& thread : current_) {
            if (matched_ && thread.start > matchStart_)
                break;
            const PatternInstruction& instruction = program_.instructions[thread.pc];
            const bool consumes = instruction.kind == PatternInstruction::kByteRange
                ? c >= instruction.first && c <= instruction.last
                : HasByte(program_.byteSets[instruction.other], c);
            if (consumes)
                Add(next_, instruction.next, thread.start, position + 1);
        }
        std::swap(current_, next_);
    }

    std::vector<Thread>& Current() { return current_; }
    bool HasMatched() const { return matched_; }
    size_t MatchStart() const { return matchStart_; }
    size_t MatchEnd() const { return matchEnd_; }

private:
    void Matched(size_t start, size_t end)
    {
        if (!matched_ || start < matchStart_ || (start == matchStart_ && end > matchEnd_)) {
            matched_ = true;
            matchStart_ = start;
            matchEnd_ = end;
        }
    }

    const PatternProgram& program_;
    std::vector<Thread> current_;
    std::vector<Thread> next_;
    std::vector<uint32_t> pending_;
    // For each instruction, one more than the position whose threads it last joined.
    std::vector<size_t> addedFor_;
    bool matched_ = false;
    size_t matchStart_ = 0;
    size_t matchEnd_ = 0;
};

} // namespace

bool PatternProgram::Search(const unsigned char* text, size_t size, size_t start, size_t& matchStart,
                            size_t& matchEnd) const
{
    if (wordMachine)
        return wordMachine->Search(text, size, start, matchStart, matchEnd);
    Machine machine(*this);
    for (size_t position = start;; ++position) {
        // A match may begin at every position until one is found; a match that begins
        // later can never be the leftmost.
        if (!machine.HasMatched())
            machine.Add(machine.Current(), entry, position, position);
        if (position == size || (machine.Current().empty() && machine.HasMatched()))
            break;
        machine.Step(text[position], position);
    }
    if (!machine.HasMatched())
        return false;
    matchStart = machine.MatchStart();
    matchEnd = machine.MatchEnd();
    return true;
}

bool PatternProgram::MatchesWhole(const unsigned char* text, size_t size) const
{
    if (wordMachine)
        return wordMachine->MatchesWhole(text, size);
    Machine machine(*this);
    machine.Add(machine.Current(), entry, 0, 0);
    for (size_t position = 0; position < size; ++position) {
        if (machine.Current().empty())
            return false;
        machine.Step(text[position], position);
    }
    // The longest match from the start ends at the end of the text only when the end
    // of the program was reached there.
    return machine.HasMatched() && machine.MatchEnd() == size;
}
