// The writer: order of items, layouts, blank lines, sorting, grouping of identical
// rules and the result file, through whole formatting calls.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

Settings With(void (*change)(Settings&))
{
    Settings settings;
    change(settings);
    return settings;
}

std::string Format(const std::string& source, const Settings& settings = Defaults())
{
    const FormatResult result = FormatCss(source, settings);
    EXPECT_EQ(result.result, 1) << result.message;
    return result.text;
}

TEST(Writer, WorkedExampleByteForByte)
{
    Settings settings;
    settings.indentWidth = 4;
    settings.indentChar = ' ';
    settings.blankLinesBetweenItems = 1;
    const FormatResult result = FormatCss(
        "@import url(a.css);\n"
        "a {color:red;margin:0}\n"
        "@media print{b{color:blue}}\n",
        settings);
    ASSERT_EQ(result.result, 1) << result.message;
    EXPECT_EQ(result.bytes,
        "@import url(a.css);\r\n"
        "\r\n"
        "@media print{\r\n"
        "    b{\r\n"
        "        color: blue;\r\n"
        "    }\r\n"
        "}\r\n"
        "\r\n"
        "a {\r\n"
        "    color: red;\r\n"
        "    margin: 0;\r\n"
        "}\r\n");
    EXPECT_FALSE(result.messageWritten);
}

TEST(Writer, EmptyStyleSheetWritesAnEmptyFile)
{
    const FormatResult result = FormatCss("");
    EXPECT_EQ(result.result, 1);
    EXPECT_TRUE(result.resultFileExists);
    EXPECT_EQ(result.bytes, "");
}

TEST(Writer, LeadingText)
{
    const Settings comments = With([](Settings& s) { s.keepComments = 1; });
    // A comment there never touches the item after it.
    EXPECT_EQ(Format("/* c */ a{}", comments), "/* c */\na{}\n");
    Settings source = comments;
    source.keepSourceWhitespace = 1;
    EXPECT_EQ(Format("/* c */ a{}", source), "/* c */ a{}");
    // A statement first: the leading comment goes on its own line before it.
    EXPECT_EQ(Format("/* c */\n@import \"a\";", comments), "/* c */\n@import \"a\";\n");
    // Only comments: they all come from before the end of input.
    EXPECT_EQ(Format("/* a */\n/* b */", comments), "/* a *//* b */");
    EXPECT_EQ(Format("/* a */ a{}"), "a{}\n");
    // A non-empty leading text is followed by the blank lines before the first rule.
    Settings spaced = comments;
    spaced.blankLinesBetweenItems = 1;
    EXPECT_EQ(Format("/* c */a{}b{}", spaced), "/* c */\na{}\n\nb{}\n");
}

TEST(Writer, CommentsOnTheirOwnLines)
{
    const Settings comments = With([](Settings& s) { s.keepComments = 1; });
    EXPECT_EQ(Format("a{x:y; /* same line */\n/* own line */\nz:w}", comments),
        "a{\n    x: y;/* same line */\n/* own line */\n    z: w;\n}\n");
    EXPECT_EQ(Format("a{x:y;\n/* own line */\nz:w}"), "a{\n    x: y;\n    z: w;\n}\n");
}

