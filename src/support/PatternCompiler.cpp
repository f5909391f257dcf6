// Compiling a pattern. The syntax read:
//   a byte                  itself, except for the characters below; bytes above 127
//                           and "]", "}" and "$" (when no name follows it) included
//   \ and a punctuation     that character ("\(", "\.", "\$", "\\"); also a blank or a
//   character               control character; a letter or digit after "\" is refused
//   [...]  [^...]           one byte of the class, or one byte not in it: bytes, escaped
//                           characters and ranges "a-z"; a "]" first and a "-" first or
//                           last are members
//   .                       any byte but a line feed
//   x* x+ x?                repetitions of the item before
//   xy  x|y                 concatenation, alternation; either side may be empty
//   (x) (?:x)               a group
//   $Name                   a reference: the whole pattern of the definition, as a group
// Anchors ("^"), counted repetitions ("{"), other group forms ("(?"), named classes
// ("[:alpha:]") and a repetition straight after another one are refused, as is a
// pattern that is not well formed. Matches are found leftmost-longest, so nothing here
// depends on which way a repetition or an alternation would be tried first.
#include "PatternCompiler.h"

#include "support/PatternMatcher.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A pattern whose references grow beyond this is refused rather than compiled, so that
// definitions referring to each other many times over cannot exhaust memory.
constexpr size_t kMaxWrittenOutLength = 1 << 20;
// A program longer than this is refused too: it bounds the memory of a search and the
// work for each byte of its text.
constexpr size_t kMaxInstructions = 1 << 17;

constexpr const char* kPatternTooLong = "pattern too long";
constexpr const char* kReferencesTooLong = "pattern too long once references are replaced";
constexpr const char* kProgramTooLong = "pattern too long to compile";
constexpr const char* kUndefinedReference = "undefined reference $";
constexpr const char* kTrailingBackslash = "trailing \\ at the end of the pattern";
constexpr const char* kUnsupportedEscape = "unsupported escape: a letter, a digit or a byte above 127 after \\";
constexpr const char* kMissingBracket = "missing ] to close the character class";
constexpr const char* kNamedClass = "named character classes such as [:alpha:] are not supported";
constexpr const char* kRangeOutOfOrder = "character class range out of order";
constexpr const char* kMissingParenthesis = "missing ) to close the group";
constexpr const char* kUnexpectedParenthesis = "unexpected ) with no group to close";
constexpr const char* kUnsupportedGroup = "unsupported group: only ( ) and (?: ) are groups";
constexpr const char* kNothingToRepeat = "repetition operator with nothing before it to repeat";
constexpr const char* kRepetitionRepeated = "repetition operator straight after another one";
constexpr const char* kAnchor = "anchors are not supported: write \\^ for the character";
constexpr const char* kCountedRepetition = "counted repetitions are not supported: write \\{ for the character";

