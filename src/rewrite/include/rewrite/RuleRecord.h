// The rewriting's view of one declaration block (a style rule, @page, @font-face or a
// keyframe): its declaration entries in source order with their keep flags, the
// positions of its longhands, its declaration signature, and whether it is still
// written after the grouping of identical rules.
#pragma once

#include "data/DataTables.h"
#include "render/DeclarationEntry.h"
#include "render/Renderer.h"
#include "settings/FormatOptions.h"
#include "support/Arena.h"
#include "support/OutputText.h"
#include "syntax/Tree.h"

#include <array>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

// Positions of the longhand declarations in a rule, one slot per longhand of the
// shorthand families, -1 when absent.
constexpr int kLonghandSlotCount = 52;
using LonghandSlots = std::array<int32_t, kLonghandSlotCount>;

// A comment that stood inside an item a rewrite left out or replaced, and the item that
// remains, which it is written before: an entry's item, or the rule itself for a rule
// joined to this one.
struct KeptComment {
    Item* before;
    std::string_view text;   // in the source
};

struct RuleRecord {
    // With comments, the comments between the block's items are entries too (for the
    // writer's choices that place them as items).
    RuleRecord(Rule& blockRule, Arena& arena, bool withComments = false);

    Rule* rule;
    std::pmr::vector<DeclarationEntry> entries;
    // The records of the blocks nested in this one, in the order of their entries (none
    // for a nested statement); made by the writer when hasNested.
    RuleRecord** nested = nullptr;
    // Made by CollectLonghands while a shorthand family is on; none otherwise.
    LonghandSlots* longhandSlots = nullptr;
    // The kept declarations in order, each as its name and value with their lengths,
    // so that no two blocks share it unless they declare the same; made when grouping
    // first asks for it (RuleSignature), since most rules are never compared whole.
    std::string_view signature;
    bool signatureMade = false;
    // Whether a rule or at-rule stands among the entries.
    bool hasNested = false;
    bool write = true;   // false once merged into an earlier identical rule
    // How many tokens the selectors joined to the rule's own hold (separators included).
    uint32_t joinedTokens = 0;
    // Left alone by every rewrite: it holds what a preprocessor computes.
    bool untouched = false;
    // With comments kept, those of the items rewriting left out or replaced, in the
    // order they were kept.
    std::pmr::vector<KeptComment> keptComments;
};

// What the rewriting of one call works with besides the rules themselves.
class RewriteContext {
public:
    RewriteContext(const FormatOptions& options, const DecisionProfile& profile, const DataTables& data,
        TokenList& tokens, Renderer& renderer);

    const FormatOptions& options;
    const DecisionProfile& profile;
    const DataTables& data;
    TokenList& tokens;
    Renderer& renderer;
    Arena& arena;
    bool anyFamily;

    // The value text of a declaration entry (empty for a semicolon entry), borrowed:
    // valid until the next value text is made.
    std::string_view ValueTextView(const DeclarationEntry& entry);
    std::string ValueText(const DeclarationEntry& entry) { return std::string(ValueTextView(entry)); }
    // The value text of a declaration without its priority, borrowed in the same way.
    std::string_view PlainValueView(const Declaration& declaration);
    // The property name of an entry: its root token's text; none for a nested rule or a
    // comment.
    std::string_view PropertyName(const DeclarationEntry& entry) const
    {
        return entry.IsOther() ? std::string_view() : tokens.Text(entry.Root());
    }

    // Scratch texts the rewriting reuses from rule to rule.
    std::string signatureTexts;
    std::string signatureValue;
    std::vector<size_t> joinStack;

private:
    std::string_view RenderValue(const Declaration* declaration);

    OutputText valueText_;
};

// Replaces the declaration's value by one name token holding the text (and a priority
// when important), followed by the declaration's own semicolon (with what follows it in
// the source), or a new one when it had none.
// The comments inside the old value are kept before the declaration.
void ReplaceValue(RewriteContext& context, RuleRecord& rule, DeclarationEntry& entry, std::string_view text,
    bool important = false);

// With comments kept, keeps the comments in the trivia before each token from first
// through last (source tokens) to be written before the item before, as are the ones
// kept before the item from earlier (moved to before).
void KeepComments(RewriteContext& context, RuleRecord& rule, Item& before, const Item& from,
    TokenIndex first, TokenIndex last);
// The comments inside a declaration left out, kept before the one that remains.
void KeepDeclarationComments(RewriteContext& context, RuleRecord& rule, const DeclarationEntry& left,
    const DeclarationEntry& remaining);
// The comments inside a rule left out for an identical one, and those kept in it, kept
// before the rule that remains.
void KeepRuleComments(RewriteContext& context, RuleRecord& left, RuleRecord& remaining);
