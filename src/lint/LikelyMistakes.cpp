// A statement inside a block whose first word is followed by ':' and that ends before
// any '{' is a declaration, whose name and value are looked at; a statement that opens a
// block and does not start with an at-keyword is a rule, whose selector list is looked
// at. The tokens are the real ones: whitespace and comments are their trivia.
#include "lint/LikelyMistakes.h"

#include "data/DataTables.h"

#include <algorithm>
#include <array>

namespace {

// The property names the bundled property-group table defines (its section names),
// sorted: immutable once made, shared by every call.
const std::vector<std::string_view>& KnownProperties()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> found;
        const std::string_view text = DataTables::BundledPropertyGroupsText();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.size() > 2 && line.front() == '[' && line.back() == ']')
                found.push_back(line.substr(1, line.size() - 2));
            at = end + 1;
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

uint32_t NameHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The known names again, in an open-addressed table of a power of two slots at most half
// full, so that a declaration's name is known after one hash and about one comparison:
// the pass looks up every declaration's name. Immutable once made, shared by every call.
class KnownPropertyTable {
public:
    KnownPropertyTable()
    {
        const auto& names = KnownProperties();
        size_t slots = 16;
        while (slots < names.size() * 2)
            slots *= 2;
        slots_.resize(slots);
        for (const std::string_view name : names) {
            size_t at = NameHash(name) & (slots - 1);
            while (!slots_[at].empty())
                at = (at + 1) & (slots - 1);
            slots_[at] = name;
        }
    }

    bool Contains(std::string_view name) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t at = NameHash(name) & mask;; at = (at + 1) & mask) {
            if (slots_[at].empty())
                return false;
            if (slots_[at] == name)
                return true;
        }
    }

private:
    std::vector<std::string_view> slots_;
};

bool IsKnownProperty(std::string_view lowerName)
{
    static const KnownPropertyTable table;
    return table.Contains(lowerName);
}

char LowerByte(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerByte(c);
    return out;
}

bool HasUpper(std::string_view text)
{
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            return true;
    }
    return false;
}

// The longest name a "did you mean" is looked for.
constexpr size_t kLongestName = 48;

// The edit distance of two short names (a swap of neighbours counts one), or more than
// most once it is sure to exceed it; rows on the stack, as it runs for every known name.
size_t Distance(std::string_view a, std::string_view b, size_t most)
{
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most || a.size() > kLongestName
        || b.size() > kLongestName)
        return most + 1;
    // Only the cells up to b's length are ever read, each after it is written.
    std::array<uint8_t, kLongestName + 1> before, previous, current;
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<uint8_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<uint8_t>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int cell = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cell = std::min(cell, before[j - 2] + 1);
            current[j] = static_cast<uint8_t>(cell);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

