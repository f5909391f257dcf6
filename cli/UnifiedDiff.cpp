// Line diffs by Myers' greedy algorithm over line numbers (equal lines share a number),
// after the common head and tail are set aside, with a bound on its work: past the
// bound the rest of the middle counts as replaced, so no input makes it quadratic.
#include "UnifiedDiff.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Compares two texts line by line and writes their differences as hunks. AppendUnifiedDiff cuts
// both texts with Lines, gives each distinct line a number, and hands the two number lists to
// EditScript, which returns one Step per line to print. The hunk loop then walks those steps with
// one position in each text, and AppendRange and AppendLine write the result. The lines are views
// into the caller's texts, so both texts must stay unchanged during the call.
constexpr size_t kContext = 3;

const char* const kBold = "\x1b[1m";
const char* const kRed = "\x1b[31m";
const char* const kGreen = "\x1b[32m";
const char* const kCyan = "\x1b[36m";
const char* const kReset = "\x1b[0m";

// The lines of a text, each with its line end; the last may have none.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The line end stays part of the line, so "a" and "a\n" count as different lines and a
        // missing final line end shows up as a change.
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// A keep uses up one line of both texts, a remove one line of the first only, an add one line of
// the second only.
enum class Step : uint8_t { keep, remove, add };

// The edit script from a to b (line numbers), bounded in work.
std::vector<Step> EditScript(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    const size_t n = a.size();
    const size_t m = b.size();
    std::vector<Step> steps;
    size_t head = 0;
    while (head < n && head < m && a[head] == b[head])
        ++head;
    size_t tail = 0;
    // The limits subtract head so that no line is counted in both. For 1 1 against 1, head is 1
    // and nothing of the second list is left, so tail stays 0.
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail])
        ++tail;
    steps.assign(head, Step::keep);

    const int64_t an = static_cast<int64_t>(n - head - tail);
    const int64_t bn = static_cast<int64_t>(m - head - tail);
    const uint32_t* const x = a.data() + head;
    const uint32_t* const y = b.data() + head;
    // The work allowed, in steps; the saved rows grow with its square root.
    const int64_t budget = std::max<int64_t>(1000000, 16 * (an + bn));
    // The longest possible script removes every line of x and adds every line of y.
    const int64_t most = an + bn;
    const int64_t offset = most + 1;
    // v holds, for each diagonal k = i - j, the furthest i reached so far. Rounds look at k - 1
    // and k + 1, so offset leaves one spare entry at each end. The zeros let round 0 start at i =
    // 0.
    std::vector<int64_t> v(static_cast<size_t>(2 * most + 3), 0);
    // trace[d] holds v[-d..d] as it stood before round d.
    std::vector<std::vector<int32_t>> trace;
    int64_t work = 0;
    bool found = most == 0;
    int64_t finalD = 0;
    for (int64_t d = 0; d <= most && !found && work <= budget; ++d) {
        std::vector<int32_t> row(static_cast<size_t>(2 * d + 1));
        for (int64_t k = -d; k <= d; ++k)
            row[static_cast<size_t>(k + d)] = static_cast<int32_t>(v[static_cast<size_t>(k + offset)]);
        trace.push_back(std::move(row));
        // The rows of rounds 0 to d add up to (d + 1) squared entries, so a budget of 1000000 ends
        // the search after about 1000 rounds and also limits the memory held by trace.
        work += 2 * d + 1;
        // After d edits only diagonals with the parity of d can be reached. Each round therefore
        // reads entries of the round before and writes the others, which is why one array is
        // enough.
        for (int64_t k = -d; k <= d; k += 2) {
            int64_t i;
            // Takes an add from diagonal k + 1 when that one reaches further, otherwise a remove
            // from k - 1; a tie goes to the remove. The way back below repeats this test and must
            // decide in the same way.
            if (k == -d || (k != d && v[static_cast<size_t>(k - 1 + offset)] < v[static_cast<size_t>(k + 1 + offset)]))
                i = v[static_cast<size_t>(k + 1 + offset)];
            else
                i = v[static_cast<size_t>(k - 1 + offset)] + 1;
            int64_t j = i - k;
            // Equal lines cost no edit, so the path follows them as far as they go.
            while (i < an && j < bn && x[i] == y[j]) {
                ++i;
                ++j;
                ++work;
            }
            v[static_cast<size_t>(k + offset)] = i;
            // Both lists are used up, and d is the smallest number of edits that does it. For 1 2
            // against 2 3 this happens at d = 2, on diagonal 0 with i = 2 and j = 2.
            if (i >= an && j >= bn) {
                found = true;
                finalD = d;
                break;
            }
        }
    }

    std::vector<Step> middle;
    if (!found) {
        // Too costly: the middle is removed and added whole.
        middle.assign(static_cast<size_t>(an), Step::remove);
        middle.insert(middle.end(), static_cast<size_t>(bn), Step::add);
    } else if (most > 0) {
        // Goes back from the end of both lists, one edit per round, so the steps are collected
        // last first. For 1 2 against 2 3 it collects add, keep, remove, and the reversal gives
        // remove 1, keep 2, add 3.
        int64_t i = an;
        int64_t j = bn;
        for (int64_t d = finalD; d > 0; --d) {
            const std::vector<int32_t>& before = trace[static_cast<size_t>(d)];
            auto at = [&before, d](int64_t k) { return static_cast<int64_t>(before[static_cast<size_t>(k + d)]); };
            const int64_t k = i - j;
            const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
            const int64_t previousK = down ? k + 1 : k - 1;
            const int64_t previousI = at(previousK);
            const int64_t previousJ = previousI - previousK;
            // Undoes the equal lines that followed the edit of this round, stopping where the edit
            // itself arrived: one line further in y after an add, one line further in x after a
            // remove.
            while (i > previousI + (down ? 0 : 1) && j > previousJ + (down ? 1 : 0)) {
                middle.push_back(Step::keep);
                --i;
                --j;
            }
            middle.push_back(down ? Step::add : Step::remove);
            if (down)
                --j;
            else
                --i;
        }
        while (i > 0 && j > 0) {
            middle.push_back(Step::keep);
            --i;
            --j;
        }
        std::reverse(middle.begin(), middle.end());
    }
    // Keeps and removes together now number n, keeps and adds m. The hunk loop relies on this when
    // it indexes the lines by counting steps.
    steps.insert(steps.end(), middle.begin(), middle.end());
    steps.insert(steps.end(), tail, Step::keep);
    return steps;
}

