// Strings in their shortest form: a string that holds quotes is written between the
// quote that needs fewer escapes ("it\"s" as 'it"s'), and an attribute selector's value
// or a font family that is the same without its quotes loses them ([type="text"] as
// [type=text], "Fira Sans" as Fira Sans). Only the escapes of quotes are read; every
// other escape stays as written.
#include "rewrite/Rewriting.h"

#include "ValueTokens.h"
#include "support/TextHelpers.h"

#include <string>

namespace {

// The string written between the given quote: its quotes escaped where they are that
// quote and plain where not, every other escape as it stands.
std::string Quoted(std::string_view contents, char quote)
{
    std::string text(1, quote);
    for (size_t i = 0; i < contents.size(); ++i) {
        char c = contents[i];
        if (c == '\\' && contents[i + 1] != '"' && contents[i + 1] != '\'') {
            text += c;
            text += contents[++i];
            continue;
        }
        if (c == '\\')
            c = contents[++i];
        if (c == quote)
            text += '\\';
        text += c;
    }
    return text + quote;
}

// The string between the quote that needs fewer escapes, where that is shorter than the
// string as it stands; not for a string without its closing quote.
bool ShorterQuotes(std::string_view text, std::string& written)
{
    if (text.size() < 2 || (text[0] != '"' && text[0] != '\'') || text.back() != text[0])
        return false;
    const std::string_view contents = text.substr(1, text.size() - 2);
    bool escapes = false;
    for (size_t i = 0; i < contents.size(); ++i) {
        if (contents[i] == '\\') {
            // A backslash that ends the contents escapes the closing quote: not a string.
            if (++i == contents.size())
                return false;
            escapes = true;
        }
    }
    if (!escapes && contents.find(text[0] == '"' ? '\'' : '"') == std::string_view::npos)
        return false;
    std::string best = Quoted(contents, text[0]);
    std::string other = Quoted(contents, text[0] == '"' ? '\'' : '"');
    if (other.size() < best.size())
        best.swap(other);
    if (best.size() >= text.size())
        return false;
    written = best;
    return true;
}

bool IdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether the text reads as one identifier: a letter, "_" or a non-ASCII character first
// (after one "-"), then those, digits and "-"; no escape.
bool IsIdentifier(std::string_view text)
{
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start >= text.size() || !IdentifierStart(text[start]))
        return false;
    for (const char c : text) {
        if (!IdentifierStart(c) && !(c >= '0' && c <= '9') && c != '-')
            return false;
    }
    return true;
}

// The contents of a quoted attribute value that reads as the same identifier without
// its quotes.
bool UnquotedIdentifier(std::string_view text, std::string& written)
{
    if (text.size() < 3 || (text[0] != '"' && text[0] != '\'') || text.back() != text[0]
        || !IsIdentifier(text.substr(1, text.size() - 2)))
        return false;
    written.assign(text.substr(1, text.size() - 2));
    return true;
}

} // namespace

void ShortenStrings(RewriteContext& context, RuleRecord& rule)
{
    RewriteValueTokens(context, rule, TokenKind::String, ShorterQuotes);
}

void UnquoteAttributeValues(RewriteContext& context, RuleRecord& rule)
{
    if (rule.rule->IsAtRule())
        return;
    TokenList& tokens = context.tokens;
    const TokenRange prelude = rule.rule->prelude;
    std::string written;
    for (TokenIndex i = prelude.first; i < prelude.end(); ++i) {
        if (tokens.Kind(i) != TokenKind::String || (tokens[i].place & kAttributePart) == 0 || i == prelude.first
            || tokens[i - 1].role != Role::AttributeOperator || i + 1 >= prelude.end())
            continue;
        // The value ends the selector, or a flag apart from it follows.
        const Token& next = tokens[i + 1];
        const bool ends = next.kind == TokenKind::CloseSquare
            || (next.role == Role::AttributeFlag && (next.flags & kWhitespaceBefore) != 0);
        if (!ends)
            continue;
        if (UnquotedIdentifier(tokens.Text(i), written) || ShorterQuotes(tokens.Text(i), written))
            tokens.ReplaceText(i, written);
    }
}

namespace {

// Words that, unquoted, are keywords of font-family and no family's name: the generic
// families, the CSS-wide keywords and the reserved "default".
bool FamilyKeyword(std::string_view word)
{
    static constexpr std::string_view kKeywords[] = {"serif", "sans-serif", "cursive", "fantasy", "monospace",
        "system-ui", "emoji", "math", "fangsong", "ui-serif", "ui-sans-serif", "ui-monospace", "ui-rounded",
        "inherit", "initial", "unset", "revert", "revert-layer", "default"};
    for (const std::string_view keyword : kKeywords) {
        if (EqualNoCase(word, keyword))
            return true;
    }
    return false;
}

// The name of a quoted family that reads as the same name unquoted: identifiers parted by
// single blanks, none of them a keyword or with a vendor's "-" first (-apple-system is a
// keyword to some browsers), no escape.
bool UnquotedFamily(std::string_view text, std::string& written)
{
    if (text.size() < 3 || (text[0] != '"' && text[0] != '\'') || text.back() != text[0])
        return false;
    const std::string_view name = text.substr(1, text.size() - 2);
    size_t start = 0;
    while (start <= name.size()) {
        const size_t blank = std::min(name.find(' ', start), name.size());
        const std::string_view word = name.substr(start, blank - start);
        if (word.empty() || word[0] == '-' || FamilyKeyword(word) || !IsIdentifier(word))
            return false;
        start = blank + 1;
    }
    written.assign(name);
    return true;
}

} // namespace

void UnquoteFontFamilies(RewriteContext& context, RuleRecord& rule)
{
    TokenList& tokens = context.tokens;
    std::string written;
    ForEachValue(rule, [&](DeclarationEntry&, const Declaration& declaration) {
        if (!EqualNoCase(tokens.Text(declaration.name), "font-family"))
            return;
        const TokenIndex end = declaration.important != kNoToken ? declaration.important : declaration.value.end();
        // Only a list of families: strings and names parted by commas.
        bool list = true;
        for (TokenIndex i = declaration.value.first; i < end; ++i) {
            const TokenKind kind = tokens.Kind(i);
            list = list && (kind == TokenKind::String || kind == TokenKind::Ident || kind == TokenKind::Comma)
                && tokens[i].role != Role::Hack;
        }
        for (TokenIndex i = declaration.value.first; list && i < end; ++i) {
            // A string that is a whole family: a comma or the value's edge on each side.
            const bool whole = (i == declaration.value.first || tokens.Kind(i - 1) == TokenKind::Comma)
                && (i + 1 == end || tokens.Kind(i + 1) == TokenKind::Comma);
            if (tokens.Kind(i) == TokenKind::String && whole && UnquotedFamily(tokens.Text(i), written))
                tokens.ReplaceText(i, written);
        }
    });
}
