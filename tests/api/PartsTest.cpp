// One style sheet formatted on several threads: split between top-level blocks into
// parts formatted at once and joined, the call gives exactly the one-thread call's
// outcome (output, failure and its place, warnings and theirs) whatever the settings;
// and the split never falls inside a string, a comment, a url, an escape or a block.
#include "api/Formatter.h"
#include "api/Presets.h"
#include "api/SheetParts.h"
#include "layout/Writer.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

FormatOptions Modern(Preset preset)
{
    FormatOptions options = PresetOptions(preset);
    options.dialect = Dialect::Modern;
    options.ruleOrder = RuleOrder::Source;
    options.spacing = SpacingChoice::Settled;
    options.selectorLists = SelectorLists::OnePerLine;
    return options;
}

struct NamedOptions {
    std::string name;
    FormatOptions options;
};

// Settings that change what is written between items, what an item's text depends on,
// and which items may be joined or left out.
std::vector<NamedOptions> Sets()
{
    std::vector<NamedOptions> sets = {
        {"expanded", Modern(Preset::Expanded)},
        {"compact", Modern(Preset::Compact)},
        {"compressed", Modern(Preset::Compressed)},
        {"minified", PresetOptions(Preset::Minified)},
    };
    FormatOptions options = PresetOptions(Preset::Minified);
    options.dropEarlierCopies = 0;
    sets.push_back({"minified, earlier copies kept", options});
    options = Modern(Preset::Expanded);
    options.dialect = Dialect::Classic;
    sets.push_back({"classic dialect, source order", options});
    options = Modern(Preset::Expanded);
    options.keepSourceWhitespace = 1;
    sets.push_back({"source whitespace", options});
    options.removeBlankLines = 1;
    options.keepComments = 0;
    sets.push_back({"source whitespace, no blank lines or comments", options});
    options = Modern(Preset::Compact);
    options.blankLinesBetweenItems = 3;
    options.ruleLayout = 2;
    options.maxSingleLineLength = 30;
    options.lineEnd = LineEnd::CrLf;
    sets.push_back({"auto layout, blank lines, CR LF", options});
    options = Modern(Preset::Expanded);
    options.keepBlankLines = 0;
    options.omitLineBreaks = 1;
    options.groupIdenticalRules = 1;
    options.dropEmptyRules = 1;
    sets.push_back({"one line, joined rules, empty ones left out", options});
    return sets;
}

// Many top-level items of every kind, with strings, comments, urls and escapes that hold
// braces, tabs before items (columns count them) and warnings in many items.
std::string ManyItems(size_t repeats)
{
    const std::string items = "a { content: \"} b {\"; color: red }\n"
                              "\tc { background: url(x}.png) ; colr: blue }\n"
                              "d\\{ { margin: 0 } /* e { */ f { top: 0 }\n"
                              "@media screen { g { h: i } } j { k: 'l\\'}' }\n\n\n"
                              "@font-face { font-family: x }\t\tm { n: o !importnt }\n"
                              "p {} q { } r { color: red } s { color: red }\n"
                              "@import 'x'; t { u: v } w { margin-top: 0; margin-top: 1px }\r\n"
                              "x { y: z } <!-- aa { bb: cc } --> dd { ee: ff }\n";
    std::string sheet = "/* first */\n@charset \"utf-8\";\n";
    for (size_t i = 0; i < repeats; ++i)
        sheet += items;
    return sheet + "/* the end */\n";
}

std::vector<std::pair<std::string, std::string>> Sheets()
{
    const std::string many = ManyItems(60);
    std::string oneLine;
    for (int i = 0; i < 500; ++i)
        oneLine += ".a" + std::to_string(i) + "{\tcolr:red;margin:0 }";
    return {
        {"many items", many},
        {"one line", oneLine},
        {"byte order mark", "\xEF\xBB\xBF" + many},
        {"lone carriage returns", "a { b: c }\r\rd { e: f }\r" + many},
        {"syntax error at the end", many + "a { b: c } }"},
        {"syntax error in the middle", many + "a { b: c } } " + many},
        {"lexical error in the middle", many + "a { b: \"c\n }" + many},
        {"unclosed block at the end", many + "a { b: c } d { e"},
        {"sample", ReadBytes(SourcePath("examples/sample.css"))},
        {"page", ReadBytes(SourcePath("tests/layout/golden/page.css"))},
    };
}

void ExpectSameOutcome(const FormatOutcome& one, const FormatOutcome& parts, const std::string& what)
{
    EXPECT_EQ(static_cast<int>(parts.status), static_cast<int>(one.status)) << what;
    EXPECT_EQ(parts.message, one.message) << what;
    EXPECT_EQ(parts.errorLine, one.errorLine) << what;
    EXPECT_EQ(parts.errorColumn, one.errorColumn) << what;
    EXPECT_EQ(parts.errorOffset, one.errorOffset) << what;
    const bool sameOutput = parts.output.View() == one.output.View();
    EXPECT_TRUE(sameOutput) << what;
    if (!sameOutput && parts.output.size() + one.output.size() < 4000) {
        EXPECT_EQ(parts.output.View(), one.output.View()) << what;
    }
    ASSERT_EQ(parts.warnings.size(), one.warnings.size()) << what;
    for (size_t i = 0; i < one.warnings.size(); ++i) {
        const LikelyMistake& a = one.warnings[i];
        const LikelyMistake& b = parts.warnings[i];
        EXPECT_TRUE(a.offset == b.offset && a.length == b.length && a.line == b.line && a.column == b.column
            && a.message == b.message)
            << what << ": warning " << i << " at " << a.line << ":" << a.column << ", on threads at " << b.line << ":"
            << b.column;
    }
}