void AppendRange(std::string& out, size_t start, size_t count)
{
    // A range of no lines names the line before it.
    out += std::to_string(count == 0 ? start : start + 1);
    // start counts from 0 and the output from 1: start 1 with 7 lines gives "2,7", start 4 with
    // one line gives just "5".
    if (count != 1)
        out += "," + std::to_string(count);
}

void AppendLine(std::string& out, char mark, std::string_view line, bool colour)
{
    const char* paint = mark == '-' ? kRed : mark == '+' ? kGreen : nullptr;
    if (colour && paint != nullptr)
        out += paint;
    out += mark;
    // The line end is cut off here and written after the colour reset, so that the colour stops
    // before the end of the line.
    const bool ended = !line.empty() && line.back() == '\n';
    out.append(line.data(), ended ? line.size() - 1 : line.size());
    if (colour && paint != nullptr)
        out += kReset;
    out += '\n';
    if (!ended)
        out += "\\ No newline at end of file\n";
}

} // namespace

void AppendUnifiedDiff(std::string_view before, std::string_view after, const DiffNames& names, bool colour,
    std::string& out)
{
    // Without this return, equal texts would still get the two name lines, with no hunk below
    // them.
    if (before == after)
        return;
    const std::vector<std::string_view> a = Lines(before);
    const std::vector<std::string_view> b = Lines(after);
    std::unordered_map<std::string_view, uint32_t> numbers;
    // Both calls share one map, so a line has the same number in either text. emplace leaves a
    // known line's number alone: "a", "b", "a" become 0, 1, 0.
    auto numbered = [&numbers](const std::vector<std::string_view>& lines) {
        std::vector<uint32_t> ids;
        ids.reserve(lines.size());
        for (std::string_view line : lines)
            ids.push_back(numbers.emplace(line, static_cast<uint32_t>(numbers.size())).first->second);
        return ids;
    };
    const std::vector<uint32_t> x = numbered(a);
    const std::vector<uint32_t> y = numbered(b);
    const std::vector<Step> steps = EditScript(x, y);

    if (colour)
        out += kBold;
    out += "--- " + names.before + "\n+++ " + names.after + "\n";
    if (colour)
        out += kReset;

    // Walks the script; a hunk takes the changes that lie within twice the context of
    // each other, with the context around them.
    size_t s = 0;
    size_t ai = 0;
    size_t bi = 0;
    while (s < steps.size()) {
        while (s < steps.size() && steps[s] == Step::keep) {
            ++s;
            ++ai;
            ++bi;
        }
        if (s == steps.size())
            break;
        // The steps just before s are keeps, at least this many. Between two hunks lie more than
        // six, of which the earlier hunk took three, so the hunks cannot overlap.
        const size_t lead = std::min(kContext, ai);
        size_t hunkStart = s - lead;
        size_t aStart = ai - lead;
        size_t bStart = bi - lead;
        size_t end = s;
        size_t aEnd = ai;
        size_t bEnd = bi;
        for (;;) {
            while (end < steps.size() && steps[end] != Step::keep) {
                aEnd += steps[end] == Step::remove ? 1 : 0;
                bEnd += steps[end] == Step::add ? 1 : 0;
                ++end;
            }
            size_t run = 0;
            while (end + run < steps.size() && steps[end + run] == Step::keep)
                ++run;
            // Six unchanged lines or fewer before another change would be filled by the context of
            // both sides, so the hunk goes on through them. With seven, one line is left out and a
            // new hunk starts.
            if (end + run < steps.size() && run <= 2 * kContext) {
                end += run;
                aEnd += run;
                bEnd += run;
                continue;
            }
            const size_t trail = std::min(kContext, run);
            end += trail;
            aEnd += trail;
            bEnd += trail;
            break;
        }
        std::string header = "@@ -";
        AppendRange(header, aStart, aEnd - aStart);
        header += " +";
        AppendRange(header, bStart, bEnd - bStart);
        header += " @@";
        if (colour)
            out += std::string(kCyan) + header + kReset + "\n";
        else
            out += header + "\n";
        size_t ia = aStart;
        size_t ib = bStart;
        for (size_t t = hunkStart; t < end; ++t) {
            switch (steps[t]) {
            case Step::keep:
                // A kept line is the same in both texts, so it is taken from the first, but ib
                // must advance too or later adds would print the wrong lines.
                AppendLine(out, ' ', a[ia++], false);
                ++ib;
                break;
            case Step::remove:
                AppendLine(out, '-', a[ia++], colour);
                break;
            case Step::add:
                AppendLine(out, '+', b[ib++], colour);
                break;
            }
        }
        s = end;
        ai = aEnd;
        bi = bEnd;
    }
}
