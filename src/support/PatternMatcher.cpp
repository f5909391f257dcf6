// Pattern matching with named definitions: every pattern is compiled into a program of
// its own (PatternCompiler), with each reference replaced by a copy of the referenced
// definition's program, and run over texts as a machine without backtracking
// (PatternProgram).
#include "support/PatternMatcher.h"

#include "PatternCompiler.h"
#include "PatternProgram.h"

#include <cstring>

namespace {

constexpr const char* kBadNameMessage = "a definition name is \"$\" followed by letters, digits or underscores";

} // namespace

PatternMatcher::PatternMatcher() = default;
PatternMatcher::~PatternMatcher() = default;
PatternMatcher::PatternMatcher(PatternMatcher&&) noexcept = default;
PatternMatcher& PatternMatcher::operator=(PatternMatcher&&) noexcept = default;

int PatternMatcher::Fail(int status, const std::string& message, size_t position)
{
    errorMessage_ = message;
    errorPosition_ = position;
    return status;
}

int PatternMatcher::AddDefinition(const std::string& name, const std::string& pattern)
{
    if (name.size() < 2 || name[0] != '$')
        return Fail(kBadName, kBadNameMessage, 0);
    for (size_t i = 1; i < name.size(); ++i) {
        if (!IsPatternNameCharacter(name[i]))
            return Fail(kBadName, kBadNameMessage, i);
    }
    auto program = std::make_unique<PatternProgram>();
    if (const int status = CompilePattern(pattern, definitions_, *program, errorMessage_, errorPosition_);
        status != kOk)
        return status;
    definitions_[name.substr(1)] = std::move(program);
    return kOk;
}

int PatternMatcher::SetExpression(const std::string& pattern)
{
    expression_.reset();
    auto program = std::make_unique<PatternProgram>();
    if (const int status = CompilePattern(pattern, definitions_, *program, errorMessage_, errorPosition_);
        status != kOk)
        return status;
    program->PrepareForMatching();
    expression_ = std::move(program);
    return kOk;
}

bool PatternMatcher::Search(const char* text, size_t start, size_t& length, size_t& end) const
{
    if (!expression_ || text == nullptr)
        return false;
    const size_t size = std::strlen(text);
    if (start > size)
        return false;
    size_t matchStart = 0;
    size_t matchEnd = 0;
    if (!expression_->Search(reinterpret_cast<const unsigned char*>(text), size, start, matchStart, matchEnd))
        return false;
    length = matchEnd - matchStart;
    end = matchEnd;
    return true;
}

bool PatternMatcher::MatchesWhole(const std::string& text) const
{
    // The leftmost-longest match found from the start covers the whole text exactly
    // when the expression matches the whole text. No pattern takes a zero byte, so a
    // text holding one fails by itself.
    return expression_ && expression_->MatchesWhole(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}
