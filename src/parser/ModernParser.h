// The modern grammar: what CSS Syntax Level 3 reads, over the same tokens as the
// classic one. A style sheet is a list of rules; a rule is an at-rule (a prelude, then a
// semicolon or a block) or a style rule (a prelude of selectors, then a block); any
// block holds declarations, nested style rules and at-rules in any order, and a
// declaration is a name, a colon and a value of component values up to its semicolon;
// tokens that make neither are kept as a declaration without a colon. Preludes,
// selectors and values are read as CSS Syntax Level 3 consumes component values, so a
// ";", "{" or "}" inside brackets belongs to them; what is still open at the end of the
// input is an error. Each run's component values (syntax/ComponentValues.h) are kept
// while it is read, and its tokens annotated from them once it ends
// (syntax/TokenAnnotator.h). On a style sheet the classic grammar reads, the tree is the
// one the classic grammar makes. The first error ends the parse, with what
// is wrong in a person's words. A preprocessor's grammar (settings/Dialect.h) adds
// declarations at the top level ("$width: 10px;"); its other additions are tokens the
// lexer reads, and everything else it writes (nested properties "font: { ... }",
// "@if", "@include", "@else") is a rule or an at-rule as CSS reads it.
#pragma once

#include "SyntaxFailure.h"
#include "TokenSet.h"
#include "TokenStream.h"

#include "parser/Parser.h"
#include "syntax/ComponentValues.h"
#include "syntax/Tree.h"

#include <string>
#include <vector>

class ModernParser {
public:
    ModernParser(TokenList& tokens, TokenStream& in, const Grammar& grammar = Grammar{});

    // The reader, if any, is told of the top-level items as they are read.
    StyleSheet* Parse(TopLevelReader* reader = nullptr);

private:
    TokenKind LA(uint32_t i) { return in_.LA(i); }
    TokenIndex Match(TokenKind kind);
    [[noreturn]] void Fail(TokenIndex token, const std::string& message);
    std::string Position(TokenIndex token) const;
    std::string Quoted(TokenIndex token) const;

    // Whether an at-rule begins at the next token: an at-keyword, or "@" and a name it
    // touches.
    bool AtRuleStarts();
    // Whether a declaration may begin at the next token: a name and a colon.
    bool DeclarationMayStart();

    // A top-level ";", or a declaration and the ";" after it, appended to body; false,
    // with nothing read, where neither stands there.
    bool TopLevelDeclaration(Block& body);
    Rule* AtRule(int depth);
    Rule* StyleRule(int depth);
    // Reads a declaration; none, with the stream back where it was, when what stands
    // there is a nested rule after all (a "{" in its value).
    Declaration* TryDeclaration();
    // The items of a block from after its "{" up to its "}".
    void BlockContents(Rule& rule, int depth);

    // Tokens up to the ";" or "}" that ends them which are neither a declaration nor a
    // rule ("//x:1", "color red"): a declaration without a colon, whose name is their
    // first token; none, with the stream back where it was, when a block follows them.
    Declaration* UnreadDeclaration();
    // Whether a hack's "*name:" begins at the token.
    bool StarHack(TokenIndex start) const;

    // Consumes component values into values_ (tokens, and functions and simple blocks
    // with everything up to the bracket that closes them) until a token of stops stands
    // outside every block, and answers its kind (EndOfFile too, when it is among the
    // stops). With blocksInRun, a "{" there opens a block of the run rather than
    // stopping it.
    TokenKind SkipComponents(const TokenSet& stops, bool blocksInRun);

    TokenList& tokens_;
    TokenStream& in_;
    Arena& arena_;
    const Grammar grammar_;
    // The component values of the run being read, then annotated.
    ComponentValues values_;
};
