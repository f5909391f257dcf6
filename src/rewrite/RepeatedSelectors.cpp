// Repeated selectors: a selector that its list already holds matches nothing the first
// one does not, with the same specificity, and a list is valid or not with or without
// it: the later ones are left out. Selectors are compared token by token as written.
#include "rewrite/Rewriting.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using K = TokenKind;

} // namespace

void AppendTokensKey(const TokenList& tokens, TokenIndex first, TokenIndex end, std::string& key)
{
    for (TokenIndex token = first; token != end; ++token) {
        const std::string_view text = tokens.Text(token);
        key += static_cast<char>(tokens.Kind(token));
        key += token != first && !IsSynthetic(token) && (tokens[token].flags & kWhitespaceBefore) != 0 ? ' ' : '.';
        const uint32_t size = static_cast<uint32_t>(text.size());
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key += text;
    }
}

void LeaveOutRepeatedSelectors(RewriteContext& context, RuleRecord& rule)
{
    Rule& own = *rule.rule;
    if (!rule.write || own.IsAtRule() || own.joinedSelectors != nullptr || own.prelude.empty())
        return;
    const TokenList& tokens = context.tokens;
    // The selectors, split at the commas outside brackets; a list whose brackets do not
    // pair up is left as it is.
    std::vector<TokenRange> selectors;
    int depth = 0;
    TokenIndex start = own.prelude.first;
    for (TokenIndex token = own.prelude.first; token != own.prelude.end(); ++token) {
        const TokenKind kind = tokens.Kind(token);
        if (kind == K::OpenParen || kind == K::OpenSquare) {
            ++depth;
        } else if (kind == K::CloseParen || kind == K::CloseSquare) {
            if (--depth < 0)
                return;
        } else if (kind == K::OpenCurly || kind == K::CloseCurly) {
            return;
        } else if (kind == K::Comma && depth == 0) {
            selectors.push_back(TokenRange{start, token - start});
            start = token + 1;
        }
    }
    if (depth != 0 || selectors.empty())
        return;
    selectors.push_back(TokenRange{start, own.prelude.end() - start});

    std::unordered_set<std::string> seen;
    std::vector<bool> repeated(selectors.size(), false);
    bool any = false;
    std::string key;
    for (size_t i = 0; i < selectors.size(); ++i) {
        key.clear();
        AppendTokensKey(tokens, selectors[i].first, selectors[i].end(), key);
        // An empty selector makes the list invalid as a whole: it stays as written.
        if (selectors[i].empty())
            return;
        repeated[i] = !seen.insert(key).second;
        any = any || repeated[i];
    }
    if (!any)
        return;
    // The first selector is never a repeat: it stays the rule's own, the others that
    // stay follow it as joined pieces, each after a comma of its own.
    own.prelude = selectors[0];
    SelectorPiece* last = nullptr;
    const auto join = [&](TokenRange tokensOfPiece) {
        SelectorPiece* piece = context.arena.Make<SelectorPiece>();
        piece->tokens = tokensOfPiece;
        if (last == nullptr)
            own.joinedSelectors = piece;
        else
            last->next = piece;
        last = piece;
    };
    for (size_t i = 1; i < selectors.size(); ++i) {
        // The comments in a selector left out (and before its comma) are kept before the rule.
        if (repeated[i]) {
            KeepComments(context, rule, own, own, selectors[i].first - 1, selectors[i].last());
            continue;
        }
        KeepComments(context, rule, own, own, selectors[i].first - 1, selectors[i].first - 1);
        const TokenIndex comma = context.tokens.AddSynthetic(K::Comma, ",");
        context.tokens.At(comma).role = Role::ListComma;
        join(TokenRange{comma, 1});
        join(selectors[i]);
    }
}
