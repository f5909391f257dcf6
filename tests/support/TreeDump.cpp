#include "support/TreeDump.h"

#include "parser/Parser.h"
#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <cctype>


namespace {

std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

void DumpRange(std::string& out, const TokenList& tokens, TokenRange range)
{
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        if (token != range.first)
            out += ' ';
        out += DumpToken(tokens, token);
    }
}

void DumpBlock(std::string& out, const TokenList& tokens, const Block& block);

void DumpItem(std::string& out, const TokenList& tokens, const Item& item)
{
    switch (item.kind) {
    case ItemKind::StyleRule:
    case ItemKind::AtRule: {
        const Rule& rule = As<Rule>(item);
        if (rule.IsAtRule()) {
            out += "AtRule[";
            for (TokenIndex token = rule.name; token != rule.name + rule.nameTokens; ++token)
                out += Escaped(tokens.Text(token));
            out += "]";
        } else {
            out += "Rule";
        }
        out += '(';
        DumpRange(out, tokens, rule.prelude);
        out += ')';
        if (rule.HasBlock()) {
            out += '{';
            DumpBlock(out, tokens, rule.body);
            out += '}';
        } else {
            out += ';';
        }
        break;
    }
    case ItemKind::Declaration: {
        const Declaration& declaration = As<Declaration>(item);
        out += "Declaration(" + DumpToken(tokens, declaration.name) + " " + DumpToken(tokens, declaration.colon);
        if (!declaration.value.empty()) {
            out += ' ';
            DumpRange(out, tokens, declaration.value);
        }
        if (declaration.semicolon != kNoToken)
            out += " " + DumpToken(tokens, declaration.semicolon);
        out += ')';
        break;
    }
    case ItemKind::Semicolon:
        out += "Semicolon";
        break;
    case ItemKind::Comment: {
        const Comment& comment = As<Comment>(item);
        out += "Comment[" + Escaped(tokens.Source().substr(comment.offset, comment.length)) + "]";
        break;
    }
    }
}

void DumpBlock(std::string& out, const TokenList& tokens, const Block& block)
{
    for (const Item* item = block.first; item != nullptr; item = item->next) {
        if (item != block.first)
            out += ' ';
        DumpItem(out, tokens, *item);
    }
}

} // namespace

std::string DumpToken(const TokenList& tokens, TokenIndex token)
{
    return std::string(TokenKindName(tokens.Kind(token))) + "[" + Escaped(tokens.Text(token)) + "]";
}

std::string DumpTrivia(std::string_view trivia)
{
    std::string out;
    TriviaReader reader(trivia);
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (!out.empty())
            out += ' ';
        out += std::string(TokenKindName(hidden.kind)) + "[" + Escaped(hidden.text) + "]";
    }
    return out;
}

std::string DumpTree(const StyleSheet& sheet, const TokenList& tokens)
{
    std::string out;
    DumpBlock(out, tokens, sheet.body);
    if (!out.empty())
        out += ' ';
    out += "EOF";
    return out;
}

ParsedStyleSheet::ParsedStyleSheet(const std::string& source, Dialect dialect)
    : source_(source), tokens_(source_, arena_)
{
    const ParseOutcome outcome = ParseStyleSheet(tokens_, dialect);
    sheet_ = outcome.sheet;
    if (sheet_ != nullptr)
        return;
    const ParseError& error = outcome.error;
    const std::string position = std::to_string(error.line) + ":" + std::to_string(error.column);
    if (error.kind == ParseError::Kind::Lexical)
        error_ = "error Lexical at " + position;
    else
        error_ = "error " + (error.decision.empty() ? std::string("Syntax") : error.decision) + " at " + position;
}

std::string ParsedStyleSheet::Dump() const
{
    return Ok() ? DumpTree(*sheet_, tokens_) : error_;
}

std::string ParseDump(const std::string& source, Dialect dialect)
{
    return ParsedStyleSheet(source, dialect).Dump();
}

namespace {

using K = TokenKind;

// Whitespace or a comment: either keeps two tokens apart.
bool WhitespaceBefore(const TokenList& tokens, TokenIndex token)
{
    return !IsSynthetic(token) && (tokens[token].flags & (kWhitespaceBefore | kCommentBefore)) != 0;
}

bool IsNameByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
        || byte == '_' || byte == '\\' || byte >= 0x80 || byte == '%' || byte == '.';
}

// Whether a token beginning with this byte runs on from the name before it: a name
// byte does, a "." or "%" only after a digit ("1" and ".5" make "1.5", "a" and ".5em"
// stay apart).
bool RunsOn(std::string_view before, char first)
{
    if (first == '.' || first == '%')
        return !before.empty() && std::isdigit(static_cast<unsigned char>(before.back()));
    return IsNameByte(first);
}

// A token that a name or a number directly after it would run into.
bool EndsInName(TokenKind kind)
{
    switch (kind) {
    case K::Ident:
    case K::Number:
    case K::Percentage:
    case K::Dimension:
    case K::Hash:
    case K::ClassName:
    case K::AtKeyword:
    case K::NotKeyword:
    case K::AndKeyword:
    case K::OrKeyword:
    case K::OnlyKeyword:
    case K::Asterisk:
        return true;
    default:
        return false;
    }
}

