// The formatter's start: files the syntax tree into the style-sheet model, lets the
// declaration rewriting work on every declaration block, merges identical rules and
// runs the writer.
#pragma once

#include <antlr/AST.hpp>

// Formats the parsed style sheet whose first top-level node is given; the outcome is
// the run's result code.
void FormatStyleSheet(const antlr::RefAST& firstNode);
