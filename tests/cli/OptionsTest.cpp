// The command's options: every setting has its long option, with readable values and
// raw numbers; mistakes are named and end with status 2; --help lists everything.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Starts the command as a separate process for each check and judges it by exit status, standard
// output and standard error. Accepted options are tested through SettingsWith, which returns what
// --print-settings reports, and Has, which looks for one exact line in it. Refused options are
// tested from tables that pair arguments with a part of the expected message, and status 2. The
// names below drive the --help test alone, so a setting missing from this list is not looked for
// there.
const char* const kSettingNames[] = {"keep-source-whitespace", "remove-blank-lines", "drop-repeated-properties",
    "group-identical-rules", "blank-lines-between-items", "omit-last-semicolon", "omit-optional-spaces",
    "keep-comments", "four-side-collapse", "merge-font", "merge-background", "merge-margin", "merge-padding",
    "merge-border", "merge-border-top", "merge-border-right", "merge-border-bottom", "merge-border-left",
    "merge-border-color", "merge-border-width", "merge-border-style", "merge-list-style", "merge-outline",
    "indent-width", "indent-char", "max-single-line-length", "rule-layout", "colour-notation", "rule-sort-order",
    "selector-case", "sort-declarations", "property-case"};

// The settings that apply to standard input with the given options and no
// configuration file, as "name=value" lines.
std::string SettingsWith(std::vector<std::string> options)
{
    // The fixed options go in front, leaving the caller's in their own order, which matters where
    // a later option overrides an earlier one.
    options.insert(options.begin(), {"--no-config", "--print-settings"});
    const ProcessResult run = RunCssformat(options);
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value and
    // so cannot be used in a function that returns a string.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// Requires a line break on both sides, so "indent-width=2" is not found in "indent-width=20" or
// inside a longer name. It follows that a line at the very start of the text does not count.
bool Has(const std::string& text, const std::string& line)
{
    return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(CommandOptions, HelpListsEveryOptionWithItsDefault)
{
    const ProcessResult help = RunCssformat({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    for (const char* name : kSettingNames) {
        // An entry shows either "[=" for a value that may be left out or "=" for one that is
        // required. Including that character keeps "--merge-border" from matching the entry of
        // "--merge-border-top".
        const size_t at = help.out.find("  --" + std::string(name) + "[=");
        const size_t atValued = help.out.find("  --" + std::string(name) + "=");
        const size_t found = at != std::string::npos ? at : atValued;
        // Stops the test here, since substr below throws when it is given npos as its start.
        ASSERT_NE(found, std::string::npos) << name;
        // Cuts out this entry alone, so that a default shown by the next option cannot stand in
        // for a missing one. For the last entry next is npos, and the oversized length makes
        // substr run to the end of the text.
        const size_t next = help.out.find("\n  -", found + 1);
        EXPECT_NE(help.out.substr(found, next - found).find("(default: "), std::string::npos) << name;
    }
    for (const char* option : {"--output=FILE", "--in-place", "--check", "--preset=expanded|compact|compressed",
             "--config=FILE", "--no-config", "--line-endings=auto|lf|crlf", "--property-groups=FILE",
             "--colour-names=FILE", "--code-frame", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(CommandOptions, VersionNamesTheCommand)
{
    const ProcessResult version = RunCssformat({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Pins the major version only; a change to 2 has to be made here too.
    EXPECT_EQ(version.out.rfind("cssformat 1.", 0), 0u) << version.out;
}

TEST(CommandOptions, ReadableNamesAndRawNumbersGiveTheSameSettings)
{
    struct Case {
        // A list, so that a case can give the value as a separate argument or repeat an option.
        std::vector<std::string> options;
        std::string expected;
    };
    // The expected side is the printed form, which prefers a name to a number: --rule-layout=2
    // prints as auto, while 3 has no name and stays 3. Likewise 9, the code of the tab character,
    // prints as tab, and 4294967295, the largest unsigned 32-bit number, as unlimited. --rule-sort
    // is reported under rule-sort-order, UPPER is taken regardless of case, and the last of two
    // --indent-width options wins.
    const Case cases[] = {
        {{"--rule-layout=line"}, "rule-layout=line"},
        {{"--rule-layout=2"}, "rule-layout=auto"},
        {{"--rule-layout", "3"}, "rule-layout=3"},
        {{"--colour-notation=short-hex"}, "colour-notation=short-hex"},
        {{"--colour-notation=3"}, "colour-notation=rgb-percent"},
        {{"--rule-sort=selector"}, "rule-sort-order=selector"},
        {{"--rule-sort-order=1"}, "rule-sort-order=kind"},
        {{"--selector-case=UPPER"}, "selector-case=upper"},
        {{"--property-case=2"}, "property-case=lower"},
        {{"--indent-char=tab"}, "indent-char=tab"},
        {{"--indent-char=9"}, "indent-char=tab"},
        {{"--indent-char=-"}, "indent-char=-"},
        {{"--max-single-line-length=unlimited"}, "max-single-line-length=unlimited"},
        {{"--max-single-line-length=4294967295"}, "max-single-line-length=unlimited"},
        {{"--no-keep-comments"}, "keep-comments=off"},
        {{"--keep-comments=no"}, "keep-comments=off"},
        {{"--merge-margin"}, "merge-margin=on"},
        {{"--merge-margin=1"}, "merge-margin=on"},
        {{"--sort-declarations=yes"}, "sort-declarations=on"},
        {{"--indent-width=2", "--indent-width=8"}, "indent-width=8"},
    };
    // Each case starts its own process, so no option carries over to the next one.
    for (const Case& c : cases)
        EXPECT_TRUE(Has(SettingsWith(c.options), c.expected)) << c.options.front() << " -> " << c.expected;
}

TEST(CommandOptions, PresetsSetTheirSettingsAndExplicitOptionsWin)
{
    // With no option given, the settings must be those of the expanded preset.
    const std::string expanded = SettingsWith({});
    for (const char* line : {"rule-layout=block", "indent-width=4", "keep-comments=on",
             "blank-lines-between-items=1", "omit-optional-spaces=off"})
        EXPECT_TRUE(Has(expanded, line)) << line;
    const std::string compact = SettingsWith({"--preset=compact"});
    EXPECT_TRUE(Has(compact, "rule-layout=line"));
    const std::string compressed = SettingsWith({"--preset", "compressed"});
    for (const char* line : {"omit-optional-spaces=on", "keep-comments=off", "rule-layout=line",
             "blank-lines-between-items=0", "indent-width=0", "omit-last-semicolon=on"})
        EXPECT_TRUE(Has(compressed, line)) << line;
    // An explicit option wins wherever it stands, before or after the preset.
    const std::string overridden = SettingsWith({"--indent-width=2", "--preset=compressed"});
    // The option comes before the preset here, the order in which plain left-to-right handling
    // would let compressed set indent-width back to 0. The next check shows that the rest of the
    // preset still took effect.
    EXPECT_TRUE(Has(overridden, "indent-width=2"));
    EXPECT_TRUE(Has(overridden, "omit-last-semicolon=on"));
}

TEST(CommandOptions, MessagesOfferWhatTheUserCanGiveNotTheFieldsRange)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // 2000000 fits easily in 32 bits but exceeds 1048576, so these two cases meet the option's own
    // limit and not a failure to read the number.
    const Case cases[] = {
        {{"--blank-lines-between-items=2000000"},
            "bad value \"2000000\" for --blank-lines-between-items: expected a whole number up to 1048576"},
        {{"--indent-width=2000000"}, "bad value \"2000000\" for --indent-width: expected a whole number from 0 to 1048576"},
        {{"--rule-sort-order=up"}, "bad value \"up\" for --rule-sort-order: expected none, kind or selector"},
        {{"--selector-case=title"}, "bad value \"title\" for --selector-case: expected keep, upper or lower"},
        {{"--sort-declarations=maybe"}, "bad value \"maybe\" for --sort-declarations: expected on or off"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunCssformat(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // 2147483647 is the largest signed 32-bit number; a message showing it would offer the
        // range of the storage type instead of the values a user can give.
        EXPECT_EQ(run.err.find("2147483647"), std::string::npos) << run.err;
    }
    // --help says what --indent-char takes without --compat.
    const ProcessResult help = RunCssformat({"--help"});
    EXPECT_NE(help.out.find("space or tab (in compatibility mode also"), std::string::npos) << help.out;
}

TEST(CommandOptions, AnOutputFileInAFolderThatDoesNotExistIsNamedWithTheFolder)
{
    const std::string folder = FreshFolder("output-folder");
    // The input exists and is valid, which leaves the missing output folder as the only thing to
    // report.
    WriteFile(folder + "/a.css", "a{b:c}\n");
    ProcessSetup setup;
    setup.folder = folder;
    const ProcessResult run = RunCssformat({"--no-config", "-o", "nosuch/out.css", "a.css"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    // The whole of standard error is compared, so a second message would fail the test. The report
    // begins with the input's name, not with "cssformat: error: " as the option mistakes below do.
    EXPECT_EQ(run.err, "a.css: error: cannot write nosuch/out.css (-o): the folder nosuch does not exist; create it, "
                       "or name a file in a folder that exists\n");
}

TEST(CommandOptions, MistakesAreNamedAndEndWithStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string named;  // a text the message must hold
    };
    // Several cases sit just past what is accepted elsewhere in these tests: 4294967296 is one
    // more than the value for unlimited, "ab" is one character too many for --indent-char, and the
    // "no-" form works for --keep-comments but not for the numeric --indent-width. The later cases
    // combine options that are valid alone. No a.css or b.css is created here, so the mistake has
    // to be found in the arguments themselves.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--no-indent-width"}, "unknown option \"--no-indent-width\""},
        {{"--indent-width=two"}, "bad value \"two\" for --indent-width"},
        {{"--indent-width=-1"}, "bad value \"-1\" for --indent-width"},
        {{"--rule-layout=sideways"}, "bad value \"sideways\" for --rule-layout"},
        {{"--colour-notation=6"}, "bad value \"6\" for --colour-notation"},
        {{"--keep-comments=maybe"}, "bad value \"maybe\" for --keep-comments"},
        {{"--indent-char=ab"}, "bad value \"ab\" for --indent-char"},
        {{"--max-single-line-length=4294967296"}, "bad value \"4294967296\" for --max-single-line-length"},
        {{"--blank-lines-between-items=99999999999"}, "bad value \"99999999999\" for --blank-lines-between-items"},
        {{"--preset=tiny"}, "bad value \"tiny\" for --preset"},
        {{"--line-endings=cr"}, "bad value \"cr\" for --line-endings"},
        {{"--indent-width"}, "option --indent-width needs a value"},
        {{"--check=yes"}, "option --check takes no value"},
        {{"-i"}, "-i rewrites files"},
        {{"-i", "-o", "out.css", "a.css"}, "-i and -o"},
        {{"--check", "-o", "out.css", "a.css"}, "--check"},
        {{"-o", "out.css", "a.css", "b.css"}, "-o writes one result"},
        {{"--config=x", "--no-config"}, "--config and --no-config"},
        {{"-", "-"}, "standard input"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunCssformat(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.front();
        // The prefix marks a mistake in the arguments, as opposed to a report that begins with a
        // sheet's name.
        EXPECT_EQ(run.err.rfind("cssformat: error: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        // Nothing may reach standard output, so a redirected result stays empty after a mistake.
        EXPECT_EQ(run.out, "") << c.arguments.front();
    }
}

} // namespace
