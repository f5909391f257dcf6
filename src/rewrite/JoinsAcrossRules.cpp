// Joins across rules: a style rule is joined to an earlier rule of its run that has the
// same declarations (its selectors join that rule's) or the same selectors (its
// declarations join that rule's block), when no rule between them declares a property
// of a family it declares. What moves then passes only rules that set other properties,
// so no element gets another value for any property, whatever the rules' specificity.
//
// A property's family holds every property the cascade may weigh against it: its
// shorthands and longhands, its logical and physical forms, its vendor-prefixed and
// legacy names. The families are wide (all "border-*", all "font-*" with line-height),
// so that a pair they miss is unlikely; "all" is of every family.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Family {
    std::string_view name;   // a whole name, or a first word
    std::string_view family;
};

// Whole names first, then first words; a name not listed is its first word's family.
constexpr Family kWholeNames[] = {{"top", "inset"}, {"right", "inset"}, {"bottom", "inset"}, {"left", "inset"},
    {"width", "size"}, {"height", "size"}, {"inline-size", "size"}, {"block-size", "size"}, {"gap", "gap"},
    {"row-gap", "gap"}, {"column-gap", "gap"}, {"grid-gap", "gap"}, {"grid-row-gap", "gap"},
    {"grid-column-gap", "gap"}, {"columns", "column"}, {"word-wrap", "overflow"}, {"line-height", "font"}, {"line-clamp", "clamp"},
    {"max-lines", "clamp"}, {"block-ellipsis", "clamp"}, {"continue", "clamp"}};
constexpr Family kFirstWords[] = {{"min", "size"}, {"max", "size"}, {"aspect", "size"}, {"contain", "size"},
    {"page", "break"}, {"white", "text"}, {"vertical", "baseline"}, {"alignment", "baseline"},
    {"dominant", "baseline"}, {"place", "align"}, {"justify", "align"}};

// The family of a property: custom properties each their own, as written; others
// without letter case, hack marks and vendor prefix.
std::string FamilyOf(std::string_view name, bool custom)
{
    if (custom)
        return std::string(name);
    std::string lower;
    AppendLowerCase(lower, name);
    std::string_view plain = lower;
    while (!plain.empty() && (plain.front() == '*' || plain.front() == '_'))
        plain.remove_prefix(1);
    if (plain.size() > 2 && plain[0] == '-' && plain[1] != '-') {
        const size_t end = plain.find('-', 1);
        if (end != std::string_view::npos)
            plain.remove_prefix(end + 1);
    }
    for (const Family& whole : kWholeNames) {
        if (plain == whole.name)
            return std::string(whole.family);
    }
    const std::string_view first = plain.substr(0, plain.find('-'));
    for (const Family& word : kFirstWords) {
        if (first == word.name)
            return std::string(word.family);
    }
    return std::string(first);
}

constexpr std::string_view kEveryFamily = "all";

// Positions are counted from 1, so that 0 is "no rule".
class JoinsAcross {
public:
    JoinsAcross(RewriteContext& context, RuleRecord* const* rules, const uint8_t* apart, size_t count)
        : context_(context), rules_(rules), apart_(apart), count_(count)
    {
    }

