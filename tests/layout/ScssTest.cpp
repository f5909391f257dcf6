// The SCSS dialect through the in-memory API: each construct of the SCSS syntax under a
// preset, written exactly so and formatting to itself; what Sass refuses to parse,
// refused with the place and the reason; a hand-written sheet under the three presets
// (tests/layout/golden/scss-sheet.*.scss, rewritten with CSSFORMAT_UPDATE_GOLDEN set);
// and rewriting that never touches what Sass computes.
#include "support/ApiFormatting.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The modern settings with only the dialect argument changed; ModernOptions without that argument
// serves the CSS contrast at the end of the grouping test. The result is returned by value, so a
// test may change a field of its own copy, as the line comment test does with omitLineBreaks,
// without affecting other tests.
cssformat_options ScssOptions(const char* preset)
{
    return ModernOptions(preset, CSSFORMAT_DIALECT_SCSS);
}

// One row of the construct table. It is a plain aggregate filled by position, so the order of the
// four fields must match the order in the rows: all are const char*, and a swapped pair would
// still compile. The pointers refer to string literals, which live as long as the program.
struct ConstructCase {
    // Takes no part in the formatting; it is printed when an expectation of the row fails, and so
    // should tell the row apart from its neighbours.
    const char* what;
    // The expected text holds for this preset alone. A construct whose layout differs between
    // presets gets a row for each: "} @else {" is expected under compact, and "}@else{" under
    // compressed.
    const char* preset;
    // Adjacent literals join with nothing between them, so a source spread over several literals
    // is one text, and a line break is there only where a \n is written. In the interpolation row
    // "}" is directly followed by "@media".
    const char* source;
    // Compared byte for byte, with the final line break included. It must also be a text that the
    // same preset leaves unchanged, since the output is formatted a second time.
    const char* expected;
};

