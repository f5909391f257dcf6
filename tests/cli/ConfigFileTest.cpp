// Configuration files: the nearest .cssformatrc of a style sheet's folder or its
// parents applies; --config names one and --no-config ignores them; the command line
// weighs more than the file, and the file more than the preset.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Matches a whole line by asking for a line end on both sides, so "indent-width=2" is not found in
// "indent-width=20". The very first line of the text has no line end before it and is therefore
// not found.
bool Has(const std::string& text, const std::string& line)
{
    return text.find("\n" + line + "\n") != std::string::npos;
}

// A project tree: root/.cssformatrc, root/sub/.cssformatrc, root/sub/deep/ and
// root/plain/, each holding a style sheet a.css.
class ConfigTree : public ::testing::Test {
protected:
    // The folder list names "/sub" ahead of "/sub/deep" because mkdir makes no parents. The
    // folders deep and plain get a style sheet but no configuration file, so a search from them
    // has to climb: from deep to sub's file, from plain to root's.
    void SetUp() override
    {
        root = FreshFolder("config");
        for (const char* folder : {"/sub", "/sub/deep", "/plain"})
            ASSERT_EQ(mkdir((root + folder).c_str(), 0755), 0);
        for (const char* folder : {"", "/sub", "/sub/deep", "/plain"})
            WriteFile(root + folder + "/a.css", "a{color:red}\n");
        WriteFile(root + "/.cssformatrc", "# the project's settings\nindent-width = 2\nkeep-comments=off\n");
        WriteFile(root + "/sub/.cssformatrc", "; nearer, so it wins\n\npreset=compressed\nindent-width=3\n");
    }

    // googletest calls this even when a test body stopped at a failed ASSERT, so files that single
    // tests add to the tree go with it.
    void TearDown() override
    {
        RunProcess({"rm", "-rf", root});
    }

