// Empty rules: a style rule that declares nothing sets nothing for any element, and is
// left out.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

namespace {

// Whether the prelude is a selector list a browser reads as such, as far as its tokens
// tell: no stray delimiter, brace or semicolon, and not a keyframe's selector (an empty
// keyframe still names a point of its animation).
bool PlainSelectorList(const RewriteContext& context, TokenRange prelude)
{
    if (prelude.empty())
        return false;
    const TokenKind first = context.tokens.Kind(prelude.first);
    const std::string_view text = context.tokens.Text(prelude.first);
    if (first == TokenKind::Percentage || EqualNoCase(text, "from") || EqualNoCase(text, "to"))
        return false;
    for (TokenIndex i = prelude.first; i < prelude.end(); ++i) {
        const TokenKind kind = context.tokens.Kind(i);
        if (kind == TokenKind::Delim || kind == TokenKind::OpenCurly || kind == TokenKind::CloseCurly
            || kind == TokenKind::Semicolon || kind == TokenKind::AtKeyword || kind == TokenKind::Important)
            return false;
    }
    return true;
}

} // namespace

// A rule that holds only comments the writer leaves out writes nothing, and is left out
// as well, so that its output formats to itself.
bool WritesComment(const RewriteContext& context, const Comment& comment)
{
    if (context.options.keepComments != 0)
        return true;
    return context.options.keepLicenceComments == 1
        && IsLicenceComment(context.tokens.Source().substr(comment.offset, comment.length));
}

void LeaveOutEmptyRule(RewriteContext& context, RuleRecord& rule)
{
    if (!rule.write || rule.hasNested || rule.rule->IsAtRule() || rule.rule->joinedSelectors != nullptr
        || !rule.keptComments.empty())
        return;
    for (const DeclarationEntry& entry : rule.entries) {
        if (entry.keep && (entry.IsDeclaration() || entry.IsNested() || (entry.IsComment() && WritesComment(context, As<Comment>(*entry.item)))))
            return;
    }
    if (PlainSelectorList(context, rule.rule->prelude))
        rule.write = false;
}
