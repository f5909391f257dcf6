// The author's layout kept by the new writer choices: comments on the lines the source
// puts them on, blank lines, and the blank of an empty custom property. Each case is
// formatted, and its output formatted again must stay as it is.
#include "support/ApiFormatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row of a table: a source, the preset and settings to format it with, and the exact output.
// The rows are brace-initialised by position, so a new member belongs at the end or every table in
// these tests has to change with it.
struct LayoutCase {
    // Goes into the failure text together with the preset, which tells apart rows that share a
    // label, such as "between top-level items" under three presets.
    const char* what;
    // A std::string rather than a literal, since some tests build their sources at run time from a
    // computed width.
    std::string source;
    const char* preset;
    // Changes the preset's options after they are filled in, so it wins over the preset. A row
    // without changes passes nullptr, which makes an empty function.
    std::function<void(cssformat_options&)> settings;
    std::string expected;
};

// Checks each row twice: the output against the expected text, then the output formatted again
// against itself. The checks are EXPECTs, so one failing row does not hide the rows after it.
void CheckCases(const std::vector<LayoutCase>& cases)
{
    for (const LayoutCase& c : cases) {
        // Built anew for each row, so a setting changed by one row cannot reach the next.
        cssformat_options options = ModernOptions(c.preset);
        // Calling an empty std::function throws std::bad_function_call, hence the test before the
        // call.
        if (c.settings)
            c.settings(options);
        const std::string output = Formatted(c.source, options);
        EXPECT_EQ(output, c.expected) << c.what << " (" << c.preset << ")";
        // Compared with the first output and not with the expected text: a row whose first output
        // is wrong but stable fails once, on the line above, and an unstable layout is reported as
        // such.
        EXPECT_EQ(Formatted(output, options), output) << c.what << " (" << c.preset << "), formatted again";
    }
}

TEST(AuthorsLayout, CommentsStayOnTheirLines)
{
    CheckCases({
        {"after a declaration", "a {\n  color: red; /* why */\n  margin: 0;\n}", "expanded", nullptr,
            "a {\n    color: red; /* why */\n    margin: 0;\n}\n"},
        {"after a rule", ".b {} /* after */\n.c {}", "expanded", nullptr, ".b {} /* after */\n\n.c {}\n"},
        {"after an opening brace", "a { /* open */\n  x: 1;\n}", "expanded", nullptr,
            "a { /* open */\n    x: 1;\n}\n"},
        {"after a group's brace", "@media print { /* p */\n  a { x: 1 }\n}", "expanded", nullptr,
            "@media print { /* p */\n    a {\n        x: 1;\n    }\n}\n"},
        {"after a selector comma", ".c, /* c */\n.d {x: 1}", "expanded", nullptr,
            ".c, /* c */\n.d {\n    x: 1;\n}\n"},
        {"before and after a nested rule", "a {\n  x: 1;\n  /* nested */\n  & b { y: 2 } /* after b */\n  z: 3;\n}",
            "expanded", nullptr,
            "a {\n    x: 1;\n    /* nested */\n    & b {\n        y: 2;\n    } /* after b */\n    z: 3;\n}\n"},
        {"at the end of a block", "a {\n  x: 1;\n    /* end */\n}", "expanded", nullptr,
            "a {\n    x: 1;\n    /* end */\n}\n"},
        {"at the end of the file", "a {}\n/* end */\n", "expanded", nullptr, "a {}\n\n/* end */\n"},
        {"after the last rule", "a {} /* end */", "expanded", nullptr, "a {} /* end */\n"},
        {"between two comments", "/* one */\n/* two */\na {}", "expanded", nullptr, "/* one */\n/* two */\na {}\n"},
        {"two on one line", "a {\n  x: 1; /* one */ /* two */\n}", "expanded", nullptr,
            "a {\n    x: 1; /* one */ /* two */\n}\n"},
        {"inside a value", "a { margin: 0 /* top */ 1px; }", "expanded", nullptr,
            "a {\n    margin: 0 /* top */ 1px;\n}\n"},
        {"after a statement", "@import url(a.css); /* base */\na {}", "expanded", nullptr,
            "@import url(a.css); /* base */\n\na {}\n"},
        // The last semicolon left out: the comment stays after the value, on its line.
        {"without the last semicolon", "a {\n  x: 1; /* x */\n}", "expanded",
            [](cssformat_options& o) { o.omitLastSemicolon = 1; }, "a {\n    x: 1 /* x */\n}\n"},
        // Sorting moves a comment with the declaration whose line it ends.
        {"sorted", "a {\n  b: 1; /* b */\n  a: 2;\n}", "expanded", [](cssformat_options& o) { o.sortDeclarations = 1; },
            "a {\n    a: 2;\n    b: 1; /* b */\n}\n"},
        // A rule written on one line by the automatic layout keeps its comment there too.
        {"automatic layout", "a { x: 1; /* c */ }\nb {\n  y: 2;\n} /* d */", "expanded",
            [](cssformat_options& o) { o.ruleLayout = 2; }, "a {x: 1; /* c */}\n\nb {y: 2;} /* d */\n"},
        // One-line and compressed layouts write comments as before.
        {"one-line layout", "a {\n  x: 1; /* c */\n}\nb {} /* d */\nc {}", "compact", nullptr,
            "a {x: 1; /* c */}\nb {}\n/* d */\nc {}\n"},
        {"compressed", "a {\n  x: 1; /* c */\n}\nb {} /*! d */\nc {}", "compressed", nullptr,
            "a{x:1}\nb{}\n/*! d */\nc{}\n"},
    });
}

