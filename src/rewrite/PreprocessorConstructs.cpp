// What a preprocessor computes, which rewriting leaves alone (expressionsUntouched): a
// block whose selectors hold a placeholder, a parent selector or an interpolation,
// whose head is a preprocessor's at-rule, or whose declarations hold a variable, an
// interpolation, an operator or a module function. With atNamesComputed, "@" names,
// escapes, scripts, parentheses that are no function's, lookups, guards, extends and
// a block's items that are no declarations count as well.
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

// A parenthesis that opens no function's arguments: a name written right before it
// makes it a call ("rgba(", "e("), in a selector only a pseudo-class's name (":not(",
// not ".m(").
bool BareParenthesis(const TokenList& tokens, TokenIndex token, TokenIndex first, bool selector)
{
    if (tokens.Kind(token) != K::OpenParen)
        return false;
    if (token == first || !tokens.TriviaBefore(token).empty())
        return true;
    const TokenKind before = tokens.Kind(token - 1);
    if (!(before == K::Ident || before == K::NotKeyword || before == K::AndKeyword || before == K::OrKeyword
            || before == K::OnlyKeyword || before == K::NthName))
        return true;
    return selector && (token - 1 == first || tokens.Kind(token - 2) != K::Colon);
}

// What the "@" names' grammar computes besides (atNamesComputed), in a selector or a
// value: an "@" name or interpolation, an escape, a script, an "e()" escape, a bare
// parenthesis, a lookup in brackets, a guard's "when", an ":extend".
bool AtNameToken(const TokenList& tokens, TokenIndex token, TokenIndex first, bool selector)
{
    const std::string_view text = tokens.Text(token);
    if (text.empty())
        return false;
    if (text[0] == '@' || text[0] == '~' || text[0] == '`' || text.find("@{") != std::string_view::npos)
        return true;
    if (text == "when" || text == "extend" || (text == "e" && tokens.Kind(token + 1) == K::OpenParen))
        return true;
    if (!selector && tokens.Kind(token) == K::OpenSquare)
        return true;
    return BareParenthesis(tokens, token, first, selector);
}

bool AnyToken(const RewriteContext& context, TokenRange range, bool (*computed)(const TokenList&, TokenIndex),
    bool selector)
{
    const TokenList& tokens = context.tokens;
    const bool atNames = context.profile.atNamesComputed;
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        if (computed(tokens, token) || (atNames && AtNameToken(tokens, token, range.first, selector)))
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
    if (record.hasNested || AnyToken(context, rule.prelude, ComputedSelectorToken, true))
        return true;
    for (const DeclarationEntry& entry : record.entries) {
        if (!entry.IsDeclaration())
            continue;
        const Declaration& declaration = entry.AsDeclaration();
        if (context.profile.atNamesComputed
            && (declaration.colon == kNoToken || AtNameToken(tokens, declaration.name, declaration.name, false)))
            return true;
        if (ComputedSelectorToken(tokens, declaration.name)
            || AnyToken(context, declaration.value, ComputedValueToken, false))
            return true;
    }
    return false;
}
