// The parser: an LL(2) recursive-descent recogniser over the real tokens of the
// filtered token stream. Every grammar rule is one operation named after the rule; each
// keeps every token it matches as one tree node, so the tree is a flat, shallow record
// of the style sheet in input order. Only four places promote a node to a root: the
// LBRACE of a ruleset, @page or keyframe block, and the property name of a declaration.
// The first syntax error ends the parse; there is no recovery.
#pragma once

#include "lexer/CSSParserTokenTypes.h"

#include "parser/CSSNodeFactory.h"
#include "parser/CSSTokenBuffer.h"

#include <antlr/AST.hpp>
#include <antlr/ASTFactory.hpp>
#include <antlr/LLkParser.hpp>

#include <cstdint>
#include <initializer_list>

class CSSParser final : public antlr::LLkParser, public CSSParserTokenTypes {
public:
    // A fixed set of token types that a decision tests: one bit per type.
    class TokenSet {
    public:
        TokenSet(std::initializer_list<int> members) { Add(members); }
        TokenSet(const TokenSet& base, std::initializer_list<int> members) : TokenSet(base) { Add(members); }
        bool Has(int type) const
        {
            const unsigned member = static_cast<unsigned>(type);
            return member < kTypes && ((words_[member / 64] >> (member % 64)) & 1u) != 0;
        }

    private:
        static constexpr unsigned kTypes = 128;
        static_assert(NUM_TOKEN_TYPES <= kTypes, "every token type has its bit");
        void Add(std::initializer_list<int> members)
        {
            for (int type : members)
                words_[static_cast<unsigned>(type) / 64] |= uint64_t{1} << (static_cast<unsigned>(type) % 64);
        }
        uint64_t words_[kTypes / 64] = {};
    };

    // Negations inside negations and parenthesised conditions inside conditions may
    // nest this deep; the next level is a syntax error at the token that opens it.
    static constexpr int kMaxNestingDepth = 256;

    CSSParser(CSSTokenBuffer& tokens, int lookahead);

    // Makes the factory's table cover every token type and registers the arena node
    // factory (antlr::CommonASTWithHiddenTokens nodes) for all of them.
    static void initializeASTFactory(antlr::ASTFactory& factory);
    // Installs the factory that makes the parser's nodes.
    void setNodeFactory(CSSNodeFactory& factory);

    // The result of the last rule that ran: after stylesheet, the first top-level node.
    antlr::RefAST getAST() override;

    // Lookahead, consumption and matching straight on the token buffer.
    int LA(unsigned int i) override { return tokens_.LA(i); }
    antlr::RefToken LT(unsigned int i) override { return tokens_.LT(i); }
    void consume() override { tokens_.consume(); }
    void match(int type) override
    {
        if (tokens_.LA(1) != type)
            Mismatch(type);
        tokens_.consume();
    }

    const char* getTokenName(int type) const override;
    const char* const* getTokenNames() const override;
    int getNumTokens() const override;

    // Style sheet and at-rules.
    void stylesheet();
    void import_rule();
    void ruleset();
    void media_rule();
    void page_rule();
    void pseudo_page();
    void document_rule();
    void document_function();
    void keyframes_rule();
    void keyframe_block();
    void keyframe_selector();
    void supports_rule();

    // Selectors.
    void selector();
    void combinator();
    void simple_selector();
    void element_name();
    void attrib();
    void pseudo();
    void not_keyword();
    void nth_function();
    void nth_expression();

    // Declarations and values.
    void declaration();
    void prio();
    void expr();

    // Media queries and supports conditions.
    void media_query();
    void media_type();
    void media_expression();
    void supports_condition();
    void supports_negation();
    void supports_combination();
    void supports_condition_in_parens();
    void supports_feature();
    void supports_declaration();

    // A name position: identifier, or one of the keywords written as a name.
    void ident();

    // The token sets the decisions test.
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
    // The list a rule collects: its root and the last node appended at the top level
    // (or under the root, once a node was promoted). Plain pointers suffice: the arena
    // holds every node of the call.
    struct NodeList {
        PooledNode* root = nullptr;
        PooledNode* child = nullptr;
    };

    // Counts one level of nesting for as long as it lives; the constructor raises the
    // syntax error when the level would pass the limit, so the recursion stays bounded.
    class NestingLevel {
    public:
        explicit NestingLevel(CSSParser& parser) : parser_(parser)
        {
            if (parser_.nestingDepth_ >= kMaxNestingDepth)
                parser_.NoViableAlternative();
            ++parser_.nestingDepth_;
        }
        ~NestingLevel() { --parser_.nestingDepth_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        CSSParser& parser_;
    };

    static bool In(const TokenSet& set, int type) { return set.Has(type); }

    // The value run of expr: (value token)+, each taken only when the token after it is
    // in follow.
    void ValueRun(const TokenSet& follow);

    // Makes a node from LT(1), appends it to the list, then matches type.
    void Keep(NodeList& list, int type);
    // Makes a node from LT(1), makes it the root of the list, then matches type.
    void Promote(NodeList& list, int type);
    // Appends the result of the rule that just ran.
    void AppendResult(NodeList& list) { Append(list, result_); }
    // Ends the rule: its list root becomes the result.
    void Finish(const NodeList& list) { result_ = list.root; }
    // The node for LT(1); its text moves into the node when LT(1) is of the expected type.
    PooledNode* NodeForNext(int expected);
    // Appends node (and its siblings) to the list.
    static void Append(NodeList& list, PooledNode* node);
    // A decision found no alternative for LT(1).
    [[noreturn]] void NoViableAlternative();
    // LT(1) is not of the expected type.
    [[noreturn]] void Mismatch(int expected);

    // The declaration block of a ruleset, @page rule or keyframe: LBRACE promoted over
    // what the rule collected, declarations separated by SEMI, RBRACE.
    void DeclarationBlock(NodeList& list);
    // Loop over CDO and CDC tokens between statements.
    void CommentDelimiters(NodeList& list);
    // The rulesets of an @media, @supports or @document group, up to its RBRACE.
    void GroupBody(NodeList& list);
    // One entry of a keyframe selector list.
    void KeyframeSelectorEntry(NodeList& list);
    // One iteration of a simple selector's item loop; false when none applies.
    bool SelectorItem(NodeList& list);
    // Optional PLUS or MINUS inside an nth argument, then the optional closing number.
    void NthTail(NodeList& list);

    CSSTokenBuffer& tokens_;
    CSSNodeFactory* nodeFactory_ = nullptr;
    PooledNode* result_ = nullptr;
    int nestingDepth_ = 0;
};
