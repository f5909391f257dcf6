// Paths: folders walked with their ignore files, node_modules and hidden entries left
// out unless named; globs expanded by the command; a file named always formatted and
// formatted once; and the order of the results, the paths' own, whatever -j does.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Builds small folder trees and reads from --check which files the command found, since each file
// with a needed change is listed on standard output. Every sheet in the PathWalk tree is badly
// formatted, so a name absent from the list means the file was left out, not that it was already
// in order. The fixture makes a fresh tree for each test; PathOrder builds its own, with large,
// small and broken sheets, to test the order under parallel work.
const char* const kMessy = "a{color:red}\n";

class PathWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each name stands for one reason to be taken or left: another extension, a hidden file or
        // folder, node_modules, or a rule in one of the ignore files below.
        for (const char* name : {"a.css", "b.scss", "lib/f.pcss", ".hidden.css", ".cache/y.css", "node_modules/x.css",
                 "sub/c.css", "sub/gen/d.css", "sub/skip.css", "vendor/e.css", "vendor/keep.css", "build.min.css"})
            tree.Write(name, kMessy);
        // Git does not take a file back out of an ignored folder.
        tree.Write(".gitignore", "# generated\nvendor/\n!vendor/keep.css\n");
        tree.Write("sub/.gitignore", "gen/\nskip.css\n");
        tree.Write(".cssformatignore", "*.min.css\n");
    }

    ProcessResult Check(std::vector<std::string> arguments, const std::string& folder = std::string())
    {
        arguments.insert(arguments.begin(), {"--no-config", "--check"});
        ProcessSetup setup;
        // Results are listed relative to the folder the command runs in, so the expected names
        // depend on this choice.
        setup.folder = folder.empty() ? tree.Path() : folder;
        return RunCssformat(arguments, setup);
    }

    ScratchFolder tree{"paths"};
};

TEST_F(PathWalk, AFolderIsWalkedWithItsIgnoreFiles)
{
    ProcessResult run = Check({"."});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "a.css\nb.scss\nsub/c.css\n");

    run = Check({"--ext=pcss", "."});
    EXPECT_EQ(run.out, "a.css\nb.scss\nlib/f.pcss\nsub/c.css\n");

    // The ignore files inside the walked tree apply wherever the walk starts from.
    run = Check({tree.Path()}, tree / "sub");
    EXPECT_EQ(run.out, tree / "a.css\n" + tree / "b.scss\n" + tree / "sub/c.css\n");
    run = Check({"sub/"});
    EXPECT_EQ(run.out, "sub/c.css\n");
}

TEST_F(PathWalk, WhatIsNamedIsFormattedEvenWhereAWalkWouldSkipIt)
{
    ProcessResult run = Check({"sub/skip.css", "node_modules/x.css", ".hidden.css", "vendor/e.css"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "sub/skip.css\nnode_modules/x.css\n.hidden.css\nvendor/e.css\n");
    run = Check({"node_modules", ".cache"});
    EXPECT_EQ(run.out, "node_modules/x.css\n.cache/y.css\n");
    // A file reached twice is formatted once.
    run = Check({"a.css", ".", "./a.css"});
    EXPECT_EQ(run.out, "a.css\nb.scss\nsub/c.css\n");
}

TEST_F(PathWalk, GlobsAreExpandedByTheCommand)
{
    struct Case {
        std::string pattern;
        std::string listed;
    };
    const Case cases[] = {
        {"*.css", "a.css\n"},
        {"**/*.css", "a.css\nsub/c.css\n"},
        {"./sub/**/*.css", "sub/c.css\n"},
        {"s?b/[a-c].css", "sub/c.css\n"},
        {"vendor/*.css", ""},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Check({c.pattern});
        EXPECT_EQ(run.out, c.listed) << c.pattern;
        if (c.listed.empty()) {
            EXPECT_EQ(run.exitCode, 2) << c.pattern;
            EXPECT_EQ(run.err, "vendor/*.css: error: no style sheet matches this pattern\n");
        }
    }
    const ProcessResult empty = Check({"lib"});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err, "lib: error: no style sheet in this folder (looked for *.css, *.scss, *.less)\n");
}

