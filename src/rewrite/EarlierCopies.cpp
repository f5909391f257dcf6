// Earlier copies of a rule: a style rule that a later rule repeats exactly (the same
// selector list, the same declarations, in blocks of the same at-rules) sets nothing the
// later copy does not set again, with the same specificity, origin and layer and later
// in the order, so it never wins anywhere: every copy but the last is left out.
//
// The selectors and the heads of the enclosing at-rules are compared token by token as
// written (letter case included, and blanks where they part two tokens), so that two
// lists are the same only where a browser cannot read them apart; the declarations by their signatures. Only blocks
// that apply their rules under a condition or in a named layer count as the same when
// their heads are: two anonymous layers are two layers, and the blocks of @keyframes and
// of unknown at-rules are left alone.
#include "rewrite/Rewriting.h"


#include <string>
#include <unordered_map>
#include <vector>

namespace {

void AppendRunKey(const TokenList& tokens, TokenRange range, std::string& key, bool colonsPart = false)
{
    AppendTokensKey(tokens, range.first, range.end(), key, colonsPart);
}

// Whether rules in blocks of this at-rule with the same head are in the same place of the
// cascade.
bool HeadNamesItsPlace(const Rule& group)
{
    if (group.atRuleKind == AtRuleKind::Layer)
        return !group.prelude.empty();
    return IsConditionBlock(group) || group.atRuleKind == AtRuleKind::StartingStyle;
}

constexpr int32_t kLeftAlone = -1;

// Gives each group a number for its place: the same for groups whose heads, and those of
// the groups around them, are the same; kLeftAlone for a group whose rules are not compared.
std::vector<int32_t> GroupPlaces(const RewriteContext& context, const FiledRules& filed)
{
    const auto& groups = filed.Groups();
    std::vector<int32_t> places(groups.size(), kLeftAlone);
    std::unordered_map<std::string, int32_t> known;
    std::string key;
    int32_t next = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const FiledRules::FiledGroup& group = groups[i];
        // A group is filed before the groups it holds.
        const int32_t within = group.within < 0 ? 0 : places[static_cast<size_t>(group.within)];
        if (within == kLeftAlone || !HeadNamesItsPlace(*group.rule))
            continue;
        if (group.rule->atRuleKind == AtRuleKind::Layer && group.rule->prelude.empty()) {
            places[i] = ++next;
            continue;
        }
        key.assign(reinterpret_cast<const char*>(&within), sizeof within);
        AppendRunKey(context.tokens, group.rule->HeadTokens(), key, true);
        const auto [found, added] = known.try_emplace(key, next + 1);
        if (added)
            ++next;
        places[i] = found->second;
    }
    return places;
}

// The key of a rule's selectors: its own tokens, then those joined to them.
void AppendSelectorsKey(const TokenList& tokens, const Rule& rule, std::string& key)
{
    AppendRunKey(tokens, rule.prelude, key);
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next)
        AppendRunKey(tokens, piece->tokens, key);
}

} // namespace

bool IsConditionBlock(const Rule& group)
{
    switch (group.atRuleKind) {
    case AtRuleKind::Media:
    case AtRuleKind::Supports:
    case AtRuleKind::Document:
    case AtRuleKind::Container:
    case AtRuleKind::Scope:
        return true;
    default:
        return false;
    }
}

void LeaveOutEarlierCopies(RewriteContext& context, const FiledRules& filed)
{
    const std::vector<int32_t> places = GroupPlaces(context, filed);
    const auto& rules = filed.SheetRules();
    // First the place and the selectors: only rules that share them with another are
    // given the signature of their declarations, which costs more to make.
    std::vector<std::string> keys(rules.size());
    std::unordered_map<std::string_view, int32_t> count;
    count.reserve(rules.size());
    // (The rules before a top-level @import or @namespace keep it from being read: they stay.)
    for (size_t i = filed.KeptSheetRules(); i < rules.size(); ++i) {
        const RuleRecord& record = *rules[i].record;
        const int32_t place = rules[i].group < 0 ? 0 : places[static_cast<size_t>(rules[i].group)];
        if (place == kLeftAlone || !record.write || record.hasNested || record.rule->IsAtRule() || record.untouched)
            continue;
        std::string& key = keys[i];
        key.assign(reinterpret_cast<const char*>(&place), sizeof place);
        AppendSelectorsKey(context.tokens, *record.rule, key);
        ++count[key];
    }
    // From the last rule back: a rule whose whole key a later rule had is left out.
    std::unordered_map<std::string, RuleRecord*> later;
    for (size_t i = rules.size(); i-- > 0;) {
        if (keys[i].empty() || count[keys[i]] < 2)
            continue;
        RuleRecord& record = *rules[i].record;
        std::string key = keys[i];
        key += '\0';
        key += RuleSignature(context, record);
        const auto [found, added] = later.try_emplace(std::move(key), &record);
        if (added)
            continue;
        record.write = false;
        KeepRuleComments(context, record, *found->second);
    }
}
