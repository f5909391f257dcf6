// The modern dialect over the parser edge cases of the npm package postcss-parser-tests
// (fetched by scripts/fetch-syntax-suites.sh into a cache folder; the test skips when
// npm cannot fetch it). Every case that CSS Syntax Level 3 reads without a parse error
// is accepted, and under each preset its output means what the case means and formats
// to itself; the cases CSS reads with a parse error that the dialect refuses are named
// below with the reason.
#include "MeaningOracle.h"

#include "support/ApiFormatting.h"
#include "support/SyntaxSuites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The cases the modern dialect refuses, each a parse error in CSS Syntax Level 3.
const std::map<std::string, std::string> kRefused = {
    // After "a{b:cc}" a ";" at the top level begins a rule's selector, which then runs
    // over "@a bbbb;" and the comment to the end of the input without a "{" block.
    {"semicolons.css", "expected '{' after the selector, found the end of the input"},
};

TEST(ParserSuite, EveryCaseCssReadsWithoutErrorIsAcceptedAndKeepsItsMeaning)
{
    const std::string folder = SyntaxSuitesFolder("parser");
    if (folder.empty())
        GTEST_SKIP() << "npm could not fetch postcss-parser-tests; the parser cases are not run";
    const std::filesystem::path cases = std::filesystem::path(folder) / "postcss-parser-tests" / "cases";
    size_t accepted = 0;
    size_t refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cases)) {
        if (entry.path().extension() != ".css")
            continue;
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        const ParsedStyleSheet parsed(source, Dialect::Modern);
        const auto refusal = kRefused.find(name);
        if (refusal != kRefused.end()) {
            EXPECT_FALSE(parsed.Ok()) << name << " is read after all";
            ++refused;
            continue;
        }
        ASSERT_TRUE(parsed.Ok()) << name << ": " << parsed.Error();
        ++accepted;
        for (const char* preset : {"expanded", "compact", "compressed"})
            ExpectMeaningKeptAndStable(source, ModernOptions(preset), name + ", " + preset);
    }
    EXPECT_EQ(refused, kRefused.size());
    EXPECT_GT(accepted, 25u);
    std::cout << "parser cases accepted: " << accepted << ", refused: " << refused << "\n";
}

} // namespace
