// Whole modern style sheets (nesting, custom properties, math, layers, container
// queries, shadow-DOM selectors, comments) formatted through the in-memory API with
// the modern dialect and the new writer choices under the three presets, compared byte
// for byte with the expected files in tests/layout/golden/ (input NAME.css, expected
// NAME.<set>.css). With CSSFORMAT_UPDATE_GOLDEN set in the environment the expected
// files are written instead, for review. And the oracle over each sheet: the output
// means what the source means, keeps its comments and formats to itself.
#include "layout/MeaningOracle.h"
#include "support/ApiFormatting.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const char* const kSheets[] = {"modern-components", "modern-layers", "modern-shadow", "modern-project"};

struct SettingSet {
    const char* name;
    const char* preset;
};

const SettingSet kSets[] = {
    {"expanded", "expanded"},
    {"oneline", "compact"},
    {"compressed", "compressed"},
};

std::string Golden(const std::string& name)
{
    return SourcePath("tests/layout/golden/" + name);
}

TEST(ModernGolden, WholeSheetsUnderThePresets)
{
    for (const char* sheet : kSheets) {
        const std::string source = ReadBytes(Golden(std::string(sheet) + ".css"));
        ASSERT_FALSE(source.empty()) << sheet;
        for (const SettingSet& set : kSets) {
            const std::string output = Formatted(source, ModernOptions(set.preset));
            const std::string expected = Golden(std::string(sheet) + "." + set.name + ".css");
            if (std::getenv("CSSFORMAT_UPDATE_GOLDEN") != nullptr)
                WriteBytes(expected, output);
            EXPECT_EQ(output, ReadBytes(expected)) << sheet << ", " << set.name;
        }
    }
}

TEST(ModernGolden, TheOutputMeansWhatTheSheetMeansAndSettles)
{
    for (const char* sheet : kSheets) {
        const std::string source = ReadBytes(Golden(std::string(sheet) + ".css"));
        for (const SettingSet& set : kSets)
            ExpectMeaningKeptAndStable(source, ModernOptions(set.preset), std::string(sheet) + ", " + set.name);
    }
}

} // namespace
