// What a run reports besides its results: the summary line at a terminal, the reports
// for machines (GitHub workflow annotations, one JSON document), warnings and --strict,
// and the style sheets taken from git (--staged, --changed).
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Two sheets to change, one formatted, one that does not parse.
class Reports : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.Write("a.css", "a{x:y}");
        tree.Write("b.css", Formatted("b{x:y}"));
        tree.Write("c.css", "c{\n  x: y;\n");
        tree.Write("d.css", "d{x:y}");
        setup.folder = tree.Path();
    }

    ScratchFolder tree{"reports"};
    ProcessSetup setup;
};

TEST_F(Reports, OneSummaryLineAtATerminalNothingThroughAPipe)
{
    ProcessResult run = RunCssformatAtTerminal({"--no-config", "--check", "--no-code-frame", "--color=never", "."}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out,
        "a.css\r\nc.css:3:1: error: unclosed block: '{' opened at 1:2 is never closed\r\nd.css\r\n"
        "2 of 4 style sheets would be reformatted, 1 failed; run cssformat -i to fix\r\n");
    run = RunCssformatAtTerminal({"--no-config", "--check", "a.css", "b.css"}, setup);
    EXPECT_EQ(run.out, "a.css\r\n1 of 2 style sheets would be reformatted; run cssformat -i to fix\r\n");
    run = RunCssformatAtTerminal({"--no-config", "-i", "a.css", "b.css", "d.css"}, setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "2 of 3 style sheets reformatted\r\n");
    run = RunCssformatAtTerminal({"--no-config", "--check", "a.css"}, setup);
    EXPECT_EQ(run.out, "0 of 1 style sheet would be reformatted\r\n");

    tree.Write("a.css", "a{x:y}");
    run = RunCssformat({"--no-config", "--check", "a.css", "b.css"}, setup);
    EXPECT_EQ(run.out, "a.css\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(Reports, GithubAnnotationsNameTheFileTheLineAndTheMessage)
{
    tree.Write("odd,name.css", "e{x:y}");
    const ProcessResult run = RunCssformat({"--no-config", "--check", "--reporter=github", "."}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out,
        "::error file=a.css::the style sheet is not formatted; run cssformat -i to fix\n"
        "::error file=c.css,line=3,col=1::unclosed block: '{' opened at 1:2 is never closed\n"
        "::error file=d.css::the style sheet is not formatted; run cssformat -i to fix\n"
        "::error file=odd%2Cname.css::the style sheet is not formatted; run cssformat -i to fix\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(Reports, JsonIsOneDocumentWithEveryFileAndTheCounts)
{
    ProcessResult run = RunCssformat({"--no-config", "--check", "--reporter=json", "a.css", "b.css", "c.css"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out,
        "{\"files\":[{\"file\":\"a.css\",\"changed\":true,\"errors\":[],\"warnings\":[]},"
        "{\"file\":\"b.css\",\"changed\":false,\"errors\":[],\"warnings\":[]},"
        "{\"file\":\"c.css\",\"changed\":false,\"errors\":[{\"line\":3,\"column\":1,\"message\":"
        "\"unclosed block: '{' opened at 1:2 is never closed\"}],\"warnings\":[]}],"
        "\"summary\":{\"files\":3,\"changed\":1,\"failed\":1}}\n");
    EXPECT_EQ(run.err, "");
    // With -i the same report; the files are rewritten.
    run = RunCssformat({"--no-config", "-i", "--reporter=json", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("\"summary\":{\"files\":1,\"changed\":1,\"failed\":0}"), std::string::npos) << run.out;
    EXPECT_EQ(ReadFile(tree / "a.css"), Formatted("a{x:y}"));

    for (const char* reporter : {"--reporter=json", "--reporter=github"}) {
        run = RunCssformat({"--no-config", reporter, "a.css"}, setup);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("reports on standard output, so it needs --check, -i or -o FILE"), std::string::npos);
    }
    run = RunCssformat({"--reporter=xml", "a.css"}, setup);
    EXPECT_EQ(run.err, "cssformat: error: bad value \"xml\" for --reporter: expected text, github or json (see "
                       "cssformat --help)\n");
}

// Likely mistakes are warnings with place and frame; the style sheet is formatted all
// the same, unless --strict makes them fail it.
TEST(Warnings, ReportedWithTheirPlaceAndFailOnlyUnderStrict)
{
    ScratchFolder tree("warnings");
    const std::string sheet = "a{color:red;\n margin:0\n padding:0}\n";
    tree.Write("a.css", sheet);
    ProcessSetup setup;
    setup.folder = tree.Path();
    ProcessResult run = RunCssformat({"--no-config", "--code-frame", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Formatted(sheet));
    EXPECT_EQ(run.err,
        "a.css:3:2: warning: 'padding:' inside the value of 'margin': is a semicolon missing before "
        "it?\n"
        "  2 |  margin:0\n"
        "> 3 |  padding:0}\n"
        "    |  ^~~~~~~\n");

    run = RunCssformat({"--no-config", "--strict", "-i", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(ReadFile(tree / "a.css"), sheet);
    run = RunCssformat({"--no-config", "-i", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(tree / "a.css"), Formatted(sheet));
    // Formatted, the value still holds the mistake: --check finds nothing to change but
    // the warning stays.
    run = RunCssformat({"--no-config", "--check", "--reporter=github", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "::warning file=a.css,line=3,col=15::'padding:' inside the value of 'margin': "
                       "is a semicolon missing before it?\n");
    run = RunCssformat({"--no-config", "--check", "--strict", "--reporter=json", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "{\"files\":[{\"file\":\"a.css\",\"changed\":false,\"errors\":[],\"warnings\":[{\"line\":3,"
                       "\"column\":15,\"length\":7,\"message\":\"'padding:' inside the value of "
                       "'margin': is a semicolon missing before it?\"}]}],"
                       "\"summary\":{\"files\":1,\"changed\":0,\"failed\":1}}\n");
    // The classic dialect looks for none.
    run = RunCssformat({"--no-config", "--compat", "--strict"}, {sheet, tree.Path(), {}, {}, 0});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// --staged and --changed take what git lists, under the paths given: for --changed the
// commits since the fork point, the edits not yet committed and the new files; a style
// sheet git does not list is left alone, and so is a deleted one.
TEST(GitLists, StagedAndChangedTakeWhatGitLists)
{
    ScratchFolder tree("git-lists");
    ProcessSetup setup;
    setup.folder = tree.Path();
    setup.environment = {{"GIT_AUTHOR_NAME", "t"}, {"GIT_AUTHOR_EMAIL", "t@example.com"},
        {"GIT_COMMITTER_NAME", "t"}, {"GIT_COMMITTER_EMAIL", "t@example.com"}, {"GIT_CONFIG_NOSYSTEM", "1"},
        {"HOME", tree.Path()}};
    auto git = [&](const std::string& arguments) {
        const ProcessResult run = RunShell("git " + arguments, setup);
        ASSERT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
    };
    git("init -q -b main .");
    for (const char* name : {"old.css", "gone.css", "sub/kept.css", "notes.txt"})
        tree.Write(name, "a{x:y}");
    git("add . && git commit -qm first");
    git("checkout -q -b topic");
    tree.Write("sub/kept.css", "a{x:z}");
    tree.Write("staged.css", "s{x:y}");
    tree.Write("sub/staged.css", "s{x:y}");
    git("add staged.css sub/staged.css && git rm -q gone.css && git commit -qm second");
    tree.Write("new.css", "n{x:y}");
    tree.Write("later.css", "l{x:y}");
    tree.Write("staged.css", "s{x:w}");
    git("add later.css staged.css");

    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        std::string listed;
    };
    const Case cases[] = {
        {{"--staged"}, "", "later.css\nstaged.css\n"},
        {{"--changed=main"}, "", "later.css\nstaged.css\nsub/kept.css\nsub/staged.css\nnew.css\n"},
        {{"--changed=main", "sub"}, "", "sub/kept.css\nsub/staged.css\n"},
        {{"--changed=main"}, "sub", "kept.css\nstaged.css\n"},
        {{"--changed=HEAD"}, "", "later.css\nstaged.css\nsub/kept.css\nnew.css\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " in " + c.folder);
        std::vector<std::string> arguments = {"--no-config", "--check"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProcessSetup here = setup;
        here.folder = tree / c.folder;
        const ProcessResult run = RunCssformat(arguments, here);
        EXPECT_EQ(run.out, c.listed) << run.err;
        EXPECT_EQ(run.exitCode, 1) << run.err;
    }
    // Without an upstream, --changed says what to name.
    ProcessResult run = RunCssformat({"--no-config", "--check", "--changed"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cssformat: error: --changed: cannot tell what changed since @{upstream}"),
        std::string::npos) << run.err;
    EXPECT_NE(run.err.find("name a revision, as in --changed=main"), std::string::npos) << run.err;
    git("branch -q --set-upstream-to=main");
    run = RunCssformat({"--no-config", "--check", "--changed"}, setup);
    EXPECT_EQ(run.out, "later.css\nstaged.css\nsub/kept.css\nsub/staged.css\nnew.css\n") << run.err;
    run = RunCssformat({"--no-config", "-i", "--staged"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(tree / "later.css"), Formatted("l{x:y}"));
    EXPECT_EQ(ReadFile(tree / "new.css"), "n{x:y}");
    run = RunCssformat({"--staged", "--changed"}, setup);
    EXPECT_EQ(run.err, "cssformat: error: --staged and --changed cannot be used together (see cssformat --help)\n");
}

} // namespace
