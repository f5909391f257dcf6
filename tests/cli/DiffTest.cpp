// --diff: a unified diff of what formatting would change, named a/PATH and b/PATH,
// applicable with git apply; nothing written; exit 1 when anything would change, 0 when
// nothing would, 2 on an error; colour only when asked for or at a terminal.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

class Diff : public ::testing::Test {
protected:
    ProcessResult Run(std::vector<std::string> arguments, const std::string& input = std::string())
    {
        arguments.insert(arguments.begin(), {"--no-config", "--diff"});
        ProcessSetup setup;
        setup.folder = tree.Path();
        setup.input = input;
        return RunCssformat(arguments, setup);
    }

    ScratchFolder tree{"diff"};
};

TEST_F(Diff, ShowsWhatWouldChangeAndWritesNothing)
{
    tree.Write("s.css", "a{color:red}\n");
    tree.Write("done.css", Formatted("b{color:blue}"));
    ProcessResult run = Run({"s.css", "done.css"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Every line of the formatted text is new.
    const std::string formatted = Formatted("a{color:red}\n");
    std::string added;
    size_t lines = 0;
    for (size_t at = 0; at < formatted.size(); ++lines) {
        const size_t end = formatted.find('\n', at);
        added += "+" + formatted.substr(at, end + 1 - at);
        at = end + 1;
    }
    EXPECT_EQ(run.out, "--- a/s.css\n+++ b/s.css\n@@ -1 +1," + std::to_string(lines) + " @@\n-a{color:red}\n" + added);
    EXPECT_EQ(ReadFile(tree / "s.css"), "a{color:red}\n");

    run = Run({"done.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // A source without a final line end is marked so.
    run = Run({}, "b{}");
    EXPECT_EQ(run.out.rfind("--- a/<stdin>\n+++ b/<stdin>\n@@ -1 +1", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n-b{}\n\\ No newline at end of file\n+"), std::string::npos) << run.out;

    tree.Write("broken.css", "a{");
    run = Run({"s.css", "broken.css"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("broken.css:1:3: error: ", 0), 0u) << run.err;
}

TEST_F(Diff, ColourOnlyWhenAsked)
{
    tree.Write("s.css", "a{color:red}\n");
    const ProcessResult plain = Run({"s.css"});
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
    const ProcessResult coloured = Run({"--color=always", "s.css"});
    EXPECT_NE(coloured.out.find("\x1b[31m-a{color:red}\x1b[0m\n"), std::string::npos) << coloured.out;
    EXPECT_NE(coloured.out.find("\x1b[32m+a {\x1b[0m\n"), std::string::npos) << coloured.out;
    EXPECT_NE(coloured.out.find("\x1b[36m@@ -1 +1,"), std::string::npos) << coloured.out;
    EXPECT_NE(coloured.out.find("\x1b[1m--- a/s.css\n+++ b/s.css\n\x1b[0m"), std::string::npos) << coloured.out;
}

// A sheet with changes far apart gives several hunks; applied to the source, the diff
// gives the formatted text.
TEST_F(Diff, AppliesToTheSourceToGiveTheFormattedText)
{
    std::string source;
    for (int i = 0; i < 40; ++i)
        source += i % 13 == 5 ? "b" + std::to_string(i) + "{color:red}\n" : "a" + std::to_string(i) + " {\n    margin: 0;\n}\n\n";
    source += "z {\n    top: 0;\n}\n";
    tree.Write("s.css", source);
    const ProcessResult diff = Run({"s.css"});
    ASSERT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_GT(std::count(diff.out.begin(), diff.out.end(), '@'), 4 * 2) << diff.out;
    tree.Write("change.diff", diff.out);
    ProcessSetup setup;
    setup.folder = tree.Path();
    const ProcessResult apply = RunProcess({"git", "apply", "change.diff"}, setup);
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    const ProcessResult formatted = RunCssformat({"--no-config"}, {source, "", {}, {}, 0});
    EXPECT_EQ(ReadFile(tree / "s.css"), formatted.out);
}

} // namespace
