// What both parsers do alike when they build a tree: making items in the arena, and
// turning the comments that stand between items into Comment items.
#pragma once

#include "syntax/Token.h"
#include "syntax/Tree.h"

// Appends a Comment item to block for every comment in the trivia directly before the
// token (nothing when there is none).
void AppendComments(Block& block, const TokenList& tokens, TokenIndex before);

// The at-rule kind an at-keyword names ("@media", "@-webkit-keyframes"...), from its
// text without regard to letter case.
AtRuleKind AtRuleKindOf(std::string_view atKeyword);

// Finds the priority at the end of the declaration's value: its last token is
// IMPORTANT_SYM, or its last two are "!" and a word "important" (any letter case),
// and sets declaration.important to its first token.
void FindPriority(Declaration& declaration, const TokenList& tokens);
