#include "rewrite/RuleRecord.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <algorithm>

namespace {

// The next item after item that is not a comment, or none.
Item* NextNonComment(Item* item)
{
    Item* next = item->next;
    while (next != nullptr && next->kind == ItemKind::Comment)
        next = next->next;
    return next;
}

} // namespace

RuleRecord::RuleRecord(Rule& blockRule, Arena& arena, bool withComments)
    : rule(&blockRule), entries(arena.Resource()), keptComments(arena.Resource())
{
    entries.reserve(blockRule.body.count);
    for (Item* item = blockRule.body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::Comment) {
            if (withComments)
                entries.push_back(DeclarationEntry{item, kNoToken, true});
        } else if (item->kind == ItemKind::StyleRule || item->kind == ItemKind::AtRule) {
            entries.push_back(DeclarationEntry{item, kNoToken, true});
            hasNested = true;
        } else if (item->kind == ItemKind::Declaration) {
            entries.push_back(DeclarationEntry{item, kNoToken, true});
        } else if (item->kind == ItemKind::Semicolon) {
            DeclarationEntry entry{item, kNoToken, true};
            // A semicolon that follows another one directly goes with it (across comments
            // only when they are no entries of their own, so that none is passed over).
            Item* next = withComments ? item->next : NextNonComment(item);
            if (next != nullptr && next->kind == ItemKind::Semicolon) {
                entry.absorbed = As<Semicolon>(*next).token;
                item = next;
            }
            entries.push_back(entry);
        }
    }
}

RewriteContext::RewriteContext(const FormatOptions& formatOptions, const DecisionProfile& decisions,
    const DataTables& dataTables, TokenList& tokenList, Renderer& tokenRenderer)
    : options(formatOptions), profile(decisions), data(dataTables), tokens(tokenList), renderer(tokenRenderer),
      arena(tokenList.GetArena()), anyFamily(formatOptions.AnyFamily())
{
}

std::string_view RewriteContext::RenderValue(const Declaration* declaration)
{
    // One buffer kept for the values of every rule; one that an unusually long value
    // made large is given back with the next value.
    constexpr size_t kLargeValue = 1 << 16;
    if (valueText_.size() > kLargeValue)
        valueText_.Release();
    valueText_.clear();
    if (declaration != nullptr)
        renderer.ValueText(valueText_, *declaration);
    return valueText_.View();
}

std::string_view RewriteContext::ValueTextView(const DeclarationEntry& entry)
{
    return RenderValue(entry.IsDeclaration() ? &entry.AsDeclaration() : nullptr);
}

std::string_view RewriteContext::PlainValueView(const Declaration& declaration)
{
    Declaration plain = declaration;
    if (plain.important != kNoToken)
        plain.value.count = plain.important - plain.value.first;
    plain.important = kNoToken;
    plain.semicolon = kNoToken;
    std::string_view text = RenderValue(&plain);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

void KeepComments(RewriteContext& context, RuleRecord& rule, Item& before, const Item& from,
    TokenIndex first, TokenIndex last)
{
    // With comments left out, only the licences may be kept.
    const bool onlyLicences = context.options.keepComments == 0;
    if (onlyLicences && context.options.keepLicenceComments != 1)
        return;
    // What was kept before the item left out goes with it. Only an item that has some
    // is looked for.
    if ((from.flags & kHasKeptComments) != 0 && &from != &before) {
        for (KeptComment& kept : rule.keptComments) {
            if (kept.before == &from)
                kept.before = &before;
        }
    }
    bool any = (from.flags & kHasKeptComments) != 0;
    for (TokenIndex token = first; token <= last && token != kNoToken && !IsSynthetic(token); ++token) {
        TriviaReader reader(context.tokens.TriviaBefore(token));
        HiddenToken hidden;
        while (reader.Next(hidden)) {
            if (hidden.kind != TokenKind::Whitespace && (!onlyLicences || IsLicenceComment(hidden.text))) {
                rule.keptComments.push_back(KeptComment{&before, hidden.text});
                any = true;
            }
        }
    }
    if (any)
        before.flags |= kHasKeptComments;
}

void KeepDeclarationComments(RewriteContext& context, RuleRecord& rule, const DeclarationEntry& left,
    const DeclarationEntry& remaining)
{
    const Declaration& declaration = left.AsDeclaration();
    // Up to the semicolon. Tokens that make no declaration may have no colon: their
    // value follows the name.
    const TokenIndex beforeValue = declaration.colon != kNoToken ? declaration.colon : declaration.name;
    TokenIndex last = declaration.semicolon;
    if (declaration.valueReplaced) {
        // The replacement kept the comments inside the old value; those before it are
        // still before its first token, the one after the colon, which a block's
        // closing brace is not.
        last = beforeValue + 1;
        if (last >= context.tokens.Size() || context.tokens.Kind(last) == TokenKind::CloseCurly)
            last = beforeValue;
    } else if (last == kNoToken || IsSynthetic(last)) {
        last = declaration.value.empty() ? beforeValue : declaration.value.last();
    }
    KeepComments(context, rule, *remaining.item, *left.item, declaration.name + 1, last);
}

void KeepRuleComments(RewriteContext& context, RuleRecord& left, RuleRecord& remaining)
{
    if (context.options.keepComments == 0 && context.options.keepLicenceComments != 1)
        return;
    for (KeptComment& kept : left.keptComments)
        remaining.keptComments.push_back(KeptComment{remaining.rule, kept.text});
    if (!left.keptComments.empty())
        remaining.rule->flags |= kHasKeptComments;
    const TokenRange head = left.rule->HeadTokens();
    if (head.count != 0 && left.rule->end != kNoToken)
        KeepComments(context, remaining, *remaining.rule, *remaining.rule, head.first + 1, left.rule->end);
}

void ReplaceValue(RewriteContext& context, RuleRecord& rule, DeclarationEntry& entry, std::string_view text,
    bool important)
{
    Declaration& declaration = entry.AsDeclaration();
    // The comments inside the old value (before each of its tokens but the first, and
    // before the semicolon), unless it was replaced before. Without a semicolon, those
    // after the value too where comments are trivia, which went with its last token.
    if (!declaration.valueReplaced && !declaration.value.empty()) {
        TokenIndex end = declaration.semicolon;
        if (end == kNoToken || IsSynthetic(end))
            end = declaration.value.last() + (context.profile.commentsAsItems ? 0 : 1);
        end = std::min(end, context.tokens.Size() - 1);
        KeepComments(context, rule, *entry.item, *entry.item, declaration.value.first + 1, end);
    }
    const TokenIndex value = context.tokens.AddSynthetic(TokenKind::Ident, text);
    declaration.important = important ? context.tokens.AddSynthetic(TokenKind::Important, "!important") : kNoToken;
    declaration.value = TokenRange{value, important ? 2u : 1u};
    declaration.valueReplaced = true;
    // The declaration's own semicolon ends the old value; it is kept, so that the
    // comments and line breaks written after it are not lost with the old value.
    if (declaration.semicolon == kNoToken)
        declaration.semicolon = context.tokens.AddSynthetic(TokenKind::Semicolon, ";");
}
