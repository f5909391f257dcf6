// Keywords with a shorter spelling of the same value: font-weight's "normal" is 400 and
// its "bold" 700, as they compute (and as the relative weights of the children count
// from them).
#include "rewrite/Rewriting.h"

#include "ValueTokens.h"
#include "support/TextHelpers.h"

void ShortenKeywords(RewriteContext& context, RuleRecord& rule)
{
    TokenList& tokens = context.tokens;
    ForEachValue(rule, [&](DeclarationEntry&, const Declaration& declaration) {
        if (!EqualNoCase(tokens.Text(declaration.name), "font-weight"))
            return;
        const TokenIndex end = declaration.important != kNoToken ? declaration.important : declaration.value.end();
        // Only a value of weights alone: one with anything else (a substitution, a hack,
        // a stray delimiter) is no value this reads.
        bool plain = true;
        for (TokenIndex i = declaration.value.first; i < end; ++i) {
            const TokenKind kind = tokens.Kind(i);
            plain = plain && (kind == TokenKind::Ident || kind == TokenKind::Number) && tokens[i].role != Role::Hack;
        }
        for (TokenIndex i = declaration.value.first; plain && i < end; ++i) {
            if (tokens.Kind(i) != TokenKind::Ident || !StaysApart(tokens, i, end))
                continue;
            if (EqualNoCase(tokens.Text(i), "normal"))
                tokens.ReplaceText(i, "400");
            else if (EqualNoCase(tokens.Text(i), "bold"))
                tokens.ReplaceText(i, "700");
        }
    });
}
