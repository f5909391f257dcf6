// --compat: the command's output is GetFormatedCssText's, byte for byte, under the same
// preset and settings (line ends aside, which follow --line-endings), on the golden
// sheets; and only --compat allows the settings that cannot give CSS.
#include "cli/CommandRunner.h"
#include "support/Formatting.h"

#include <gtest/gtest.h>

namespace {

// The command's presets, as entry-point settings: the test support's sets, comments kept
// in compact, and rules of up to 80 characters on one line where the layout is automatic.
Settings PresetAsSettings(const std::string& preset)
{
    // Any name other than "expanded" or "compact" gets the Compressed() set, so a misspelt preset
    // here is not reported. It shows up later as output that differs from the command's.
    Settings s = preset == "expanded" ? Expanded() : preset == "compact" ? OneLinePerRule() : Compressed();
    if (preset == "compact")
        s.keepComments = 1;
    // Set for each of the three presets, before a variation is applied, so a variation may replace
    // it: "sorting and case" brings it down to 60.
    s.maxSingleLineLength = 80;
    return s;
}

// One group of settings said twice: options is the command line's form and apply makes the same
// changes to the entry point's struct. The two must be kept in step, or the outputs differ with no
// error in either. The lambdas behind apply capture nothing, which is what lets them convert to a
// plain function pointer.
struct Variation {
    const char* name;
    std::vector<std::string> options;
    void (*apply)(Settings&);
};

const Variation kVariations[] = {
    {"preset alone", {}, [](Settings&) {}},
    {"merges and colours", {"--merge-margin", "--merge-padding", "--merge-font", "--colour-notation=hex",
        "--drop-repeated-properties", "--group-identical-rules"},
        [](Settings& s) {
            s.mergeMargin = s.mergePadding = s.mergeFont = 1;
            s.colourNotation = 1;
            s.dropRepeatedProperties = s.groupIdenticalRules = 1;
        }},
    {"sorting and case", {"--rule-sort=kind", "--sort-declarations", "--selector-case=upper", "--property-case=lower",
        "--rule-layout=auto", "--max-single-line-length=60"},
        [](Settings& s) {
            s.ruleSortOrder = 1;
            s.sortDeclarations = 1;
            s.selectorCase = 1;
            s.propertyCase = 2;
            s.ruleLayout = 2;
            s.maxSingleLineLength = 60;
        }},
    {"source whitespace, tabs", {"--keep-source-whitespace", "--indent-char=tab", "--indent-width=2"},
        [](Settings& s) {
            s.keepSourceWhitespace = 1;
            s.indentChar = '\t';
            s.indentWidth = 2;
        }},
};

// Drops each CR, not just those before an LF, so a lone CR in the expected text would vanish too.
std::string WithoutCr(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != '\r')
            out += c;
    }
    return out;
}

TEST(Compat, TheOutputIsTheEntryPointsOnTheGoldenSheets)
{
    const std::string sheets[] = {SourcePath("tests/layout/golden/page.css"), SourcePath("examples/sample.css")};
    for (const std::string& sheet : sheets) {
        for (const char* preset : {"expanded", "compact", "compressed"}) {
            for (const Variation& variation : kVariations) {
                // Built anew for each variation, since apply writes into it and the next variation
                // must start from the bare preset.
                Settings settings = PresetAsSettings(preset);
                variation.apply(settings);
                const FormatResult classic = FormatFile(sheet, settings);
                ASSERT_EQ(classic.result, 1) << classic.message;
                std::vector<std::string> arguments = {"--compat", "--no-config", std::string("--preset=") + preset};
                arguments.insert(arguments.end(), variation.options.begin(), variation.options.end());
                arguments.push_back(sheet);
                const ProcessResult lf = RunCssformat(arguments);
                EXPECT_EQ(lf.exitCode, 0) << lf.err;
                EXPECT_EQ(lf.out, WithoutCr(classic.bytes)) << sheet << " " << preset << ", " << variation.name;
                // Put in front so that the sheet's path stays last. With CR LF asked for, the
                // entry point's bytes are compared as they are, which also checks the line ends
                // that WithoutCr hid in the comparison above.
                arguments.insert(arguments.begin(), "--line-endings=crlf");
                EXPECT_EQ(RunCssformat(arguments).out, classic.bytes) << sheet << " " << preset << ", " << variation.name;
            }
        }
    }
}

TEST(Compat, OnlyCompatAllowsSettingsThatCannotGiveCss)
{
    struct Case {
        std::vector<std::string> options;
        std::string named;
    };
    // Each message names the settings in effect, not the words typed: --preset=compressed brings
    // in --omit-optional-spaces and is reported under that name, and the character code 65 is
    // reported as the character A.
    const Case cases[] = {
        {{"--keep-source-whitespace", "--omit-optional-spaces"}, "--keep-source-whitespace with --omit-optional-spaces"},
        {{"--keep-source-whitespace", "--preset=compressed"}, "--keep-source-whitespace with --omit-optional-spaces"},
        {{"--indent-char=-"}, "--indent-char=-"},
        {{"--indent-char=65"}, "--indent-char=A"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--no-config"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ProcessSetup setup;
        setup.input = "@media screen and (max-width:100px){a b{color:red}}";
        const ProcessResult refused = RunCssformat(arguments, setup);
        EXPECT_EQ(refused.exitCode, 2) << c.options.front();
        EXPECT_EQ(refused.out, "");
        // Reported once, before any style sheet is read, so by the command's name.
        EXPECT_EQ(refused.err.rfind("cssformat: error: " + c.named, 0), 0u) << refused.err;
        // The same arguments and input with this one option added, so the change from exit code 2
        // to 0 can come from nothing else.
        arguments.push_back("--compat");
        const ProcessResult allowed = RunCssformat(arguments, setup);
        EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
    }
}

} // namespace
