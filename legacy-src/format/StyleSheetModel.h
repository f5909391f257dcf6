// The formatter's model of one style sheet: the statements (@charset, @import), the
// at-rule groups with their rules, the top-level rules, and for each rule its selector
// tokens and declarations. The tree walk cuts the syntax tree into these pieces, the
// declaration rewriting edits rules in place, and the writer writes them kind by kind.
// Records hold counted references to detached pieces of the tree.
#pragma once

#include "format/TextHelpers.h"

#include <antlr/AST.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One declaration of a block: its property node (an identifier node whose children are
// the colon, the value tokens and, if the source had one, its semicolon), or a surplus
// semicolon. keep false means the writer leaves it out.
struct DeclarationEntry {
    antlr::RefAST node;
    bool keep = true;
};

// Positions of the longhand declarations in a rule, one slot per longhand of the
// shorthand families, -1 when absent.
constexpr int kLonghandSlotCount = 52;
using LonghandSlots = std::array<int32_t, kLonghandSlotCount>;

// A sorted set of texts, each once, in ascending byte order, held as one text in which
// they follow each other, and the position where each ends. Joined in order they are
// the text itself, so a rule's signature needs no further copy.
struct SignatureSet {
    std::string texts;
    std::vector<size_t> ends;

    size_t size() const { return ends.size(); }
    std::string_view operator[](size_t i) const
    {
        const size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(texts).substr(start, ends[i] - start);
    }
};

// One declaration block: a ruleset, @font-face, @page or keyframe.
struct RuleRecord {
    explicit RuleRecord(const antlr::RefAST& blockNode);

    void AddSelector(const antlr::RefAST& node);
    void AddDeclaration(const antlr::RefAST& node);

    // Made and filled by CollectLonghands; none while every shorthand family is off,
    // which spares a small sheet's many rules their slots.
    std::unique_ptr<LonghandSlots> longhandSlots;
    std::vector<antlr::RefAST> selectors;      // leaves, each detached
    std::vector<DeclarationEntry> declarations;
    // "name" + "value" of each kept declaration; filled at once by
    // DropRepeatedProperties.
    SignatureSet signatureSet;
    antlr::RefAST block;                       // the LBRACE block node, written as the opening brace
    antlr::RefAST close;                       // its RBRACE, or none
    bool write = true;                         // false once merged into an earlier identical rule
};

using RuleList = std::vector<std::unique_ptr<RuleRecord>>;

// Rule signatures to the first rule that had them, compared without regard to case.
// Refers to records it does not own. Only looked up, never walked in order, so it is
// hashed on the upper-case forms of the signature's bytes.
using SignatureMap = std::unordered_map<std::string, RuleRecord*, NoCaseHash, NoCaseEqual>;

// An at-rule that holds rules: @media, @supports, @document or @keyframes.
struct RuleGroup {
    explicit RuleGroup(const antlr::RefAST& headNode);

    RuleList rules;
    SignatureMap signatures;
    antlr::RefAST head;    // the at-keyword; its chain runs to the group's opening brace
    antlr::RefAST close;   // the group's closing brace, or none
};

struct StyleSheetModel {
    std::string leadingText;
    std::vector<antlr::RefAST> statements;   // first node of each statement chain
    std::vector<std::unique_ptr<RuleGroup>> groups;
    RuleList topLevelRules;
    SignatureMap topLevelSignatures;
};

// The model of the running call.
StyleSheetModel& Model();

// Releases everything the model holds and leaves it empty for the next call.
void EmptyModel();

// Releases a node with everything below and after it, one node at a time: each node's
// child and sibling links are cut before it is let go, so no release follows a chain.
void ReleaseNodes(const antlr::RefAST& first);

// A new node of the given type and text made by the call's node factory: no children,
// no siblings, no hidden tokens.
antlr::RefAST MakeNode(int type, const std::string& text);
