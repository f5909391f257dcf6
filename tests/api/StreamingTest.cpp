// A call that writes each top-level item as soon as it is read gives exactly what a call
// that holds the whole tree gives: the same bytes, and on a failure the same status,
// message and place, whatever the settings, the data tables and where in the style
// sheet the failure stands.
#include "api/Formatter.h"
#include "api/Presets.h"
#include "layout/Writer.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Formats the same source twice, once with Holding::Whole and once with Holding::Streamed, and
// takes the whole-tree call as the reference for the streamed one. Option sets are crossed with
// style sheets, and the pairs end in ExpectSameOutcome, which compares the two outcomes field by
// field. No expected text is stored here: agreement is what is checked, and the failure test adds
// that the whole-tree call must not succeed. Another test pins down which settings Writer::Streams
// accepts, and the sheet test asserts that answer for each of its sets before comparing.
struct NamedOptions {
    std::string name;
    FormatOptions options;
};

// Starts from a preset and overrides what the streaming tests depend on. The rule order matters
// most: Writer::Streams turns false for RuleOrder::Grouped, and it is false for the plain Expanded
// preset too.
FormatOptions SourceOrder(Preset preset, Dialect dialect = Dialect::Modern)
{
    FormatOptions options = PresetOptions(preset);
    options.dialect = dialect;
    options.ruleOrder = RuleOrder::Source;
    options.spacing = SpacingChoice::Settled;
    options.selectorLists = SelectorLists::OnePerLine;
    return options;
}

// The setting sets that stream, each changing what the writer or the rewriting does to
// one item.
std::vector<NamedOptions> StreamedSets()
{
    std::vector<NamedOptions> sets = {
        {"expanded", SourceOrder(Preset::Expanded)},
        {"compact", SourceOrder(Preset::Compact)},
        {"compressed", SourceOrder(Preset::Compressed)},
        {"classic dialect", SourceOrder(Preset::Expanded, Dialect::Classic)},
    };
    // The variable is assigned afresh from SourceOrder before most sets, so that nothing set for
    // one leaks into the next. push_back stores a copy, so later changes leave the sets already
    // added alone.
    FormatOptions options = SourceOrder(Preset::Expanded);
    options.keepSourceWhitespace = 1;
    sets.push_back({"source whitespace", options});
    options = SourceOrder(Preset::Compact);
    options.keepComments = 0;
    options.blankLinesBetweenItems = 2;
    options.ruleLayout = 2;
    // The limit lies between the lengths of rules in ManyItems: "i { color: red }" is 16
    // characters, while the first rule runs well past 100, so the automatic layout meets short and
    // long rules.
    options.maxSingleLineLength = 30;
    options.lineEnd = LineEnd::CrLf;
    sets.push_back({"licences only, auto layout, CR LF", options});
    options = SourceOrder(Preset::Expanded);
    options.mergeFont = options.mergeMargin = options.mergePadding = options.mergeBorder = 1;
    options.mergeBackground = options.mergeOutline = options.mergeListStyle = 1;
    options.fourSideCollapse = 1;
    options.dropRepeatedProperties = 1;
    options.colourNotation = 1;
    options.sortDeclarations = 1;
    options.selectorCase = 1;
    options.propertyCase = 2;
    sets.push_back({"rewriting", options});
    // No fresh start here: this set and the one after it keep every rewriting setting from above
    // and add to them, so their order in this function matters.
    options.colourNotation = 4;
    options.omitOptionalSpaces = 1;
    options.omitLastSemicolon = 1;
    sets.push_back({"rewriting, colour names, no optional blanks", options});
    options.groupIdenticalRules = 1;
    sets.push_back({"rewriting and joining rules, no optional blanks", options});
    // Back to a preset, so that joining rules is also tried without the merge settings.
    options = SourceOrder(Preset::Compressed);
    options.groupIdenticalRules = 1;
    options.dropRepeatedProperties = 1;
    sets.push_back({"joining rules, compressed", options});
    return sets;
}

