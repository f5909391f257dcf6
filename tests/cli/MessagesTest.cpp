// The command's messages: FILE:LINE:COLUMN: error: MESSAGE with a code frame (the lines
// around, the token underlined) at a terminal or when asked, colour at a terminal or
// when asked and never under NO_COLOR unless asked; the modern dialect's messages in a
// person's words; "did you mean" for near misses; the usage at a terminal with nothing
// to read.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

const char* const kBroken = "a{color:red}\n@import 12px;\nb{}\n";

ProcessResult Format(const std::vector<std::string>& options, const std::string& input,
    std::vector<std::pair<std::string, std::string>> environment = {})
{
    // The fixed options shut out any configuration file and select the classic texts, which the
    // exact comparisons below depend on.
    std::vector<std::string> arguments = {"--no-config", "--compat"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ProcessSetup setup;
    setup.input = input;
    setup.environment = std::move(environment);
    // A NO_COLOR inherited from the developer's shell would otherwise reach the command and could
    // change what is printed.
    setup.unset = {"NO_COLOR"};
    return RunCssformat(arguments, setup);
}

TEST(Messages, TheCodeFrameShowsTheLinesAroundAndUnderlinesTheToken)
{
    // Column 9 counts from one. The frame's caret stands under the "1" of "12px", and three tildes
    // cover the rest of the four-character token.
    const std::string head = "<stdin>:2:9: error: Incorrect syntax. Possibly caused by omitted or unnecessary language "
                             "tokens";
    EXPECT_EQ(Format({}, kBroken).err, head + "\n") << "no frame when standard error is no terminal";
    EXPECT_EQ(Format({"--code-frame"}, kBroken).err, head + "\n"
            "  1 | a{color:red}\n"
            "> 2 | @import 12px;\n"
            "    |         ^~~~\n"
            "  3 | b{}\n");
    // The first 20 characters of head are "<stdin>:2:9: error: ", so substr(20) leaves the bare
    // message. Position, "error:" and message each get their own colour sequence and reset, and
    // the spaces between them stay uncoloured. A changed position of another length would need
    // another offset.
    EXPECT_EQ(Format({"--code-frame", "--color=always"}, kBroken).err,
        "\x1b[1m<stdin>:2:9:\x1b[0m \x1b[1;31merror:\x1b[0m \x1b[1m" + head.substr(20) + "\x1b[0m\n"
        "\x1b[2m  1 | \x1b[0ma{color:red}\n"
        "\x1b[1;31m>\x1b[0m\x1b[2m 2 | \x1b[0m@import 12px;\n"
        "\x1b[2m    | \x1b[0m        \x1b[1;31m^~~~\x1b[0m\n"
        "\x1b[2m  3 | \x1b[0mb{}\n");
    // On the first line there is no line before; at the end, none after.
    EXPECT_EQ(Format({"--code-frame"}, "a{color:red}}").err,
        "<stdin>:1:13: error: Incorrect syntax. Possibly caused by omitted or unnecessary language tokens\n"
        "> 1 | a{color:red}}\n"
        "    |             ^\n");
}

// Many warnings on one sheet find their lines in one index of its lines: the same lines
// under every kind of line break (CR LF, CR CR LF read as one, a lone CR, LF), none after
// a final line break.
TEST(Messages, TheWarningsFramesFindTheirLinesUnderEveryLineBreak)
{
    ProcessSetup setup;
    setup.input = "a {\r\n  colr: red;\r\r\n  *display: x;\r  color: red\n  margin: 0 }\r\n";
    const ProcessResult run = RunCssformat({"--no-config", "--code-frame"}, setup);
    EXPECT_EQ(run.err,
        "<stdin>:2:3: warning: unknown property 'colr': did you mean 'color'?\n"
        "  1 | a {\n"
        "> 2 |   colr: red;\n"
        "    |   ^~~~\n"
        "  3 |   *display: x;\n"
        "<stdin>:3:3: warning: unknown property '*display': did you mean 'display'?\n"
        "  2 |   colr: red;\n"
        "> 3 |   *display: x;\n"
        "    |   ^~~~~~~~\n"
        "  4 |   color: red\n"
        "<stdin>:5:3: warning: 'margin:' inside the value of 'color': is a semicolon missing before it?\n"
        "  4 |   color: red\n"
        "> 5 |   margin: 0 }\n"
        "    |   ^~~~~~\n");
}

TEST(Messages, AtATerminalFramesAndColourUnlessNoColourIsSet)
{
    ProcessSetup setup;
    setup.unset = {"NO_COLOR"};
    ScratchFolder folder("terminal");
    folder.Write("bad.css", kBroken);
    setup.folder = folder.Path();
    // The file is named on the command line here, so the sheet does not come from the terminal.
    // Neither --code-frame nor --color is given: both must follow from the terminal alone.
    const ProcessResult coloured = RunCssformatAtTerminal({"--no-config", "--compat", "bad.css"}, setup);
    EXPECT_EQ(coloured.exitCode, 2);
    // The message is looked for in out, because a terminal shows standard output and standard
    // error as one stream.
    EXPECT_NE(coloured.out.find("\x1b[1;31merror:\x1b[0m"), std::string::npos) << coloured.out;
    EXPECT_NE(coloured.out.find("^~~~"), std::string::npos) << coloured.out;

    // The same setup serves all four runs, so the variable is taken out of unset before it is
    // given a value; leaving it in both would ask for two opposite things.
    setup.unset.clear();
    setup.environment = {{"NO_COLOR", "1"}};
    const ProcessResult plain = RunCssformatAtTerminal({"--no-config", "--compat", "bad.css"}, setup);
    EXPECT_EQ(plain.exitCode, 2);
    // Not one escape character may remain, yet the frame must: NO_COLOR takes away the colour
    // only.
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("> 2 | @import 12px;"), std::string::npos) << plain.out;
    const ProcessResult asked = RunCssformatAtTerminal({"--no-config", "--compat", "--color=always", "bad.css"}, setup);
    EXPECT_NE(asked.out.find('\x1b'), std::string::npos) << "--color=always wins over NO_COLOR";
    // NO_COLOR goes back to being unset, so that the missing colour in the last run can come only
    // from --color=never.
    setup.environment.clear();
    setup.unset = {"NO_COLOR"};
    const ProcessResult never = RunCssformatAtTerminal({"--no-config", "--compat", "--color=never", "bad.css"}, setup);
    EXPECT_EQ(never.out.find('\x1b'), std::string::npos);
}