// Rows on the print width often pair a long list with a short one, so that both sides of the
// choice are checked: the long @include breaks while "@include m(1, 2)" beside it keeps its line.
// Breaking adds no trailing comma and removes none: "cc: 3,)" ends in "cc: 3," before its
// parenthesis, and "$hover: $cccccccc)" ends without one. A call that is the whole value breaks,
// as in "width: math.div(...)", while the one after "1px" in the margin stays on its line. Under
// compact the long @include stays whole.
const ConstructCase kConstructs[] = {
    {"variables and their flags", "expanded", "$a:1px!default;$b : 2px  !global;",
        "$a: 1px!default;\n$b: 2px !global;\n"},
    {"nesting and the parent selector anywhere", "expanded", ".a{&-b{c:d}&__e{f:g}.x &{h:i}& + &{j:k}}",
        ".a {\n    &-b {\n        c: d;\n    }\n    &__e {\n        f: g;\n    }\n    .x & {\n        h: i;\n    }\n"
        "    & + & {\n        j: k;\n    }\n}\n"},
    {"placeholders and @extend", "expanded", "%p{c:d}.a{@extend %p !optional;@extend .b;}",
        "%p {\n    c: d;\n}\n\n.a {\n    @extend %p !optional;\n    @extend .b;\n}\n"},
    {"nested properties", "expanded", ".a{font:{family:x;size:1rem}margin: 0 {left:1px}}",
        ".a {\n    font: {\n        family: x;\n        size: 1rem;\n    }\n    margin: 0 {\n        left: 1px;\n    }\n}\n"},
    {"interpolation in selectors, names, values, strings, urls and queries", "expanded",
        ".a-#{$b}{#{$p}-top:#{$v}px;content:\"x #{$y + \"z\"}\";background:url(#{$u}/a.png)}"
        "@media #{$q} and (min-width:$w){.c{d:e}}",
        ".a-#{$b} {\n    #{$p}-top: #{$v}px;\n    content: \"x #{$y + \"z\"}\";\n    background: url(#{$u}/a.png);\n}\n\n"
        "@media #{$q} and (min-width: $w) {\n    .c {\n        d: e;\n    }\n}\n"},
    {"interpolation written as written", "compressed", ".a{b: #{ $c  +  1 }px}", ".a{b:#{ $c  +  1 }px}\n"},
    {"maps and lists, trailing commas, nested parentheses", "expanded", "$m:(a: 1,b:(c: 2,d:3),);$l:1px 2px,3px;",
        "$m: (a: 1, b:(c: 2, d:3),);\n$l: 1px 2px, 3px;\n"},
    {"the blanks of an expression's operators, kept", "compressed",
        "$x: $a+$b $a - $b $a -$b $a-$b $a*2 $a/2 $a / 2 10%3 -$a 2*map.get($m, k);",
        "$x:$a+$b $a - $b $a -$b $a-$b $a*2 $a/2 $a / 2 10%3 -$a 2*map.get($m,k);\n"},
    {"comparisons and boolean operators; } @else {", "expanded",
        "@if $a==1 and $b!=2 or not $c{x{y:z}}@else if $a<=3{x{y:w}}@else{x{y:v}}",
        "@if $a==1 and $b!=2 or not $c {\n    x {\n        y: z;\n    }\n} @else if $a<=3 {\n    x {\n        y: w;\n"
        "    }\n} @else {\n    x {\n        y: v;\n    }\n}\n"},
    {"@else on the brace's line in one-line layouts", "compact", "@if $a { b: c }\n@else { d: e }",
        "@if $a {b: c;} @else {d: e;}\n"},
    {"@else on the brace's line, compressed", "compressed", "@if $a { b: c } // c\n@else { d: e }",
        "@if $a{b:c}@else{d:e}\n"},
    {"a map past the print width, one entry per line", "expanded",
        "$c: (aaaaaaaaaaaaaaaaaaaa: 1111111111111111, bbbbbbbbbbbbbbbbbbbbbbbb: (2, 3), cc: 3,) !default;\n"
        ".x{$m: (a: 1, b: 2)}",
        "$c: (\n    aaaaaaaaaaaaaaaaaaaa: 1111111111111111,\n    bbbbbbbbbbbbbbbbbbbbbbbb: (2, 3),\n    cc: 3,\n) !default;\n\n"
        ".x {\n    $m: (a: 1, b: 2);\n}\n"},
    {"an @include's arguments past the print width, one per line", "expanded",
        ".a{@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc);@include m(1, 2)}\n"
        "@include top($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, (a: 1, b: 2), $c...);",
        ".a {\n    @include button-variant(\n        $aaaaaaaaaaaaaaaaaaaaa,\n        $bbbbbbbbbbbbbbbbbbbbbbbbbb,\n"
        "        $hover: $cccccccc\n    );\n    @include m(1, 2);\n}\n\n"
        "@include top(\n    $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n    (a: 1, b: 2),\n    $c...\n);\n"},
    {"an @include's arguments past the print width, one-line layout", "compact",
        ".a{@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc)}",
        ".a {@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc);}\n"},
    {"an @include's arguments before its content block, past the print width", "expanded",
        ".a{@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc) using ($x){y:$x}"
        "@include m(1, 2) using ($x){y:$x}}\n"
        "@include top($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, (a: 1, b: 2), $c...,) /* x */ {.b{c:d}}",
        ".a {\n    @include button-variant(\n        $aaaaaaaaaaaaaaaaaaaaa,\n        $bbbbbbbbbbbbbbbbbbbbbbbbbb,\n"
        "        $hover: $cccccccc\n    ) using ($x) {\n        y: $x;\n    }\n"
        "    @include m(1, 2) using ($x) {\n        y: $x;\n    }\n}\n\n"
        "@include top(\n    $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n    (a: 1, b: 2),\n    $c...,\n) /* x */ {\n"
        "    .b {\n        c: d;\n    }\n}\n"},
    {"an @include's arguments before its content block, one-line layout", "compact",
        ".a{@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc){y:z}}",
        ".a {@include button-variant($aaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbb, $hover: $cccccccc) {y: z;}}\n"},
    {"a function call past the print width, one argument per line", "expanded",
        "$v: darken-something($aaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, $cc) !default;",
        "$v: darken-something(\n    $aaaaaaaaaaaaaaaaaaaaaaaaaa,\n    $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb,\n    $cc\n) !default;\n"},
    {"a @mixin's and a @function's parameters past the print width, one per line", "expanded",
        "@mixin button-variant($background, $border, $hover-background: darken($background, 7.5%), $hover: $x){a:b}"
        "@function f($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb:1, $c...){@return 1}"
        "@mixin m($a, $b: 2){c:d}",
        "@mixin button-variant(\n    $background,\n    $border,\n    $hover-background: darken($background, 7.5%),\n"
        "    $hover: $x\n) {\n    a: b;\n}\n\n"
        "@function f(\n    $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n    $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb:1,\n    $c...\n) {\n"
        "    @return 1;\n}\n\n@mixin m($a, $b: 2) {\n    c: d;\n}\n"},
    {"a module's function call and a module's mixin past the print width, one argument per line", "expanded",
        "$q: map.get($aaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, ccccccccccc, ddd) !default;\n"
        ".a{width: math.div($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);"
        "@include lib.button-variant($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);"
        "margin: 1px math.div($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb)}",
        "$q: map.get(\n    $aaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb,\n    ccccccccccc,\n    ddd\n) !default;\n\n"
        ".a {\n    width: math.div(\n        $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n        $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n    );\n"
        "    @include lib.button-variant(\n        $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n        $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n    );\n"
        "    margin: 1px math.div($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);\n}\n"},
    {"a grid template's call keeps its line", "expanded",
        "a{grid-template-columns:repeat(auto-fill, minmax(#{$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa}, 1fr))}",
        "a {\n    grid-template-columns: repeat(auto-fill, minmax(#{$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa}, 1fr));\n}\n"},
    // Sass passes these arguments on as text; a vendor's function is CSS's.
    {"the arguments of calc(), url() and a vendor's function keep their line", "expanded",
        "a{b:calc(100% - #{$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa}, 1px);"
        "c:-webkit-gradient(linear, left top, left bottom, from($aaaaaaaaaaaaaaaaaaaa), to($bbbbbbbbbbbbbbbbbbbbbbbb))}",
        "a {\n    b: calc(100% - #{$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa}, 1px);\n"
        "    c: -webkit-gradient(linear, left top, left bottom, from($aaaaaaaaaaaaaaaaaaaa), to($bbbbbbbbbbbbbbbbbbbbbbbb));\n}\n"},
    {"a line comment inside a broken list ends its line once", "expanded",
        ".a{@include m($aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, $b, // c\n $d);"
        "$m: (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa: 1, b: 2, // x\n c: 3);}",
        ".a {\n    @include m(\n        $aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n        $b, // c\n        $d\n    );\n"
        "    $m: (\n        aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa: 1,\n        b: 2, // x\n        c: 3\n    );\n}\n"},
    {"modules", "expanded",
        "@use \"sass:math\" as m with ($a:1,$b:2);@forward \"src/list\" hide list-reset,$gap;@import \"a\",\"b\";",
        "@use \"sass:math\" as m with ($a:1, $b:2);\n@forward \"src/list\" hide list-reset, $gap;\n"
        "@import \"a\", \"b\";\n"},
    {"mixins: arguments, keywords, rest, content and using", "expanded",
        "@mixin m($a,$b:2,$c...){x:$a;@content($b)}.a{@include m(1,$b:3,$rest...) using ($x){y:$x}@include n;}",
        "@mixin m($a, $b: 2, $c...) {\n    x: $a;\n    @content($b);\n}\n\n.a {\n"
        "    @include m(1, $b: 3, $rest...) using ($x) {\n        y: $x;\n    }\n    @include n;\n}\n"},
    {"functions and module functions", "expanded", "@function f($n){@return math.div($n,2)*map.get($m,k);}",
        "@function f($n) {\n    @return math.div($n, 2)*map.get($m, k);\n}\n"},
    {"loops", "expanded",
        "@each $k,$v in $m{.#{$k}{c:$v}}@for $i from 1 through 3{.m#{$i}{x:$i}}@while $i>0{$i:$i - 1}",
        "@each $k, $v in $m {\n    .#{$k} {\n        c: $v;\n    }\n}\n\n@for $i from 1 through 3 {\n    .m#{$i} {\n"
        "        x: $i;\n    }\n}\n\n@while $i>0 {\n    $i: $i - 1;\n}\n"},
    {"messages and @at-root", "expanded", "@debug \"a\";@warn \"b #{$c}\";.a{@at-root .b{c:d}@at-root{.e{f:g}}}",
        "@debug \"a\";\n@warn \"b #{$c}\";\n\n.a {\n    @at-root .b {\n        c: d;\n    }\n    @at-root {\n"
        "        .e {\n            f: g;\n        }\n    }\n}\n"},
    {"line comments where they stand", "expanded",
        "// top\n$a: 1; // after\n.b { // open\n  c: d; // decl\n  // own line\n  e: f\n}\n.c,\n// between\n.d{e:f}",
        "// top\n$a: 1; // after\n\n.b { // open\n    c: d; // decl\n    // own line\n    e: f;\n}\n\n.c,\n// between\n"
        ".d {\n    e: f;\n}\n"},
    {"line comments left out", "compressed", "// top\n$a: 1; // after\n.b { c: d; // decl\n}",
        "$a:1;\n.b{c:d}\n"},
    {"the comments before a stray semicolon, which Sass leaves out", "expanded", "/* a */ ;\n.b{c:d}\n/* e */ ;",
        "/* a */\n.b {\n    c: d;\n}\n\n/* e */\n"},
    {"a hack's star", "expanded", "a{*zoom:1}", "a {\n    *zoom:1;\n}\n"},
    {"what a subtraction wrote together stays together", "compressed", "a{b: percentage((($s)-1) * 1/($n)-1)}",
        "a{b:percentage((($s)-1) * 1/($n)-1)}\n"},
    // Sass writes these into the CSS as the source spells them.
    {"a loud comment's lines move with its first", "expanded", "@mixin m {\n  /*!\n   * x\n   */\n}",
        "@mixin m {\n    /*!\n     * x\n     */\n}\n"},
    {"the blanks after a custom property's colon", "compressed", ":root{--a: #{$v};--b:x;--c:  y}",
        ":root{--a: #{$v};--b:x;--c:  y}\n"},
    {"a licence comment inside a mixin, comments left out", "compressed", "@mixin m{/*! keep */a:b}",
        "@mixin m{/*! keep */a:b}\n"},
    {"a selector list's lines, inside parentheses too", "expanded", ".a, .b,\n.c:not([x],\n[y]) {d:e}",
        ".a, .b,\n.c:not([x],\n    [y]) {\n    d: e;\n}\n"},
    {"the heads of at-rules Sass passes on", "compressed",
        "@container x (max-width: 10px){a{b:c}}@supports (display: grid){a{b:c}}",
        "@container x (max-width: 10px){\na{b:c}\n}\n@supports (display: grid){\na{b:c}\n}\n"},
    {"the heads of at-rules Sass passes on, and their braces' blanks", "expanded",
        "@foo x  {a:b}\n@container c (min-width: 1px)\n{a{b:c}}",
        "@foo x {\n    a: b;\n}\n\n@container c (min-width: 1px) {\n    a {\n        b: c;\n    }\n}\n"},
    {"a head that ends in an operator, and its brace's blank", "expanded",
        "@foo a / {b: c}\n@media a / {b{c:d}}",
        "@foo a / {\n    b: c;\n}\n\n@media a / {\n    b {\n        c: d;\n    }\n}\n"},
    {"a legacy filter", "expanded",
        "a{filter:progid:DXImageTransform.Microsoft.gradient(GradientType=0,startColorstr='#fff')}",
        "a {\n    filter: progid:DXImageTransform.Microsoft.gradient(GradientType=0,startColorstr='#fff');\n}\n"},
};