// A token that would run into a name or a number directly before it.
bool StartsWithName(TokenKind kind)
{
    switch (kind) {
    case K::Ident:
    case K::Number:
    case K::Percentage:
    case K::Dimension:
    case K::NotKeyword:
    case K::AndKeyword:
    case K::OrKeyword:
    case K::OnlyKeyword:
        return true;
    default:
        return false;
    }
}

// Text with its line ends, CR LF pairs and lone CRs alike, as LF: the line ends are
// the layout's choice.
void AppendWithLineFeeds(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            out += '\n';
    }
}

// A token's text without the whitespace that ends a hex escape at its end: that
// whitespace is part of the escape, whether it is there or not.
std::string_view NameText(std::string_view text)
{
    if (text.empty() || text[0] == '"' || text[0] == '\'')
        return text;
    const char last = text.back();
    if (last != ' ' && last != '\n' && last != '\t' && last != '\r' && last != '\f')
        return text;
    std::string_view name = text.substr(0, text.size() - 1);
    if (name.size() >= 2 && name.back() == '\r' && last == '\n')
        name.remove_suffix(1);
    size_t digits = 0;
    while (digits < 6 && digits < name.size() && std::isxdigit(static_cast<unsigned char>(name[name.size() - 1 - digits])))
        ++digits;
    return digits > 0 && digits < name.size() && name[name.size() - 1 - digits] == '\\' ? name : text;
}

void AppendTokenText(std::string& out, const TokenList& tokens, TokenIndex token)
{
    AppendWithLineFeeds(out, NameText(tokens.Text(token)));
}

void MeaningToken(std::string& out, const TokenList& tokens, TokenIndex token)
{
    out += ' ';
    if (tokens.Kind(token) == K::Important) {
        out += "!important";
        return;
    }
    AppendTokenText(out, tokens, token);
}

// A value or an at-rule's prelude: whitespace counts where the tokens would run into
// each other without it, before the parenthesis of a word (a function or not), and
// between "+" or "-" and a name or number beside it.
void MeaningValue(std::string& out, const TokenList& tokens, TokenRange range)
{
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        if (token != range.first && WhitespaceBefore(tokens, token)) {
            const TokenKind previous = tokens.Kind(token - 1);
            const TokenKind kind = tokens.Kind(token);
            // Nothing runs into a percentage ("50%" "and"); the whitespace that ends a
            // hex escape is the escape's own.
            const std::string_view before = NameText(tokens.Text(token - 1));
            const char back = before.empty() ? ' ' : before.back();
            const bool words = EndsInName(previous) && IsNameByte(back) && back != '%'
                && ((StartsWithName(kind) && RunsOn(before, tokens.Text(token).front())) || kind == K::OpenParen);
            // A sign and what it would run into: "a -b" is no "a-b", "- 1" no "-1", "- b"
            // no "-b"; a "+" only takes a number.
            const std::string_view text = tokens.Text(token);
            const bool number = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
            const bool sign = (kind == K::HyphenMinus && EndsInName(previous))
                || (previous == K::HyphenMinus && StartsWithName(kind)) || (previous == K::PlusSign && number);
            if (words || sign)
                out += " _";
        }
        // "!" and "important" apart are the priority as "!important" is.
        if (tokens.Kind(token) == K::Delim && tokens.Text(token) == "!" && token + 1 != range.end()
            && tokens.Kind(token + 1) == K::Ident && EqualNoCase(tokens.Text(token + 1), "important")) {
            out += " !important";
            ++token;
            continue;
        }
        MeaningToken(out, tokens, token);
    }
}

bool IsSelectorPunctuation(TokenKind kind)
{
    return kind == K::Comma || kind == K::Semicolon || kind == K::GreaterThan || kind == K::PlusSign || kind == K::Tilde;
}

// Whether two texts written together would be read as other tokens: a name, star, at
// sign, hash or dot running into a name, a digit into "." or "%", a sign into a digit, an
// operator's first character into "=".
bool WouldJoin(std::string_view before, std::string_view after)
{
    if (before.empty() || after.empty())
        return false;
    const char last = before.back();
    const char first = after.front();
    const bool digit = first >= '0' && first <= '9';
    if (first == '.' || first == '%')
        return last >= '0' && last <= '9';
    if (IsNameByte(first))
        return IsNameByte(last) || last == '#' || ((last == '*' || last == '@') && !digit) || (last == '+' && digit);
    return first == '=' && (last == '*' || last == '~' || last == '|' || last == '^' || last == '$');
}

// Whether a selector's token stands apart from the one before it: whitespace does that,
// and the line break that ends a line comment; a block comment alone (no whitespace)
// only where the two tokens would otherwise run into one ("a/**/.b" is "a.b").
bool ApartInSelector(const TokenList& tokens, TokenIndex token)
{
    if (IsSynthetic(token))
        return false;
    const uint8_t flags = tokens[token].flags;
    if ((flags & kWhitespaceBefore) != 0)
        return true;
    if ((flags & kCommentBefore) == 0)
        return false;
    TriviaReader reader(tokens.TriviaBefore(token));
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (hidden.kind == K::LineComment)
            return true;
    }
    return WouldJoin(tokens.Text(token - 1), tokens.Text(token));
}

