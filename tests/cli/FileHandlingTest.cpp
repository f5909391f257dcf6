// The command on real style sheets: standard input to standard output, -o, -i, --check,
// error reports, line ends, the presets, and temporary files that never stay behind; in
// the classic behaviour (--compat), whose bytes are GetFormatedCssText's.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

const char* const kSheet = "a{color:red;margin:0}\n@media print{b,i{display:none}}\n";
// The @media block comes out ahead of the a rule although kSheet has it last, so the expected text
// pins a reordering as well as the spacing. A blank line parts the two blocks.
const char* const kExpanded = "@media print{\n    b, i{\n        display: none;\n    }\n}\n\n"
                              "a{\n    color: red;\n    margin: 0;\n}\n";
const char* const kSyntaxMessage = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";

// Gives each test two folders: one is the command's working folder, the other its TMPDIR. Since
// the command runs inside the first, tests pass bare names such as in.css, and reports carry those
// names without a path.
class CommandOnFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder("files");
        temporary = FreshFolder("tmpdir");
    }

    void TearDown() override
    {
        // Whatever the command did, it left no temporary file of its own anywhere.
        EXPECT_TRUE(FolderEntries(temporary).empty());
        // Removal has to follow the check above, which looks into the folder. That check is an
        // EXPECT, not an ASSERT, so the folders are removed even when it fails.
        RunProcess({"rm", "-rf", folder, temporary});
    }

    // Runs the command in the test's folder, without configuration files, in the classic
    // behaviour, whose bytes these tests pin.
    ProcessResult Run(std::vector<std::string> arguments, const std::string& input = std::string())
    {
        // These go in front, so the arguments a test passes keep their own order and come last.
        arguments.insert(arguments.begin(), {"--no-config", "--compat"});
        ProcessSetup setup;
        setup.input = input;
        setup.folder = folder;
        // Points temporary files at the folder that TearDown inspects. Without it a leftover would
        // land elsewhere and go unseen.
        setup.environment = {{"TMPDIR", temporary}};
        return RunCssformat(arguments, setup);
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    // Permission bits of a file in the test's folder. The mask drops the file type but keeps
    // set-id and sticky bits; stat follows links. A file that cannot be examined yields 0, which
    // matches none of the modes the tests expect.
    mode_t ModeOf(const std::string& name) const
    {
        struct stat info;
        return stat(Path(name).c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    std::string folder;
    std::string temporary;
};

TEST_F(CommandOnFiles, StandardInputGoesToStandardOutput)
{
    // No argument at all and a lone "-" must both read standard input. The first element spells
    // out its type because {"-"} alone gives the loop nothing to deduce one from.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-"}}) {
        const ProcessResult run = Run(arguments, kSheet);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, kExpanded);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandOnFiles, OutputFileIsWrittenAlsoOverItsOwnSource)
{
    WriteFile(Path("in.css"), kSheet);
    ProcessResult run = Run({"-o", "out.css", "in.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(Path("out.css")), kExpanded);
    EXPECT_EQ(ReadFile(Path("in.css")), kSheet);

    // Source and target are now the same file, so the sheet must be read in full before its
    // contents are replaced; otherwise the result would be empty or cut short.
    run = Run({"--output=in.css", "in.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("in.css")), kExpanded);
    // Just in.css and out.css: nothing extra was left beside them.
    EXPECT_EQ(FolderEntries(folder).size(), 2u);
}

TEST_F(CommandOnFiles, InPlaceKeepsPermissionsAndLinks)
{
    WriteFile(Path("a.css"), kSheet);
    WriteFile(Path("b.css"), kSheet);
    // The two modes differ from each other, so a file newly created with one default mode could
    // not satisfy both checks below.
    ASSERT_EQ(chmod(Path("a.css").c_str(), 0640), 0);
    ASSERT_EQ(chmod(Path("b.css").c_str(), 0604), 0);
    ASSERT_EQ(symlink("b.css", Path("link.css").c_str()), 0);

    const ProcessResult run = Run({"-i", "a.css", "link.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(Path("a.css")), kExpanded);
    EXPECT_EQ(ReadFile(Path("b.css")), kExpanded);
    EXPECT_EQ(ModeOf("a.css"), 0640u);
    EXPECT_EQ(ModeOf("b.css"), 0604u);
    // lstat looks at the link itself, where stat would describe b.css. Writing a new file over the
    // name link.css would give the right text but lose the link.
    struct stat link;
    ASSERT_EQ(lstat(Path("link.css").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(FolderEntries(folder).size(), 3u) << "no temporary file beside the style sheets";
}

TEST_F(CommandOnFiles, InPlaceLeavesAFailingFileUntouchedAndGoesOn)
{
    // The report is just the beginning of the expected error text, so a case may leave out the
    // rest of a message.
    struct Case {
        std::vector<std::string> options;
        std::string source;
        std::string report;
    };
    const Case cases[] = {
        {{"-i"}, "a{color:red}\n@media x {", "bad.css:2:11: error: " + std::string(kSyntaxMessage) + "\n"},
        {{"-i"}, "a{color:red}\n/* open", "bad.css:2:8: error: TokenStreamRecognitionException. "},
        // Text mode would drop what follows the byte: the classic behaviour refuses it.
        {{"-i"}, "a{color:red}\n\x1A b{}", "bad.css:2:1: error: a byte 0x1A (end of text) stands here"},
    };
    // Both files are written anew in each round, since the round before has left good.css
    // formatted.
    for (const Case& c : cases) {
        WriteFile(Path("bad.css"), c.source);
        WriteFile(Path("good.css"), kSheet);
        ASSERT_EQ(chmod(Path("bad.css").c_str(), 0600), 0);
        std::vector<std::string> arguments = c.options;
        // The failing file stands first, so good.css can only come out formatted if the command
        // goes on after the error.
        arguments.insert(arguments.end(), {"bad.css", "good.css"});
        const ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // rfind with position 0 tries no later place, so this means "starts with".
        EXPECT_EQ(run.err.rfind(c.report, 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(Path("bad.css")), c.source);
        EXPECT_EQ(ModeOf("bad.css"), 0600u);
        EXPECT_EQ(ReadFile(Path("good.css")), kExpanded);
        EXPECT_EQ(FolderEntries(folder).size(), 2u);
    }
}

// Pins the exit codes: 0 when nothing would change, 1 when a file would, 2 on an error. The error
// wins over a pending change, yet messy.css is still listed.
TEST_F(CommandOnFiles, CheckListsFilesThatWouldChangeAndWritesNothing)
{
    WriteFile(Path("done.css"), kExpanded);
    WriteFile(Path("messy.css"), kSheet);
    WriteFile(Path("broken.css"), "a{");

    ProcessResult run = Run({"--check", "done.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    run = Run({"--check", "done.css", "messy.css"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "messy.css\n");
    EXPECT_EQ(ReadFile(Path("messy.css")), kSheet);

    run = Run({"--check", "messy.css", "broken.css"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "messy.css\n");
    EXPECT_EQ(run.err.rfind("broken.css:1:3: error: ", 0), 0u) << run.err;

    run = Run({"--check"}, kSheet);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "<stdin>\n");
}

TEST_F(CommandOnFiles, SyntaxErrorIsReportedWithPositionAndOptionalCodeFrame)
{
    const std::string source = "a{color:red}\n\tb{color:blue}}\n";
    ProcessResult run = Run({}, source);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "<stdin>:2:22: error: " + std::string(kSyntaxMessage) + "\n");

    // The tab before the error is repeated in the caret line, so the caret lines up.
    run = Run({"--code-frame", "--stdin-filepath=src/page.css"}, source);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "src/page.css:2:22: error: " + std::string(kSyntaxMessage) + "\n"
            "  1 | a{color:red}\n"
            "> 2 | \tb{color:blue}}\n"
            "    | \t             ^\n");

    // Nothing could be read, so the report has a name but no line or column.
    run = Run({"missing.css"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "missing.css: error: cannot read: No such file or directory\n");
}

TEST_F(CommandOnFiles, DataFilesAreNeededOnlyToConvertColours)
{
    // The file named here does not exist, yet the run succeeds because no colour is converted. The
    // second run differs just by asking for hex colours, and then the same missing file is an
    // error without any output.
    const ProcessResult unused = Run({"--property-groups=missing.ini"}, kSheet);
    EXPECT_EQ(unused.exitCode, 0) << unused.err;
    const ProcessResult needed = Run({"--colour-notation=hex", "--property-groups=missing.ini"}, kSheet);
    EXPECT_EQ(needed.exitCode, 2);
    EXPECT_EQ(needed.out, "");
    EXPECT_EQ(needed.err, "<stdin>: error: cannot read the data file missing.ini: No such file or directory\n");
}

TEST_F(CommandOnFiles, LineEndsFollowTheSourceUnlessChosen)
{
    const std::string lf = "a{color:red}\n";
    const std::string crlf = "a{color:red}\r\n";
    const std::string asLf = "a{\n    color: red;\n}\n";
    const std::string asCrLf = "a{\r\n    color: red;\r\n}\r\n";
    struct Case {
        std::vector<std::string> options;
        std::string source;
        std::string expected;
    };
    // The third case has no line end to follow, and auto then falls back to LF.
    const Case cases[] = {
        {{}, lf, asLf},
        {{}, crlf, asCrLf},
        {{"--line-endings=auto"}, "a{color:red}", asLf},
        {{"--line-endings=crlf"}, lf, asCrLf},
        {{"--line-endings=lf"}, crlf, asLf},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Run(c.options, c.source);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The label names the option of the failing case; an empty list is shown as "auto".
        EXPECT_EQ(run.out, c.expected) << (c.options.empty() ? "auto" : c.options.front());
    }
    // A style sheet already formatted with CR LF line ends needs no change, and is left
    // alone by -i; one that differs from its result only by a CR more is changed.
    WriteFile(Path("crlf.css"), asCrLf);
    EXPECT_EQ(Run({"--check", "crlf.css"}).exitCode, 0);
    EXPECT_EQ(Run({"-i", "crlf.css"}).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("crlf.css")), asCrLf);
    // Differs from asCrLf by one CR after "red;". A comparison that ignored CRs would call the two
    // equal and miss the change.
    const std::string extraCr = "a{\r\n    color: red;\r\r\n}\r\n";
    WriteFile(Path("extra.css"), extraCr);
    EXPECT_EQ(Run({"--check", "extra.css"}).exitCode, 1);
    // The diff shows the source's lines as they were, their CRs included.
    const ProcessResult diff = Run({"--diff", "--line-endings=lf", "extra.css"});
    EXPECT_NE(diff.out.find("-    color: red;\r\r\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("+    color: red;\n"), std::string::npos) << diff.out;
}

TEST_F(CommandOnFiles, EachPresetOnASmallSheet)
{
    struct Case {
        const char* preset;
        std::string expected;
    };
    // The layouts shrink step by step: compact puts a rule on one line, and compressed also drops
    // the blanks and the last semicolon. All three keep the @media block first.
    const Case cases[] = {
        {"expanded", kExpanded},
        {"compact", "@media print{\n    b, i{display: none;}\n}\na{color: red; margin: 0;}\n"},
        {"compressed", "@media print{\nb,i{display:none}\n}\na{color:red;margin:0}\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Run({std::string("--preset=") + c.preset}, kSheet);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.expected) << c.preset;
        // Formatting the result again changes nothing.
        EXPECT_EQ(Run({std::string("--preset=") + c.preset}, run.out).out, run.out) << c.preset;
    }
    // Single options given with a preset replace just their part of it: the indent turns from four
    // blanks into one tab, while the one-line rules of compact stay.
    const ProcessResult overridden = Run({"--preset=compact", "--indent-width=1", "--indent-char=tab"}, kSheet);
    EXPECT_EQ(overridden.out, "@media print{\n\tb, i{display: none;}\n}\na{color: red; margin: 0;}\n");
}

} // namespace
