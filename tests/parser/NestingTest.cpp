// Negations inside negations and parenthesised supports conditions inside conditions
// nest up to 256 levels; the level after that is a syntax error at the token that
// opens it, so no input can drive the parser's recursion deeper.
#include "support/Formatting.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "@supports " then n opening parentheses: the innermost pair is an empty test, the
// n - 1 around it are nested conditions.
std::string NestedSupports(int parentheses)
{
    return "@supports " + Repeat("(", parentheses) + Repeat(")", parentheses) + " {}";
}

// "a" then n negations, each holding the next.
std::string NestedNegations(int negations)
{
    return "a" + Repeat(":not(", negations) + "b" + Repeat(")", negations) + " {}";
}

TEST(Nesting, SupportsConditionsNestUpTo256Levels)
{
    EXPECT_EQ(ParsedStyleSheet(NestedSupports(257)).Error(), "");
    // The 257th parenthesis opens level 257: column 11 is the first one.
    EXPECT_EQ(ParsedStyleSheet(NestedSupports(258)).Error(), "error NoViableAlt at 1:267");
}

TEST(Nesting, NegationsNestUpTo256Levels)
{
    EXPECT_EQ(ParsedStyleSheet(NestedNegations(256)).Error(), "");
    // Each negation takes five columns; the 257th "not" starts at 3 + 5 * 256.
    EXPECT_EQ(ParsedStyleSheet(NestedNegations(257)).Error(), "error NoViableAlt at 1:1283");
}

TEST(Nesting, DepthIsCountedPerNestingNotPerSheet)
{
    // Many conditions and negations one after another never add up to a deep nesting.
    const std::string sheet = Repeat(NestedSupports(100) + "\n", 20) + Repeat(NestedNegations(200) + "\n", 20);
    EXPECT_EQ(ParsedStyleSheet(sheet).Error(), "");
}

} // namespace