// Each row goes through the formatter twice with the same options. The first pass checks the
// layout, the second that the layout is stable, which catches rules that would add or drop a blank
// or a line break again on every run.
TEST(Scss, EachConstructIsWrittenSoAndFormatsToItself)
{
    // The checks in the loop are EXPECT, not ASSERT, so a failing row is reported by its label and
    // the remaining rows still run.
    for (const ConstructCase& c : kConstructs) {
        // Built once per row and used for both passes; a text is a fixed point only under the
        // preset that wrote it, since compact would rewrite an expanded one.
        const cssformat_options options = ScssOptions(c.preset);
        const std::string output = Formatted(c.source, options);
        EXPECT_EQ(output, c.expected) << c.what;
        // The second pass starts from the actual output and not from the expected text. When the
        // first check fails, this one still tells whether the formatter at least settles on its
        // own result.
        EXPECT_EQ(Formatted(output, options), output) << c.what;
    }
}

// Top-level variables and statements keep the author's grouping: a blank line between two
// of them only where the source has one; the preset's blank lines around rules stay.
TEST(Scss, RunsOfStatementsKeepTheSourcesGrouping)
{
    // The rows carry no label, so the source doubles as the failure message. In the first one the
    // two blank lines before "@forward" shrink to one, "$x" and "$y" stay together, and ".a" gets
    // a blank line that the source lacks because it is a rule. The row with \r\n shows that a
    // blank line is recognised with those endings too, and that the output uses \n. The compact
    // row drops even the blank line the source has between "$a" and "$b".
    const struct {
        const char* preset;
        const char* source;
        const char* expected;
    } cases[] = {
        {"expanded", "@use \"a\";\n@use \"b\";\n\n\n@forward \"c\";\n$x: 1;\n$y: 2;\n\n$z: 3;\n@import \"d\";\n.a{b:c}\n$w: 1;\n.b{c:d}",
            "@use \"a\";\n@use \"b\";\n\n@forward \"c\";\n$x: 1;\n$y: 2;\n\n$z: 3;\n@import \"d\";\n\n.a {\n    b: c;\n}\n\n"
            "$w: 1;\n\n.b {\n    c: d;\n}\n"},
        // Where a comment stands between them, the blank line before the comment counts;
        // one on the line of the statement before belongs to that line.
        {"expanded", "$a: 1;\n\n// c\n$b: 2;\n/* d */\n$c: 3; // e\n$d: 4; // f\n\n$e: 5;",
            "$a: 1;\n\n// c\n$b: 2;\n/* d */\n$c: 3; // e\n$d: 4; // f\n\n$e: 5;\n"},
        {"expanded", "@include a;\r\n@include b;\r\n\r\n@include c;\r\n", "@include a;\n@include b;\n\n@include c;\n"},
        {"compact", "$a: 1;\n\n$b: 2;\n.c{d:e}", "$a: 1;\n$b: 2;\n.c {d: e;}\n"},
    };
    for (const auto& c : cases) {
        const cssformat_options options = ScssOptions(c.preset);
        const std::string output = Formatted(c.source, options);
        EXPECT_EQ(output, c.expected) << c.source;
        // Grouping depends on the blank lines of the input, and the first pass has just changed
        // those around rules. Formatting again shows that the blank lines it wrote are read back
        // as the same groups.
        EXPECT_EQ(Formatted(output, options), output) << c.source;
    }
    // CSS statements keep the preset's blank lines.
    EXPECT_EQ(Formatted("@import \"a\";\n@import \"b\";", ModernOptions("expanded")), "@import \"a\";\n\n@import \"b\";\n");
}