    // Gives what --print-settings writes for the arguments. Without a folder the command runs in
    // root, which is why tests can name "sub/a.css" or "plain/a.css". The exit code is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string Settings(const std::vector<std::string>& arguments, const std::string& folder = std::string())
    {
        std::vector<std::string> all = {"--print-settings"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ProcessSetup setup;
        setup.folder = folder.empty() ? root : folder;
        const ProcessResult run = RunCssformat(all, setup);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    std::string root;
};

TEST_F(ConfigTree, TheNearestFileOfTheStyleSheetsFolderOrItsParentsApplies)
{
    const std::string atRoot = Settings({root + "/a.css"});
    EXPECT_TRUE(Has(atRoot, "# Configuration file: " + root + "/.cssformatrc"));
    EXPECT_TRUE(Has(atRoot, "indent-width=2"));
    EXPECT_TRUE(Has(atRoot, "keep-comments=off"));
    EXPECT_TRUE(Has(atRoot, "rule-layout=block"));

    const std::string plain = Settings({"plain/a.css"});
    EXPECT_TRUE(Has(plain, "indent-width=2")) << plain;

    // Only the nearest file counts: sub's file sets no keep-comments, so its preset's
    // value stands, not root's.
    const std::string deep = Settings({root + "/sub/deep/a.css"});
    EXPECT_TRUE(Has(deep, "# Configuration file: " + root + "/sub/.cssformatrc"));
    EXPECT_TRUE(Has(deep, "indent-width=3"));
    EXPECT_TRUE(Has(deep, "rule-layout=line"));
    EXPECT_TRUE(Has(deep, "omit-last-semicolon=on"));
}

TEST_F(ConfigTree, StandardInputUsesTheWorkingFolderOrTheNamedPath)
{
    // With no path given, the search starts in the working folder: sub/deep has no file, so sub's
    // width of 3 applies. In the next check the path leads to plain, and from there to root's
    // width of 2, although no x.css exists there.
    EXPECT_TRUE(Has(Settings({}, root + "/sub/deep"), "indent-width=3"));
    EXPECT_TRUE(Has(Settings({"--stdin-filepath=plain/x.css"}), "indent-width=2"));
}

TEST_F(ConfigTree, CommandLineOverConfigurationOverPreset)
{
    // The file in sub sets both preset=compressed and indent-width=3, so each of the two options
    // given here has a rival in the file to beat.
    const std::string mixed = Settings({"--preset=expanded", "--indent-width=7", "sub/a.css"});
    EXPECT_TRUE(Has(mixed, "indent-width=7"));         // command line over the file
    EXPECT_TRUE(Has(mixed, "rule-layout=block"));      // the command line's preset over the file's
    const std::string filePreset = Settings({"--preset=compact", "a.css"});
    EXPECT_TRUE(Has(filePreset, "indent-width=2"));    // the file over the preset
    EXPECT_TRUE(Has(filePreset, "keep-comments=off"));
    EXPECT_TRUE(Has(filePreset, "rule-layout=line"));
}

TEST_F(ConfigTree, ConfigNamesTheFileAndNoConfigIgnoresThem)
{
    // The sheet formatted with this file lies in sub, whose own file says indent-width=3. The
    // expected width of 1 therefore also shows that --config takes the place of the nearest file
    // and is not added to it.
    WriteFile(root + "/other.rc", "indent-char=tab\nline-endings=crlf\ncolour-names=names.ini\n");
    const std::string named = Settings({"--config", root + "/other.rc", "sub/a.css"});
    EXPECT_TRUE(Has(named, "indent-char=tab"));
    EXPECT_TRUE(Has(named, "indent-width=1")) << "a tab is one per level unless a width is given";
    EXPECT_TRUE(Has(named, "line-endings=crlf"));
    EXPECT_TRUE(Has(named, "colour-names=" + root + "/names.ini")) << "relative to the file's folder";

    const std::string none = Settings({"--no-config", "sub/a.css"});
    EXPECT_TRUE(Has(none, "# Configuration file: none"));
    // Neither 3 from sub nor 2 from root: with both files ignored, the width is the one in force
    // when nothing sets it.
    EXPECT_TRUE(Has(none, "indent-width=4"));
}

TEST_F(ConfigTree, ABadLineIsReportedWithItsPositionAndTheStyleSheetFails)
{
    struct Case {
        std::string text;
        std::string report;
    };
    // Positions are line and column, both counted from 1. In "indent-width = lots" the key takes
    // columns 1 to 12, the "=" is at 14 and the value starts at 16. A tab moves on to column 9, so
    // in the third case preset starts at 9, "=" is at 15 and "huge" again starts at 16.
    const Case cases[] = {
        {"indent-width=2\n  frobnicate=1\n", ":2:3: error: unknown key \"frobnicate\""},
        {"indent-width = lots\n", ":1:16: error: bad value \"lots\" for indent-width"},
        {"\tpreset=huge\n", ":1:16: error: bad value \"huge\" for preset"},
        {"keep-comments\n", ":1:1: error: expected key=value"},
    };
    for (const Case& c : cases) {
        WriteFile(root + "/plain/.cssformatrc", c.text);
        const std::string sheet = root + "/plain/a.css";
        const std::string before = ReadFile(sheet);
        // The second sheet falls under root's valid file, so the exit code of 2 shows that one
        // failing sheet decides the result of the whole run.
        const ProcessResult run = RunCssformat({"-i", sheet, root + "/a.css"});
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_EQ(run.err.rfind(root + "/plain/.cssformatrc" + c.report, 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(sheet), before);
    }
}

TEST_F(ConfigTree, AConfigurationProblemIsReportedOnceBeforeAnyStyleSheetIsRead)
{
    for (const char* name : {"/plain/b.css", "/plain/c.css"})
        WriteFile(root + name, "a{color:red}\n");
    // A style sheet that cannot be read would be reported if any were read.
    ASSERT_EQ(symlink("/nonexistent", (root + "/plain/broken.css").c_str()), 0);
    struct Case {
        std::string config;
        std::vector<std::string> arguments;
        std::string report;
    };
    // A misspelt key, a value that is well formed but cannot indent, and the same value given on
    // the command line with an empty file. The plain folder holds several sheets, so a problem
    // reported per sheet would give several lines.
    const Case cases[] = {
        {"indent-widht=2\n", {"--check", "plain"}, "/plain/.cssformatrc:1:1: error: unknown key \"indent-widht\""},
        {"indent-char=x\n", {"-i", "plain"}, "cssformat: error: indent-char=x in " + root
            + "/plain/.cssformatrc indents with a character that is not a blank"},
        {"", {"--indent-char=x", "--check", "plain", "plain/broken.css"}, "cssformat: error: --indent-char=x"},
    };
    for (const Case& c : cases) {
        WriteFile(root + "/plain/.cssformatrc", c.config);
        const ProcessResult run = RunCssformat(c.arguments, [&] {
            ProcessSetup setup;
            setup.folder = root;
            return setup;
        }());
        EXPECT_EQ(run.exitCode, 2) << c.config;
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
        // The first line end is also the last character, so there is exactly one line. The check
        // that the report was found has to stand as well: for empty output both sides here would
        // be npos and compare equal.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(root + "/plain/a.css"), "a{color:red}\n");
    }
}

TEST_F(ConfigTree, ConfigNamingAFolderSaysWhatToName)
{
    const ProcessResult run = RunCssformat({"--config=" + root + "/plain", root + "/a.css"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, root + "/plain: error: is a folder, not a configuration file: name a file such as " + root
        + "/plain/.cssformatrc\n");
}

} // namespace
