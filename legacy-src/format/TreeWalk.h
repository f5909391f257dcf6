// The formatter's start: files the syntax tree into the style-sheet model, lets the
// declaration rewriting work on every declaration block as soon as it is filed, merges
// rules with identical declarations and runs the writer.
#pragma once

#include "format/StyleSheetModel.h"

#include <antlr/AST.hpp>

// Formats the parsed style sheet whose first top-level node is given; the outcome is
// the run's result code.
void FormatStyleSheet(const antlr::RefAST& firstNode);

// Cuts the tree into the model: statements, groups, rules with selectors and
// declarations, and the leading text.
void WalkTree(const antlr::RefAST& firstNode);

// Merges every rule whose declarations have the signature of an earlier rule of the
// list into that rule (when groupIdenticalRules is 1).
void GroupIdenticalRules(RuleList& rules, SignatureMap& signatures);
