#include "support/TreeDump.h"

#include "parser/Parser.h"
#include "syntax/Trivia.h"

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