// A selector list: whitespace counts between two compound selectors (outside attribute
// brackets); an nth argument counts as its text without blanks.
void MeaningSelector(std::string& out, const TokenList& tokens, TokenRange range)
{
    int attribute = 0;
    int nth = -1;   // the parenthesis depth an nth argument opened at
    int depth = 0;
    std::string nthText;
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        const TokenKind kind = tokens.Kind(token);
        if (nth >= 0) {
            if (kind == K::CloseParen && depth == nth + 1) {
                out += ' ' + nthText;
                nthText.clear();
                nth = -1;
            } else {
                if (kind == K::OpenParen)
                    ++depth;
                else if (kind == K::CloseParen)
                    --depth;
                if (kind == K::Ident && tokens.Text(token) == "of")
                    nthText += " of ";
                else
                    AppendTokenText(nthText, tokens, token);
                continue;
            }
        }
        if (token != range.first && attribute == 0 && ApartInSelector(tokens, token)) {
            const TokenKind previous = tokens.Kind(token - 1);
            if (!IsSelectorPunctuation(previous) && !IsSelectorPunctuation(kind) && previous != K::OpenParen
                && kind != K::CloseParen && kind != K::OpenParen && previous != K::OpenSquare)
                out += " _";
        }
        if (kind == K::OpenSquare)
            ++attribute;
        else if (kind == K::CloseSquare && attribute > 0)
            --attribute;
        if (kind == K::OpenParen) {
            if (token != range.first && tokens.Kind(token - 1) == K::NthName && nth < 0)
                nth = depth;
            ++depth;
        } else if (kind == K::CloseParen && depth > 0) {
            --depth;
        }
        MeaningToken(out, tokens, token);
    }
}

void MeaningBlock(std::string& out, const TokenList& tokens, const Block& block);

void MeaningItem(std::string& out, const TokenList& tokens, const Item& item)
{
    switch (item.kind) {
    case ItemKind::StyleRule:
    case ItemKind::AtRule: {
        const Rule& rule = As<Rule>(item);
        if (rule.IsAtRule()) {
            out += "AtRule[";
            for (TokenIndex token = rule.name; token != rule.name + rule.nameTokens; ++token)
                AppendTokenText(out, tokens, token);
            out += "](";
            // An @scope's prelude is made of selector lists, read as a rule's selectors are.
            const bool scope = rule.nameTokens == 1 && EqualNoCase(tokens.Text(rule.name), "@scope");
            if (scope)
                MeaningSelector(out, tokens, rule.prelude);
            else
                MeaningValue(out, tokens, rule.prelude);
        } else {
            out += "Rule(";
            MeaningSelector(out, tokens, rule.prelude);
        }
        out += ')';
        if (rule.HasBlock()) {
            out += '{';
            MeaningBlock(out, tokens, rule.body);
            out += '}';
        } else {
            out += ';';
        }
        break;
    }
    case ItemKind::Declaration: {
        const Declaration& declaration = As<Declaration>(item);
        out += "Declaration(";
        AppendTokenText(out, tokens, declaration.name);
        out += ':';
        // A custom property's value is kept as written; tokens after a "--" that no
        // colon follows are no declaration, which CSS drops, and read as any value.
        const std::string_view name = tokens.Text(declaration.name);
        if (declaration.colon != kNoToken && name.size() >= 2 && name[0] == '-' && name[1] == '-') {
            if (!declaration.value.empty()) {
                const Token& first = tokens[declaration.value.first];
                const Token& last = tokens[declaration.value.last()];
                AppendWithLineFeeds(
                    out, tokens.Source().substr(first.offset, size_t{last.offset} + last.length - first.offset));
            }
        } else {
            MeaningValue(out, tokens, declaration.value);
        }
        out += ')';
        break;
    }
    case ItemKind::Semicolon:
    case ItemKind::Comment:
        break;
    }
}

void MeaningBlock(std::string& out, const TokenList& tokens, const Block& block)
{
    for (const Item* item = block.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::Semicolon || item->kind == ItemKind::Comment)
            continue;
        MeaningItem(out, tokens, *item);
        out += ' ';
    }
}

} // namespace

std::string MeaningDump(const StyleSheet& sheet, const TokenList& tokens)
{
    std::string out;
    MeaningBlock(out, tokens, sheet.body);
    return out;
}

size_t CountComments(const TokenList& tokens)
{
    size_t count = 0;
    for (TokenIndex token = 0; token < tokens.Size(); ++token) {
        if ((tokens[token].flags & kCommentBefore) == 0)
            continue;
        TriviaReader reader(tokens.TriviaBefore(token));
        HiddenToken hidden;
        while (reader.Next(hidden))
            count += hidden.kind != K::Whitespace ? 1 : 0;
    }
    return count;
}
