// The classic writer: files the style sheet's items into statements (@charset,
// @import), at-rule groups with their rules, and top-level rules; lets the rewriting work
// on every declaration block; merges identical rules; and writes everything kind by
// kind: the leading text, all statements, all groups, all top-level rules. It chooses
// block or one-line layout per rule, puts the blank lines between items and sorts rules
// and declarations when asked to.
#pragma once

#include "data/DataTables.h"
#include "render/Renderer.h"
#include "rewrite/RuleRecord.h"
#include "settings/FormatOptions.h"
#include "support/OutputText.h"
#include "syntax/Tree.h"

#include <memory_resource>
#include <vector>

struct ClassicGroup {
    Rule* rule;
    std::pmr::vector<RuleRecord*> rules;
};

class ClassicWriter {
public:
    ClassicWriter(const FormatOptions& options, const DataTables& data, TokenList& tokens, StyleSheet& sheet);

    // Files the items and rewrites every declaration block. Throws what the rewriting
    // throws: ColourNamesUnreadable, or std::out_of_range for a colour-name value too
    // short for the chosen notation.
    void Prepare();

    // Appends the formatted style sheet to out. On a failure (std::length_error for a
    // negative indentation or an oversized run of generated whitespace, std::bad_alloc)
    // out ends with the last item written whole, and the failure is thrown on.
    void Write(OutputText& out);

private:
    RuleRecord* MakeRecord(Rule& rule);
    void WriteRuleList(OutputText& out, std::pmr::vector<RuleRecord*>& rules, bool nested, size_t& committed);
    void SortRules(std::pmr::vector<RuleRecord*>& rules);
    void SortDeclarations(RuleRecord& rule);
    void RuleText(OutputText& out, RuleRecord& rule);
    bool LayoutRule(OutputText& out, RuleRecord& rule, bool blockLayout, size_t limit);
    void AppendLineEnd(OutputText& out);
    void AppendBlankLines(OutputText& out);

    const FormatOptions& options_;
    TokenList& tokens_;
    StyleSheet& sheet_;
    Arena& arena_;
    Renderer renderer_;
    RewriteContext rewriting_;
    TokenIndex leadingToken_ = kNoToken;
    std::pmr::vector<Rule*> statements_;
    std::pmr::vector<ClassicGroup*> groups_;
    std::pmr::vector<RuleRecord*> topLevelRules_;
};

// Whether the at-rule holds rules in its block (a group, in the classic writer's terms)
// rather than declarations.
bool HoldsRules(const Rule& rule);