// A comment whose place the writer does not write (after a statement, a comment
// delimiter, a rule joined to another, a dropped declaration, or at the start before a
// statement or a group) goes on its own line before the item it preceded; the leading
// comment never touches what follows it.
TEST(Writer, CommentsWhoseTriviaIsNotWrittenStandApart)
{
    Settings settings = OneLinePerRule();
    settings.keepComments = 1;
    settings.groupIdenticalRules = 1;
    settings.dropRepeatedProperties = 1;
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"/*a*/@charset \"x\";/*b*/@import \"y\";/*c*/@import \"z\";",
            "/*a*/\n@charset \"x\";\n/*b*/\n@import \"y\";\n/*c*/\n@import \"z\";\n"},
        {"/*lead*/@media print{a{b:c}}", "/*lead*/\n@media print{\n    a{b: c;}\n}\n"},
        {"/*x*/@font-face{b:c}@media print{a{b:c}}", "/*x*/\n@media print{\n    a{b: c;}\n}\n@font-face{b: c;}\n"},
        {"<!--/*k*/a{b:c}-->/*z*/", "/*k*/\na{b: c;}\n/*z*/\n"},
        {".a{x:y}.b{x:y}/*d*/.c{z:w}", ".a,.b{x: y;}\n/*d*/\n.c{z: w;}\n"},
        {"a{color:red;color:blue;/*k*/x:y}", "a{color: red; /*k*/ x: y;}\n"},
        {"@import \"a\" /*in*/ screen;a{b:c}", "@import \"a\"/*in*/ screen;\na{b: c;}\n"},
        // A comment written where it stands stays there, moved or not.
        {"a{b:c}/*after a*/@media print{x{y:z}}", "@media print{\n    x{y: z;}\n}\na{b: c;}/*after a*/\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.source, settings), c.expected) << c.source;
    // With blank lines between items, the blank line comes before the comment.
    Settings expanded = Expanded();
    EXPECT_EQ(Format("@import \"y\";/*c*/@import \"z\";", expanded), "@import \"y\";\n\n/*c*/\n@import \"z\";\n");
    // Without keepComments nothing changes.
    EXPECT_EQ(Format("/*a*/@import \"y\";", OneLinePerRule()), "@import \"y\";\n");
}

TEST(Writer, OneLineLayouts)
{
    EXPECT_EQ(Format("a{x:1;y:2}", OneLinePerRule()), "a{x: 1; y: 2;}\n");
    EXPECT_EQ(Format("a{x:1;y:2}", Compressed()), "a{x:1;y:2}\n");
    EXPECT_EQ(Format("@media print{a{x:1}}", Compressed()), "@media print{\na{x:1}\n}\n");
    // Line breaks in kept comments become blanks with ruleLayout 1, stay with others.
    Settings comments = OneLinePerRule();
    comments.keepComments = 1;
    EXPECT_EQ(Format("a{x:1;/* one\ntwo */y:2}", comments), "a{x: 1;/* one two */ y: 2;}\n");
    comments.ruleLayout = 3;
    EXPECT_EQ(Format("a{x:1;/* one\ntwo */y:2}", comments), "a{x: 1;/* one\ntwo */ y: 2;}\n");
}

TEST(Writer, LengthLimitChoosesTheLayout)
{
    // "a{color: red; x: y;}" and its line end are 21 characters.
    const std::string source = "a{color:red;x:y}";
    Settings limited;
    limited.ruleLayout = 2;
    limited.maxSingleLineLength = 21;
    EXPECT_EQ(Format(source, limited), "a{color: red; x: y;}\n");
    limited.maxSingleLineLength = 20;
    EXPECT_EQ(Format(source, limited), "a{\n    color: red;\n    x: y;\n}\n");
    // Long past the limit before the last declaration.
    limited.maxSingleLineLength = 5;
    EXPECT_EQ(Format(source, limited), "a{\n    color: red;\n    x: y;\n}\n");
    limited.maxSingleLineLength = 0;
    EXPECT_EQ(Format("a{}", limited), "a{}\n");
    EXPECT_EQ(Format("a{x:y}", limited), "a{\n    x: y;\n}\n");
    limited.maxSingleLineLength = 0xFFFFFFFFu;
    EXPECT_EQ(Format(source + source, limited), "a{color: red; x: y;}\na{color: red; x: y;}\n");
}

TEST(Writer, BlankLinesBetweenItems)
{
    Settings two;
    two.blankLinesBetweenItems = 2;
    EXPECT_EQ(Format("a{}b{}", two), "a{}\n\n\nb{}\n");
    EXPECT_EQ(Format("@import \"x\";@import \"y\";@media print{a{}b{}}c{}", two),
        "@import \"x\";\n\n\n@import \"y\";\n\n\n@media print{\n    a{    }\n\n\n    b{    }\n}\n\n\nc{}\n");
    Settings negative;
    negative.blankLinesBetweenItems = -3;
    EXPECT_EQ(Format("a{}b{}", negative), "a{}\nb{}\n");
}

