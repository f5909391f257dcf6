// The output writer: writes the model into the result file in the order leading text,
// statements, groups, top-level rules; chooses block or one-line layout per rule, puts
// the blank lines between items and sorts rules and declarations when asked to.
#pragma once

#include "format/OutputText.h"
#include "format/StyleSheetModel.h"

#include <string>
#include <string_view>

// Writes the whole model to the result file and empties the model; sets the result
// code to 0 when the file cannot be opened or writing fails.
void WriteModel();

// The text written between two items: blankLinesBetweenItems line feeds (none when
// keepSourceWhitespace is on). Fails with std::length_error when they are more than
// kLongestGeneratedRun. Valid until the next call.
std::string_view BlankLines();

// Appends the text of one rule in its layout, ending with a line end.
void RuleText(OutputText& out, RuleRecord& rule);
