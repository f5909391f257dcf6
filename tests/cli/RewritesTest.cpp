// The rewriting settings through the command: what its defaults (the new writer
// choices) write where a rewrite converts, merges or sorts, beside --compat, which keeps
// the classic bytes.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandCase {
    std::vector<std::string> options;
    std::string input;
    std::string written;
};

void ExpectEach(const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases) {
        std::string shown;
        for (const std::string& option : c.options)
            shown += option + " ";
        EXPECT_EQ(Formatted(c.input, c.options), c.written) << shown << c.input;
    }
}

TEST(CommandRewrites, ConvertedColoursAreLowerCase)
{
    const std::string sheet = "a{color:RED;background-color:#FF0000;border-top-color:#FFfF00;fill:Darkred}";
    ExpectEach({
        {{"--preset=compact", "--colour-notation=hex"}, sheet,
            "a {color: #ff0000; background-color: #ff0000; border-top-color: #ffff00; fill: #8b0000;}\n"},
        {{"--preset=compact", "--colour-notation=short-hex"}, sheet,
            "a {color: #f00; background-color: #f00; border-top-color: #ff0; fill: #8b0000;}\n"},
        {{"--preset=compact", "--colour-notation=name"}, sheet + "b{color:rgb(0,0,255);fill:inherit}",
            "a {color: red; background-color: red; border-top-color: yellow; fill: darkred;}\n"
            "b {color: blue; fill: inherit;}\n"},
        // The classic choices keep their bytes.
        {{"--compat", "--colour-notation=short-hex"}, "a{color:RED;background-color:#FFfF00}",
            "a{\n    color: #F00;\n    background-color: #FFfF00;\n}\n"},
        {{"--compat", "--colour-notation=name"}, "a{color:#f00;fill:inherit}",
            "a{\n    color: Red;\n    fill: Inherit;\n}\n"},
    });
}

TEST(CommandRewrites, MergedFourSidedValuesAreTheShortest)
{
    const std::string sheet = "a{padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px}"
                              "b{margin-top:0;margin-right:1px;margin-bottom:0;margin-left:1px}"
                              "c{margin-top:0;margin-right:1px;margin-bottom:2px;margin-left:1px}"
                              "d{margin-top:0;margin-right:1px;margin-bottom:2px;margin-left:3px}";
    const std::string shortest = "a {padding: 1px;}\nb {margin: 0 1px;}\nc {margin: 0 1px 2px;}\n"
                                 "d {margin: 0 1px 2px 3px;}\n";
    ExpectEach({
        {{"--preset=compact", "--merge-margin", "--merge-padding"}, sheet, shortest},
        {{"--preset=compact", "--merge-margin", "--merge-padding", "--four-side-collapse"}, sheet, shortest},
        // The classic choices keep both of their forms.
        {{"--compat", "--preset=compact", "--merge-margin", "--merge-padding"}, sheet,
            "a{padding: 1px 1px;}\nb{margin: 0 1px;}\nc{margin: 0 1px 2px;}\nd{margin: 0 1px 2px 3px;}\n"},
        {{"--compat", "--preset=compact", "--merge-margin", "--merge-padding", "--four-side-collapse"}, sheet,
            "a{padding: 1px;}\nb{margin: 0 1px 0 1px;}\nc{margin: 0 1px 2px 1px;}\nd{margin: 0 1px 2px 3px;}\n"},
    });
}

TEST(CommandRewrites, HelpSaysFontAndBackgroundMergeOnlyCompleteFamilies)
{
    const ProcessResult help = RunCssformat({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    // The help's lines are wrapped: compare its words.
    std::string words;
    for (size_t i = 0; i < help.out.size(); ++i) {
        const bool blank = help.out[i] == ' ' || help.out[i] == '\n';
        if (!blank)
            words += help.out[i];
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    for (const char* option : {"--merge-font", "--merge-background"}) {
        const size_t at = words.find(std::string(option) + "[=on|off]");
        ASSERT_NE(at, std::string::npos) << option;
        const std::string text = words.substr(at, words.find(" --", at + 1) - at);
        EXPECT_NE(text.find("only complete families"), std::string::npos) << text;
    }
}

} // namespace
