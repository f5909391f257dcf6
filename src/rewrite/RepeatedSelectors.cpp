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

void AppendTokensKey(const TokenList& tokens, TokenIndex first, TokenIndex end, std::string& key, bool colonsPart)
{
    // Whitespace next to a combinator, a comma or a bracket parts nothing (nor next to a
    // colon, where colonsPart says so); elsewhere it is a descendant combinator, or keeps
    // two words apart.
    const auto parts = [colonsPart](TokenKind kind) {
        return kind == K::GreaterThan || kind == K::PlusSign || kind == K::Tilde || kind == K::Comma
            || kind == K::OpenParen || kind == K::CloseParen || kind == K::OpenSquare || kind == K::CloseSquare
            || (colonsPart && kind == K::Colon);
    };
    TokenKind previous = K::Comma;
    for (TokenIndex token = first; token != end; ++token) {
        const std::string_view text = tokens.Text(token);
        const TokenKind kind = tokens.Kind(token);
        const bool blank = token != first && !IsSynthetic(token) && (tokens[token].flags & kWhitespaceBefore) != 0
            && !parts(kind) && !parts(previous);
        key += static_cast<char>(kind);
        key += blank ? ' ' : '.';
        const uint32_t size = static_cast<uint32_t>(text.size());
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key += text;
        previous = kind;
    }
}

namespace {

// Appends the selectors of list, split at its commas outside brackets, to selectors;
// false when its brackets do not pair up. A list that is only a join's comma holds none.
bool SplitAtCommas(const TokenList& tokens, TokenRange list, std::vector<TokenRange>& selectors)
{
    if (list.count == 1 && tokens.Kind(list.first) == K::Comma)
        return true;
    int depth = 0;
    TokenIndex start = list.first;
    for (TokenIndex token = list.first; token != list.end(); ++token) {
        const TokenKind kind = tokens.Kind(token);
        if (kind == K::OpenParen || kind == K::OpenSquare) {
            ++depth;
        } else if (kind == K::CloseParen || kind == K::CloseSquare) {
            if (--depth < 0)
                return false;
        } else if (kind == K::OpenCurly || kind == K::CloseCurly) {
            return false;
        } else if (kind == K::Comma && depth == 0) {
            selectors.push_back(TokenRange{start, token - start});
            start = token + 1;
        }
    }
    selectors.push_back(TokenRange{start, list.end() - start});
    return depth == 0;
}

// Marks in repeated each selector that an earlier one repeats; whether any is, and none
// is empty (an empty selector makes the list invalid as a whole: it stays as written).
bool FindRepeats(const TokenList& tokens, const std::vector<TokenRange>& selectors, std::vector<bool>& repeated)
{
    std::unordered_set<std::string> seen;
    repeated.assign(selectors.size(), false);
    bool any = false;
    std::string key;
    for (size_t i = 0; i < selectors.size(); ++i) {
        key.clear();
        AppendTokensKey(tokens, selectors[i].first, selectors[i].end(), key, false);
        if (selectors[i].empty())
            return false;
        repeated[i] = !seen.insert(key).second;
        any = any || repeated[i];
    }
    return any;
}

// Writes the rule's list again from the selectors that are not repeats, the first of
// its own ownCount ones first.
void JoinKeptSelectors(RewriteContext& context, RuleRecord& rule, const std::vector<TokenRange>& selectors,
    const std::vector<bool>& repeated, size_t ownCount)
{
    Rule& own = *rule.rule;
    // The first selector is never a repeat: it stays the rule's own, the others that
    // stay follow it as joined pieces, each after a comma of its own.
    own.prelude = selectors[0];
    own.joinedSelectors = nullptr;
    rule.joinedTokens = 0;
    SelectorPiece* last = nullptr;
    const auto join = [&](TokenRange tokensOfPiece) {
        SelectorPiece* piece = context.arena.Make<SelectorPiece>();
        piece->tokens = tokensOfPiece;
        rule.joinedTokens += tokensOfPiece.count;
        if (last == nullptr)
            own.joinedSelectors = piece;
        else
            last->next = piece;
        last = piece;
    };
    for (size_t i = 1; i < selectors.size(); ++i) {
        // The comments in an own selector left out and before its comma, and those before
        // the commas of the others, are kept before the rule.
        if (i < ownCount)
            KeepComments(context, rule, own, own, selectors[i].first - 1, repeated[i] ? selectors[i].last() : selectors[i].first - 1);
        if (repeated[i])
            continue;
        const TokenIndex comma = context.tokens.AddSynthetic(K::Comma, ",");
        context.tokens.At(comma).role = Role::ListComma;
        join(TokenRange{comma, 1});
        join(selectors[i]);
    }
}

} // namespace

void LeaveOutRepeatedSelectors(RewriteContext& context, RuleRecord& rule)
{
    Rule& own = *rule.rule;
    if (!rule.write || own.IsAtRule() || own.prelude.empty())
        return;
    const TokenList& tokens = context.tokens;
    // The selectors of the rule's own list and of those joined to it; a list whose
    // brackets do not pair up is left as it is. How many are the rule's own: the comments
    // of the others went with them when they were joined.
    std::vector<TokenRange> selectors;
    if (!SplitAtCommas(tokens, own.prelude, selectors))
        return;
    const size_t ownCount = selectors.size();
    for (const SelectorPiece* piece = own.joinedSelectors; piece != nullptr; piece = piece->next) {
        if (!SplitAtCommas(tokens, piece->tokens, selectors))
            return;
    }
    if (selectors.size() < 2)
        return;
    std::vector<bool> repeated;
    if (FindRepeats(tokens, selectors, repeated))
        JoinKeptSelectors(context, rule, selectors, repeated, ownCount);
}