TEST(Parts, OnSeveralThreadsGiveTheOneThreadOutcome)
{
    for (const NamedOptions& set : Sets()) {
        for (const auto& [name, source] : Sheets()) {
            FormatOptions options = set.options;
            options.threads = 1;
            const FormatOutcome one = Format(source, options, DataTables::Bundled());
            for (const int32_t threads : {2, 3, 8}) {
                options.threads = threads;
                ExpectSameOutcome(one, Format(source, options, DataTables::Bundled()),
                    set.name + ", " + name + ", " + std::to_string(threads) + " threads");
            }
        }
    }
}

// The sheets the test above formats are split indeed, into parts that begin where a
// top-level block begins, and are not split where the settings need the whole sheet.
TEST(Parts, SplitOnlyWhereTheSettingsLetTheItemsStandAlone)
{
    const std::string many = ManyItems(60);
    EXPECT_GE(SplitIntoParts(many, 8, false).size(), 4u);
    EXPECT_EQ(Writer::SplitsFor(Modern(Preset::Expanded)), Writer::Splits::AfterBlocks);
    FormatOptions joined = Modern(Preset::Compressed);
    joined.groupIdenticalRules = 1;
    EXPECT_EQ(Writer::SplitsFor(joined), Writer::Splits::AfterAtRules);
    EXPECT_EQ(Writer::SplitsFor(PresetOptions(Preset::Minified)), Writer::Splits::None);
    EXPECT_EQ(Writer::SplitsFor(PresetOptions(Preset::Expanded)), Writer::Splits::None);
    FormatOptions sorted = Modern(Preset::Expanded);
    sorted.ruleSortOrder = 3;
    EXPECT_EQ(Writer::SplitsFor(sorted), Writer::Splits::None);
    const std::vector<SheetPart> parts = SplitIntoParts(many, 8, true);
    EXPECT_GE(parts.size(), 4u);
    for (size_t i = 1; i < parts.size(); ++i)
        EXPECT_EQ(many[parts[i].begin], '@');
}

// Each '|' marks where a part may begin (it is taken out before the split); a sheet
// without one is never split.
TEST(Parts, BeginOnlyAtATopLevelBlockAfterAnother)
{
    const char* const cases[] = {
        "a{b:c}\n|d{e:f}\n|g{h:i}\n|j{k:l}\nm{n:o}",
        "a { content: \"} x {\" } |b { c: d } |e { f: '}{' } g { }",
        "a { b: url(x}y{z) } |c { d: e } |f { g: h } i { j: k }",
        "a { b: url( \"x}\" ) } |c\\{ { d: e } |f { g: h } i { j: k }",
        "a { b: c } /* } d { */ e { f: g } |h { i: j } |k { l: m } n { o: p }",
        "@media x { a { b: c } d { e: f } } |@media y { g { h: i } } |j { k: l } m { n: o }",
        "a { b: c } @import 'x'; d { e: f } |g { h: i } j { k: l }",
        "a { b: c }\t|d { e: f } g { h: i }  ;  j { k: l } m { n: o }",
        "a { b: c } d { } e { } f { g: h }",
        // Where the scan cannot tell what the lexer reads, nothing after is split.
        "a { b: \"c\\\nd\" } e { f: g } h { i: j } k { l: m }",
        "a { b: \"c\nd } e { f: g } h { i: j } k { l: m }",
        "a { b: url(c\nd) } e { f: g } h { i: j } k { l: m }",
        "a { b: c\\\n } e { f: g } h { i: j } k { l: m }",
        "a { b: (c } e { f: g } h { i: j } k { l: m }",
        // Where it stops further on, the parts before stand.
        "a { b: c } |e { f: g } |h { i: j } k { l: m } /* unclosed",
        "a { b: c } |e { f: g } |h { i: j } |k { l: m } n { 'unclosed",
        "a { b: c } |e { f: g } |h { i: j } |k { l: m } n { b: \"c\nd } o { p: q } r { s: t }",
    };
    for (const std::string marked : cases) {
        std::string source;
        std::vector<uint32_t> begins;
        for (const char c : marked) {
            if (c == '|')
                begins.push_back(static_cast<uint32_t>(source.size()));
            else
                source += c;
        }
        const std::vector<SheetPart> parts = SplitIntoParts(source, source.size(), false);
        EXPECT_EQ(parts.empty(), begins.empty()) << marked;
        for (size_t i = 1; i < parts.size(); ++i) {
            EXPECT_NE(std::find(begins.begin(), begins.end(), parts[i].begin), begins.end())
                << marked << ": a part begins at " << source.substr(parts[i].begin);
            EXPECT_EQ(parts[i - 1].end, parts[i].ownFrom) << marked;
        }
    }
}

} // namespace
