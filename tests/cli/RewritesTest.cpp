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

} // namespace
