// The edit distance behind "did you mean": the optimal string alignment distance, with
// two rows of storage and a cut-off once no candidate can come close enough.
#include "Suggestion.h"

#include <algorithm>

namespace {

// Changes only A to Z, whatever the locale; the bytes of other characters pass through as they
// are.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t EditDistance(std::string_view a, std::string_view b)
{
    // Cell j of a row is the distance from the prefix of a read so far to the first j characters
    // of b. Three rows are live: before is row i - 2, previous row i - 1, current row i.
    std::vector<size_t> before(b.size() + 1);
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap of neighbours counts as one edit, taken from the row two back: "marign" is 1
            // from "margin", where substitutions alone would give 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
        }
        // After both swaps previous holds the row just filled, and current an old row that the
        // next round overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

} // namespace

std::optional<std::string> ClosestName(std::string_view word, const std::vector<std::string_view>& candidates)
{
    // Names of a few hundred characters at most are compared; a longer word is no typo.
    constexpr size_t kLongestWord = 256;
    if (word.empty() || word.size() > kLongestWord)
        return std::nullopt;
    // Six letters allow 2 edits; two letters give 0 by the division, raised to 1.
    const size_t allowed = std::max<size_t>(1, word.size() / 3);
    std::optional<std::string> closest;
    // One past the limit, so the strict comparison below accepts a distance equal to the limit and
    // keeps the earlier of two equals.
    size_t closestDistance = allowed + 1;
    for (std::string_view candidate : candidates) {
        const size_t lengthGap = candidate.size() > word.size() ? candidate.size() - word.size()
                                                                : word.size() - candidate.size();
        // The distance is never less than the difference in length, so such a candidate cannot win
        // and its table is not computed.
        if (lengthGap >= closestDistance || candidate.size() > kLongestWord)
            continue;
        const size_t distance = EditDistance(word, candidate);
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = std::string(candidate);
        }
    }
    return closest;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates,
    std::string_view shownPrefix)
{
    const std::optional<std::string> closest = ClosestName(word, candidates);
    if (!closest)
        return std::string();
    return " (did you mean \"" + std::string(shownPrefix) + *closest + "\"?)";
}
