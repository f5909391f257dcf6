#include "rewrite/RewritePass.h"

#include "rewrite/Rewriting.h"
#include <unordered_map>
#include <vector>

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
    // Selectors that both lists of a join held are then written once.
    if (context.options.dropRepeatedSelectors == 1) {
        for (size_t entry : stack) {
            RuleRecord& rule = *rules[entry / 2];
            if (rule.joinedTokens != 0)
                LeaveOutRepeatedSelectors(context, rule);
        }
    }
}

// Whether a condition block writes nothing: every item of it a style rule left out or a
// comment not written (a block holding blocks is taken to write something).
bool GroupLeftEmpty(const RewriteContext& context, const Rule& group,
    const std::unordered_map<const Rule*, const RuleRecord*>& records)
{
    for (const Item* item = group.body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::StyleRule) {
            const auto found = records.find(&As<Rule>(*item));
            if (found == records.end() || found->second->write)
                return false;
        } else if (item->kind == ItemKind::Comment) {
            if (WritesComment(context, As<Comment>(*item)))
                return false;
        } else if (item->kind != ItemKind::Semicolon) {
            return false;
        }
    }
    return true;
}

// Calls join on each list, or on several lists at once where only condition blocks left
// empty stand between them.
template <typename Join>
void JoinLists(RewriteContext& context, const FiledRules& filed, Join&& join)
{
    std::unordered_map<const Rule*, const RuleRecord*> records;
    for (size_t i = 1; i < filed.ListCount() && records.empty(); ++i) {
        if (filed.ListContinues(i)) {
            for (const RuleRecord* record : filed.Blocks())
                records.emplace(record->rule, record);
        }
    }
    std::vector<RuleRecord*> rules;
    std::vector<uint8_t> apart;
    for (size_t i = 0; i < filed.ListCount();) {
        size_t end = i + 1;
        while (end < filed.ListCount() && filed.ListContinues(end)) {
            bool empty = true;
            for (size_t g = 0; g < filed.GroupsBeforeCount(end) && empty; ++g)
                empty = GroupLeftEmpty(context, *filed.GroupsBefore(end)[g], records);
            if (!empty)
                break;
            ++end;
        }
        if (end == i + 1) {
            join(filed.ListRules(i), filed.ListApart(i), filed.ListSize(i));
        } else {
            rules.clear();
            apart.clear();
            for (size_t list = i; list < end; ++list) {
                rules.insert(rules.end(), filed.ListRules(list), filed.ListRules(list) + filed.ListSize(list));
                apart.insert(apart.end(), filed.ListApart(list), filed.ListApart(list) + filed.ListSize(list));
            }
            join(rules.data(), apart.data(), rules.size());
        }
        i = end;
    }
}

} // namespace

void RunRewritePass(RewriteContext& context, const FiledRules& filed)
{
    for (RuleRecord* record : filed.Blocks()) {
        if (context.profile.expressionsUntouched && HoldsPreprocessorConstructs(context, *record)) {
            record->untouched = true;
            continue;
        }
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
        if (context.options.unquoteFontFamilies == 1)
            UnquoteFontFamilies(context, *record);
        RewriteRule(context, *record);
        DropRepeatedProperties(context, *record);
        if (context.options.dropEmptyRules == 1)
            LeaveOutEmptyRule(context, *record);
        if (context.options.dropRepeatedSelectors == 1)
            LeaveOutRepeatedSelectors(context, *record);
    }
    // The rules before a top-level @import or @namespace stay, even empty: left out, they
    // would make the statement valid.
    for (size_t i = 0; i < filed.KeptSheetRules(); ++i)
        filed.SheetRules()[i].record->write = true;
    // An empty block is no block to rewrite, but one a preprocessor computes (a mixin's
    // definition) is still joined with no other.
    if (context.profile.expressionsUntouched) {
        for (size_t i = 0; i < filed.ListCount(); ++i) {
            RuleRecord* const* rules = filed.ListRules(i);
            for (size_t k = 0; k < filed.ListSize(i); ++k) {
                if (!rules[k]->untouched && HoldsPreprocessorConstructs(context, *rules[k]))
                    rules[k]->untouched = true;
            }
        }
    }
    if (context.options.dropEarlierCopies == 1)
        LeaveOutEarlierCopies(context, filed);
    if (context.options.groupIdenticalRules != 1)
        return;
    if (!context.profile.joinsOnlyNeighbours) {
        for (size_t i = 0; i < filed.ListCount(); ++i)
            GroupIdenticalRules(context, filed.ListRules(i), filed.ListSize(i));
        return;
    }
    JoinLists(context, filed, [&](RuleRecord* const* rules, const uint8_t* apart, size_t count) {
        if (context.options.joinAcrossRules == 1)
            JoinAcrossRules(context, rules, apart, count);
        else
            JoinNeighbours(context, rules, apart, count);
    });
}