// A style sheet of every kind of top-level item, comments between and around them,
// repeated until it spans many token chunks and arena blocks.
std::string ManyItems(size_t repeats)
{
    // The neighbours near the end serve the settings that reach across items: i and the first j
    // share a body, the j rules share a selector, and a comment stands between k and l. The four
    // margins of l are spread over two rules. Earlier rules give the other rewriting something to
    // do, such as four-value margins, a long hexadecimal colour and a property declared twice.
    const std::string items = "/* before */\n"
                              "@import url(\"a.css\") screen;\n"
                              ".r, #id > p:hover::before { margin: 1px 2px 1px 2px; color: #FF0000; font-weight: bold;"
                              " font-size: 12px; font-family: Arial; line-height: 1.5; font-style: italic;"
                              " font-variant: normal }\n"
                              "@media screen and (max-width: 100px) { /* in */ a b { padding: 0 0 0 0; } "
                              "@supports (display: grid) { c { color: white } } }\n"
                              "/* two */ /* comments */ "
                              "@font-face { font-family: x; src: url(x.woff) }\n"
                              "@keyframes k { from { top: 0 } 50% { top: 1px; top: 2px } to { top: 3px } }\n"
                              "a:not(.b):nth-child(2n+1) { background-color: rgb(0, 0, 255); border: 1px solid red;"
                              " border-top: 1px solid red; }\n"
                              "@page :first { margin: 0 }\n"
                              "b { c: d !important; e : f ; ; }\n"
                              "i { color: red } j { color: red } j { top: 0; color: blue } j { top: 0 }\n"
                              "k { margin-top: 0 } /* apart */ l { margin-top: 0 } l { margin-left: 0; margin-right: 0;"
                              " margin-bottom: 0 } m { n { o: p } } m { q: r }\n";
    std::string sheet = "/*! licence */\n@charset \"utf-8\";\n";
    // One repeat is about 900 bytes, so 400 repeats give roughly 350 KB and 40 roughly 35 KB. The
    // licence comment, the charset and the closing comment stay outside the loop and occur once.
    for (size_t i = 0; i < repeats; ++i)
        sheet += items;
    return sheet + "/* the end */\n";
}

// The style sheets the sets are tried on, each with or without a failure at its end.
std::vector<std::pair<std::string, std::string>> Sheets()
{
    std::vector<std::pair<std::string, std::string>> sheets = {
        {"page", ReadBytes(SourcePath("tests/layout/golden/page.css"))},
        {"sample", ReadBytes(SourcePath("examples/sample.css"))},
        {"empty", ""},
        {"blanks", "  \n\t\n"},
        {"only comments", "/* a */ /* b */\n"},
        {"comment delimiters", "<!-- a { b: c } --> /* x */ <!-- d { e: f } -->\n/* y */"},
        {"nested rules", ".a { color: red; .b { color: blue } &:hover { x: y } } @media print { .c { .d { e: f } } }"},
        {"no final line end", "a{b:c}/* end */"},
        {"statements only", "@charset \"x\"; @import 'a'; @namespace svg url(x)"},
        {"many items", ManyItems(400)},
    };
    // Must be taken while "many items" is still the last entry. It is a copy, because the
    // push_back calls below may reallocate the vector and would leave a reference dangling.
    const std::string many = sheets.back().second;
    // The surplus brace comes after all the valid items, so a streaming call has met every one of
    // them before the failure. The next three entries put other kinds of failure at the same far
    // end.
    sheets.push_back({"syntax error at the end", many + "a { b: c } }"});
    sheets.push_back({"syntax error after a rule", many + "a { b: c } d { e"});
    sheets.push_back({"lexical error at the end", many + "a { b: \"c\n }"});
    sheets.push_back({"unclosed comment at the end", many + "/* never closed"});
    // The opposite extreme: only one rule precedes the failure, and the long valid remainder must
    // not change what is reported.
    sheets.push_back({"syntax error first", "a { b: c } } " + many});
    return sheets;
}

// The whole-tree outcome goes in as the expected value. EXPECT rather than ASSERT lets one run
// show every field that differs, each labelled with the sheet and the setting.
void ExpectSameOutcome(const FormatOutcome& whole, const FormatOutcome& streamed, const std::string& what)
{
    EXPECT_EQ(static_cast<int>(streamed.status), static_cast<int>(whole.status)) << what;
    EXPECT_EQ(streamed.message, whole.message) << what;
    EXPECT_EQ(streamed.errorLine, whole.errorLine) << what;
    EXPECT_EQ(streamed.errorColumn, whole.errorColumn) << what;
    EXPECT_EQ(streamed.errorOffset, whole.errorOffset) << what;
    EXPECT_EQ(streamed.errorLength, whole.errorLength) << what;
    EXPECT_EQ(streamed.decision, whole.decision) << what;
    // Compared as a flag first, so that a difference in a long text is reported once.
    const bool sameOutput = streamed.output.View() == whole.output.View();
    EXPECT_TRUE(sameOutput) << what;
    // Short texts are compared again so that the test log shows them. Two outputs of 1,500 bytes
    // add up to 3,000 and are printed; two of 2,000 reach 4,000 and leave only the flag's failure.
    if (!sameOutput && streamed.output.size() + whole.output.size() < 4000) {
        EXPECT_EQ(streamed.output.View(), whole.output.View()) << what;
    }
}

