// Results of whole calls that depend on the settings and the data files rather than
// on the style sheet: flag bytes, a malformed data file, a result that cannot be
// written completely.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunResults, OnlyTheLowByteOfAFlagCounts)
{
    const std::string source = "a{x:1;x:2}";
    Settings settings;
    settings.dropRepeatedProperties = 0x101;   // equals 1
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n}\n");
    settings.dropRepeatedProperties = 0x100;   // off
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n    x: 2;\n}\n");
    settings.dropRepeatedProperties = 2;       // on, but not 1: no dropping
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n    x: 2;\n}\n");
}

TEST(RunResults, MalformedDataFileIsAGeneralFailure)
{
    Settings settings;
    settings.propertyGroupsPath = TempPath("groups.ini");
    WriteBytes(settings.propertyGroupsPath, "[color]\nvalues=color\n[unclosed\n");
    const FormatResult result = FormatCss("a{color:red}", settings);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "General exception in GetFormatedCssText.");
    EXPECT_EQ(result.errorLine, -1);
    EXPECT_EQ(result.errorColumn, -1);
    // Nothing of the failed call is left for the next one.
    EXPECT_EQ(FormatCss("b{}").text, "b{}\n");
}

TEST(RunResults, MissingDataFilesAreNoFailure)
{
    Settings settings;
    settings.propertyGroupsPath = TempPath("no-groups.ini");
    settings.colourNamesPath = TempPath("no-names.ini");
    settings.colourNotation = 1;
    const FormatResult result = FormatCss("a{color:red}", settings);
    EXPECT_EQ(result.result, 1);
    EXPECT_EQ(result.text, "a{\n    color: red;\n}\n");
}

// A result file that cannot be written to the end is no success, even though it
// could be opened.
TEST(RunResults, FailedWriteIsNoSuccess)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, "a{color:red}");
    const FormatResult result = FormatInto(source, "/dev/full", Defaults());
    EXPECT_EQ(result.result, 0);
    EXPECT_FALSE(result.messageWritten);
    EXPECT_EQ(result.errorLine, -1);
}

} // namespace
