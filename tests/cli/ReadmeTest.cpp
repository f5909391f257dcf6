// The README's example of what the command does: its "before" block, formatted by the
// command with no settings, gives its "after" block byte for byte. (The neovim test runs
// the README's init.lua block; scripts/check-readme.sh runs its install lines.)
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// The fenced block that the marker line stands above, without its fences.
std::string BlockUnder(const std::string& text, const std::string& marker)
{
    const size_t at = text.find("<!-- " + marker + " -->\n```");
    if (at == std::string::npos)
        return std::string();
    const size_t begin = text.find('\n', text.find("```", at)) + 1;
    const size_t end = text.find("\n```\n", begin);
    return end == std::string::npos ? std::string() : text.substr(begin, end + 1 - begin);
}

TEST(Readme, TheExampleIsTheCommandsDefaultOutput)
{
    const std::string readme = ReadFile(std::string(CSSFORMAT_SOURCE_DIR) + "/README.md");
    const std::string before = BlockUnder(readme, "the README test formats this block");
    const std::string after = BlockUnder(readme, "the README test expects this block");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    ProcessSetup setup;
    setup.input = before;
    const ProcessResult run = RunCssformat({"--no-config"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, after);
}

} // namespace