TEST(AuthorsLayout, BlankLinesOfTheSource)
{
    // Three blank lines after x and one after y. Expanded shrinks the first run to one blank line
    // and keeps the second as it is; the one-line presets drop both.
    const std::string block = "a {\n  x: 1;\n\n\n\n  y: 2;\n\n  /* z */\n  z: 3;\n}";
    // The gaps differ on purpose: two blank lines after the licence, one after the banner, three
    // between the rules, none between "b {}" and its following comment. With the preset's spacing
    // a blank line is added even at that last place, because the gap after a rule comes from the
    // setting and not from the source.
    const std::string sheet = "/* licence */\n\n\n/* banner */\n\na {}\n\n\n\nb {}\n/* c */\n\nc {}";
    CheckCases({
        {"a run inside a block", block, "expanded", nullptr, "a {\n    x: 1;\n\n    y: 2;\n\n    /* z */\n    z: 3;\n}\n"},
        {"a run inside a block", block, "compact", nullptr, "a {x: 1; y: 2; /* z */ z: 3;}\n"},
        {"a run inside a block", block, "compressed", nullptr, "a{x:1;y:2;z:3}\n"},
        {"a run inside a block, not kept", block, "expanded", [](cssformat_options& o) { o.keepBlankLines = 0; },
            "a {\n    x: 1;\n    y: 2;\n    /* z */\n    z: 3;\n}\n"},
        // An empty block closes at once.
        {"nested rules", "a {\n  & b {}\n\n\n  & c {}\n  x: 1;\n}", "expanded", nullptr,
            "a {\n    & b {}\n\n    & c {}\n    x: 1;\n}\n"},
        {"between top-level items", sheet, "expanded", nullptr,
            "/* licence */\n\n/* banner */\n\na {}\n\nb {}\n\n/* c */\n\nc {}\n"},
        {"between top-level items", sheet, "expanded", [](cssformat_options& o) { o.blankLinesBetweenItems = 2; },
            "/* licence */\n\n/* banner */\n\na {}\n\n\nb {}\n\n\n/* c */\n\nc {}\n"},
        // With no blank lines between items, the source's blank line after a comment stays.
        {"glued by the setting", sheet, "expanded", [](cssformat_options& o) { o.blankLinesBetweenItems = 0; },
            "/* licence */\n\n/* banner */\n\na {}\nb {}\n/* c */\n\nc {}\n"},
        {"glued by the setting, not kept", sheet, "expanded",
            [](cssformat_options& o) {
                // Both settings are needed to glue everything. With blankLinesBetweenItems at 0
                // alone, the row above still has the blank lines that follow comments;
                // keepBlankLines at 0 removes those as well.
                o.blankLinesBetweenItems = 0;
                o.keepBlankLines = 0;
            },
            "/* licence */\n/* banner */\na {}\nb {}\n/* c */\nc {}\n"},
        {"between top-level items", sheet, "compact", nullptr, "/* licence */\n/* banner */\na {}\nb {}\n/* c */\nc {}\n"},
        {"between top-level items", sheet, "compressed", nullptr, "a{}\nb{}\nc{}\n"},
        {"line ends of CR LF", "a {\r\n  x: 1; /* c */\r\n\r\n  y: 2;\r\n}\r\n", "expanded", nullptr,
            "a {\n    x: 1; /* c */\n\n    y: 2;\n}\n"},
    });
}

