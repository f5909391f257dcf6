// Pattern matching with named definitions on RE2: references are replaced by their
// patterns as non-capturing groups before compiling, and every pattern is compiled for
// Latin-1 bytes with leftmost-longest matching.
#include "support/PatternMatcher.h"

#include <re2/re2.h>

#include <cstring>

namespace {

// A pattern whose references grow beyond this is refused rather than compiled, so that
// definitions referring to each other many times over cannot exhaust memory.
constexpr size_t kMaxExpandedLength = 1 << 20;

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

RE2::Options MatchOptions()
{
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_longest_match(true);
    options.set_log_errors(false);
    return options;
}

// Where in pattern the compiler's complaint lies, when its fragment can be found there.
size_t FragmentPosition(const std::string& pattern, const std::string& fragment)
{
    if (fragment.empty())
        return 0;
    const size_t found = pattern.find(fragment);
    return found == std::string::npos ? 0 : found;
}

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

// Copies pattern into expanded with every "$Name" reference outside a character class
// replaced by "(?:" + its definition + ")". A name is the longest run of letters, digits
// and underscores after the "$"; a "$" before anything else, and an escaped "\$", stay
// as they are.
int PatternMatcher::Expand(const std::string& pattern, std::string& expanded)
{
    expanded.clear();
    expanded.reserve(pattern.size());
    const size_t size = pattern.size();
    size_t i = 0;
    while (i < size) {
        const char c = pattern[i];
        if (c == '\\') {
            expanded.append(pattern, i, 2);
            i += 2;
        } else if (c == '[') {
            // A character class runs to the first ']' that is not its first member, not
            // escaped and not the end of a "[:name:]" class inside it.
            size_t j = i + 1;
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
            j = j < size ? j + 1 : size;
            expanded.append(pattern, i, j - i);
            i = j;
        } else if (c == '$' && i + 1 < size && IsNameCharacter(pattern[i + 1])) {
            size_t j = i + 1;
            while (j < size && IsNameCharacter(pattern[j]))
                ++j;
            const std::string name = pattern.substr(i + 1, j - i - 1);
            const auto found = definitions_.find(name);
            if (found == definitions_.end())
                return Fail(kUndefinedReference, "undefined reference $" + name, i);
            if (expanded.size() + found->second.size() + 4 > kMaxExpandedLength)
                return Fail(kPatternTooLong, "pattern too long once references are replaced", i);
            expanded += "(?:";
            expanded += found->second;
            expanded += ')';
            i = j;
        } else {
            expanded.push_back(c);
            ++i;
        }
    }
    if (expanded.size() > kMaxExpandedLength)
        return Fail(kPatternTooLong, "pattern too long", 0);
    return kOk;
}

int PatternMatcher::AddDefinition(const std::string& name, const std::string& pattern)
{
    if (name.size() < 2 || name[0] != '$')
        return Fail(kBadName, "a definition name is \"$\" followed by letters, digits or underscores", 0);
    for (size_t i = 1; i < name.size(); ++i) {
        if (!IsNameCharacter(name[i]))
            return Fail(kBadName, "a definition name is \"$\" followed by letters, digits or underscores", i);
    }
    std::string expanded;
    if (const int status = Expand(pattern, expanded); status != kOk)
        return status;
    const RE2 check(expanded, MatchOptions());
    if (!check.ok())
        return Fail(kBadPattern, check.error(), FragmentPosition(pattern, check.error_arg()));
    definitions_[name.substr(1)] = std::move(expanded);
    return kOk;
}

int PatternMatcher::SetExpression(const std::string& pattern)
{
    expression_.reset();
    std::string expanded;
    if (const int status = Expand(pattern, expanded); status != kOk)
        return status;
    auto compiled = std::make_unique<RE2>(expanded, MatchOptions());
    if (!compiled->ok())
        return Fail(kBadPattern, compiled->error(), FragmentPosition(pattern, compiled->error_arg()));
    expression_ = std::move(compiled);
    return kOk;
}

bool PatternMatcher::Search(const char* text, size_t start, size_t& length, size_t& end) const
{
    if (!expression_ || text == nullptr)
        return false;
    const size_t size = std::strlen(text);
    if (start > size)
        return false;
    const re2::StringPiece whole(text, size);
    re2::StringPiece match;
    if (!expression_->Match(whole, start, size, RE2::UNANCHORED, &match, 1))
        return false;
    length = match.size();
    end = static_cast<size_t>(match.data() - text) + match.size();
    return true;
}

bool PatternMatcher::MatchesWhole(const std::string& text) const
{
    // The leftmost-longest match found from the start covers the whole text exactly
    // when a match anchored at both ends exists.
    if (!expression_ || text.find('\0') != std::string::npos)
        return false;
    return expression_->Match(text, 0, text.size(), RE2::ANCHOR_BOTH, nullptr, 0);
}
