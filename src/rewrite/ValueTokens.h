// What the rewrites of values share: which values they leave as written, whether a
// token's new text stays apart from its neighbours, and the walk over the tokens of one
// kind.
#pragma once

#include "rewrite/RuleRecord.h"
#include "support/TextHelpers.h"

#include <string>
#include <string_view>

// Whether a token before or after a rewritten token, with no blank between them, still
// stands apart from it whatever the new text.
inline bool PartsFromNumbers(TokenKind kind)
{
    switch (kind) {
    case TokenKind::OpenParen:
    case TokenKind::CloseParen:
    case TokenKind::Comma:
    case TokenKind::Solidus:
    case TokenKind::Colon:
    case TokenKind::Semicolon:
    case TokenKind::CloseCurly:
    case TokenKind::Important:
        return true;
    default:
        return false;
    }
}

// Whether token i of a value, given a new text of any first and last character, stays
// apart from the tokens before and after it (end: the token after the value's last).
inline bool StaysApart(const TokenList& tokens, TokenIndex i, TokenIndex end)
{
    const bool before = (tokens[i].flags & kWhitespaceBefore) != 0 || PartsFromNumbers(tokens.Kind(i - 1));
    const bool after = i + 1 <= end && ((tokens[i + 1].flags & kWhitespaceBefore) != 0 || PartsFromNumbers(tokens.Kind(i + 1)));
    return before && after;
}

// A property name without its vendor prefix: "-webkit-box-shadow" as "box-shadow".
inline std::string_view WithoutVendorPrefix(std::string_view name)
{
    if (name.size() > 2 && name[0] == '-' && name[1] != '-') {
        const size_t dash = name.find('-', 1);
        if (dash != std::string_view::npos)
            return name.substr(dash + 1);
    }
    return name;
}

// Values that are not read as CSS values: custom properties, unicode ranges, and the
// old filters' "progid:…(opacity=50)" forms, whose readers know no shortened forms.
inline bool ValueKeptAsWritten(const RewriteContext& context, const Declaration& declaration)
{
    const std::string_view name = context.tokens.Text(declaration.name);
    if (name.size() >= 2 && name[0] == '-' && name[1] == '-')
        return true;
    if (EqualNoCase(name, "unicode-range"))
        return true;
    for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i) {
        const TokenKind kind = context.tokens.Kind(i);
        if (kind == TokenKind::Colon || kind == TokenKind::EqualsSign)
            return true;
    }
    return false;
}

// Calls visit(entry, declaration) for each kept declaration of the rule whose value no
// rewrite has replaced.
template <typename Visit>
void ForEachValue(RuleRecord& rule, Visit visit)
{
    for (DeclarationEntry& entry : rule.entries) {
        if (entry.keep && entry.IsDeclaration() && !entry.AsDeclaration().valueReplaced)
            visit(entry, entry.AsDeclaration());
    }
}

// Offers each token of one kind in the values a rewrite may change (not a hack) to
// rewrite, which says whether it wrote a shorter text for it.
template <typename Rewrite>
void RewriteValueTokens(RewriteContext& context, RuleRecord& rule, TokenKind kind, Rewrite rewrite)
{
    TokenList& tokens = context.tokens;
    std::string written;
    ForEachValue(rule, [&](DeclarationEntry&, const Declaration& declaration) {
        if (ValueKeptAsWritten(context, declaration))
            return;
        for (TokenIndex i = declaration.value.first; i < declaration.value.end(); ++i) {
            if (tokens.Kind(i) == kind && tokens[i].role != Role::Hack && rewrite(tokens.Text(i), written))
                tokens.ReplaceText(i, written);
        }
    });
}
