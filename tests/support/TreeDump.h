// Test helpers for the syntax tree: a compact text form of a parsed style sheet, and a
// parse of a style sheet given as text.
//
// Dump format: a token is KIND[text] (KIND as the vocabulary names it, text as the
// source spells it, a line feed, carriage return or tab in it written \n, \r, \t);
// items are separated by one blank:
//     Rule(prelude tokens){items}            a style rule (or a keyframe)
//     AtRule[@name](prelude tokens){items}   an at-rule with a block
//     AtRule[@name](prelude tokens);         an at-rule statement
//     Declaration(name COLON value tokens... SEMI)   SEMI only when it has its own
//     Semicolon                              a semicolon that ends no declaration
//     Comment[text]
// and the style sheet ends with EOF. So
//     a { color: red }
// dumps as
//     Rule(identifier[a]){Declaration(identifier[color] COLON[:] identifier[red])} EOF
//
// Error format, when the parse fails:
//     error NoViableAlt at LINE:COLUMN
//     error MismatchedToken(EXPECTED) at LINE:COLUMN      (EXPECTED is a kind name)
//     error Lexical at LINE:COLUMN                        (the offending character)
#pragma once

#include "settings/Dialect.h"
#include "support/Arena.h"
#include "syntax/Token.h"
#include "syntax/Tree.h"

#include <memory>
#include <cstddef>
#include <string>

// One token as KIND[text].
std::string DumpToken(const TokenList& tokens, TokenIndex token);
// The hidden tokens of a trivia text as KIND[text] items separated by blanks.
std::string DumpTrivia(std::string_view trivia);
// The whole tree.
std::string DumpTree(const StyleSheet& sheet, const TokenList& tokens);

// What the tree means, apart from layout: its rules, at-rules and declarations with
// their tokens, without comments, semicolons that end nothing and the final semicolon
// of a block, and with a "_" before a token only where whitespace before it changes
// what the tokens say (a descendant combinator, a blank between two words, a word and
// a parenthesis). A custom property's value is its text as written, trimmed; an nth
// argument is its text without blanks. Two spellings of one style sheet that a browser
// reads alike dump alike.
std::string MeaningDump(const StyleSheet& sheet, const TokenList& tokens);

// The number of comments in the trivia of all tokens.
size_t CountComments(const TokenList& tokens);

// One parse of a style sheet; the tree stays valid while it lives.
class ParsedStyleSheet {
public:
    explicit ParsedStyleSheet(const std::string& source, Dialect dialect = Dialect::Classic);
    ParsedStyleSheet(const ParsedStyleSheet&) = delete;
    ParsedStyleSheet& operator=(const ParsedStyleSheet&) = delete;

    bool Ok() const { return sheet_ != nullptr; }
    // The error in the format above; empty after a successful parse.
    const std::string& Error() const { return error_; }
    const StyleSheet& Sheet() const { return *sheet_; }
    const TokenList& Tokens() const { return tokens_; }
    // The dump of the tree, or the error.
    std::string Dump() const;

private:
    std::string source_;
    Arena arena_;
    TokenList tokens_;
    StyleSheet* sheet_ = nullptr;
    std::string error_;
};

// The dump of the parsed source, or its error.
std::string ParseDump(const std::string& source, Dialect dialect = Dialect::Classic);