TEST(Messages, AtATerminalWithNothingToReadTheUsageIsShown)
{
    const ProcessResult run = RunCssformatAtTerminal({});
    EXPECT_EQ(run.exitCode, 2) << "it must not wait for input: " << run.out;
    // rfind with position 0 can match only at the very start, so this tests a prefix. The line
    // ends in "\r\n" because the terminal turns each newline into that pair.
    EXPECT_EQ(run.out.rfind("Usage: cssformat [OPTIONS] [FILE|FOLDER|GLOB...]\r\n", 0), 0u) << run.out;
}

TEST(Messages, NearMissesGetADidYouMean)
{
    // The message is a part to be found anywhere in standard error. The first two cases pin the
    // whole sentence for an option name, the others only the suggestion made for a value.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--indnet-width=2"}, "unknown option \"--indnet-width\" (did you mean \"--indent-width\"?)"},
        {{"--chek"}, "unknown option \"--chek\" (did you mean \"--check\"?)"},
        {{"--rule-layout=blok"}, "(did you mean \"block\"?)"},
        {{"--preset=compresed"}, "(did you mean \"compressed\"?)"},
        {{"--color=allways"}, "(did you mean \"always\"?)"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunCssformat(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // This name resembles no option, so the command must offer no guess at all.
    const ProcessResult far = RunCssformat({"--frobnicate"});
    EXPECT_EQ(far.err.find("did you mean"), std::string::npos) << far.err;

    ScratchFolder folder("suggest");
    // A configuration key gets suggestions too. The misspelt key starts the file, hence the
    // position 1:1 in the message.
    folder.Write(".cssformatrc", "keep-coments=off\n");
    folder.Write("a.css", "a{}");
    ProcessSetup setup;
    setup.folder = folder.Path();
    // --no-config is left out on purpose here: the configuration file beside a.css has to be found
    // and read for the error to appear.
    const ProcessResult config = RunCssformat({"a.css"}, setup);
    EXPECT_EQ(config.exitCode, 2);
    EXPECT_NE(config.err.find(".cssformatrc:1:1: error: unknown key \"keep-coments\" (did you mean \"keep-comments\"?)"),
        std::string::npos) << config.err;
}

// The modern dialect names what is wrong in a person's words, at the token. The library
// gives these messages with the modern dialect; while it still answers with the classic
// texts, the case is skipped.
TEST(Messages, TheModernDialectSaysWhatIsWrongInAPersonsWords)
{
    struct Case {
        std::string source;
        std::string report;   // how the report begins
        std::string message;  // what it says
    };
    const Case cases[] = {
        {"a{color:red}\nb{\n  c{\n    color:red;\n", "<stdin>:", "unclosed block: '{' opened at 3:4 is never closed"},
        {"a{content:\"open\n}", "<stdin>:1:11: error: ", "unclosed string"},
        {"a{\n  b: url(x y);\n}", "<stdin>:2:6: error: ", "bad url"},
        {"a{color:red}}", "<stdin>:1:13: error: ", "unexpected '}'"},
    };
    for (const Case& c : cases) {
        ProcessSetup setup;
        setup.input = c.source;
        const ProcessResult run = RunCssformat({"--no-config"}, setup);
        EXPECT_EQ(run.exitCode, 2);
        if (run.err.find("Incorrect syntax") != std::string::npos
            || run.err.find("TokenStreamRecognitionException") != std::string::npos)
            GTEST_SKIP() << "the library's modern dialect still gives the classic messages: " << run.err;
        EXPECT_EQ(run.err.rfind(c.report, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