TEST(Writer, GroupsComeBeforeRulesAndAnEmptyGroupKeepsBothLines)
{
    EXPECT_EQ(Format("a{}@media print{}b{}"), "@media print{\n}\na{}\nb{}\n");
}

TEST(Writer, IndentationInsideGroups)
{
    Settings tabs;
    tabs.indentWidth = 2;
    tabs.indentChar = '\t';
    EXPECT_EQ(Format("@media print{a{x:y}}", tabs), "@media print{\n\t\ta{\n\t\t\t\tx: y;\n\t\t}\n}\n");
    Settings none;
    none.indentWidth = 0;
    EXPECT_EQ(Format("@media print{a{x:y}}", none), "@media print{\na{\nx: y;\n}\n}\n");
    // Only the low byte of the indent character counts.
    Settings wide;
    wide.indentWidth = 1;
    wide.indentChar = 0x100 + '-';
    EXPECT_EQ(Format("a{x:y}", wide), "a{\n-x: y;\n}\n");
}

TEST(Writer, NegativeIndentWidthFailsQuietly)
{
    Settings negative;
    negative.indentWidth = -1;
    const FormatResult result = FormatCss("@import \"x\";\na{x:y}", negative);
    EXPECT_EQ(result.result, 0);
    EXPECT_FALSE(result.messageWritten);
    EXPECT_EQ(result.errorLine, -1);
    // The file keeps what was written before the failure.
    EXPECT_EQ(result.text, "@import \"x\";\n");
    // The next call starts clean.
    EXPECT_EQ(Format("b{}"), "b{}\n");
}