// The sheets of preprocessors are not read as CSS, whichever way they come: named, given
// as standard input's name, globbed or added with --ext, those of Sass's indented syntax
// are refused with the reason, those of SCSS and Less are read in their dialects (not with
// --compat, whose classic entry reads CSS alone); a walk takes SCSS, and Less with --ext.
TEST_F(PathWalk, PreprocessorSheetsAreNeverFormattedAsCss)
{
    const std::string compat = "--compat formats CSS only, as GetFormatedCssText does; format this sheet without --compat";
    const std::string sass = "Sass is not supported yet: cssformat formats CSS only, and formatting Sass as CSS "
                             "could change what it means; name CSS files only (folder walks leave *.sass files out)";
    tree.Write("styles/x.less", kMessy);
    tree.Write("styles/y.SASS", kMessy);
    tree.Write("styles/z.css", kMessy);
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"styles"}, "", 1, "styles/x.less\nstyles/z.css\n", ""},
        {{"b.scss", "a.css"}, "", 1, "b.scss\na.css\n", ""},
        {{"--compat", "b.scss", "a.css"}, "", 2, "a.css\n", "b.scss: error: " + compat + "\n"},
        {{"--compat", "."}, "", 1, "a.css\nstyles/z.css\nsub/c.css\n", ""},
        {{"styles/x.less"}, "", 1, "styles/x.less\n", ""},
        {{"--compat", "styles/x.less"}, "", 2, "", "styles/x.less: error: " + compat + "\n"},
        {{"styles/y.SASS"}, "", 2, "", "styles/y.SASS: error: " + sass + "\n"},
        // A variable and a line comment, which CSS cannot read.
        {{"--stdin-filepath=src/page.scss"}, "$w:1px; // it's SCSS\n", 1, "src/page.scss\n", ""},
        {{"--dialect=scss"}, "$w:1px;\n", 1, "<stdin>\n", ""},
        {{"-", "--stdin-filepath=page.css.less"}, kMessy, 1, "page.css.less\n", ""},
        // A mixin call and a line comment, which CSS cannot read.
        {{"--stdin-filepath=p.less"}, ".m();\n// it's Less\n", 1, "p.less\n", ""},
        // --dialect reads every sheet so, whatever its name.
        {{"--dialect=less"}, ".m( ) ;\n", 1, "<stdin>\n", ""},
        {{"--dialect=css", "--stdin-filepath=p.less"}, ".m();\n", 2, "",
            "p.less:2:1: error: expected '{' after the selector, found the end of the input\n"},
        {{"**/*.less"}, "", 1, "styles/x.less\n", ""},
        {{"--ext=less", "styles"}, "", 1, "styles/x.less\nstyles/z.css\n", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--no-config", "--check"});
        ProcessSetup setup;
        setup.folder = tree.Path();
        setup.input = c.input;
        const ProcessResult run = RunCssformat(arguments, setup);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0];
        EXPECT_EQ(run.out, c.out) << c.arguments[0];
        EXPECT_EQ(run.err, c.err) << c.arguments[0];
    }
    // A hidden file of that name is no preprocessor's sheet: named, it is formatted.
    tree.Write(".scss", kMessy);
    EXPECT_EQ(Check({".scss"}).out, ".scss\n");
}

