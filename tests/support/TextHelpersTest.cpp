/*
 * Pins down the text helpers on small literal inputs: case changes and comparison work on ASCII
 * letters whatever the locale, and the line helpers collapse line feeds or blank lines while
 * leaving other whitespace in place.
 */
#include "support/TextHelpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(TextHelpers, CaseChangesAsciiLettersOnly)
{
    EXPECT_EQ(UpperCase("a-z_\xE9"), "A-Z_\xE9");
    EXPECT_EQ(LowerCase("MEDIA Print"), "media print");
    EXPECT_EQ(LowerCase("\xC9X"), "\xC9x");
}

TEST(TextHelpers, CaseIgnoresTheLocale)
{
    // Where "C.UTF-8" is not installed, the environment's locale is used instead.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "");
    EXPECT_EQ(UpperCase("\xE9"), "\xE9");
    EXPECT_EQ(LowerCase("\xC9"), "\xC9");
    EXPECT_NE(CompareNoCase("\xE9", "\xC9"), 0);
    // The locale is process-wide, so the startup value is put back for later tests.
    std::setlocale(LC_ALL, "C");
}

TEST(TextHelpers, JoinLinesTurnsEachRunOfLineFeedsIntoOneBlank)
{
    EXPECT_EQ(JoinLines("no line feeds"), "no line feeds");
    EXPECT_EQ(JoinLines("\n"), " ");
    EXPECT_EQ(JoinLines("a\n\n b"), "a  b");
    // The carriage return splits the line feeds around it into two runs, so each yields its own
    // blank.
    EXPECT_EQ(JoinLines("\na\n\r\nb\n"), " a \r b ");
}

TEST(TextHelpers, BlankLineStepRemovesBlankLinesAndKeepsIndentation)
{
    // Lines holding only blanks or tabs count as blank, but the four spaces before "b" belong to a
    // line with text and stay.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\nb", "a\nb"},
        {"a\n  b\n\tc", "a\n  b\n\tc"},
        {"\n\n", "\n"},
        {"/* x */\n\n\n  /* y */", "/* x */\n  /* y */"},
        {"a\n \t \n\t\n    b", "a\n    b"},
        {"a\n \n", "a\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlankLineStep(c.first), c.second) << c.first;
}

TEST(TextHelpers, CompareNoCase)
{
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    // A prefix sorts before the longer text.
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
    EXPECT_GT(CompareNoCase("ABC", "ab"), 0);
    EXPECT_EQ(CompareNoCase("Ab", "aB"), 0);
    EXPECT_EQ(CompareNoCase("", ""), 0);
    // Bytes above 127 are negative as signed 8-bit values and sort first.
    EXPECT_LT(CompareNoCase("\xE9", "a"), 0);
    // Upper-case forms are compared: '_' (0x5F) sorts after 'A' (0x41).
    EXPECT_GT(CompareNoCase("_", "a"), 0);
}

} // namespace