void ExpectSameBothWays(const std::string& source, const FormatOptions& options, const DataTables& data,
    const std::string& what)
{
    // Both calls get identical arguments apart from the holding. A source that fails is no special
    // case: the check passes when both calls fail in the same way.
    const FormatOutcome whole = Format(source, options, data, Holding::Whole);
    const FormatOutcome streamed = Format(source, options, data, Holding::Streamed);
    ExpectSameOutcome(whole, streamed, what);
}

TEST(Streaming, GivesTheWholeTreesOutcomeForEverySheetAndSetting)
{
    // Built once outside the loop, as it reads files and assembles several large strings. Ten sets
    // and fifteen sheets make 150 comparisons, or 300 calls of Format.
    const std::vector<std::pair<std::string, std::string>> sheets = Sheets();
    for (const NamedOptions& set : StreamedSets()) {
        // Without this a set that does not stream could compare equal and prove nothing about
        // streaming. ASSERT ends the test at the first such set.
        ASSERT_TRUE(Writer::Streams(set.options)) << set.name;
        for (const auto& [name, source] : sheets)
            ExpectSameBothWays(source, set.options, DataTables::Bundled(), set.name + ", " + name);
    }
}

TEST(Streaming, OnlyTheSourceOrderWithoutSortingStreams)
{
    FormatOptions options = SourceOrder(Preset::Expanded);
    EXPECT_TRUE(Writer::Streams(options));
    options.groupIdenticalRules = 1;
    EXPECT_TRUE(Writer::Streams(options));
    // Joining rules stays on from the step before, which has just been shown to stream, so the
    // refusal that follows can only come from the rule order.
    options.ruleOrder = RuleOrder::Grouped;
    EXPECT_FALSE(Writer::Streams(options));
    // Resets the grouped order; otherwise the sort orders below would be refused for that reason
    // and not for their own.
    options = SourceOrder(Preset::Expanded);
    for (const int order : {1, 3}) {
        options.ruleSortOrder = order;
        EXPECT_FALSE(Writer::Streams(options)) << order;
    }
    options.ruleSortOrder = 2;
    EXPECT_TRUE(Writer::Streams(options));
    // The preset without SourceOrder's overrides does not stream, which is why the sets above go
    // through that helper.
    EXPECT_FALSE(Writer::Streams(PresetOptions(Preset::Expanded)));
}

