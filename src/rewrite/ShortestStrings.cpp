// Strings in their shortest form: a string that holds quotes is written between the
// quote that needs fewer escapes ("it\"s" as 'it"s'), and an attribute selector's value
// that is an identifier loses its quotes ([type="text"] as [type=text]). Only the
// escapes of quotes are read; every other escape stays as written.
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

// The contents of a quoted attribute value that reads as the same identifier without
// its quotes: a letter, "_" or a non-ASCII character first (after one "-"), then those,
// digits and "-"; no escape.
bool UnquotedIdentifier(std::string_view text, std::string& written)
{
    if (text.size() < 3 || (text[0] != '"' && text[0] != '\'') || text.back() != text[0])
        return false;
    const std::string_view contents = text.substr(1, text.size() - 2);
    const size_t start = contents[0] == '-' ? 1 : 0;
    if (start >= contents.size() || !IdentifierStart(contents[start]))
        return false;
    for (const char c : contents) {
        if (!IdentifierStart(c) && !(c >= '0' && c <= '9') && c != '-')
            return false;
    }
    written.assign(contents);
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
