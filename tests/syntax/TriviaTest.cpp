// Trivia taken apart into the hidden tokens the lexer reads there, and the length of the
// trivia at the start of a text.
#include "syntax/Trivia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(std::string_view trivia)
{
    std::vector<std::string> pieces;
    TriviaReader reader(trivia);
    HiddenToken hidden;
    while (reader.Next(hidden))
        pieces.push_back(std::string(TokenKindName(hidden.kind)) + "[" + std::string(hidden.text) + "]");
    return pieces;
}

TEST(Trivia, HiddenTokensInOrder)
{
    EXPECT_EQ(Pieces(""), std::vector<std::string>{});
    EXPECT_EQ(Pieces(" \t\f\r\n "), std::vector<std::string>{"Ws[ \t\f\r\n ]"});
    EXPECT_EQ(Pieces("/* a */ /**/\n"), (std::vector<std::string>{"Comment[/* a */]", "Ws[ ]", "Comment[/**/]", "Ws[\n]"}));
    // A block comment ends at its first "*/"; a line comment takes its line break.
    EXPECT_EQ(Pieces("/* a /* b */ "), (std::vector<std::string>{"Comment[/* a /* b */]", "Ws[ ]"}));
    EXPECT_EQ(Pieces("// a\r\n// b\r// c\n "),
        (std::vector<std::string>{"Sl_comment[// a\r\n]", "Sl_comment[// b\r]", "Sl_comment[// c\n]", "Ws[ ]"}));
}

TEST(Trivia, LengthAtTheStartOfAText)
{
    EXPECT_EQ(TriviaLength("a"), 0u);
    EXPECT_EQ(TriviaLength("  /* x */ // y\n b"), 16u);
    EXPECT_EQ(TriviaLength("/ x"), 0u);
    // Unclosed comments run to the end.
    EXPECT_EQ(TriviaLength(" /* open"), 8u);
    EXPECT_EQ(TriviaLength("// no line break"), 16u);
}

} // namespace