// A failure of the rewriting or the layout in an early item, streamed, is reported as the
// whole tree reports it: after a syntax error further on, before a later item's layout
// failure, with the items written whole when the layout failed.
TEST(Streaming, FailuresAfterTheFirstItemsComeOutAsWithTheWholeTree)
{
    const std::string many = ManyItems(40);
    // The section header lacks its closing bracket. The next text has well-formed sections, but
    // its colour values have two digits and one digit.
    const std::string_view unclosedSection = "[NameToColor\n";
    const std::string_view shortColour = "[NameToColor]\nRed=F0\nWhite=F\n[ColorToName]\nFF0000=Red\n";
    const std::string_view propertyGroups = DataTables::BundledPropertyGroupsText();
    // FromTexts takes pointers to string views, so each text needs a named variable. The bundled
    // property groups are passed along here so that the colour names are the only bad table.
    const DataTables unreadableNames = DataTables::FromTexts(&propertyGroups, &unclosedSection);
    const DataTables shortNames = DataTables::FromTexts(&propertyGroups, &shortColour);
    const std::string_view badGroups = "[unclosed\n";
    const DataTables unusableGroups = DataTables::FromTexts(&badGroups, nullptr);

    FormatOptions names = SourceOrder(Preset::Expanded);
    names.colourNotation = 4;
    FormatOptions threeDigits = SourceOrder(Preset::Expanded);
    threeDigits.colourNotation = 5;
    FormatOptions decimal = SourceOrder(Preset::Expanded);
    decimal.colourNotation = 2;
    FormatOptions deepIndent = SourceOrder(Preset::Expanded);
    // One more than 2 to the power of 20, that is 1,048,577. The case relies on this value being
    // refused, as does the one for blank lines below.
    deepIndent.indentWidth = (1 << 20) + 1;
    FormatOptions longBlankRuns = SourceOrder(Preset::Expanded);
    longBlankRuns.blankLinesBetweenItems = (1 << 20) + 1;

    // Holds references, so the named options and tables must outlive the array. The temporary
    // SourceOrder in the property groups case lives as long as the array because the aggregate is
    // initialised with braces; parentheses would not extend its life.
    struct Case {
        const char* name;
        const FormatOptions& options;
        const DataTables& data;
    };
    const Case cases[] = {
        {"unreadable colour names", names, unreadableNames},
        {"colour too short, three digits", threeDigits, shortNames},
        {"colour too short, decimal", decimal, shortNames},
        {"unusable property groups", SourceOrder(Preset::Expanded), unusableGroups},
        {"indentation too deep", deepIndent, DataTables::Bundled()},
        {"blank lines too many", longBlankRuns, DataTables::Bundled()},
    };
    // The last two sources put a second failure behind the one the case causes, which checks that
    // both ways choose the same one to report.
    const std::pair<const char*, std::string> sources[] = {
        {"alone", many},
        {"statements first", "@charset \"x\"; @import 'a';\n" + many},
        {"then a syntax error", many + "a { b: c } }"},
        {"then a lexical error", many + "a { b: \"c\n }"},
    };
    for (const Case& failure : cases) {
        for (const auto& [name, source] : sources) {
            const std::string what = std::string(failure.name) + ", " + name;
            const FormatOutcome whole = Format(source, failure.options, failure.data, Holding::Whole);
            // Guards the case itself: if the settings or tables stopped causing a failure, two
            // equal successes would otherwise pass unnoticed.
            EXPECT_NE(whole.status, FormatOutcome::Status::Ok) << what;
            const FormatOutcome streamed = Format(source, failure.options, failure.data, Holding::Streamed);
            ExpectSameOutcome(whole, streamed, what);
        }
    }
}

// The real-world style sheets scripts/fetch-corpus.sh keeps in its cache, when it has
// fetched them (CSSFORMAT_CORPUS, or ~/.cache/cssformat/corpus).
TEST(Streaming, GivesTheWholeTreesOutputOnRealWorldSheets)
{
    std::string cache;
    // A variable that is set wins even when it is empty. An empty cache, from that or from neither
    // variable being set, keeps the loop below from reading the list, and the test ends as
    // skipped.
    if (const char* folder = std::getenv("CSSFORMAT_CORPUS"))
        cache = folder;
    else if (const char* home = std::getenv("HOME"))
        cache = std::string(home) + "/.cache/cssformat/corpus";
    // Lines of NAME SPEC MAIN [TWIN]; the package is SPEC up to its last "@".
    std::istringstream list(ReadBytes(SourcePath("scripts/corpus-packages.txt")));
    std::vector<std::string> paths;
    for (std::string line; !cache.empty() && std::getline(list, line);) {
        std::istringstream fields(line);
        std::string name;
        std::string spec;
        // A blank line fails the extraction and is passed over like a comment. The name cannot be
        // empty once extraction has succeeded, so its first character can be read.
        if (!(fields >> name >> spec) || name[0] == '#')
            continue;
        const std::string root = cache + "/" + name + "/node_modules/" + spec.substr(0, spec.rfind('@')) + "/";
        for (std::string sheet; fields >> sheet;)
            paths.push_back(root + sheet);
    }
    const std::vector<NamedOptions> sets = StreamedSets();
    size_t formatted = 0;
    for (const std::string& path : paths) {
        // Opened only to see whether the sheet is there. A package that was not fetched is passed
        // over without failing the test.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
            continue;
        std::fclose(file);
        const std::string source = ReadBytes(path);
        for (const NamedOptions& set : sets)
            ExpectSameBothWays(source, set.options, DataTables::Bundled(), set.name + ", " + path);
        ++formatted;
    }
    // Counts sheets, not comparisons. With none found the test shows as skipped rather than as a
    // pass that compared nothing.
    if (formatted == 0)
        GTEST_SKIP() << "no real-world style sheets fetched (bash scripts/fetch-corpus.sh)";
}

} // namespace
