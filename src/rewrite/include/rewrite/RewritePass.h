// The rewriting pass, which the API runs over what the writer filed and before the
// writer lays it out: every declaration block is merged, converted and rid of its
// repeats; then, in each list of rules, identical rules are merged: all the rules of a
// block at once, or, when the profile joins only neighbours, the rules of a run next to
// each other.
#pragma once

#include "rewrite/RuleRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What the writer filed, as the rewriting sees it.
class FiledRules {
public:
    // A declaration block (nested ones among them).
    void AddBlock(RuleRecord& record) { blocks_.push_back(&record); }
    // Starts the next list of rules that may be merged with one another.
    void StartList() { listStarts_.push_back(listed_.size()); }
    // Adds a rule to the list last started; apart: a comment written before it keeps it
    // from the rule before.
    void AddToList(RuleRecord& record, bool apart)
    {
        listed_.push_back(&record);
        apart_.push_back(apart ? 1 : 0);
    }
    // Forgets everything filed (the storage is kept for the next batch).
    void Clear();

    const std::vector<RuleRecord*>& Blocks() const { return blocks_; }
    size_t ListCount() const { return listStarts_.size(); }
    // The rules of list i, and whether each stands apart from the one before.
    RuleRecord* const* ListRules(size_t i) const { return listed_.data() + listStarts_[i]; }
    const uint8_t* ListApart(size_t i) const { return apart_.data() + listStarts_[i]; }
    size_t ListSize(size_t i) const;

private:
    std::vector<RuleRecord*> blocks_;
    std::vector<RuleRecord*> listed_;
    // One byte per listed rule, so that each list's flags read as an array.
    std::vector<uint8_t> apart_;
    std::vector<size_t> listStarts_;
};

// Throws what the rewriting throws: ColourNamesUnreadable, or std::out_of_range for a
// colour-name value too short for the chosen notation.
void RunRewritePass(RewriteContext& context, const FiledRules& filed);