// A blank-line run or an indentation longer than a megabyte is a text too long: the
// writing stops there, as for a negative indentWidth, instead of building and writing
// gigabytes of whitespace. With keepSourceWhitespace on nothing is generated, so any
// count passes.
TEST(Writer, OversizedGeneratedWhitespaceFailsQuietly)
{
    const int32_t limit = 1 << 20;
    struct Case {
        int32_t blankLines;
        int32_t indentWidth;
        const char* source;
        const char* writtenBeforeFailure;
    };
    const Case cases[] = {
        {1000000000, 4, "a{}b{}", "a{}\n"},
        {INT32_MAX, 4, "@import \"x\";@import \"y\";", "@import \"x\";\n"},
        {limit + 1, 4, "@media print{}a{}", "@media print{\n}\n"},
        {0, INT32_MAX, "@import \"x\";\na{x:y}", "@import \"x\";\n"},
        // The rule's own indentation in the group fits; the declaration's, twice as
        // deep, does not.
        {0, limit, "@media print{a{x:y}}", "@media print{\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Settings settings;
        settings.blankLinesBetweenItems = c.blankLines;
        settings.indentWidth = c.indentWidth;
        const FormatResult result = FormatCss(c.source, settings);
        EXPECT_EQ(result.result, 0);
        EXPECT_FALSE(result.messageWritten);
        EXPECT_EQ(result.errorLine, -1);
        EXPECT_EQ(result.text, c.writtenBeforeFailure);
    }
    // Up to the limit the runs are written in full.
    Settings most;
    most.blankLinesBetweenItems = limit;
    EXPECT_EQ(Format("a{}b{}", most), "a{}\n" + std::string(limit, '\n') + "b{}\n");
    most.blankLinesBetweenItems = 0;
    most.indentWidth = limit / 2;
    // The rule and its closing brace at one level, the declaration at two.
    EXPECT_EQ(Format("@media print{a{x:y}}", most).size(), std::string("@media print{\na{\nx: y;\n}\n}\n").size() + 2 * limit);
    Settings source;
    source.keepSourceWhitespace = 1;
    source.blankLinesBetweenItems = 1000000000;
    source.indentWidth = INT32_MAX;
    EXPECT_EQ(Format("@media print{a{x:y}}\nb{}", source), "@media print{a{x:y;}}\nb{}");
}

TEST(Writer, OmitLastSemicolon)
{
    Settings omit;
    omit.omitLastSemicolon = 1;
    EXPECT_EQ(Format("a{x:1;y:2;}", omit), "a{\n    x: 1;\n    y: 2\n}\n");
    EXPECT_EQ(Format("a{x:1;y:2}", omit), "a{\n    x: 1;\n    y: 2\n}\n");
    // The last written declaration loses it, when the last one is left out.
    omit.dropRepeatedProperties = 1;
    EXPECT_EQ(Format("a{x:1;y:2;x:3}", omit), "a{\n    x: 1;\n    y: 2\n}\n");
    // A comment after the left-out semicolon stays.
    omit.keepComments = 1;
    EXPECT_EQ(Format("a{x:1;/* c */}", omit), "a{\n    x: 1/* c */\n}\n");
}

TEST(Writer, SurplusSemicolons)
{
    EXPECT_EQ(Format("a{x:1;;y:2}"), "a{\n    x: 1;\n;\n    y: 2;\n}\n");
    EXPECT_EQ(Format("a{;color:red}"), "a{\n;\n    color: red;\n}\n");
    EXPECT_EQ(Format("a{;color:red}", Compressed()), "a{;color:red}\n");
}

TEST(Writer, SortsDeclarationsByProperty)
{
    Settings sorted;
    sorted.sortDeclarations = 1;
    EXPECT_EQ(Format("a{b:1;A:2;c:3}", sorted), "a{\n    A: 2;\n    b: 1;\n    c: 3;\n}\n");
    EXPECT_EQ(Format("a{b:1;A:2;c:3}"), "a{\n    b: 1;\n    A: 2;\n    c: 3;\n}\n");
}

TEST(Writer, SortsRules)
{
    const std::string source = "#id{}.cls{}elem{}elem:hover{}B{}a{}";
    Settings byKind;
    byKind.ruleSortOrder = 1;
    EXPECT_EQ(Format(source, byKind), "a{}\nB{}\nelem{}\n.cls{}\n#id{}\nelem:hover{}\n");
    Settings byText;
    byText.ruleSortOrder = 3;
    EXPECT_EQ(Format(source, byText), "#id{}\n.cls{}\na{}\nB{}\nelem{}\nelem:hover{}\n");
    EXPECT_EQ(Format(source), "#id{}\n.cls{}\nelem{}\nelem:hover{}\nB{}\na{}\n");
    // Rules of a group are sorted within the group. (An empty block in block layout
    // is closed after its indentation.)
    EXPECT_EQ(Format("@media print{b{}a{}}", byText), "@media print{\n    a{    }\n    b{    }\n}\n");
}

TEST(Writer, KeepSourceWhitespace)
{
    Settings source;
    source.keepSourceWhitespace = 1;
    EXPECT_EQ(Format("a  { x :  y ; }\n\nb{z:w}\n", source), "a  { x :  y ; }\n\nb{z:w;}\n");
    // Together with omitOptionalSpaces no whitespace is left at all.
    source.omitOptionalSpaces = 1;
    EXPECT_EQ(Format("a b { x : y ; }\nc{z:w}\n", source), "ab{x:y;}c{z:w;}");
}

TEST(Writer, UnwritableResultFile)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, "a{}");
    const FormatResult result = FormatInto(source, TempPath("missing-folder") + "/result.css", Defaults());
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "Could not open result file.");
    EXPECT_EQ(result.errorLine, -1);
    EXPECT_EQ(result.errorColumn, -1);
}

