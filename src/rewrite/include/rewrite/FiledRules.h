// What the writer files for the rewriting pass: the declaration blocks, the lists of
// rules that may be merged with one another, and the groups and rules of the whole style
// sheet.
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
    // Starts the next list of rules that may be merged with one another; groups: the
    // condition blocks that alone stand between it and the list before in the same
    // block, when the two lists are one where those blocks write nothing (none
    // otherwise).
    void StartList(const Rule* const* groups = nullptr, size_t count = 0)
    {
        listStarts_.push_back(listed_.size());
        separatorStarts_.push_back(separators_.size());
        continues_.push_back(count != 0 ? 1 : 0);
        separators_.insert(separators_.end(), groups, groups + count);
    }
    // Adds a rule to the list last started; apart: a comment written before it keeps it
    // from the rule before.
    void AddToList(RuleRecord& record, bool apart)
    {
        listed_.push_back(&record);
        apart_.push_back(apart ? 1 : 0);
    }
    // For the rewrites that compare rules across the whole style sheet: a block of rules
    // (an at-rule holding rules) within the group of the given number (-1: the style
    // sheet itself), which gets the next number; and a declaration block that stands
    // directly in the group of the given number. Filed in source order.
    int32_t AddGroup(const Rule& rule, int32_t within)
    {
        groups_.push_back(FiledGroup{&rule, within});
        return static_cast<int32_t>(groups_.size() - 1);
    }
    void AddSheetRule(RuleRecord& record, int32_t group) { sheetRules_.push_back(SheetRule{&record, group}); }
    // Notes that the sheet rules filed so far stand before a top-level @import or
    // @namespace, which they make invalid: none of them may be left out.
    void KeepRulesFiledSoFar() { keptSheetRules_ = sheetRules_.size(); }
    // Forgets everything filed (the storage is kept for the next batch).
    void Clear();

    const std::vector<RuleRecord*>& Blocks() const { return blocks_; }
    size_t ListCount() const { return listStarts_.size(); }
    // The rules of list i, and whether each stands apart from the one before.
    RuleRecord* const* ListRules(size_t i) const { return listed_.data() + listStarts_[i]; }
    const uint8_t* ListApart(size_t i) const { return apart_.data() + listStarts_[i]; }
    size_t ListSize(size_t i) const;
    // Whether list i goes on from the one before across condition blocks, and those blocks.
    bool ListContinues(size_t i) const { return continues_[i] != 0; }
    const Rule* const* GroupsBefore(size_t i) const { return separators_.data() + separatorStarts_[i]; }
    size_t GroupsBeforeCount(size_t i) const
    {
        const size_t end = i + 1 < separatorStarts_.size() ? separatorStarts_[i + 1] : separators_.size();
        return end - separatorStarts_[i];
    }

    struct FiledGroup {
        const Rule* rule;
        int32_t within;
    };
    struct SheetRule {
        RuleRecord* record;
        int32_t group;
    };
    const std::vector<FiledGroup>& Groups() const { return groups_; }
    const std::vector<SheetRule>& SheetRules() const { return sheetRules_; }
    size_t KeptSheetRules() const { return keptSheetRules_; }

private:
    std::vector<RuleRecord*> blocks_;
    std::vector<RuleRecord*> listed_;
    // One byte per listed rule, so that each list's flags read as an array.
    std::vector<uint8_t> apart_;
    std::vector<size_t> listStarts_;
    std::vector<uint8_t> continues_;
    std::vector<size_t> separatorStarts_;
    std::vector<const Rule*> separators_;
    std::vector<FiledGroup> groups_;
    std::vector<SheetRule> sheetRules_;
    size_t keptSheetRules_ = 0;
};
