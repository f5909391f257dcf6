// The grouping of identical rules: a rule whose declaration signature an earlier rule of
// the same list has is not written, and its selectors are joined to the earlier rule's
// unless that rule already has the same selector list among its own. At-rules with a
// block are grouped only with their exact repeats.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using K = TokenKind;

// Rule signatures, after the vendor prefixes of the rule's pseudo-classes and
// pseudo-elements, to the first rule that had them.
using SignatureMap = std::unordered_map<std::string, RuleRecord*>;

bool BlankInKey(const RewriteContext& context, TokenIndex token, bool firstOfList)
{
    return context.tokens.Kind(token) == K::Hash && !firstOfList
        && !context.renderer.HiddenTextBeforeIsEmpty(token, true, false);
}

void AppendSelectorKeyPart(const RewriteContext& context, std::string& key, TokenIndex token, bool firstOfList)
{
    if (BlankInKey(context, token, firstOfList))
        key += ' ';
    AppendLowerCase(key, context.tokens.Text(token));
}

bool IsInsertedSeparator(const RewriteContext& context, TokenIndex token)
{
    return IsSynthetic(token) && context.tokens[token].role == Role::ListComma;
}

// The comma that parts the selectors of a joined rule from those before them.
TokenIndex AddListComma(RewriteContext& context)
{
    const TokenIndex comma = context.tokens.AddSynthetic(K::Comma, ",");
    context.tokens.At(comma).role = Role::ListComma;
    return comma;
}

// Calls visit on every selector token of the rule: its own, then those joined to it.
template <typename Visit>
void ForEachSelectorToken(const Rule& rule, Visit&& visit)
{
    const TokenRange head = rule.HeadTokens();
    for (TokenIndex token = head.first; token != head.end(); ++token)
        visit(token);
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next) {
        for (TokenIndex token = piece->tokens.first; token != piece->tokens.end(); ++token)
            visit(token);
    }
}

// The keys of a selector list: split at the separators that merging inserted.
std::unordered_set<std::string> SelectorKeys(const RewriteContext& context, const Rule& rule)
{
    std::unordered_set<std::string> keys;
    std::string key;
    bool firstOfList = true;
    ForEachSelectorToken(rule, [&](TokenIndex token) {
        if (IsInsertedSeparator(context, token)) {
            keys.insert(key);
            key.clear();
        } else {
            AppendSelectorKeyPart(context, key, token, firstOfList);
        }
        firstOfList = false;
    });
    if (!key.empty())
        keys.insert(key);
    return keys;
}

// Appends a piece to the end of the rule's joined selectors.
void JoinSelectors(Arena& arena, Rule& rule, SelectorPiece*& last, TokenRange tokens)
{
    SelectorPiece* piece = arena.Make<SelectorPiece>();
    piece->tokens = tokens;
    if (last == nullptr) {
        last = rule.joinedSelectors;
        while (last != nullptr && last->next != nullptr)
            last = last->next;
    }
    if (last == nullptr)
        rule.joinedSelectors = piece;
    else
        last->next = piece;
    last = piece;
}

// The vendor prefixes of the pseudo-classes and pseudo-elements of a rule's selectors
// ("-webkit-", "-moz-"...), each once, in order of first use.
std::string VendorPseudoPrefixes(const RewriteContext& context, const Rule& rule)
{
    std::string prefixes;
    ForEachSelectorToken(rule, [&](TokenIndex token) {
        if (token == 0 || IsSynthetic(token) || context.tokens.Kind(token - 1) != K::Colon)
            return;
        const std::string_view text = context.tokens.Text(token);
        if (text.size() < 3 || text[0] != '-' || text[1] == '-')
            return;
        const size_t end = text.find('-', 1);
        if (end == std::string_view::npos)
            return;
        std::string prefix = LowerCase(std::string(text.substr(0, end + 1)));
        if (prefixes.find(prefix) == std::string::npos)
            prefixes += prefix;
    });
    return prefixes;
}

} // namespace

namespace {

// One grouping of a list of rules, with what it has learnt of the rules before the one
// it is at.
class Grouping {
public:
    Grouping(RewriteContext& context, RuleRecord* const* rules, size_t count)
        : context_(context), rules_(rules), count_(count), namesOf_(count, nullptr)
    {
    }

    void Run()
    {
        CountNames();
        for (size_t i = 0; i < count_; ++i) {
            RuleRecord& rule = *rules_[i];
            // A block that holds rules of its own, or what a preprocessor computes, is like
            // no other.
            if (rule.hasNested || rule.untouched)
                continue;
            if (rule.rule->IsAtRule())
                GroupAtRule(rule);
            else
                GroupStyleRule(rule, i);
        }
    }

private:
    // How many style rules have each list of declaration names (after their vendor
    // prefixes), and each style rule's entry there.
    void CountNames()
    {
        std::string namesKey;
        for (size_t i = 0; i < count_; ++i) {
            const RuleRecord& rule = *rules_[i];
            if (rule.hasNested || rule.untouched || rule.rule->IsAtRule())
                continue;
            // A browser drops a whole selector list with a prefix it does not know:
            // rules are joined only to rules of the same prefixes.
            namesKey = VendorPseudoPrefixes(context_, *rule.rule);
            namesKey += '\0';
            AppendNamesKey(context_, rule, namesKey);
            auto counted = namesCount_.try_emplace(namesKey, 0).first;
            ++counted->second;
            namesOf_[i] = &*counted;
        }
    }

