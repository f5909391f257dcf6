/*
 * Resets the filing and measures its lists, stored end to end.
 */
#include "rewrite/FiledRules.h"

void FiledRules::Clear()
{
    blocks_.clear();
    listed_.clear();
    apart_.clear();
    listStarts_.clear();
    continues_.clear();
    separatorStarts_.clear();
    separators_.clear();
    groups_.clear();
    sheetRules_.clear();
    keptSheetRules_ = 0;
}

size_t FiledRules::ListSize(size_t i) const
{
    // The last list has no next start and ends with listed_; i must index listStarts_.
    const size_t end = i + 1 < listStarts_.size() ? listStarts_[i + 1] : listed_.size();
    return end - listStarts_[i];
}