    // One pass over the run; true when it joined any rule.
    bool Run()
    {
        bool joined = false;
        for (size_t j = 0; j < count_; ++j) {
            RuleRecord& rule = *rules_[j];
            const size_t at = j + 1;
            // A comment written before a rule stays between the rules before and after it.
            if (apart_[j] != 0)
                barrier_ = at;
            if (!rule.write)
                continue;
            if (rule.hasNested || rule.rule->IsAtRule()) {
                // Left alone, and nothing moves across it.
                barrier_ = at;
                continue;
            }
            Families(rule, families_);
            const std::string_view signature = RuleSignature(context_, rule);
            selectors_.clear();
            AppendSelectors(rule, selectors_);
            if (TryJoin(sameDeclarations_, std::string(signature), rule)
                || TryJoin(sameSelectors_, selectors_, rule)) {
                joined = true;
                continue;
            }
            for (const std::string& family : families_)
                Use(family, at);
            sameDeclarations_[std::string(signature)] = at;
            sameSelectors_[selectors_] = at;
        }
        // Selectors that both lists of a join held are then written once (the next pass
        // sees the lists so shortened).
        if (context_.options.dropRepeatedSelectors == 1) {
            std::sort(joinedInto_.begin(), joinedInto_.end());
            joinedInto_.erase(std::unique(joinedInto_.begin(), joinedInto_.end()), joinedInto_.end());
            for (size_t at : joinedInto_)
                LeaveOutRepeatedSelectors(context_, *rules_[at - 1]);
        }
        return joined;
    }

private:
    void Families(const RuleRecord& rule, std::vector<std::string>& families) const
    {
        families.clear();
        for (const DeclarationEntry& entry : rule.entries) {
            if (!entry.keep || !entry.IsDeclaration())
                continue;
            const bool custom = IsCustomProperty(context_.tokens, entry.AsDeclaration());
            families.push_back(FamilyOf(context_.PropertyName(entry), custom));
        }
    }

    void AppendSelectors(const RuleRecord& rule, std::string& key) const
    {
        const Rule& own = *rule.rule;
        AppendTokensKey(context_.tokens, own.prelude.first, own.prelude.end(), key, false);
        // A joined piece's key reads as the same tokens in one list would.
        for (const SelectorPiece* piece = own.joinedSelectors; piece != nullptr; piece = piece->next)
            AppendTokensKey(context_.tokens, piece->tokens.first, piece->tokens.end(), key, false);
    }

    void Use(const std::string& family, size_t at)
    {
        size_t& last = lastUse_[family];
        if (last < at)
            last = at;
        if (family == kEveryFamily && everyFamily_ < at)
            everyFamily_ = at;
    }

    // Whether the rule's declarations may move up to the rule at position at: no rule
    // after that one declares a property of their families.
    bool MayMoveTo(size_t at) const
    {
        if (barrier_ > at || everyFamily_ > at)
            return false;
        for (const std::string& family : families_) {
            if (family == kEveryFamily && lastUse_.size() != 0) {
                for (const auto& [other, last] : lastUse_) {
                    if (last > at)
                        return false;
                }
            }
            const auto found = lastUse_.find(family);
            if (found != lastUse_.end() && found->second > at)
                return false;
        }
        return true;
    }

    // Joins the rule to the latest rule of the same key where it may move, and notes
    // what the joined rule now declares and is.
    bool TryJoin(std::unordered_map<std::string, size_t>& latest, const std::string& key, RuleRecord& rule)
    {
        const auto found = latest.find(key);
        if (found == latest.end())
            return false;
        const size_t at = found->second;
        RuleRecord& earlier = *rules_[at - 1];
        if (!earlier.write || !MayMoveTo(at) || !JoinAdjacentRules(context_, earlier, rule))
            return false;
        joinedInto_.push_back(at);
        for (const std::string& family : families_)
            Use(family, at);
        // The joined rule's declarations or selectors have grown: it is found by its new
        // ones from now on.
        sameDeclarations_[std::string(RuleSignature(context_, earlier))] = at;
        selectors_.clear();
        AppendSelectors(earlier, selectors_);
        sameSelectors_[selectors_] = at;
        return true;
    }

    RewriteContext& context_;
    RuleRecord* const* rules_;
    const uint8_t* apart_;
    size_t count_;
    size_t barrier_ = 0;
    size_t everyFamily_ = 0;
    std::unordered_map<std::string, size_t> lastUse_;
    std::unordered_map<std::string, size_t> sameDeclarations_;
    std::unordered_map<std::string, size_t> sameSelectors_;
    std::vector<std::string> families_;
    std::vector<size_t> joinedInto_;
    std::string selectors_;
};

} // namespace

void JoinAcrossRules(RewriteContext& context, RuleRecord* const* rules, const uint8_t* apart, size_t count)
{
    // A join may make a rule the same as one before it: the passes go on until one joins
    // nothing, so that the text written joins nothing more when it is formatted again.
    constexpr int kMostPasses = 16;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        if (!JoinsAcross(context, rules, apart, count).Run())
            return;
    }
}