// A row holds the source, the line and column of the refusal, both counted from 1, and the exact
// message. An unclosed block or parenthesis is placed at the end of the input, with its opening
// named in the message: ".a{b:c;" has 7 characters, so the place is 1:8 and the '{' is at 1:3. An
// unclosed string or interpolation is placed where it opens. In ".a{b: \"#{$c\"}" both are open,
// and the outer string at column 7 is the one reported.
const Refusal kRefusals[] = {
    {".a{b: #{$c", 1, 7, "unclosed interpolation: this '#{' is never closed"},
    {".a{b: \"#{$c\"}", 1, 7, "unclosed string: a string must end on the line it starts on"},
    {".a{b:c;", 1, 8, "unclosed block: '{' opened at 1:3 is never closed"},
    {"$a: (1, 2;", 1, 11, "unclosed '(': opened at 1:5, never closed"},
    {".a{b:\"c;\n}", 1, 6, "unclosed string: a string must end on the line it starts on"},
    {".a{b:c}}", 1, 8, "unexpected '}': no block is open here"},
    {"@if $a {\n  b: c;\n", 3, 1, "unclosed block: '{' opened at 1:8 is never closed"},
    {".a{\n  &:hover\n}", 2, 3,
        "unexpected '&': a declaration needs a ':' after its name, and a selector a '{' block after it"},
    {".a { color red; }", 1, 6,
        "unexpected 'color': a declaration needs a ':' after its name, and a selector a '{' block after it"},
    {"@include x(", 1, 12, "unclosed '(': opened at 1:11, never closed"},
};

