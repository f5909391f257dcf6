// Shorthand merging: the longhand declarations of one family in a rule become one
// shorthand declaration; also the value text of a declaration as the rewriting reads
// it, and the replacement of a declaration's value by a new text.
#pragma once

#include "format/StyleSheetModel.h"

#include <cstdint>
#include <string>
#include <string_view>

// Writes the longhands in the family's slots (count of them, -1 for an absent one) as
// one shorthand declaration: the first present slot in slot order carries the merged
// value under the shorthand name, the other merged declarations are left out.
void MergeShorthand(RuleRecord& rule, const std::string& shorthand, int count, const int32_t* slots);

// The value tokens of the declaration separated by generated blanks, without hidden
// text and without the closing semicolon; a priority marker is part of it, written
// without blanks. Empty for an empty value.
std::string GetValueText(const DeclarationEntry& entry);
// The same text, borrowed: valid until the next value text is made.
std::string_view ValueTextView(const DeclarationEntry& entry);

// Replaces everything after the declaration's colon by one name node holding the text
// and a semicolon: the declaration's own, with what follows it in the source, or a new
// one when it had none.
void ReplaceValue(DeclarationEntry& entry, const std::string& text);
