// The Less dialect through the in-memory API: each construct Less adds is read and
// written back so that Less reads the output as it read the source (the blanks whose
// presence changes Less's reading kept, none added where Less would read another
// thing), the rewriting settings leave Less alone, what Less cannot read is refused
// with its place, and whole sheets under the three presets (tests/layout/golden/
// less-*.less, NAME.<set>.less; CSSFORMAT_UPDATE_GOLDEN writes them for review) format
// to themselves. The outputs of less-compiles.less compile with the npm package less to
// the same CSS as the sheet itself, byte for byte (checked when they were written).
#include "support/ApiFormatting.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

cssformat_options LessOptions(const char* preset)
{
    return ModernOptions(preset, CSSFORMAT_DIALECT_LESS);
}

struct Construct {
    const char* what;
    const char* source;
    const char* expanded;
    const char* compressed;
};

const Construct kConstructs[] = {
    {"variable", "@x:   1px;", "@x: 1px;\n", "@x: 1px;"},
    {"variable variable", ".a{b:@@name}", ".a {\n    b: @@name;\n}\n", ".a{b:@@name;}"},
    {"interpolated selector", ".col-@{i}-x{a:b}", ".col-@{i}-x {\n    a: b;\n}\n", ".col-@{i}-x{a:b;}"},
    {"interpolated property", ".a{@{p}-width:1px}", ".a {\n    @{p}-width: 1px;\n}\n", ".a{@{p}-width:1px;}"},
    {"interpolated url and import", "@import \"@{t}/x.less\";.a{b:url(@{base}/x.png)}",
        "@import \"@{t}/x.less\";\n\n.a {\n    b: url(@{base}/x.png);\n}\n",
        "@import \"@{t}/x.less\";\n.a{b:url(@{base}/x.png);}"},
    {"mixin calls", ".a{.m();.m() !important;#ns > .m();#ns.m()}",
        ".a {\n    .m();\n    .m() !important;\n    #ns > .m();\n    #ns.m();\n}\n",
        ".a{.m();.m() !important;#ns > .m();#ns.m();}"},
    {"top-level mixin call", ".m();\n#ns > .m(1; 2);", ".m();\n#ns > .m(1; 2);\n", ".m();\n#ns > .m(1;2);"},
    {"definition with defaults and rest", ".m(@a; @b: 2; @rest...) { c: @arguments }",
        ".m(@a; @b: 2; @rest...) {\n    c: @arguments;\n}\n", ".m(@a;@b: 2;@rest...){c:@arguments;}"},
    {"guards", ".m(@c) when (iscolor(@c)) and not (@c > 0), (default()) {c:d}",
        ".m(@c) when (iscolor(@c)) and not (@c > 0),\n(default()) {\n    c: d;\n}\n",
        ".m(@c) when (iscolor(@c)) and not (@c > 0),(default()){c:d;}"},
    {"guard on a ruleset", ".a when (@mode = dark) {c:d}", ".a when (@mode = dark) {\n    c: d;\n}\n",
        ".a when (@mode = dark){c:d;}"},
    {"detached ruleset and call", "@r: { color: red; }\n.a { @r(); }",
        "@r: {\n    color: red;\n}\n\n.a {\n    @r();\n}\n", "@r:{color:red;}\n.a{@r();}"},
    {"map lookups", ".a{w:@config[key];h:@config[@key]}", ".a {\n    w: @config[key];\n    h: @config[@key];\n}\n",
        ".a{w:@config[key];h:@config[@key];}"},
    {"extend", ".a:extend(.b all){c:d}.e{&:extend(.f);}",
        ".a:extend(.b all) {\n    c: d;\n}\n\n.e {\n    &:extend(.f);\n}\n", ".a:extend(.b all){c:d;}\n.e{&:extend(.f);}"},
    {"parent selectors", ".a{&-x{c:d}& + &{c:d}}", ".a {\n    &-x {\n        c: d;\n    }\n    & + & {\n        c: d;\n    }\n}\n",
        ".a{&-x{c:d;}& + &{c:d;}}"},
    // "@a -@b" is a list of two values, "@a - @b" a difference, "@a*2" a product.
    {"operations", ".a{w:@a - @b;x:-@b;y:@a -@b;z:(@a / 2);v:@a*2}",
        ".a {\n    w: @a - @b;\n    x: -@b;\n    y: @a -@b;\n    z: (@a / 2);\n    v: @a*2;\n}\n",
        ".a{w:@a - @b;x:-@b;y:@a -@b;z:(@a / 2);v:@a*2;}"},
    {"escapes and scripts", ".a{w:~\"calc(100% - @{w})\";x:e(\"x\");y:%(\"%d\", 1);z:`1 + 1`;q:~`2`}",
        ".a {\n    w: ~\"calc(100% - @{w})\";\n    x: e(\"x\");\n    y: %(\"%d\", 1);\n    z: `1 + 1`;\n    q: ~`2`;\n}\n",
        ".a{w:~\"calc(100% - @{w})\";x:e(\"x\");y:%(\"%d\",1);z:`1 + 1`;q:~`2`;}"},
    {"import options and plugin", "@import (reference, optional) \"x\";\n@plugin \"p\";",
        "@import (reference, optional) \"x\";\n@plugin \"p\";\n", "@import (reference,optional) \"x\";\n@plugin \"p\";"},
    {"recursive mixin", ".loop(@i) when (@i > 0) { .loop(@i - 1); }",
        ".loop(@i) when (@i > 0) {\n    .loop(@i - 1);\n}\n", ".loop(@i) when (@i > 0){.loop(@i - 1);}"},
    {"line comments", "// a\n.a { b: c; // d\n}\n// end", "// a\n.a {\n    b: c; // d\n}\n\n// end\n", ".a{b:c;}"},
    {"comments beside stray semicolons and markup marks", "/* a */ ; <!-- /* b */ .m(); -->",
        "/* a */\n/* b */\n.m();\n", ".m();"},
    // The brace after a stray ")" still opens the block: one blank before it.
    {"stray bracket in a head", "@media ) x{c:d}", "@media) x {\n    c: d;\n}\n", "@media) x{c:d;}"},
    {"property merge", ".a{background+: url(1.png);b+_: c}", ".a {\n    background+: url(1.png);\n    b+_: c;\n}\n",
        ".a{background+: url(1.png);b+_: c;}"},
};