// Two kinds of refusal are checked: the table's, with place and message, and the nesting limit,
// whose input is built in a loop and whose message alone is compared.
TEST(Scss, WhatSassRefusesIsRefusedWithItsPlace)
{
    for (const Refusal& refusal : kRefusals)
        ExpectRefused(refusal, ScssOptions("expanded"));
    // Interpolations inside the strings of interpolations end somewhere.
    std::string deep;
    // Each pass opens an interpolation and a string inside it, so 40 passes nest 40
    // interpolations. The count must stay above the 32 levels named in the message, or the limit
    // is not reached. None of them is closed, so the expected message also shows that the depth is
    // reported ahead of the unclosed strings.
    for (int i = 0; i < 40; ++i)
        deep += "#{\"";
    // FormatWith hands back the outcome with its message, which this check needs; Formatted is
    // used in this file where an output text is expected.
    const ApiOutcome outcome = FormatWith("a{b:" + deep + "}", ScssOptions("expanded"));
    EXPECT_EQ(outcome.message, "interpolations nest too deep here (more than 32 levels)");
}

// One source is compared with three stored outputs, so a change to the sheet or to the layout
// rules usually means that several golden files change together.
TEST(Scss, AHandWrittenSheetUnderThePresets)
{
    const std::string source = ReadBytes(SourcePath("tests/layout/golden/scss-sheet.scss"));
    // An ASSERT, because going on with an empty text would run the golden comparisons on nothing
    // and bury the real cause, a sheet that was not read, under three differences.
    ASSERT_FALSE(source.empty());
    // The first string names the golden file and the second the preset; they differ for compact,
    // whose file is scss-sheet.oneline.scss. The first element spells out the pair type because
    // the list's element type is deduced from it; the bare braces after it cannot supply one.
    for (const auto& [name, preset] : {std::pair<const char*, const char*>{"expanded", "expanded"},
             {"oneline", "compact"}, {"compressed", "compressed"}}) {
        // The std::string at the front makes each + join text; two const char* operands could not
        // be added.
        ExpectGoldenOutput(source, ScssOptions(preset), std::string("tests/layout/golden/scss-sheet.") + name + ".scss");
    }
}

