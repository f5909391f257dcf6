#include "rewrite/RuleRecord.h"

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
    : rule(&blockRule), entries(arena.Resource())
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

void ReplaceValue(RewriteContext& context, DeclarationEntry& entry, std::string_view text, bool important)
{
    Declaration& declaration = entry.AsDeclaration();
    const TokenIndex value = context.tokens.AddSynthetic(TokenKind::Ident, text);
    declaration.important = important ? context.tokens.AddSynthetic(TokenKind::Important, "!important") : kNoToken;
    declaration.value = TokenRange{value, important ? 2u : 1u};
    declaration.valueReplaced = true;
    // The declaration's own semicolon ends the old value; it is kept, so that the
    // comments and line breaks written after it are not lost with the old value.
    if (declaration.semicolon == kNoToken)
        declaration.semicolon = context.tokens.AddSynthetic(TokenKind::Semicolon, ";");
}
