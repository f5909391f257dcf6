// The Less grammar, over the tokens of the Less scan (lexer/LessScan.cpp). It reads what
// the modern grammar reads, and what Less adds, as items the writer knows:
//   - a variable "@x: value;", a detached ruleset "@r: { ... }", a call "@r();", an
//     "@import (reference) 'x';" or "@plugin 'x';" is an at-rule: its name, its prelude
//     and a semicolon or a block;
//   - a mixin call ".m();", "#ns > .m(@a; 2) !important;", "&:extend(.b all);" is a
//     statement, at the top level as in a block: a declaration without a colon, whose
//     tokens are kept as written;
//   - a mixin definition ".m(@a; @b: 2) when (iscolor(@b)) { ... }", a guarded ruleset
//     and a nested rule "&-x { ... }" are style rules, their guards part of the selector.
// Interpolations, escapes and scripts are single tokens of the scan. What Less itself
// cannot read (a bracket or block never closed, a "}" that closes nothing, a string the
// line ends inside) ends the parse with an error in a person's words.
#pragma once

#include "SyntaxFailure.h"
#include "TokenSet.h"
#include "TokenStream.h"

#include "parser/Parser.h"
#include "syntax/ComponentValues.h"
#include "syntax/Tree.h"

#include <string>

class LessParser {
public:
    LessParser(TokenList& tokens, TokenStream& in);

    StyleSheet* Parse(TopLevelReader* reader = nullptr);

private:
    [[noreturn]] void Fail(TokenIndex token, const std::string& message);
    std::string Where(TokenIndex token) const;
    TokenIndex Expect(TokenKind kind);

    bool AtRuleAhead();
    // One item of a block (or of the style sheet, at depth 0) from its first token.
    void ReadItem(Block& body, int depth);
    Rule* AtRule(int depth);
    // A run of tokens up to a "{" (then a style rule) or up to the ";" or "}" that ends
    // it (then a statement: a mixin call).
    Item* RuleOrStatement(int depth);
    // "name: value": none, with the stream back where it was, when a block follows.
    Declaration* Property();
    void Contents(Rule& rule, int depth);

    // Consumes component values into values_ until a token of stops stands outside
    // every bracket; answers its kind. A "{" opens a block of the run with blocksInRun.
    TokenKind Run(const TokenSet& stops, bool blocksInRun);

    TokenList& tokens_;
    TokenStream& in_;
    Arena& arena_;
    ComponentValues values_;
};
