/*
 * Turns the comments hidden in a token's trivia into nodes of a block, maps an at-keyword to its
 * kind, and finds where a declaration's priority starts. The three tasks share no state and can
 * run in any order. Comment nodes are made in the token list's arena, while the results go into
 * the block or declaration passed in.
 */
#include "syntax/TreeBuilding.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <string_view>

void AppendComments(Block& block, const TokenList& tokens, TokenIndex before)
{
    // The flag spares a walk over trivia that holds no comment, and a synthetic token has no
    // trivia at all.
    if (IsSynthetic(before) || (tokens[before].flags & kCommentBefore) == 0)
        return;
    const std::string_view trivia = tokens.TriviaBefore(before);
    const uint32_t start = tokens[before].offset - tokens[before].triviaLength;
    TriviaReader reader(trivia);
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (hidden.kind == TokenKind::Whitespace)
            continue;
        Comment* comment = tokens.GetArena().Make<Comment>();
        // The hidden text is a view into the trivia, so the pointer difference is its position
        // there: trivia starting at 40 with a comment 3 bytes in gives 43.
        comment->offset = start + static_cast<uint32_t>(hidden.text.data() - trivia.data());
        comment->length = static_cast<uint32_t>(hidden.text.size());
        comment->before = before;
        block.Append(comment);
    }
}

namespace {

struct AtRuleName {
    const char* name;   // lower case, without "@" and vendor prefix
    AtRuleKind kind;
};

// Names are compared whole, so "top-left" does not catch "top-left-corner", and the order of
// entries does not change the result.
constexpr AtRuleName kAtRuleNames[] = {
    {"charset", AtRuleKind::Charset},
    {"import", AtRuleKind::Import},
    {"namespace", AtRuleKind::Namespace},
    {"media", AtRuleKind::Media},
    {"supports", AtRuleKind::Supports},
    {"document", AtRuleKind::Document},
    {"keyframes", AtRuleKind::Keyframes},
    {"page", AtRuleKind::Page},
    {"font-face", AtRuleKind::FontFace},
    {"layer", AtRuleKind::Layer},
    {"container", AtRuleKind::Container},
    {"property", AtRuleKind::Property},
    {"scope", AtRuleKind::Scope},
    {"starting-style", AtRuleKind::StartingStyle},
    {"font-feature-values", AtRuleKind::FontFeatureValues},
    {"swash", AtRuleKind::FontFeatureType},
    {"annotation", AtRuleKind::FontFeatureType},
    {"ornaments", AtRuleKind::FontFeatureType},
    {"stylistic", AtRuleKind::FontFeatureType},
    {"styleset", AtRuleKind::FontFeatureType},
    {"character-variant", AtRuleKind::FontFeatureType},
    {"historical-forms", AtRuleKind::FontFeatureType},
    {"font-palette-values", AtRuleKind::FontPaletteValues},
    {"counter-style", AtRuleKind::CounterStyle},
    {"viewport", AtRuleKind::Viewport},
    {"top-left-corner", AtRuleKind::PageMargin},
    {"top-left", AtRuleKind::PageMargin},
    {"top-center", AtRuleKind::PageMargin},
    {"top-right", AtRuleKind::PageMargin},
    {"top-right-corner", AtRuleKind::PageMargin},
    {"bottom-left-corner", AtRuleKind::PageMargin},
    {"bottom-left", AtRuleKind::PageMargin},
    {"bottom-center", AtRuleKind::PageMargin},
    {"bottom-right", AtRuleKind::PageMargin},
    {"bottom-right-corner", AtRuleKind::PageMargin},
    {"left-top", AtRuleKind::PageMargin},
    {"left-middle", AtRuleKind::PageMargin},
    {"left-bottom", AtRuleKind::PageMargin},
    {"right-top", AtRuleKind::PageMargin},
    {"right-middle", AtRuleKind::PageMargin},
    {"right-bottom", AtRuleKind::PageMargin},
};

constexpr const char* kVendorPrefixes[] = {"-webkit-", "-moz-", "-ms-", "-o-"};

} // namespace

AtRuleKind AtRuleKindOf(std::string_view atKeyword)
{
    if (!atKeyword.empty() && atKeyword.front() == '@')
        atKeyword.remove_prefix(1);
    for (const char* prefix : kVendorPrefixes) {
        const std::string_view p(prefix);
        // The name must be longer than the prefix, so a bare "-ms-" keeps it and ends as Unknown.
        // One prefix at most is taken off: "@-WebKit-Keyframes" is looked up as "Keyframes", whose
        // case does not matter.
        if (atKeyword.size() > p.size() && EqualNoCase(atKeyword.substr(0, p.size()), p)) {
            atKeyword.remove_prefix(p.size());
            break;
        }
    }
    for (const AtRuleName& entry : kAtRuleNames) {
        if (EqualNoCase(atKeyword, entry.name))
            return entry.kind;
    }
    return AtRuleKind::Unknown;
}

// Sets the token at which the priority starts, or kNoToken, so a result left from an earlier call
// is overwritten. The value's range itself is not shortened.
void FindPriority(Declaration& declaration, const TokenList& tokens)
{
    declaration.important = kNoToken;
    if (declaration.value.empty())
        return;
    const TokenIndex last = declaration.value.last();
    if (tokens.Kind(last) == TokenKind::Important) {
        declaration.important = last;
        return;
    }
    // The priority may also come as two tokens, "!" and "important". For a value "red ! important"
    // at tokens 5 to 7, the result is 6. The count keeps the step back inside the value, so a lone
    // "important" is no priority.
    if (declaration.value.count >= 2 && tokens.Kind(last) == TokenKind::Ident
        && EqualNoCase(tokens.Text(last), "important") && tokens.Text(last - 1) == "!")
        declaration.important = last - 1;
}
