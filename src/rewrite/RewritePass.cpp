#include "rewrite/RewritePass.h"

#include "rewrite/Rewriting.h"

void FiledRules::Clear()
{
    blocks_.clear();
    listed_.clear();
    apart_.clear();
    listStarts_.clear();
    groups_.clear();
    sheetRules_.clear();
}

size_t FiledRules::ListSize(size_t i) const
{
    const size_t end = i + 1 < listStarts_.size() ? listStarts_[i + 1] : listed_.size();
    return end - listStarts_[i];
}

namespace {

// A rule that takes in the one after it may then match the one before it: the joins go
// on until no two rules next to each other can be joined.
void JoinNeighbours(RewriteContext& context, RuleRecord* const* rules, const uint8_t* apart, size_t count)
{
    // Each rule on the stack as its position times two, plus one when it stands apart
    // from the one before.
    std::vector<size_t>& stack = context.joinStack;
    stack.clear();
    // A rule already left out stands between none: the rules around it are neighbours,
    // unless a comment written before it parts them.
    bool apartFromLeftOut = false;
    for (size_t i = 0; i < count; ++i) {
        if (!rules[i]->write) {
            apartFromLeftOut = apartFromLeftOut || apart[i] != 0;
            continue;
        }
        size_t current = i;
        // A comment written before a rule keeps it apart from the one before.
        bool separated = apart[i] != 0 || apartFromLeftOut;
        apartFromLeftOut = false;
        while (!separated && !stack.empty() && JoinAdjacentRules(context, *rules[stack.back() / 2], *rules[current])) {
            current = stack.back() / 2;
            separated = (stack.back() & 1) != 0;
            stack.pop_back();
        }
        stack.push_back(current * 2 + (separated ? 1 : 0));
    }
}

} // namespace

void RunRewritePass(RewriteContext& context, const FiledRules& filed)
{
    for (RuleRecord* record : filed.Blocks()) {
        if (context.options.shortestNumbers == 1)
            ShortenNumbers(context, *record);
        if (context.options.dropZeroUnits == 1)
            DropZeroUnits(context, *record);
        if (context.options.unquoteUrls == 1)
            UnquoteUrls(context, *record);
        if (context.options.shortestHexColours == 1)
            ShortenHexColours(context, *record);
        // A colour notation, when one is chosen, decides the colours' form.
        if (context.options.shortestColours == 1 && context.options.colourNotation == 0)
            ShortenColours(context, *record);
        if (context.options.shortestKeywords == 1)
            ShortenKeywords(context, *record);
        if (context.options.shortestStrings == 1)
            ShortenStrings(context, *record);
        if (context.options.unquoteAttributeValues == 1)
            UnquoteAttributeValues(context, *record);
        RewriteRule(context, *record);
        DropRepeatedProperties(context, *record);
        if (context.options.dropEmptyRules == 1)
            LeaveOutEmptyRule(context, *record);
        if (context.options.dropRepeatedSelectors == 1)
            LeaveOutRepeatedSelectors(context, *record);
    }
    if (context.options.dropEarlierCopies == 1)
        LeaveOutEarlierCopies(context, filed);
    if (context.options.groupIdenticalRules != 1)
        return;
    for (size_t i = 0; i < filed.ListCount(); ++i) {
        if (context.profile.joinsOnlyNeighbours)
            JoinNeighbours(context, filed.ListRules(i), filed.ListApart(i), filed.ListSize(i));
        else
            GroupIdenticalRules(context, filed.ListRules(i), filed.ListSize(i));
    }
}