// Without generated line breaks a line comment still ends its line, a comment after it
// included (found by fuzz_api).
TEST(Scss, ALineCommentEndsItsLineWithoutGeneratedLineBreaks)
{
    cssformat_options options = ScssOptions("compact");
    // Turns off the line breaks the formatter makes for layout, on top of compact. The one break
    // left in the expected output is the one that ends "// x", and the final line break is gone
    // too.
    options.omitLineBreaks = 1;
    const std::string output = Formatted("a { b: c; // x\n/* y */ d: e; }", options);
    EXPECT_EQ(output, "a {b: c; // x\n/* y */ d: e;}");
    // On this pass the input already has its only break after the line comment, which must be
    // neither lost nor doubled.
    EXPECT_EQ(Formatted(output, options), output);
}

// With the classic writer choices too, a declaration or a semicolon may stand first.
TEST(Scss, TheClassicChoicesWriteADeclarationFirst)
{
    // Both sources lead to the same text: the stray semicolon at the start disappears, the missing
    // blank after "$a:" is added, and a blank line separates the variable from the rule whether or
    // not the source had a line break there.
    for (const char* source : {"$a: 1;\na{b:c}", ";\n$a:1;a{b:c}"})
        EXPECT_EQ(Formatted(source, ClassicOptions("expanded", CSSFORMAT_DIALECT_SCSS)), "$a: 1;\n\na{\n    b: c;\n}\n")
            << source;
}