// In a repository, the ignore files above the folder named apply as git applies them:
// every .gitignore from the repository's root down, and its info/exclude; also in a
// linked worktree, whose .git file names the git folder.
TEST(RepositoryIgnores, EveryGitignoreFromTheRootDownAndTheExcludeFile)
{
    for (const bool worktree : {false, true}) {
        SCOPED_TRACE(worktree ? "linked worktree" : "repository");
        ScratchFolder tree("repository");
        const std::string repo = worktree ? "work/" : "";
        for (const char* name : {"src/a.css", "src/ignored.css", "src/excluded.css", "src/deep/b.css",
                 "src/deep/gen.css", "src/deep/keep.gen.css"})
            tree.Write(repo + name, kMessy);
        tree.Write(repo + ".gitignore", "src/ignored.css\n*.gen.css\n");
        tree.Write(repo + "src/.gitignore", "deep/gen.css\n!keep.gen.css\n");
        const std::string exclude = "# local\nsrc/excluded.css\n";
        if (worktree) {
            tree.Write("store/worktrees/w/commondir", "../..\n");
            tree.Write("store/info/exclude", exclude);
            tree.Write("work/.git", "gitdir: ../store/worktrees/w\n");
        } else {
            tree.Write(".git/info/exclude", exclude);
        }
        struct Case {
            std::string folder;
            std::vector<std::string> arguments;
            std::string listed;
        };
        const Case cases[] = {
            {"", {"src"}, "src/a.css\nsrc/deep/b.css\nsrc/deep/keep.gen.css\n"},
            {"src", {"."}, "a.css\ndeep/b.css\ndeep/keep.gen.css\n"},
            {"src", {"deep"}, "deep/b.css\ndeep/keep.gen.css\n"},
            {"src/deep", {"."}, "b.css\nkeep.gen.css\n"},
            {"", {"src/**/*.css"}, "src/a.css\nsrc/deep/b.css\nsrc/deep/keep.gen.css\n"},
            {"", {tree / repo + "src/deep"}, tree / repo + "src/deep/b.css\n" + tree / repo + "src/deep/keep.gen.css\n"},
            // What is named is still taken.
            {"src", {"ignored.css", "deep/gen.css"}, "ignored.css\ndeep/gen.css\n"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.folder + " " + c.arguments[0]);
            std::vector<std::string> arguments = {"--no-config", "--check"};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            ProcessSetup setup;
            setup.folder = tree / repo + c.folder;
            const ProcessResult run = RunCssformat(arguments, setup);
            EXPECT_EQ(run.out, c.listed) << run.err;
        }
    }
}

TEST(BrokenLinks, ABrokenLinkSkipsItselfNotItsFolder)
{
    // An editor's lock file is a link to nowhere; so is a stale link to a moved sheet.
    ScratchFolder tree("broken-links");
    tree.Write("d/a.css", "a{x:y}");
    tree.Write("d/sub/b.css", "b{x:y}");
    ASSERT_EQ(symlink("/nonexistent", (tree / "d/.#a.css").c_str()), 0);
    ASSERT_EQ(symlink("gone.css", (tree / "d/sub/c.css").c_str()), 0);
    ProcessSetup setup;
    setup.folder = tree.Path();
    ProcessResult run = RunCssformat({"--no-config", "--check", "d"}, setup);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "d/a.css\nd/sub/b.css\n");
    EXPECT_EQ(run.err, "");
    run = RunCssformat({"--no-config", "-i", "d"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(tree / "d/a.css"), Formatted("a{x:y}"));
    EXPECT_EQ(ReadFile(tree / "d/sub/b.css"), Formatted("b{x:y}"));
}

TEST(PathOrder, ResultsComeInThePathsOrderWhateverFinishesFirst)
{
    ScratchFolder tree("order");
    std::string expectedOut;
    std::string expectedErr;
    // Big sheets first, so that later small ones finish first on other workers.
    for (const char* folder : {"zeta", "alpha"}) {
        for (int i = 0; i < 30; ++i) {
            // The zero in front makes the order of the names equal to the order of the numbers: 09
            // before 10.
            const std::string name = std::string(folder) + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ".css";
            std::string text;
            for (int repeat = 0; repeat < (i < 3 ? 3000 : 1); ++repeat)
                text += "a" + std::to_string(repeat) + "{color:red}\n";
            // Numbers 3, 10, 17 and 24 get an unclosed block, reported at 1:3, just past its two
            // characters. They miss the large sheets 0 to 2.
            if (i % 7 == 3) {
                tree.Write(name, "a{");
                expectedErr += name + ":1:3: error:";
            } else {
                tree.Write(name, text);
                expectedOut += name + "\n";
            }
        }
    }
    // Thread timing differs from run to run, so several attempts give a wrong order more chances
    // to show.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ProcessSetup setup;
        setup.folder = tree.Path();
        const ProcessResult run = RunCssformat({"--no-config", "--check", "-j", "8", "zeta", "alpha"}, setup);
        // Unformatted files alone would give 1; the errors raise the status to 2.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, expectedOut);
        std::string errorHeads;
        for (size_t at = 0; at < run.err.size();) {
            const size_t end = run.err.find('\n', at);
            const std::string line = run.err.substr(at, end - at);
            // Each line is kept up to and including " error:", seven characters, so the comparison
            // covers names, positions and order but not the wording.
            errorHeads += line.substr(0, line.find(" error:") + 7);
            at = end == std::string::npos ? run.err.size() : end + 1;
        }
        EXPECT_EQ(errorHeads, expectedErr);
    }
}

} // namespace
