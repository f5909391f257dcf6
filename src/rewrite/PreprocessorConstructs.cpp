// What a preprocessor computes, which rewriting leaves alone (expressionsUntouched): a
// block whose selectors hold a placeholder, a parent selector or an interpolation,
// whose head is a preprocessor's at-rule, or whose declarations hold a variable, an
// interpolation, an operator or a module function.
#include "rewrite/Rewriting.h"

namespace {

using K = TokenKind;

bool Interpolated(std::string_view text)
{
    return text.find("#{") != std::string_view::npos;
}

// A token of a selector a preprocessor resolves: "%name", "&", a variable, "#{...}".
bool ComputedSelectorToken(const TokenList& tokens, TokenIndex token)
{
    const std::string_view text = tokens.Text(token);
    return text == "%" || text == "&" || (!text.empty() && text[0] == '$') || Interpolated(text);
}

// A token of a value a preprocessor computes: a variable, "#{...}", an operator of its
// own ("+", "*", "%", a "-" apart, comparisons, a number signed with "+"), a module
// function's ".name".
bool ComputedValueToken(const TokenList& tokens, TokenIndex token)
{
    const std::string_view text = tokens.Text(token);
    if (text.empty())
        return false;
    // A number signed with "+" is a sum where CSS writes none ("1px+2px").
    if (text[0] == '$' || Interpolated(text) || tokens.Kind(token) == K::ClassName
        || (text[0] == '+' && IsNumeric(tokens.Kind(token))))
        return true;
    return text.size() == 1 && std::string_view("+*%-=<>!").find(text[0]) != std::string_view::npos
        && tokens.Kind(token) != K::Comma;
}

bool AnyToken(const TokenList& tokens, TokenRange range, bool (*computed)(const TokenList&, TokenIndex))
{
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        if (computed(tokens, token))
            return true;
    }
    return false;
}

} // namespace

bool HoldsPreprocessorConstructs(const RewriteContext& context, const RuleRecord& record)
{
    const TokenList& tokens = context.tokens;
    const Rule& rule = *record.rule;
    if (rule.IsAtRule() && rule.atRuleKind != AtRuleKind::FontFace && rule.atRuleKind != AtRuleKind::Page)
        return true;
    if (record.hasNested || AnyToken(tokens, rule.prelude, ComputedSelectorToken))
        return true;
    for (const DeclarationEntry& entry : record.entries) {
        if (!entry.IsDeclaration())
            continue;
        const Declaration& declaration = entry.AsDeclaration();
        if (ComputedSelectorToken(tokens, declaration.name) || AnyToken(tokens, declaration.value, ComputedValueToken))
            return true;
    }
    return false;
}