    // An at-rule with a block (@page, @font-face...) is only ever the same as an
    // earlier at-rule with the same head: joined to a style rule, or to an at-rule of
    // another name or prelude, it would make a head no browser reads. Its key is its
    // head and its signature; a rule of the same key is left out, nothing is joined.
    void GroupAtRule(RuleRecord& rule)
    {
        atRuleKey_.clear();
        const TokenRange head = rule.rule->HeadTokens();
        for (TokenIndex token = head.first; token != head.end(); ++token)
            AppendSelectorKeyPart(context_, atRuleKey_, token, token == head.first);
        atRuleKey_ += '\0';
        atRuleKey_ += RuleSignature(context_, rule);
        const auto [earlier, added] = atRules_.emplace(atRuleKey_, &rule);
        if (!added) {
            rule.write = false;
            KeepRuleComments(context_, rule, *earlier->second);
        }
    }

    void GroupStyleRule(RuleRecord& rule, size_t i)
    {
        // Only rules that share their declarations' names with another may share a
        // signature: the others are never given one. The key is the prefixes and the
        // signature.
        if (namesOf_[i]->second < 2)
            return;
        const std::string& names = namesOf_[i]->first;
        std::string key = names.substr(0, names.find('\0') + 1);
        key += RuleSignature(context_, rule);
        auto found = signatures_.find(key);
        if (found == signatures_.end()) {
            signatures_.emplace(std::move(key), &rule);
            return;
        }
        rule.write = false;
        KeepRuleComments(context_, rule, *found->second);
        JoinToEarlier(rule, *found->second);
    }

    // The selectors of rule join those of the earlier rule, unless it has them already.
    void JoinToEarlier(RuleRecord& rule, RuleRecord& earlier)
    {
        auto cached = earlierRules_.find(&earlier);
        if (cached == earlierRules_.end())
            cached = earlierRules_.emplace(&earlier, Earlier{SelectorKeys(context_, *earlier.rule), nullptr}).first;
        Earlier& known = cached->second;

        std::string ruleKey;
        const TokenRange own = rule.rule->HeadTokens();
        for (TokenIndex token = own.first; token != own.end(); ++token)
            AppendSelectorKeyPart(context_, ruleKey, token, token == own.first);
        // (A rule with selectors joined to its own brings them all.)
        if (known.keys.count(ruleKey) != 0 && rule.rule->joinedSelectors == nullptr)
            return;

        const TokenIndex separator = AddListComma(context_);
        JoinSelectors(context_.arena, *earlier.rule, known.lastPiece, TokenRange{separator, 1});
        JoinSelectors(context_.arena, *earlier.rule, known.lastPiece, own);
        // With the selectors joined to the rule's own.
        for (const SelectorPiece* piece = rule.rule->joinedSelectors; piece != nullptr; piece = piece->next)
            JoinSelectors(context_.arena, *earlier.rule, known.lastPiece, piece->tokens);
        // The appended selectors form a new key of the earlier rule's list, in which
        // none of them is the first token: it differs from the rule's own key only by
        // the blank an id first in the rule's list did not get.
        if (own.count != 0) {
            std::string appendedKey = BlankInKey(context_, own.first, false) ? " " + ruleKey : ruleKey;
            if (!appendedKey.empty())
                known.keys.insert(std::move(appendedKey));
        }
    }

    RewriteContext& context_;
    RuleRecord* const* rules_;
    size_t count_;
    SignatureMap signatures_;
    std::unordered_map<std::string, RuleRecord*> atRules_;
    std::string atRuleKey_;
    // The selector keys of each rule that others were merged into, and where its
    // joined selectors end. Its selector list only grows by the merges, so the set is
    // built from the list once and then kept up to date, instead of being rebuilt
    // (over ever longer lists) at every merge.
    struct Earlier {
        std::unordered_set<std::string> keys;
        SelectorPiece* lastPiece = nullptr;
    };
    std::unordered_map<const RuleRecord*, Earlier> earlierRules_;
    std::unordered_map<std::string, int> namesCount_;
    std::vector<const std::pair<const std::string, int>*> namesOf_;
};

} // namespace

void GroupIdenticalRules(RewriteContext& context, RuleRecord* const* rules, size_t count)
{
    if (context.options.groupIdenticalRules != 1)
        return;
    Grouping(context, rules, count).Run();
}

