// The README's example of what the command does: its "before" block, formatted by the
// command with no settings, gives its "after" block byte for byte. (The neovim test runs
// the README's init.lua block; scripts/check-readme.sh runs its install lines.)
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(Readme, TheExampleIsTheCommandsDefaultOutput)
{
    const std::string before = ReadmeBlock("the README test formats this block");
    const std::string after = ReadmeBlock("the README test expects this block");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    ProcessSetup setup;
    setup.input = before;
    const ProcessResult run = RunCssformat({"--no-config"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, after);
}

} // namespace
