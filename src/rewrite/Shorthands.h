// Shorthand merging: the value text of a declaration as the rewriting reads it, and the
// replacement of a declaration's value by a new text.
#pragma once

#include "format/StyleSheetModel.h"

#include <string>

// The value tokens of the declaration separated by generated blanks, without hidden
// text and without the closing semicolon; a priority marker is part of it, written
// without blanks. Empty for an empty value.
std::string GetValueText(const DeclarationEntry& entry);

// Replaces everything after the declaration's colon by one name node holding the text
// and a semicolon node.
void ReplaceValue(DeclarationEntry& entry, const std::string& text);
