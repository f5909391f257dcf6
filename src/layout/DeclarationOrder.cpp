// Sorting declarations by name. Kept in order, a declaration that may set what an
// earlier one sets is placed after it: the run is sorted as a graph, each declaration
// waiting for the last earlier one that shares a key with it, the smallest name ready
// placed first. Without such pairs that is the plain sort by name.
#include "DeclarationOrder.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Keys a property has besides its first word: longhands that do not begin with their
// shorthand's name, and older names of a property.
struct FurtherKeys {
    std::string_view property;
    std::string_view keys[2];
};
constexpr FurtherKeys kFurtherKeys[] = {
    {"top", {"inset"}},
    {"right", {"inset"}},
    {"bottom", {"inset"}},
    {"left", {"inset"}},
    {"line-height", {"font"}},
    {"word-wrap", {"overflow"}},
    {"white-space", {"text"}},
    {"vertical-align", {"alignment", "baseline"}},
};

// First words that stand for another: a shorthand's longhands (columns, place-items),
// and an older name of a family (page-break-before is break-before).
constexpr std::pair<std::string_view, std::string_view> kSameFirstWords[] = {
    {"columns", "column"},
    {"place", "align"},
    {"justify", "align"},
    {"page", "break"},
};

// The keys of the groups of longhands the property may set, so that two properties that
// share no key never set the same longhand: its first word without a vendor prefix
// (margin-top and margin, -webkit-transition and transition, border-top-color and
// border-color) and the further keys above; a custom property's name is its key.
// False when the property may set any longhand: "all", or a name the sorting cannot
// read (a hack such as "*zoom").
bool OverlapKeys(std::string_view name, std::vector<std::string>& keys)
{
    keys.clear();
    if (name.size() > 2 && name[0] == '-' && name[1] == '-') {
        keys.emplace_back(name);
        return true;
    }
    if (name.empty() || (!IsAsciiLetter(name[0]) && name[0] != '-'))
        return false;
    const std::string lower = LowerCase(std::string(name));
    std::string_view bare = lower;
    if (bare[0] == '-') {
        const size_t prefixEnd = bare.find('-', 1);
        if (prefixEnd == std::string_view::npos)
            return false;
        bare.remove_prefix(prefixEnd + 1);
    }
    if (bare.empty() || !IsAsciiLetter(bare[0]) || bare == "all")
        return false;
    std::string_view first = bare.substr(0, bare.find('-'));
    for (const auto& [word, same] : kSameFirstWords) {
        if (first == word)
            first = same;
    }
    keys.emplace_back(first);
    for (const FurtherKeys& further : kFurtherKeys) {
        if (further.property != bare)
            continue;
        for (std::string_view key : further.keys) {
            if (!key.empty())
                keys.emplace_back(key);
        }
    }
    // gap, row-gap, column-gap and their grid- forms set the same two longhands.
    if (bare == "gap" || (bare.size() > 4 && bare.compare(bare.size() - 4, 4, "-gap") == 0))
        keys.emplace_back("gap");
    return true;
}

} // namespace

void SortNames(const std::vector<SortedName>& names, bool keepOverlaps, std::vector<size_t>& order)
{
    const size_t count = names.size();
    const auto before = [&names](size_t a, size_t b) {
        const int compared = CompareNoCase(names[a].name, names[b].name);
        return compared != 0 ? compared < 0 : a < b;
    };
    order.resize(count);
    std::iota(order.begin(), order.end(), size_t{0});
    if (!keepOverlaps) {
        std::sort(order.begin(), order.end(), before);
        return;
    }

    // Each pair (earlier, later) keeps its order: a declaration after the last earlier
    // one that shares a key with it; one that may set anything after every declaration
    // since the one before it of that sort, and every declaration after it.
    std::vector<std::pair<size_t, size_t>> pairs;
    std::unordered_map<std::string, size_t> lastWithKey;
    std::vector<std::string> keys;
    std::vector<size_t> sinceBarrier;
    size_t barrier = kNone;
    for (size_t i = 0; i < count; ++i) {
        if (!names[i].declaration)
            continue;
        if (barrier != kNone)
            pairs.emplace_back(barrier, i);
        if (!OverlapKeys(names[i].name, keys)) {
            for (size_t earlier : sinceBarrier)
                pairs.emplace_back(earlier, i);
            sinceBarrier.clear();
            barrier = i;
            continue;
        }
        sinceBarrier.push_back(i);
        for (std::string& key : keys) {
            // Every pair runs from an earlier declaration to a later one, so the graph has
            // no circle and every declaration is placed; a key given twice is one.
            const auto [found, added] = lastWithKey.emplace(std::move(key), i);
            if (!added && found->second != i) {
                pairs.emplace_back(found->second, i);
                found->second = i;
            }
        }
    }

    // The pairs by their earlier one, and how many earlier ones each still waits for.
    std::sort(pairs.begin(), pairs.end());
    std::vector<size_t> firstPair(count + 1, 0);
    std::vector<size_t> waiting(count, 0);
    for (const auto& [earlier, later] : pairs) {
        ++firstPair[earlier + 1];
        ++waiting[later];
    }
    std::partial_sum(firstPair.begin(), firstPair.end(), firstPair.begin());

    const auto after = [&before](size_t a, size_t b) { return before(b, a); };
    std::priority_queue<size_t, std::vector<size_t>, decltype(after)> ready(after);
    for (size_t i = 0; i < count; ++i) {
        if (waiting[i] == 0)
            ready.push(i);
    }
    order.clear();
    while (!ready.empty()) {
        const size_t next = ready.top();
        ready.pop();
        order.push_back(next);
        for (size_t p = firstPair[next]; p < firstPair[next + 1]; ++p) {
            if (--waiting[pairs[p].second] == 0)
                ready.push(pairs[p].second);
        }
    }
}