namespace {

// Appends a rule's whole selector list as the browser reads it: its tokens as written, a blank
// wherever whitespace stands between two tokens that are not combinators, commas or
// parentheses (so a descendant combinator counts), a comma between joined selectors.
void AppendSelectorListKey(const RewriteContext& context, const Rule& rule, std::string& key)
{
    const auto quiet = [](TokenKind kind) {
        return kind == K::GreaterThan || kind == K::PlusSign || kind == K::Tilde || kind == K::Comma || kind == K::OpenParen
            || kind == K::CloseParen || kind == K::Semicolon;
    };
    TokenKind previous = K::Comma;
    ForEachSelectorToken(rule, [&](TokenIndex token) {
        const TokenKind kind = context.tokens.Kind(token);
        if (IsInsertedSeparator(context, token)) {
            key += ',';
        } else {
            if (!IsSynthetic(token) && (context.tokens[token].flags & kWhitespaceBefore) != 0 && !quiet(kind)
                && !quiet(previous))
                key += ' ';
            key += context.tokens.Text(token);
        }
        previous = kind;
    });
}

// Whether every bracket the rule's selectors open they close again, in order: a list
// that leaves one open would take in the selectors joined after it.
bool BalancedSelectors(const RewriteContext& context, const Rule& rule)
{
    std::string open;
    bool balanced = true;
    ForEachSelectorToken(rule, [&](TokenIndex token) {
        const TokenKind kind = context.tokens.Kind(token);
        if (kind == K::OpenParen || kind == K::OpenSquare) {
            open.push_back(kind == K::OpenParen ? ')' : ']');
        } else if (kind == K::CloseParen || kind == K::CloseSquare) {
            const char closing = kind == K::CloseParen ? ')' : ']';
            balanced = balanced && !open.empty() && open.back() == closing;
            if (!open.empty())
                open.pop_back();
        }
    });
    return balanced && open.empty();
}

} // namespace

bool JoinAdjacentRules(RewriteContext& context, RuleRecord& first, RuleRecord& second)
{
    if (context.options.groupIdenticalRules != 1 || !first.write || !second.write || first.hasNested
        || second.hasNested || first.rule->IsAtRule() || second.rule->IsAtRule() || first.untouched || second.untouched)
        return false;
    // A list grows with every rule joined to it, and each join reads it whole: past a
    // bound it takes in no more, so that joining stays linear in the sheet.
    constexpr uint32_t kMostSelectorTokens = 1024;
    if (first.rule->prelude.count + first.joinedTokens > kMostSelectorTokens
        || second.rule->prelude.count + second.joinedTokens > kMostSelectorTokens)
        return false;
    if (!BalancedSelectors(context, *first.rule) || !BalancedSelectors(context, *second.rule))
        return false;
    if (VendorPseudoPrefixes(context, *first.rule) != VendorPseudoPrefixes(context, *second.rule))
        return false;
    std::string& keys = context.signatureValue;
    keys.clear();
    AppendSelectorListKey(context, *first.rule, keys);
    const size_t firstKey = keys.size();
    AppendSelectorListKey(context, *second.rule, keys);
    const bool sameSelectors = std::string_view(keys).substr(0, firstKey) == std::string_view(keys).substr(firstKey);
    const bool sameDeclarations
        = SameNames(context, first, second) && RuleSignature(context, first) == RuleSignature(context, second);
    if (!sameSelectors && !sameDeclarations)
        return false;
    second.write = false;
    if (sameDeclarations) {
        KeepRuleComments(context, second, first);
        if (!sameSelectors) {
            SelectorPiece* last = nullptr;
            const TokenIndex separator = AddListComma(context);
            JoinSelectors(context.arena, *first.rule, last, TokenRange{separator, 1});
            JoinSelectors(context.arena, *first.rule, last, second.rule->HeadTokens());
            // With the selectors joined to the second rule's own.
            for (const SelectorPiece* piece = second.rule->joinedSelectors; piece != nullptr; piece = piece->next)
                JoinSelectors(context.arena, *first.rule, last, piece->tokens);
            first.joinedTokens += 1 + second.rule->prelude.count + second.joinedTokens;
        }
        return true;
    }
    // The same selectors: the second rule's declarations follow the first's, where they
    // stood, and the block is rewritten again as one (longhands from both may now make
    // a shorthand, repeats among them are settled).
    for (const DeclarationEntry& entry : second.entries)
        first.entries.push_back(entry);
    // The comments kept in the second rule go with its entries, or before the first rule
    // with those of its selectors.
    for (const KeptComment& kept : second.keptComments) {
        Item* before = kept.before == second.rule ? first.rule : kept.before;
        before->flags |= kHasKeptComments;
        first.keptComments.push_back(KeptComment{before, kept.text});
    }
    const TokenRange head = second.rule->HeadTokens();
    if (head.count != 0 && second.rule->open != kNoToken)
        KeepComments(context, first, *first.rule, *first.rule, head.first + 1, second.rule->open);
    RewriteRule(context, first);
    DropRepeatedProperties(context, first);
    return true;
}
