// The classic grammar: an LL(2) recursive-descent recogniser over the real tokens, one
// operation per grammar rule, named after the rule. Decisions look at the next one or
// two tokens and test them against the fixed token sets below; the first syntax error
// ends the parse, there is no recovery. The rules build the tree as they go: each
// statement, ruleset and at-rule becomes one item, whose tokens (selectors, queries,
// conditions, values) are the ranges between the tokens that bound them.
#pragma once

#include "SyntaxFailure.h"
#include "TokenSet.h"
#include "TokenStream.h"

#include "parser/Parser.h"
#include "syntax/ComponentValues.h"
#include "syntax/Tree.h"

#include <string>


class ClassicParser {
public:
    ClassicParser(TokenList& tokens, TokenStream& in);

    // stylesheet: the start rule; the reader, if any, is told of the top-level items.
    StyleSheet* ReadStyleSheet(TopLevelReader* reader = nullptr);

    // The token sets the decisions test.
    static const TokenSet SIMPLE_SELECTOR_START;
    static const TokenSet RULESET_START;
    static const TokenSet VALUE_START;
    static const TokenSet VALUE_FOLLOW;
    // VALUE_FOLLOW without SEMI: a media feature value never runs into the semicolon
    // that ends an @import statement.
    static const TokenSet FEATURE_VALUE_FOLLOW;
    static const TokenSet SUPPORTS_VALUE_FOLLOW;
    static const TokenSet DECLARATION_FOLLOW;
    static const TokenSet SELECTOR_CONTINUE;
    static const TokenSet SELECTOR_FOLLOW;
    static const TokenSet IDENT_START;
    static const TokenSet PSEUDO_NEXT;
    // Tokens that begin a statement other than @import: the at-rule blocks and rulesets.
    static const TokenSet ITEM_START;

private:
    // Counts one level of nesting for as long as it lives; the constructor raises the
    // syntax error when the level would pass the limit, so the recursion stays bounded.
    class NestingLevel {
    public:
        explicit NestingLevel(ClassicParser& parser);
        ~NestingLevel() { --parser_.nestingDepth_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        ClassicParser& parser_;
    };

    TokenKind LA(uint32_t i) { return in_.LA(i); }
    // Matches a token of the kind and returns its index. Inline: every rule's files
    // match tokens all the time.
    TokenIndex Match(TokenKind kind)
    {
        if (in_.LA(1) != kind)
            Mismatch(kind);
        const TokenIndex index = in_.LT(1);
        in_.Consume();
        return index;
    }
    // Matches a number, a percentage or a dimension: one kind to the grammar.
    TokenIndex MatchNumber();
    [[noreturn]] void NoViableAlternative();
    [[noreturn]] void Mismatch(TokenKind expected);

    Rule* MakeRule(ItemKind kind);
    // An at-rule item whose at-keyword is the next token, matched now.
    Rule* MakeAtRule(TokenKind keyword, AtRuleKind kind);
    // Sets the rule's prelude to the tokens from first up to the next token.
    void EndPrelude(Rule& rule, TokenIndex first);

    // Style sheet and at-rules.
    Rule* ImportRule();
    Rule* Ruleset();
    Rule* MediaRule();
    Rule* PageRule();
    void PseudoPage();
    Rule* DocumentRule();
    void DocumentFunction();
    Rule* KeyframesRule();
    Rule* KeyframeBlock();
    void KeyframeSelector();
    Rule* SupportsRule();

    // Selectors.
    void Selector();
    void Combinator();
    void SimpleSelector();
    void ElementName();
    void AttributeSelector();
    void Pseudo();
    void NegationName();
    void NthFunction();
    void NthExpression();

    // Declarations and values.
    Declaration* ReadDeclaration(Block& body);
    void Priority();
    void Expression();

    // Media queries and supports conditions.
    // An @import statement's queries end at its semicolon, so a feature's value stops
    // before a parenthesis a semicolon follows; those of @media do not.
    void MediaQuery(bool importQuery);
    void MediaType();
    void MediaExpression(bool importQuery);
    void SupportsCondition();
    void SupportsNegation();
    void SupportsCombination();
    void SupportsConditionInParens();
    void SupportsFeature();
    void SupportsDeclaration();

    // A name position: identifier, or one of the keywords written as a name.
    void NamePosition();
    // STRING or a name position, as a keyframes name or an attribute's value.
    void StringOrName();
    // LBRACKET, at most one token of allowed, RBRACKET.
    void OptionalInParentheses(const TokenSet& allowed);

    // The value run of expr: (value token)+, each taken only when the token after it is
    // in follow.
    void ValueRun(const TokenSet& follow);
    // The declaration block of a ruleset, @page rule or keyframe: LBRACE, declarations
    // separated by SEMI, RBRACE.
    void DeclarationBlock(Rule& rule);
    // Loop over CDO and CDC tokens between statements.
    void CommentDelimiters(Block& block);
    // The rulesets of an @media, @supports or @document group, up to its RBRACE.
    void GroupBody(Rule& rule);
    // One entry of a keyframe selector list.
    void KeyframeSelectorEntry();
    // One iteration of a simple selector's item loop; false when none applies.
    bool SelectorItem();
    // Optional PLUS or MINUS inside an nth argument, then the optional closing number.
    void NthTail();

    TokenList& tokens_;
    TokenStream& in_;
    Arena& arena_;
    int nestingDepth_ = 0;
    // The component values of the prelude or value last read, then annotated.
    ComponentValues values_;
};