// The minified preset's rewrites (merges, drops, grouping, conversions) leave a block
// with a variable, an interpolation, an operator, a placeholder, an @include or an
// @extend as it is, and join no such block with another; plain blocks are rewritten.
TEST(Scss, RewritingLeavesWhatSassComputesAlone)
{
    // A single computed value shields its whole block, not just its own declaration: in the first
    // row the repeated "color:red" stays and the margins are not merged, since the value of $x is
    // unknown until Sass runs. In the second row "0.50px" keeps its last zero because "1px+2px"
    // stands in the same block. The last row is the counterpart and proves that the rewrites are
    // switched on: ".b" and ".c" join, and four margins of 1px become "margin:1px".
    const struct {
        const char* source;
        // Unlike the compressed rows of the construct table, these texts end without a line break,
        // which is how the minified preset writes them here.
        const char* expected;
    } cases[] = {
        {".a{color:red;color:red;margin-top:$x;margin-right:1px;margin-bottom:1px;margin-left:1px}",
            ".a{color:red;color:red;margin-top:$x;margin-right:1px;margin-bottom:1px;margin-left:1px}"},
        {".a{width:1px+2px;height:0.50px}.b{width:#{$w}}.c{width:math.div(1px,2)}",
            ".a{width:1px+2px;height:0.50px}.b{width:#{$w}}.c{width:math.div(1px,2)}"},
        {"%p{color:red}%q{color:red}.a-#{$b}{color:red}.c{color:red}",
            "%p{color:red}%q{color:red}.a-#{$b}{color:red}.c{color:red}"},
        {".a{@extend %p;color:red}.b{@include m;color:red}.c{color:red}",
            ".a{@extend %p;color:red}.b{@include m;color:red}.c{color:red}"},
        {".b{color:red}.c{color:red}.d{margin-top:1px;margin-right:1px;margin-bottom:1px;margin-left:1px}",
            ".b,.c{color:red}.d{margin:1px}"},
    };
    // Most rows expect their own source back, so they would also pass if the preset rewrote
    // nothing; the last row must stay in the table to rule that out.
    for (const auto& c : cases) {
        const std::string output = Formatted(c.source, ScssOptions("minified"));
        EXPECT_EQ(output, c.expected) << c.source;
        // A rewrite can bring together blocks or declarations that were apart before. Formatting
        // again checks that the first pass left nothing for a second one to merge.
        EXPECT_EQ(Formatted(output, ScssOptions("minified")), output) << c.source;
    }
}

} // namespace