TEST(LessFormat, EachConstructIsWrittenAsLessReadsIt)
{
    for (const Construct& construct : kConstructs) {
        EXPECT_EQ(Formatted(construct.source, LessOptions("expanded")), construct.expanded) << construct.what;
        EXPECT_EQ(Formatted(construct.source, LessOptions("compressed")), std::string(construct.compressed) + "\n")
            << construct.what;
        // What is written reads back to itself.
        const std::string once = Formatted(construct.source, LessOptions("expanded"));
        EXPECT_EQ(Formatted(once, LessOptions("expanded")), once) << construct.what;
    }
}

TEST(LessFormat, RewritingSettingsLeaveLessAlone)
{
    // The minified preset's rewrites (shorthands, repeats, colours, numbers, joined
    // rules) and sorting would change what Less makes of mixins and variables.
    const std::string source = ".a { margin: 0px 0px 0px 0px; .m(); color: #ff0000; color: @c; }\n"
                               ".b { margin: 0px 0px 0px 0px; .m(); color: #ff0000; color: @c; }\n";
    cssformat_options sorting = LessOptions("expanded");
    sorting.sortDeclarations = 1;
    sorting.selectorCase = 2;
    EXPECT_EQ(Formatted(source, LessOptions("minified")),
        ".a{margin:0px 0px 0px 0px;.m();color:#ff0000;color:@c;}.b{margin:0px 0px 0px 0px;.m();color:#ff0000;color:@c;}");
    EXPECT_EQ(Formatted(source, sorting), Formatted(source, LessOptions("expanded")));
}

// Blocks that hold what Less computes, each written twice with the same body: the
// minified preset's rewrites (shorthands, repeats, colours, joined and dropped copies)
// leave them as the compressed preset writes them (on one line).
const char* const kComputedBlocks[] = {
    ".a { color: @c; margin: 0px 0px 0px 0px; }",
    ".a { color: @@name; margin: 0px 0px 0px 0px; }",
    ".a, .a { color: @c; font-weight: bold; content: \"it\\\"s\"; }",
    ".a-@{i} { margin: 0px 0px 0px 0px; color: #ff0000; }",
    ".a { width: (@w / 2); margin: 0px 0px 0px 0px; }",
    ".a { width: 10px * 2; margin: 0px 0px 0px 0px; }",
    ".a { filter: ~\"ms:x()\"; margin: 0px 0px 0px 0px; }",
    ".a { filter: e(\"x\"); margin: 0px 0px 0px 0px; }",
    ".a { width: `1 + 1`; margin: 0px 0px 0px 0px; }",
    ".a { .m(); margin: 0px 0px 0px 0px; color: #ff0000; }",
    ".m() { margin: 0px 0px 0px 0px; color: #ff0000; }",
    ".m(@x) when (@x > 1) { margin: 0px 0px 0px 0px; }",
    ".a when (default()) { margin: 0px 0px 0px 0px; }",
    ".a { @r(); margin: 0px 0px 0px 0px; }",
    ".a { color: @map[key]; margin: 0px 0px 0px 0px; }",
    ".a:extend(.b) { margin: 0px 0px 0px 0px; color: #ff0000; }",
    ".a { &:extend(.b); margin: 0px 0px 0px 0px; }",
    ".a { &:hover { color: #ff0000; } margin: 0px 0px 0px 0px; }",
    "& .a { margin: 0px 0px 0px 0px; color: #ff0000; }",
};

