// Whole style sheets formatted under the three usual setting sets, compared byte for
// byte with the expected files in tests/layout/golden/ (input NAME.css, expected
// NAME.<set>.css, line ends as the library writes them). With CSSFORMAT_UPDATE_GOLDEN
// set in the environment the expected files are written instead, for review.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct SettingSet {
    const char* name;
    Settings settings;
};

const SettingSet kSets[] = {
    {"expanded", Expanded()},
    {"oneline", OneLinePerRule()},
    {"compressed", Compressed()},
};

std::string Golden(const std::string& name)
{
    return SourcePath("tests/layout/golden/" + name);
}

TEST(Golden, PageLayout)
{
    for (const SettingSet& set : kSets) {
        const FormatResult result = FormatFile(Golden("page.css"), set.settings);
        ASSERT_EQ(result.result, 1) << set.name << ": " << result.message;
        const std::string expected = Golden(std::string("page.") + set.name + ".css");
        if (std::getenv("CSSFORMAT_UPDATE_GOLDEN") != nullptr)
            WriteBytes(expected, result.bytes);
        EXPECT_EQ(result.bytes, ReadBytes(expected)) << set.name;
    }
}

// Layout-only settings are stable: formatting the result again gives the same text.
TEST(Golden, FormattingTheResultAgainChangesNothing)
{
    for (const SettingSet& set : kSets) {
        const FormatResult once = FormatFile(Golden("page.css"), set.settings);
        ASSERT_EQ(once.result, 1) << set.name;
        const FormatResult twice = FormatCss(once.text, set.settings);
        ASSERT_EQ(twice.result, 1) << set.name << ": " << twice.message;
        EXPECT_EQ(twice.bytes, once.bytes) << set.name;
    }
}

} // namespace