// A grid template value that spans several lines goes below its property, one source line per
// output line, with the author's indentation replaced and blank lines inside it dropped. A value
// with a single line is joined to its property even if the source starts it below the colon. The
// names grid-area and grid-templates check that the match is on the exact property, not on a
// prefix.
TEST(AuthorsLayout, GridValuesKeepTheirLines)
{
    CheckCases({
        {"one line", "a {\n  grid-template-areas:\n    \"a b\";\n}", "expanded", nullptr,
            "a {\n    grid-template-areas: \"a b\";\n}\n"},
        {"two lines", "a {\n  grid-template-areas: \"a b\"\n    \"c d\";\n}", "expanded", nullptr,
            "a {\n    grid-template-areas:\n        \"a b\"\n        \"c d\";\n}\n"},
        {"three lines", "a{grid-template-columns:[full-start] minmax(1em,1fr)\n[main-start] minmax(0,40em)\n[main-end]}",
            "expanded", nullptr,
            "a {\n    grid-template-columns:\n        [full-start] minmax(1em, 1fr)\n        [main-start] minmax(0, 40em)\n"
            "        [main-end];\n}\n"},
        {"four lines", "a {\n  grid:\n \"h h\" auto\n\n \"s m\" 1fr\n\t\"f f\" auto\n    / 1fr 3fr;\n}", "expanded", nullptr,
            "a {\n    grid:\n        \"h h\" auto\n        \"s m\" 1fr\n        \"f f\" auto\n        /1fr 3fr;\n}\n"},
        {"nested", "a {\n  & b {\n    grid-template: \"x\"\n      \"y\";\n  }\n}", "expanded", nullptr,
            "a {\n    & b {\n        grid-template:\n            \"x\"\n            \"y\";\n    }\n}\n"},
        {"not a grid template", "a {\n  grid-area: 1\n    / 2;\n  grid-templates: 1\n 2;\n}", "expanded", nullptr,
            "a {\n    grid-area: 1/2;\n    grid-templates: 1 2;\n}\n"},
        {"one-line layout", "a {\n  grid-template-areas: \"a b\"\n    \"c d\";\n}", "compact", nullptr,
            "a {grid-template-areas: \"a b\" \"c d\";}\n"},
    });
}