TEST(LessFormat, RewritesLeaveEveryBlockLessComputesAloneAndRewritePlainOnes)
{
    for (const char* block : kComputedBlocks) {
        const std::string source = std::string(block) + "\n" + block + "\n";
        std::string asWritten = Formatted(source, LessOptions("compressed"));
        asWritten.erase(std::remove(asWritten.begin(), asWritten.end(), '\n'), asWritten.end());
        EXPECT_EQ(Formatted(source, LessOptions("minified")), asWritten) << block;
    }
    // Plain CSS in a Less sheet is rewritten; a mixin call between two plain blocks
    // stays where it is.
    EXPECT_EQ(Formatted("@c: red;\n.a { margin: 0px 0px 0px 0px; color: #ff0000; color: #ff0000; }\n"
                        ".b { margin: 0 0 0 0; color: red; }\n.m();\n@import (reference) \"x\";\n",
                  LessOptions("minified")),
        "@c: red;.a,.b{margin:0 0 0 0;color:red;}.m();@import (reference) \"x\";");
}

// Top-level variables, imports and mixin calls keep the author's grouping under the
// expanded preset: a blank line between two only where the source has one; a rule
// after them is parted as ever.
const std::pair<const char*, const char*> kStatementRuns[] = {
    {"@a: 1;\n@b: 2;\n\n\n@c: 3;", "@a: 1;\n@b: 2;\n\n@c: 3;\n"},
    {"@import (reference) \"x\";\n@plugin \"p\";\n\n@a: 1; .m();", "@import (reference) \"x\";\n@plugin \"p\";\n\n@a: 1;\n.m();\n"},
    {"@a: 1;\n.b { c: @a; }\n@d: 2;", "@a: 1;\n\n.b {\n    c: @a;\n}\n\n@d: 2;\n"},
};

TEST(LessFormat, StatementRunsKeepTheSourcesBlankLines)
{
    for (const auto& [source, expanded] : kStatementRuns)
        EXPECT_EQ(Formatted(source, LessOptions("expanded")), expanded) << source;
}

const Refusal kRefusals[] = {
    {".a { color: red;", 1, 17, "unclosed block: '{' opened at 1:4 is never closed"},
    {".a { .m(1; }", 1, 13, "unclosed '(': opened at 1:8, never closed"},
    {".a { }\n}", 2, 1, "unexpected '}': no block is open here"},
    {"@x: \"abc\n;", 1, 5, "unclosed string: a string must end on the line it starts on"},
    {".a { b: `abc }", 1, 9, "unclosed string: a string must end on the line it starts on"},
    {"/* x", 1, 1, "unclosed comment: this '/*' is never closed"},
    {"/* a */\nmargin: 0;", 2, 1, "a property stands outside every block: Less reads properties only inside a rule"},
    {".a { color red; }", 1, 12, "expected ':' after 'color': Less reads a name here only as a property's or a function's"},
    {".a { color }", 1, 12, "expected ':' after 'color': Less reads a name here only as a property's or a function's"},
};

TEST(LessFormat, WhatLessCannotReadIsRefusedWithItsPlace)
{
    for (const Refusal& refusal : kRefusals)
        ExpectRefused(refusal, LessOptions("expanded"));
}

TEST(LessGolden, WholeSheetsUnderThePresets)
{
    for (const std::string sheet : {"less-project", "less-compiles"}) {
        const std::string source = ReadBytes(SourcePath("tests/layout/golden/" + sheet + ".less"));
        ASSERT_FALSE(source.empty()) << sheet;
        for (const char* set : {"expanded", "compact", "compressed"})
            ExpectGoldenOutput(source, LessOptions(set), "tests/layout/golden/" + sheet + "." + set + ".less");
    }
}

} // namespace
