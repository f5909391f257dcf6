/*
 * Reorders a list of rules in place by the selector text the renderer produces for each, compared
 * without regard to letter case. When the sort order is 1, a rank taken from the selector's tokens
 * decides first and the text only breaks ties. The keys are built before sorting starts, and only
 * the pointers in the list move.
 */
#include "layout/RuleSorter.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <string>

namespace {

using K = TokenKind;

} // namespace

namespace {

// The selector kind used by the kind sort: element names 1, classes 2, ids 3, and 4 for
// a selector with a pseudo item.
int SelectorKind(const TokenList& tokens, const Rule& rule)
{
    // The highest rank met wins, so an Ident followed by a ClassName gives 2. A selector with none
    // of these tokens stays at 0 and sorts first.
    int kind = 0;
    const auto visit = [&](TokenIndex token) {
        switch (tokens.Kind(token)) {
        case K::Ident:
            kind = std::max(kind, 1);
            break;
        case K::ClassName:
            kind = std::max(kind, 2);
            break;
        case K::Hash:
            kind = std::max(kind, 3);
            break;
        case K::Colon:
            return true;
        default:
            break;
        }
        return false;
    };
    const TokenRange head = rule.HeadTokens();
    for (TokenIndex token = head.first; token != head.end(); ++token) {
        if (visit(token))
            return 4;
    }
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next) {
        for (TokenIndex token = piece->tokens.first; token != piece->tokens.end(); ++token) {
            if (visit(token))
                return 4;
        }
    }
    return kind;
}

// The number of prelude tokens of a rule's first selector: those before its first comma
// outside brackets.
uint32_t FirstSelectorLength(const TokenList& tokens, const Rule& rule)
{
    // A comma counts only at depth 0, and an unmatched closing bracket can't push the depth below
    // that. For "a, b" the result is 1.
    int depth = 0;
    for (uint32_t i = 0; i < rule.prelude.count; ++i) {
        const TokenKind kind = tokens.Kind(rule.prelude.first + i);
        if (kind == K::OpenParen || kind == K::OpenSquare)
            ++depth;
        else if ((kind == K::CloseParen || kind == K::CloseSquare) && depth > 0)
            --depth;
        else if (kind == K::Comma && depth == 0)
            return i;
    }
    return rule.prelude.count;
}

} // namespace

bool RuleSorter::Sort(std::vector<Member*>& rules)
{
    if (!options_.SortsRules())
        return false;
    const int order = options_.ruleSortOrder;
    struct Keyed {
        int kind;
        std::string text;
        Member* member;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    OutputText text;
    for (Member* member : rules) {
        const Rule& rule = *member->record->rule;
        // The cuts below are made on a copy, so the rule itself keeps its full selector list for
        // writing.
        Rule first = rule;
        if (firstSelector_) {
            first.joinedSelectors = nullptr;
            first.prelude.count = FirstSelectorLength(tokens_, rule);
        }
        const int kind = order == 1 ? SelectorKind(tokens_, first) : 0;
        text.clear();
        renderer_.SelectorText(text, first, false);
        keyed.push_back(Keyed{kind, text.ToString(), member});
    }
    // Rules with equal keys must keep their incoming order, since in CSS the later of two equally
    // specific rules wins.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareNoCase(a.text, b.text) < 0;
    });
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i] = keyed[i].member;
    return true;
}