TEST(Writer, OutputLargerThanTheWriteBufferIsWrittenWhole)
{
    // Several megabytes of output, so that line ends fall on every position of the
    // writer's buffer boundaries.
    std::string source;
    std::string expected;
    for (int i = 0; i < 120000; ++i) {
        const std::string name = "r" + std::to_string(i);
        source += name + "{x:" + std::to_string(i % 7) + "}";
        expected += name + "{\r\n    x: " + std::to_string(i % 7) + ";\r\n}\r\n";
    }
    const FormatResult result = FormatCss(source);
    ASSERT_EQ(result.result, 1) << result.message;
    EXPECT_TRUE(result.bytes == expected) << "sizes " << result.bytes.size() << " and " << expected.size();
}

TEST(Writer, TwoCallsWithDifferentSettings)
{
    const std::string source = "a{x:y}";
    EXPECT_EQ(Format(source, OneLinePerRule()), "a{x: y;}\n");
    EXPECT_EQ(Format(source), "a{\n    x: y;\n}\n");
    EXPECT_EQ(Format(source, Compressed()), "a{x:y}\n");
}

TEST(Writer, SourceTextModeAndBytesAboveAscii)
{
    // CR LF is read as LF, a lone CR is kept, 0x1A ends the input, bytes pass unchanged.
    EXPECT_EQ(FormatCss("a{x:\"\xE9\xFF\"}\r\n\x1A" "b{}").bytes, "a{\r\n    x: \"\xE9\xFF\";\r\n}\r\n");
}

TEST(GroupIdenticalRules, MergesRulesWithTheSameDeclarations)
{
    Settings grouping;
    grouping.groupIdenticalRules = 1;
    EXPECT_EQ(Format("a{x:y}b{x:y}", grouping), "a, b{\n    x: y;\n}\n");
    EXPECT_EQ(Format("a{x:y}b{x:y}"), "a{\n    x: y;\n}\nb{\n    x: y;\n}\n");
    // The same selector again adds nothing.
    EXPECT_EQ(Format("a{x:y}A{x:y}", grouping), "a{\n    x: y;\n}\n");
    // Values differing only in letter case have the same signature.
    EXPECT_EQ(Format("a{x:Red}b{x:red}", grouping), "a, b{\n    x: Red;\n}\n");
    // Rules without declarations all share the empty signature.
    EXPECT_EQ(Format("a{}b{}", grouping), "a, b{}\n");
    // Different declarations stay apart; order of declarations does not matter.
    EXPECT_EQ(Format("a{x:1;y:2}b{y:2;x:1}c{x:1}", grouping), "a, b{\n    x: 1;\n    y: 2;\n}\nc{\n    x: 1;\n}\n");
    // Rules inside a group and outside it are never merged.
    EXPECT_EQ(Format("a{x:y}@media print{b{x:y}c{x:y}}", grouping),
        "@media print{\n    b, c{\n        x: y;\n    }\n}\na{\n    x: y;\n}\n");
    // Several later rules are appended in order; one already there is not repeated.
    grouping.ruleLayout = 1;
    EXPECT_EQ(Format("a{x:y}b{x:y}a{x:y}c,d{x:y}", grouping), "a, b, c, d{x: y;}\n");
}

// An at-rule with a block is never joined to a style rule or to an at-rule with another
// head ("a, @page" is no head a browser reads); its exact repeat is left out.
TEST(GroupIdenticalRules, AtRulesWithABlockStayApart)
{
    Settings grouping = OneLinePerRule();
    grouping.groupIdenticalRules = 1;
    EXPECT_EQ(Format("a{margin:0}@page{margin:0}", grouping), "a{margin: 0;}\n@page{margin: 0;}\n");
    EXPECT_EQ(Format("@font-face{font-family:x}.b{font-family:x}@font-face{font-family:x}", grouping),
        "@font-face{font-family: x;}\n.b{font-family: x;}\n");
    EXPECT_EQ(Format("@page :first{margin:0}@page :left{margin:0}", grouping),
        "@page:first{margin: 0;}\n@page:left{margin: 0;}\n");
}

} // namespace