// Each listed property with a line of 79, 80 and 81 columns at the default width: only
// the line that passes it is written one item per line.
TEST(AuthorsLayout, ListsBreakAtThePrintWidth)
{
    struct Property {
        const char* name;
        // Ends just where the last item's name begins. For text-shadow that is after "2px ",
        // inside the last item, so the name there completes a shadow instead of being an item of
        // its own.
        const char* items;   // the items before the last one, which is a name made to fit
    };
    // Commas inside rgba() and linear-gradient() must not become breaks. The loop below that
    // builds the expected text counts brackets but knows no quotes, so a quoted string in a new
    // row must hold no comma or bracket. A new row must also leave room for the last name at 79
    // columns.
    const Property properties[] = {
        {"transition", "opacity 0.3s ease, transform 0.3s ease, "},
        {"box-shadow", "0 1px 2px rgb(0 0 0), 0 2px 4px rgba(0, 0, 0, 0.1), "},
        {"text-shadow", "0 1px 0 #fff, 1px 1px 2px "},
        {"background", "url(a.png) no-repeat, linear-gradient(to right, red, blue), "},
        {"mask", "url(a.svg) luminance, url(b.svg) "},
        {"font-family", "system-ui, -apple-system, \"Segoe UI\", "},
        {"will-change", "opacity, transform, "},
        {"animation", "spin 1s linear infinite, fade 2s ease, "},
    };
    // Has to equal the indentation the expanded preset writes, as it counts towards the measured
    // width.
    const std::string indent = "    ";
    for (const Property& property : properties) {
        for (size_t width : {79u, 80u, 81u}) {
            const std::string head = indent + property.name + ": " + property.items;
            // The 2 stands for the leading "a" and the closing semicolon. The background head is
            // 76 columns long, so at width 79 one "x" is added and the name is "ax". A head longer
            // than 77 would make the unsigned subtraction wrap round.
            const std::string last = "a" + std::string(width - head.size() - 2, 'x');
            const std::string line = head + last + ";";
            // Guards the arithmetic above: with a line of another length the cases would no longer
            // sit on the edge of the limit.
            ASSERT_EQ(line.size(), width);
            std::string expected;
            // A line of exactly 80 columns, semicolon included, still fits.
            if (width <= 80) {
                expected = "a {\n" + line + "\n}\n";
            } else {
                expected = "a {\n" + indent + property.name + ":";
                std::string items = std::string(property.items) + last;
                size_t start = 0;
                int depth = 0;
                // Runs one step past the end, where a made-up comma closes the last item, so that
                // no separate code is needed after the loop. For "opacity, transform, ax" the
                // items end at 7, 18 and 22.
                for (size_t k = 0; k <= items.size(); ++k) {
                    const char c = k < items.size() ? items[k] : ',';
                    // Depth is 0 outside all brackets, so the commas in "rgba(0, 0, 0, 0.1)" are
                    // met at depth 1 and passed over.
                    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                    if (c == ',' && depth == 0) {
                        expected += "\n" + indent + indent + items.substr(start, k - start) + (k < items.size() ? "," : ";");
                        // Skips the comma and the blank after it: after "opacity" ends at 7, the
                        // next item starts at 9.
                        start = k + 2;
                    }
                }
                expected += "\n}\n";
            }
            // The source is a single line, so a break can come from the width alone. At 81 columns
            // the second pass in CheckCases reads the list already broken and must leave it so.
            CheckCases({{property.name, "a{" + line.substr(indent.size()) + "}", "expanded", nullptr, expected}});
        }
    }
}

// A group head at 79, 80 and 81 columns: only the one that passes the width breaks, at
// its top-level commas and before its top-level "and" and "or".
TEST(AuthorsLayout, GroupHeadsBreakAtThePrintWidth)
{
    for (size_t width : {79u, 80u, 81u}) {
        const std::string head = "@media screen and (min-width: 48em), print and (orientation: ";
        // The 4 stands for the leading "a" and the ") {" after the name. The head has 61 columns,
        // so width 80 gives 15 times "x". The opening brace counts towards the width.
        const std::string last = "a" + std::string(width - head.size() - 4, 'x');
        const std::string line = head + last + ") {";
        ASSERT_EQ(line.size(), width);
        // Once broken, the at-rule's name stands alone on its line and the brace stays on the last
        // line of the head.
        const std::string expected = width <= 80 ? line + "\n    a {}\n}\n"
                                                 : "@media\n    screen\n    and (min-width: 48em),\n    print\n"
                                                   "    and (orientation: " + last + ") {\n    a {}\n}\n";
        CheckCases({{"@media", line + " a {} }", "expanded", nullptr, expected}});
    }
    // The @supports head is 86 columns long with its brace and breaks at the default width. The 26
    // columns of "@media (min-width: 48em) {" pass a width of 10 but offer no comma, "and" or "or"
    // outside brackets, so not even the name is parted from its condition. The nested row shows
    // the parts indented from the rule's own level.
    CheckCases({
        {"@supports", "@supports (display: grid) and (gap: 1rem) or (not (display: inline-grid)) and (x: y) { a {} }",
            "expanded", nullptr,
            "@supports\n    (display: grid)\n    and (gap: 1rem)\n    or (not (display: inline-grid))\n    and (x: y) {\n"
            "    a {}\n}\n"},
        {"nothing to break at", "@media (min-width: 48em) { a {} }", "expanded",
            [](cssformat_options& o) { o.printWidth = 10; }, "@media (min-width: 48em) {\n    a {}\n}\n"},
        {"nested in a rule", "a { @media screen and (min-width: 48em) { x: 1 } }", "expanded",
            [](cssformat_options& o) { o.printWidth = 30; },
            "a {\n    @media\n        screen\n        and (min-width: 48em) {\n        x: 1;\n    }\n}\n"},
    });
}