// The known property closest to name, when it is close enough to be what was meant: one
// edit away for a name of four or five letters, two for a longer one; a shorter name is
// too near too many to tell.
std::string_view NearestProperty(std::string_view name)
{
    if (name.size() < 4)
        return std::string_view();
    const size_t most = name.size() <= 5 ? 1 : 2;
    // An edit changes the counts of at most two letters by one each: names whose letter
    // counts differ by more than twice the distance allowed are passed over unmeasured.
    std::array<int, 32> letters{};
    for (const char c : name)
        ++letters[static_cast<unsigned char>(c) & 31];
    std::string_view best;
    size_t bestDistance = most + 1;
    for (const std::string_view known : KnownProperties()) {
        if ((known.size() > name.size() ? known.size() - name.size() : name.size() - known.size()) > most)
            continue;
        std::array<int, 32> difference = letters;
        for (const char c : known)
            --difference[static_cast<unsigned char>(c) & 31];
        size_t apart = 0;
        for (const int count : difference)
            apart += static_cast<size_t>(count < 0 ? -count : count);
        if (apart > 2 * most)
            continue;
        const size_t distance = Distance(name, known, most);
        if (distance < bestDistance) {
            best = known;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void LikelyMistakeFinder::ReadTo(TokenIndex end)
{
    for (; next_ < end; ++next_) {
        const Token& token = tokens_[next_];
        if (count_++ == 0)
            first_ = next_;
        const TokenKind kind = token.kind;
        if (kind != TokenKind::Semicolon && kind != TokenKind::OpenCurly && kind != TokenKind::CloseCurly
            && kind != TokenKind::EndOfFile)
            continue;
        // A ';' or a '{}' block among a function's arguments, inside brackets or in a
        // custom property's value is part of the value it stands in: it ends nothing.
        if (IsContents(token))
            continue;
        Statement();
        if (kind == TokenKind::OpenCurly)
            ++depth_;
        else if (kind == TokenKind::CloseCurly)
            depth_ -= depth_ > 0 ? 1 : 0;
        count_ = 0;
    }
}

std::vector<LikelyMistake> LikelyMistakeFinder::Take()
{
    std::stable_sort(found_.begin(), found_.end(),
        [](const LikelyMistake& a, const LikelyMistake& b) { return a.offset < b.offset; });
    return std::move(found_);
}

void LikelyMistakeFinder::Statement()
{
    const size_t end = count_ - 1;
    if (end == 0 || Text(0).empty() || Text(0).front() == '@')
        return;  // an empty statement; an at-rule's prelude is left alone
    const bool opensBlock = Kind(end) == TokenKind::OpenCurly;
    if (depth_ > 0 && !opensBlock && Kind(0) == TokenKind::Ident && Kind(1) == TokenKind::Colon)
        Declaration(0, end);
    else if (opensBlock)
        Selectors(0, end);
}

std::string_view LikelyMistakeFinder::Nearest(std::string_view name)
{
    for (const auto& [unknown, nearest] : nearest_) {
        if (unknown == name)
            return nearest;
    }
    const std::string_view nearest = NearestProperty(name);
    if (nearest_.size() < kRememberedNames)
        nearest_.emplace_back(name, nearest);
    return nearest;
}

void LikelyMistakeFinder::Report(size_t at, size_t length, const char* code, std::string message)
{
    const TokenIndex index = first_ + static_cast<TokenIndex>(at);
    LikelyMistake mistake;
    mistake.offset = tokens_[index].offset;
    mistake.length = static_cast<uint32_t>(length);
    mistake.line = tokens_.Line(index);
    mistake.column = tokens_.Column(index);
    mistake.code = code;
    mistake.message = std::move(message);
    found_.push_back(std::move(mistake));
}

void LikelyMistakeFinder::Declaration(size_t name, size_t end)
{
    const std::string_view property = Text(name);
    const bool custom = property.compare(0, 2, "--") == 0;
    if (!custom && property[0] != '-' && property[0] != '_') {
        // Most names are written in lower case already and need no copy to be looked up.
        const bool upper = HasUpper(property);
        const std::string lowered = upper ? Lower(property) : std::string();
        const std::string_view lower = upper ? std::string_view(lowered) : property;
        if (!IsKnownProperty(lower)) {
            const std::string_view nearest = Nearest(lower);
            if (!nearest.empty())
                Report(name, property.size(), "unknown-property",
                    "unknown property '" + std::string(property) + "': did you mean '" + std::string(nearest) + "'?");
        }
    }
    if (custom)
        return;
    for (size_t at = name + 2; at < end; ++at) {
        switch (Kind(at)) {
        case TokenKind::Ident: {
            const std::string_view text = Text(at);
            // After a line break, or after other words of the value (where formatting
            // puts it once the line break is gone); a first word such as "progid:" is
            // an old filter's. A name among a function's arguments is theirs.
            const bool lineBreak = (tokens_[first_ + static_cast<TokenIndex>(at)].flags & kLineBreakBefore) != 0;
            if ((lineBreak || at > name + 2) && !InBrackets(at) && Kind(at + 1) == TokenKind::Colon)
                Report(at, text.size(), "missed-semicolon",
                    "'" + std::string(text) + ":' inside the value of '" + std::string(property)
                        + "': is a semicolon missing before it?");
            break;
        }
        case TokenKind::Delim: {
            const std::string_view text = Text(at);
            if (text == "!" && Kind(at + 1) == TokenKind::Ident && Lower(Text(at + 1)) != "important") {
                const std::string_view word = Text(at + 1);
                const size_t length = word.data() + word.size() - text.data();
                const bool close = Distance(Lower(word), "important", 3) <= 3;
                Report(at, length, "unknown-bang",
                    "unknown '!" + std::string(word) + "'"
                        + (close ? std::string(": did you mean '!important'?") : std::string()));
            }
            break;
        }
        default:
            break;
        }
    }
}

void LikelyMistakeFinder::Selectors(size_t at, size_t end)
{
    bool itemEmpty = true;
    for (; at < end; ++at) {
        // What stands inside brackets is not an item of this list.
        if (InBrackets(at))
            continue;
        const TokenKind kind = Kind(at);
        if (kind == TokenKind::Delim && Text(at) == ".") {
            Report(at, 1, "empty-selector", "'.' with no class name after it");
        } else if (kind == TokenKind::Comma) {
            if (itemEmpty)
                Report(at, 1, "empty-selector", "an empty selector before this ','");
            itemEmpty = true;
            continue;
        }
        itemEmpty = false;
    }
}
