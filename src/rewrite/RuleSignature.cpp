// A rule's declaration signature and its key of names, by which identical rules are
// found.
#include "rewrite/Rewriting.h"

#include "PropertyNames.h"
#include "support/TextHelpers.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Properties whose words name what the author defined (animations, counters, grid
// areas, containers...), which CSS compares with their letter case.
constexpr std::string_view kNamingProperties[] = {"anchor-name", "animation", "animation-name",
    "animation-timeline", "container", "container-name", "counter-increment", "counter-reset", "counter-set", "grid",
    "grid-area", "grid-column", "grid-column-end", "grid-column-start", "grid-row", "grid-row-end", "grid-row-start",
    "grid-template", "grid-template-areas", "list-style", "list-style-type", "page", "position-anchor",
    "scroll-timeline", "scroll-timeline-name", "timeline-scope", "view-timeline", "view-timeline-name",
    "view-transition-name"};

bool KeepsWordCase(std::string_view name)
{
    // A vendor prefix ("-webkit-animation") names the same property.
    if (name.size() > 2 && name[0] == '-' && name[1] != '-') {
        const size_t end = name.find('-', 1);
        if (end != std::string_view::npos)
            name.remove_prefix(end + 1);
    }
    for (std::string_view naming : kNamingProperties) {
        if (EqualNoCase(name, naming))
            return true;
    }
    return false;
}

// A value as the grouping compares it when it reads values as CSS does: exactly, except for what CSS reads without
// regard to case (function names, keywords outside functions unless the property's
// words are names, numbers with their units, hex digits, the priority), and blanks only
// where they part two tokens other than commas and parentheses.
void AppendSignatureValue(const TokenList& tokens, std::string& out, const Declaration& declaration, bool keepWords)
{
    using K = TokenKind;
    TokenKind previous = K::EndOfFile;
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        if (token == declaration.important) {
            out += "!important";
            break;
        }
        const TokenKind kind = tokens.Kind(token);
        const std::string_view text = tokens.Text(token);
        if (token != declaration.value.first && (tokens[token].flags & kWhitespaceBefore) != 0 && kind != K::Comma
            && kind != K::CloseParen && previous != K::Comma && previous != K::OpenParen)
            out += ' ';
        const bool function = kind == K::Ident && token + 1 != declaration.value.end()
            && tokens.Kind(token + 1) == K::OpenParen;
        if (declaration.valueReplaced)
            out += text;
        else if (function || IsNumeric(kind) || kind == K::Hash
            || (kind == K::Ident && (tokens[token].place & kInParentheses) == 0 && !keepWords))
            AppendLowerCase(out, text);
        else
            out += text;
        previous = kind;
    }
}

} // namespace

void AppendValueKey(const RewriteContext& context, const DeclarationEntry& entry, std::string& key)
{
    const Declaration& declaration = entry.AsDeclaration();
    if (!IsCustomProperty(context.tokens, declaration)) {
        AppendSignatureValue(context.tokens, key, declaration, KeepsWordCase(context.PropertyName(entry)));
        return;
    }
    // A custom property's value is its tokens as written, a blank where whitespace
    // parts two of them.
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        if (token != declaration.value.first && (context.tokens[token].flags & kWhitespaceBefore) != 0)
            key += ' ';
        key += context.tokens.Text(token);
    }
}

namespace {

// Appends the entry's property name with its length: custom properties as written when
// they keep their case, the others in lower case.
void AppendNameKey(const RewriteContext& context, const DeclarationEntry& entry, bool customKeepCase, std::string& key)
{
    const std::string_view name = context.PropertyName(entry);
    const bool custom = entry.IsDeclaration() && IsCustomProperty(context.tokens, entry.AsDeclaration());
    key += std::to_string(name.size());
    key += ':';
    if (!customKeepCase || !custom)
        AppendLowerCase(key, name);
    else
        key += name;
}

} // namespace

void AppendNamesKey(RewriteContext& context, const RuleRecord& rule, std::string& key)
{
    const bool customKeepCase = context.profile.customNamesKeepCase;
    for (const DeclarationEntry& entry : rule.entries) {
        if (entry.keep && !entry.IsOther())
            AppendNameKey(context, entry, customKeepCase, key);
    }
}

bool SameNames(RewriteContext& context, const RuleRecord& first, const RuleRecord& second)
{
    const bool customKeepCase = context.profile.customNamesKeepCase;
    const auto named = [](const DeclarationEntry& entry) { return entry.keep && !entry.IsOther(); };
    auto a = first.entries.begin();
    auto b = second.entries.begin();
    for (;; ++a, ++b) {
        while (a != first.entries.end() && !named(*a))
            ++a;
        while (b != second.entries.end() && !named(*b))
            ++b;
        if (a == first.entries.end() || b == second.entries.end())
            return a == first.entries.end() && b == second.entries.end();
        const std::string_view x = context.PropertyName(*a);
        const std::string_view y = context.PropertyName(*b);
        const bool custom = a->IsDeclaration() && IsCustomProperty(context.tokens, a->AsDeclaration());
        if (custom != (b->IsDeclaration() && IsCustomProperty(context.tokens, b->AsDeclaration())))
            return false;
        if (!SameProperty(x, y, custom, customKeepCase))
            return false;
    }
}

std::string_view RuleSignature(RewriteContext& context, RuleRecord& rule)
{
    if (rule.signatureMade)
        return rule.signature;
    rule.signatureMade = true;
    // Each kept entry as the length and text of its name and of its value, in order.
    const bool asText = context.profile.signatureValues == SignatureValues::TextWithoutCase;
    const bool customKeepCase = context.profile.customNamesKeepCase;
    std::string& texts = context.signatureTexts;
    std::string& value = context.signatureValue;
    texts.clear();
    for (DeclarationEntry& entry : rule.entries) {
        if (!entry.keep || entry.IsOther())
            continue;
        const std::string_view name = context.PropertyName(entry);
        value.clear();
        const bool custom = entry.IsDeclaration() && IsCustomProperty(context.tokens, entry.AsDeclaration());
        if (asText || custom || !entry.IsDeclaration())
            value += context.ValueTextView(entry);
        else
            AppendSignatureValue(context.tokens, value, entry.AsDeclaration(), KeepsWordCase(name));
        AppendNameKey(context, entry, customKeepCase, texts);
        texts += std::to_string(value.size());
        texts += ':';
        if (asText)
            AppendLowerCase(texts, value);
        else
            texts += value;
    }
    char* signature = texts.empty() ? nullptr : static_cast<char*>(context.arena.Allocate(texts.size(), 1));
    if (signature != nullptr)
        std::memcpy(signature, texts.data(), texts.size());
    rule.signature = std::string_view(signature, texts.size());

    // A block of unusual size does not leave its lists behind for the rest of the call.
    constexpr size_t kLargeBlock = 1 << 16;
    if (texts.capacity() > kLargeBlock)
        std::string().swap(texts);
    if (value.capacity() > kLargeBlock)
        std::string().swap(value);
    return rule.signature;
}