TEST(AuthorsLayout, WhatCannotBreakStaysLong)
{
    // Has blanks and a comma inside its quotes, none of which may be taken for a place to break.
    const std::string url = "url(\"data:image/svg+xml,%3csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3e\")";
    // Values without a top-level comma stay whole however long they are. The font face row is the
    // contrast: its src list does break, at a width of 40. The last rows have commas to break at
    // but stay on one line: a print width of 0 turns breaking off, compact does not break, and a
    // custom property's value is kept as the source spells it, without blanks added after its
    // commas.
    CheckCases({
        {"a url", "a{background-image:" + url + "}", "expanded", nullptr,
            "a {\n    background-image: " + url + ";\n}\n"},
        {"commas inside a function",
            "a{grid-template-columns:repeat(auto-fill,minmax(calc(var(--card-min-width) + 2rem),1fr))}", "expanded",
            nullptr, "a {\n    grid-template-columns: repeat(auto-fill, minmax(calc(var(--card-min-width) + 2rem), 1fr));\n}\n"},
        {"a string", "a{content:\"a long, long text, with commas, that no width breaks apart, ever, at all\"}",
            "expanded", nullptr,
            "a {\n    content: \"a long, long text, with commas, that no width breaks apart, ever, at all\";\n}\n"},
        {"a font face's sources", "@font-face{font-family:x;src:url(x.woff2) format(\"woff2\"),url(x.woff) format(\"woff\")}",
            "expanded", [](cssformat_options& o) { o.printWidth = 40; },
            "@font-face {\n    font-family: x;\n    src:\n        url(x.woff2) format(\"woff2\"),\n"
            "        url(x.woff) format(\"woff\");\n}\n"},
        // The first line is measured to its end, a CR as a LF: a comment's own line end,
        // written CR LF, does not make the line one column longer when formatted again.
        {"a comment's line ends", "a{color:re, /* xxxxxxxxxxxx\n */b}", "expanded",
            [](cssformat_options& o) {
                o.printWidth = 30;
                // The source itself has a bare LF, so a CR inside the comment is first met when
                // the output is formatted again.
                o.lineEnd = CSSFORMAT_CRLF;
            },
            "a {\r\n    color: re, /* xxxxxxxxxxxx\r\n */ b;\r\n}\r\n"},
        {"never", "a{transition:opacity 0.3s ease-in-out,transform 0.3s ease-in-out,box-shadow 0.3s ease-in-out}",
            "expanded", [](cssformat_options& o) { o.printWidth = 0; },
            "a {\n    transition: opacity 0.3s ease-in-out, transform 0.3s ease-in-out, box-shadow 0.3s ease-in-out;\n}\n"},
        {"one-line layout", "a{transition:opacity 0.3s ease-in-out,transform 0.3s ease-in-out,box-shadow 0.3s ease-in-out}",
            "compact", nullptr,
            "a {transition: opacity 0.3s ease-in-out, transform 0.3s ease-in-out, box-shadow 0.3s ease-in-out;}\n"},
        {"a custom property", "a{--shadow:0 1px 2px rgba(0,0,0,.1),0 2px 4px rgba(0,0,0,.1),0 4px 8px rgba(0,0,0,.1)}",
            "expanded", nullptr,
            "a {\n    --shadow: 0 1px 2px rgba(0,0,0,.1),0 2px 4px rgba(0,0,0,.1),0 4px 8px rgba(0,0,0,.1);\n}\n"},
    });
}

// Both "--x:;" and "--x: ;" come out with one blank after the colon, whether the source has it or
// not. Compressed and omitOptionalSpaces leave it out, again for either spelling of the layout
// around it.
TEST(AuthorsLayout, EmptyCustomPropertyKeepsItsBlank)
{
    CheckCases({
        {"expanded", "a{--x:;--y: ;}", "expanded", nullptr, "a {\n    --x: ;\n    --y: ;\n}\n"},
        {"compact", "a{--x:;--y:1}", "compact", nullptr, "a {--x: ; --y: 1;}\n"},
        {"compressed", "a{--x: ;--y:1}", "compressed", nullptr, "a{--x:;--y:1}\n"},
        {"optional blanks left out", "a{--x: ;}", "expanded", [](cssformat_options& o) { o.omitOptionalSpaces = 1; },
            "a{\n    --x:;\n}\n"},
    });
}

} // namespace