bool IsLetterOrDigit(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// What may follow a "\" to stand for itself.
bool IsEscapable(unsigned char c)
{
    return c < 0x80 && !IsLetterOrDigit(c);
}

// The length of the name that follows the "$" at dollar; 0 when none does, and the "$"
// is then a plain character.
size_t NameLengthAfter(const std::string& pattern, size_t dollar)
{
    size_t end = dollar + 1;
    while (end < pattern.size() && IsPatternNameCharacter(pattern[end]))
        ++end;
    return end - dollar - 1;
}

// Where the character class opened at open ends, for the reference lookup: just past
// the first "]" that is not its first member, not escaped and not the end of a
// "[:name:]" inside it; the end of the pattern when there is none. For the classes the
// syntax accepts, this is where reading the class ends too.
size_t ClassExtentEnd(const std::string& pattern, size_t open)
{
    const size_t size = pattern.size();
    size_t j = open + 1;
    if (j < size && pattern[j] == '^')
        ++j;
    if (j < size && pattern[j] == ']')
        ++j;
    while (j < size && pattern[j] != ']') {
        if (pattern[j] == '\\') {
            j += 2;
        } else if (pattern[j] == '[' && j + 1 < size && pattern[j + 1] == ':') {
            const size_t close = pattern.find(":]", j + 2);
            j = close == std::string::npos ? size : close + 2;
        } else {
            ++j;
        }
    }
    return j < size ? j + 1 : size;
}

constexpr uint32_t kNoExit = 0xFFFFFFFFu;

// The open exits of a piece of program, still to be pointed at whatever follows it. The
// list runs through the target fields themselves: each holds the next entry until it
// is patched, an entry being an instruction index times two, plus one for its other
// field.
struct ExitList {
    uint32_t head = kNoExit;
    uint32_t tail = kNoExit;
};

// A piece of program with one way in and its exits open.
struct Fragment {
    uint32_t start = 0;
    ExitList exits;
};

// A group being read (the whole pattern is the outermost one): the alternatives read
// so far, the items of the current alternative before the last one, and the last item,
// kept apart because a repetition operator may still apply to it.
struct OpenGroup {
    explicit OpenGroup(size_t at) : open(at) {}

    size_t open;  // where its "(" stands
    std::optional<Fragment> alternatives;
    std::optional<Fragment> sequence;
    std::optional<Fragment> last;
    bool lastRepeated = false;
};

class PatternCompiler {
public:
    PatternCompiler(const std::string& pattern, const PatternDefinitions& definitions, PatternProgram& program)
        : pattern_(pattern), definitions_(definitions), program_(program)
    {
    }

    int Compile()
    {
        if (const int status = ResolveReferences(); status != PatternMatcher::kOk)
            return status;
        return ReadSyntax();
    }

    const std::string& ErrorMessage() const { return errorMessage_; }
    size_t ErrorPosition() const { return errorPosition_; }

private:
    int Fail(int status, std::string message, size_t position)
    {
        errorMessage_ = std::move(message);
        errorPosition_ = position;
        return status;
    }

    // Looks up every reference outside a character class and bounds the length of the
    // pattern with the references written out. An escaped "$" is no reference.
    int ResolveReferences()
    {
        const size_t size = pattern_.size();
        size_t length = 0;
        size_t i = 0;
        while (i < size) {
            const char c = pattern_[i];
            if (c == '\\') {
                length += i + 1 < size ? 2 : 1;
                i += 2;
            } else if (c == '[') {
                const size_t end = ClassExtentEnd(pattern_, i);
                length += end - i;
                i = end;
            } else if (const size_t nameLength = c == '$' ? NameLengthAfter(pattern_, i) : 0; nameLength > 0) {
                const std::string name = pattern_.substr(i + 1, nameLength);
                const auto found = definitions_.find(name);
                if (found == definitions_.end())
                    return Fail(PatternMatcher::kUndefinedReference, kUndefinedReference + name, i);
                // A reference is written out as "(?:", the definition and ")".
                if (length + found->second->writtenOutLength + 4 > kMaxWrittenOutLength)
                    return Fail(PatternMatcher::kPatternTooLong, kReferencesTooLong, i);
                length += found->second->writtenOutLength + 4;
                i += 1 + nameLength;
            } else {
                ++length;
                ++i;
            }
        }
        if (length > kMaxWrittenOutLength)
            return Fail(PatternMatcher::kPatternTooLong, kPatternTooLong, 0);
        program_.writtenOutLength = length;
        return PatternMatcher::kOk;
    }

    // Reads the syntax from left to right, the groups left open on a stack, and builds
    // the program of each item as soon as it is read.
    int ReadSyntax()
    {
        const size_t size = pattern_.size();
        groups_.emplace_back(0);
        size_t i = 0;
        while (i < size) {
            const size_t itemStart = i;
            const unsigned char c = static_cast<unsigned char>(pattern_[i]);
            int status = PatternMatcher::kOk;
            switch (c) {
            case '\\':
                if (i + 1 == size)
                    return Fail(PatternMatcher::kBadPattern, kTrailingBackslash, i);
                if (!IsEscapable(static_cast<unsigned char>(pattern_[i + 1])))
                    return Fail(PatternMatcher::kBadPattern, kUnsupportedEscape, i);
                Item(Byte(static_cast<unsigned char>(pattern_[i + 1])));
                i += 2;
                break;
            case '[': {
                PatternByteSet set{};
                status = ReadClass(i, set);
                if (status == PatternMatcher::kOk)
                    Item(Bytes(set));
                break;
            }
            case '(':
                if (i + 1 < size && pattern_[i + 1] == '?') {
                    if (i + 2 == size || pattern_[i + 2] != ':')
                        return Fail(PatternMatcher::kBadPattern, kUnsupportedGroup, i);
                    groups_.emplace_back(i);
                    i += 3;
                } else {
                    groups_.emplace_back(i);
                    ++i;
                }
                break;
            case ')':
                if (groups_.size() == 1)
                    return Fail(PatternMatcher::kBadPattern, kUnexpectedParenthesis, i);
                CloseGroup();
                ++i;
                break;
            case '|':
                EndAlternative(groups_.back());
                ++i;
                break;
            case '*':
            case '+':
            case '?':
                status = Repeat(c, i);
                ++i;
                break;
            case '.': {
                PatternByteSet set{};
                AddByte(set, '\n');
                Item(Bytes(Complement(set)));
                ++i;
                break;
            }
            case '^':
                return Fail(PatternMatcher::kBadPattern, kAnchor, i);
            case '{':
                return Fail(PatternMatcher::kBadPattern, kCountedRepetition, i);
            default:
                if (const size_t nameLength = c == '$' ? NameLengthAfter(pattern_, i) : 0; nameLength > 0) {
                    // Found when the references were looked up.
                    Item(Copy(*definitions_.at(pattern_.substr(i + 1, nameLength))));
                    i += 1 + nameLength;
                } else {
                    Item(Byte(c));
                    ++i;
                }
                break;
            }
            if (status != PatternMatcher::kOk)
                return status;
            if (program_.instructions.size() > kMaxInstructions)
                return Fail(PatternMatcher::kPatternTooLong, kProgramTooLong, itemStart);
        }
        if (groups_.size() > 1)
            return Fail(PatternMatcher::kBadPattern, kMissingParenthesis, groups_.back().open);
        const Fragment whole = FinishGroup(groups_.back());
        Patch(whole.exits, program_.End());
        program_.entry = whole.start;
        return PatternMatcher::kOk;
    }

    // Reads the character class opened at i into set and moves i past it.
    int ReadClass(size_t& i, PatternByteSet& set)
    {
        const size_t open = i;
        size_t j = open + 1;
        const bool negated = j < pattern_.size() && pattern_[j] == '^';
        if (negated)
            ++j;
        for (bool first = true;; first = false) {
            if (j >= pattern_.size())
                return Fail(PatternMatcher::kBadPattern, kMissingBracket, open);
            if (pattern_[j] == ']' && !first)
                break;
            const size_t memberStart = j;
            unsigned char low = 0;
            if (const int status = ReadClassMember(j, low); status != PatternMatcher::kOk)
                return status;
            unsigned char high = low;
            if (j + 1 < pattern_.size() && pattern_[j] == '-' && pattern_[j + 1] != ']') {
                ++j;
                if (const int status = ReadClassMember(j, high); status != PatternMatcher::kOk)
                    return status;
                if (high < low)
                    return Fail(PatternMatcher::kBadPattern, kRangeOutOfOrder, memberStart);
            }
            for (unsigned c = low; c <= high; ++c)
                AddByte(set, static_cast<unsigned char>(c));
        }
        if (negated)
            set = Complement(set);
        i = j + 1;
        return PatternMatcher::kOk;
    }

    // Reads one byte of a class, escaped or not, at j and moves j past it.
    int ReadClassMember(size_t& j, unsigned char& member)
    {
        if (pattern_[j] == '\\') {
            if (j + 1 == pattern_.size())
                return Fail(PatternMatcher::kBadPattern, kTrailingBackslash, j);
            if (!IsEscapable(static_cast<unsigned char>(pattern_[j + 1])))
                return Fail(PatternMatcher::kBadPattern, kUnsupportedEscape, j);
            member = static_cast<unsigned char>(pattern_[j + 1]);
            j += 2;
            return PatternMatcher::kOk;
        }
        if (pattern_[j] == '[' && j + 1 < pattern_.size() && pattern_[j + 1] == ':')
            return Fail(PatternMatcher::kBadPattern, kNamedClass, j);
        member = static_cast<unsigned char>(pattern_[j]);
        ++j;
        return PatternMatcher::kOk;
    }

    // Items, alternatives and groups.

    void Item(const Fragment& item)
    {
        OpenGroup& group = groups_.back();
        EndItem(group);
        group.last = item;
        group.lastRepeated = false;
    }

    int Repeat(unsigned char op, size_t at)
    {
        OpenGroup& group = groups_.back();
        if (!group.last)
            return Fail(PatternMatcher::kBadPattern, kNothingToRepeat, at);
        if (group.lastRepeated)
            return Fail(PatternMatcher::kBadPattern, kRepetitionRepeated, at);
        group.last = op == '*' ? Star(*group.last) : op == '+' ? Plus(*group.last) : Optional(*group.last);
        group.lastRepeated = true;
        return PatternMatcher::kOk;
    }

    void EndItem(OpenGroup& group)
    {
        if (!group.last)
            return;
        group.sequence = group.sequence ? Concatenate(*group.sequence, *group.last) : *group.last;
        group.last.reset();
    }

    void EndAlternative(OpenGroup& group)
    {
        EndItem(group);
        const Fragment alternative = group.sequence ? *group.sequence : Empty();
        group.alternatives = group.alternatives ? Alternate(*group.alternatives, alternative) : alternative;
        group.sequence.reset();
    }

    Fragment FinishGroup(OpenGroup& group)
    {
        EndAlternative(group);
        return *group.alternatives;
    }

    void CloseGroup()
    {
        const Fragment group = FinishGroup(groups_.back());
        groups_.pop_back();
        Item(group);
    }

    // Pieces of program.

    uint32_t Emit(PatternInstruction::Kind kind)
    {
        PatternInstruction instruction;
        instruction.kind = kind;
        program_.instructions.push_back(instruction);
        return program_.End() - 1;
    }

    uint32_t& Target(uint32_t exit)
    {
        PatternInstruction& instruction = program_.instructions[exit >> 1];
        return (exit & 1) != 0 ? instruction.other : instruction.next;
    }

    ExitList OpenExit(uint32_t pc, bool other)
    {
        const uint32_t exit = (pc << 1) | (other ? 1 : 0);
        Target(exit) = kNoExit;
        return ExitList{exit, exit};
    }

    ExitList Join(ExitList first, ExitList second)
    {
        if (first.head == kNoExit)
            return second;
        if (second.head == kNoExit)
            return first;
        Target(first.tail) = second.head;
        return ExitList{first.head, second.tail};
    }

    void Patch(ExitList exits, uint32_t target)
    {
        for (uint32_t exit = exits.head; exit != kNoExit;) {
            uint32_t& field = Target(exit);
            exit = field;
            field = target;
        }
    }

    Fragment Byte(unsigned char c)
    {
        if (c == 0)
            return Bytes(PatternByteSet{});
        const uint32_t pc = Emit(PatternInstruction::kByteRange);
        program_.instructions[pc].first = c;
        program_.instructions[pc].last = c;
        return Fragment{pc, OpenExit(pc, false)};
    }

    // One byte of set: a range instruction when the set is one run of bytes. No
    // instruction takes a zero byte: a zero byte ends a text, so it is never part of a
    // match, and a text holding one never matches whole.
    Fragment Bytes(PatternByteSet set)
    {
        set[0] &= ~uint64_t{1};
        unsigned first = 0;
        while (first < 256 && !HasByte(set, static_cast<unsigned char>(first)))
            ++first;
        unsigned last = first;
        while (last + 1 < 256 && HasByte(set, static_cast<unsigned char>(last + 1)))
            ++last;
        unsigned rest = last + 1;
        while (rest < 256 && !HasByte(set, static_cast<unsigned char>(rest)))
            ++rest;
        if (first < 256 && rest == 256) {
            const uint32_t pc = Emit(PatternInstruction::kByteRange);
            program_.instructions[pc].first = static_cast<uint8_t>(first);
            program_.instructions[pc].last = static_cast<uint8_t>(last);
            return Fragment{pc, OpenExit(pc, false)};
        }
        const auto [found, added] = byteSetIndexes_.emplace(set, static_cast<uint32_t>(program_.byteSets.size()));
        if (added)
            program_.byteSets.push_back(set);
        const uint32_t pc = Emit(PatternInstruction::kByteSet);
        program_.instructions[pc].other = found->second;
        return Fragment{pc, OpenExit(pc, false)};
    }

    static PatternByteSet Complement(const PatternByteSet& set)
    {
        return PatternByteSet{~set[0], ~set[1], ~set[2], ~set[3]};
    }

    Fragment Empty()
    {
        const uint32_t pc = Emit(PatternInstruction::kJump);
        return Fragment{pc, OpenExit(pc, false)};
    }

    Fragment Concatenate(const Fragment& first, const Fragment& second)
    {
        Patch(first.exits, second.start);
        return Fragment{first.start, second.exits};
    }

    Fragment Alternate(const Fragment& first, const Fragment& second)
    {
        const uint32_t pc = Emit(PatternInstruction::kSplit);
        program_.instructions[pc].next = first.start;
        program_.instructions[pc].other = second.start;
        return Fragment{pc, Join(first.exits, second.exits)};
    }

    Fragment Star(const Fragment& item)
    {
        const uint32_t pc = Emit(PatternInstruction::kSplit);
        program_.instructions[pc].next = item.start;
        Patch(item.exits, pc);
        return Fragment{pc, OpenExit(pc, true)};
    }

    Fragment Plus(const Fragment& item)
    {
        const uint32_t pc = Emit(PatternInstruction::kSplit);
        program_.instructions[pc].next = item.start;
        Patch(item.exits, pc);
        return Fragment{item.start, OpenExit(pc, true)};
    }

    Fragment Optional(const Fragment& item)
    {
        const uint32_t pc = Emit(PatternInstruction::kSplit);
        program_.instructions[pc].next = item.start;
        return Fragment{pc, Join(item.exits, OpenExit(pc, true))};
    }

    // A copy of a definition's program; what led to its end are the copy's exits.
    Fragment Copy(const PatternProgram& definition)
    {
        const uint32_t base = program_.End();
        const uint32_t setBase = static_cast<uint32_t>(program_.byteSets.size());
        const uint32_t end = definition.End();
        program_.byteSets.insert(program_.byteSets.end(), definition.byteSets.begin(), definition.byteSets.end());
        ExitList exits;
        for (uint32_t pc = 0; pc < end; ++pc) {
            PatternInstruction instruction = definition.instructions[pc];
            const bool split = instruction.kind == PatternInstruction::kSplit;
            const bool nextLeaves = instruction.next == end;
            const bool otherLeaves = split && instruction.other == end;
            instruction.next += base;
            if (split)
                instruction.other += base;
            else if (instruction.kind == PatternInstruction::kByteSet)
                instruction.other += setBase;
            program_.instructions.push_back(instruction);
            if (nextLeaves)
                exits = Join(exits, OpenExit(base + pc, false));
            if (otherLeaves)
                exits = Join(exits, OpenExit(base + pc, true));
        }
        // Every program built here has a way in; the end as the entry would be one that
        // matches only the empty text.
        if (definition.entry == end)
            return Empty();
        return Fragment{definition.entry + base, exits};
    }

    const std::string& pattern_;
    const PatternDefinitions& definitions_;
    PatternProgram& program_;
    std::vector<OpenGroup> groups_;
    // The byte sets this pattern's own classes made, so that each is stored once.
    std::map<PatternByteSet, uint32_t> byteSetIndexes_;
    std::string errorMessage_;
    size_t errorPosition_ = 0;
};

} // namespace

bool IsPatternNameCharacter(char c)
{
    return IsLetterOrDigit(static_cast<unsigned char>(c)) || c == '_';
}

int CompilePattern(const std::string& pattern, const PatternDefinitions& definitions, PatternProgram& program,
                   std::string& errorMessage, size_t& errorPosition)
{
    PatternCompiler compiler(pattern, definitions, program);
    const int status = compiler.Compile();
    if (status != PatternMatcher::kOk) {
        errorMessage = compiler.ErrorMessage();
        errorPosition = compiler.ErrorPosition();
    }
    return status;
}
