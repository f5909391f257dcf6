// The rewriting pass, which the API runs over what the writer filed and before the
// writer lays it out: every declaration block is merged, converted and rid of its
// repeats; then, in each list of rules, identical rules are merged: all the rules of a
// block at once, or, when the profile joins only neighbours, the rules of a run next to
// each other.
#pragma once

#include "rewrite/FiledRules.h"
#include "rewrite/RuleRecord.h"

// Throws what the rewriting throws: ColourNamesUnreadable, or std::out_of_range for a
// colour-name value too short for the chosen notation.
void RunRewritePass(RewriteContext& context, const FiledRules& filed);
