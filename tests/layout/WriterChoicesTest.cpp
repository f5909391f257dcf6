// The writer's choices through the in-memory API: rule order, settled spacing, one
// selector per line, repeated properties, the comments' places, and formatting the
// output again.
#include "support/ApiFormatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

cssformat_options Compact()
{
    cssformat_options options = ModernOptions("compact");
    options.selectorLists = CSSFORMAT_SELECTORS_ONE_LINE;
    return options;
}

// Source order keeps every override after what it overrides; grouped order writes the
// groups first, as the classic writer always has.
TEST(RuleOrder, SourceOrderKeepsTheCascade)
{
    const std::string sheet = ".x{padding:10px}@media (max-width:600px){.x{padding:4px}}.y{margin:0}";
    cssformat_options source = Compact();
    EXPECT_EQ(Formatted(sheet, source),
        ".x {padding: 10px;}\n"
        "@media (max-width: 600px) {\n"
        "    .x {padding: 4px;}\n"
        "}\n"
        ".y {margin: 0;}\n");
    cssformat_options grouped = source;
    grouped.ruleOrder = CSSFORMAT_ORDER_GROUPED;
    EXPECT_EQ(Formatted(sheet, grouped),
        "@media (max-width: 600px) {\n"
        "    .x {padding: 4px;}\n"
        "}\n"
        ".x {padding: 10px;}\n"
        ".y {margin: 0;}\n");
}

TEST(RuleOrder, StatementsStayWhereTheSourceHasThem)
{
    cssformat_options options = Compact();
    EXPECT_EQ(Formatted("@charset \"x\";a{b:c}@layer x;@import url(y.css);", options),
        "@charset \"x\";\na {b: c;}\n@layer x;\n@import url(y.css);\n");
}

// Identical rules are joined only when they stand next to each other, so no rule moves
// across another.
TEST(RuleOrder, GroupingJoinsOnlyNeighbours)
{
    cssformat_options options = Compact();
    options.groupIdenticalRules = 1;
    EXPECT_EQ(Formatted(".a{color:red}.b{color:blue}.c{color:red}", options),
        ".a {color: red;}\n.b {color: blue;}\n.c {color: red;}\n");
    EXPECT_EQ(Formatted(".a{color:red}.b{color:red}.c{color:blue}", options),
        ".a, .b {color: red;}\n.c {color: blue;}\n");
    // The same selectors: the declarations join, later ones after earlier ones.
    EXPECT_EQ(Formatted(".a{color:red}.a{margin:0}", options), ".a {color: red; margin: 0;}\n");
    // A rule that took in its neighbour may then match the one before it.
    EXPECT_EQ(Formatted(".z{color:red;margin:0}.a{color:red}.a{margin:0}", options),
        ".z, .a {color: red; margin: 0;}\n");
    // A comment between two rules keeps them apart; so do other items.
    EXPECT_EQ(Formatted(".a{color:red}/* b */.b{color:red}", options),
        ".a {color: red;}\n/* b */\n.b {color: red;}\n");
    EXPECT_EQ(Formatted(".a{color:red}@media print{x{y:z}}.b{color:red}", options),
        ".a {color: red;}\n@media print {\n    x {y: z;}\n}\n.b {color: red;}\n");
    // Vendor-prefixed pseudo-classes stay apart (one unknown one would drop the rule).
    EXPECT_EQ(Formatted("a::-moz-selection{color:red}a::selection{color:red}", options),
        "a::-moz-selection {color: red;}\na::selection {color: red;}\n");
}

// Every optional blank and line break is the settings' choice: two spellings of one
// sheet format to the same bytes.
TEST(SettledSpacing, TwoSpellingsGiveTheSameBytes)
{
    const std::vector<std::pair<std::string, std::string>> twins = {
        {"a{color:red}", "a  {\n  color :  red ;\n}\n"},
        {"a,b{x:y}", "a ,\n b\n{ x: y }"},
        {".a>.b+.c~.d{x:y}", ".a > .b + .c ~ .d { x : y }"},
        {"a{margin:0 auto;font:12px/1.5 a,b}", "a { margin : 0   auto ; font : 12px/1.5 a , b ; }"},
        {"a{color:red!important}", "a{color:red ! important}"},
        {"@media screen and (max-width:600px){a{b:c}}", "@media screen and (max-width : 600px) {\n a { b : c } }"},
        {"a:not(.b,.c)::before{x:y}", "a:not( .b , .c )::before { x : y }"},
        {"a{width:calc(100% - 2*1px)}", "a { width : calc( 100% - 2 * 1px ) }"},
        {"a{grid-template-columns:[a]1fr[b]}", "a { grid-template-columns : [a] 1fr [b] }"},
        {"@import url(a.css)screen;", "@import url(a.css)  screen ;"},
    };
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        const cssformat_options options = ModernOptions(preset);
        for (const auto& [one, other] : twins)
            EXPECT_EQ(Formatted(one, options), Formatted(other, options)) << preset << ": " << one;
    }
}

TEST(SettledSpacing, BlanksAsTheSettingsSay)
{
    cssformat_options options = Compact();
    EXPECT_EQ(Formatted("a>b{color:red;margin:0 1px!important}", options),
        "a > b {color: red; margin: 0 1px !important;}\n");
    cssformat_options tight = options;
    tight.omitOptionalSpaces = 1;
    EXPECT_EQ(Formatted("a > b , c { color : red ; margin : 0 1px ! important }", tight),
        "a>b,c{color:red;margin:0 1px!important;}\n");
    // Required blanks stay: descendants, math "+" and "-", words of a value.
    EXPECT_EQ(Formatted("a  b{width:calc(1px + 2px);font:bold 1em a}", tight),
        "a b{width:calc(1px + 2px);font:bold 1em a;}\n");
    // "+" and "-" in math keep the source's spacing: "1px+2px" is no sum.
    EXPECT_EQ(Formatted("a{width:calc(1px+2px)}", options), "a {width: calc(1px+2px);}\n");
}

// Tokens are never written so that they read back as others, nor apart where the source
// wrote them as one.
TEST(SettledSpacing, TokensReadBackAsWritten)
{
    const cssformat_options options = Compact();
    const std::pair<const char*, const char*> cases[] = {
        {"a+3h{x:y}", "a+3h {x: y;}\n"},                      // "+3h" is a signed dimension
        {"a{b:\\//c}", "a {b: \\//c;}\n"},                 // an escaped "/" opens no comment
        {"a{b:#f\\1.5em}", "a {b: #f\\1 .5em;}\n"},          // the escape's blank, one only
        {"a{b:#f\\1 .5em}", "a {b: #f\\1 .5em;}\n"},
        {"@x .d-.5;", "@x .d- .5;\n"},                         // "-" ".5" stay two tokens
        {"a{b:c!!important}", "a {b: c!!important;}\n"},       // "! !important" reads as no priority
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Formatted(source, options), expected) << source;
}

TEST(SelectorLists, OnePerLineInBlockLayout)
{
    cssformat_options options = ModernOptions("expanded");
    EXPECT_EQ(Formatted("h1,h2,a:is(.b,.c){x:y}", options), "h1,\nh2,\na:is(.b, .c) {\n    x: y;\n}\n");
    // Nested rules indent their selectors to their own level.
    EXPECT_EQ(Formatted("a{b,c{x:y}}", options), "a {\n    b,\n    c {\n        x: y;\n    }\n}\n");
    // One-line layouts keep a list on its line.
    EXPECT_EQ(Formatted("h1,h2{x:y}", ModernOptions("compact")), "h1, h2 {x: y;}\n");
}

// Of repeated properties, the one the browser uses stays, and fallback pairs keep both
// halves.
TEST(RepeatedProperties, KeepWhatTheBrowserUses)
{
    cssformat_options options = Compact();
    options.dropRepeatedProperties = 1;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a{color:red;color:blue}", "a {color: blue;}\n"},
        {"a{display:-webkit-box;display:flex}", "a {display: -webkit-box; display: flex;}\n"},
        {"a{background:#fff;background:linear-gradient(red,blue)}",
            "a {background: #fff; background: linear-gradient(red, blue);}\n"},
        {"a{width:1px;width:calc(100% - 1px)}", "a {width: 1px; width: calc(100% - 1px);}\n"},
        {"a{color:red;color:red}", "a {color: red;}\n"},
        // A priority: the important one wins, the others are of another priority.
        {"a{color:red!important;color:blue}", "a {color: red !important; color: blue;}\n"},
        {"a{COLOR:red;color:blue}", "a {color: blue;}\n"},
        // The same value is the same as CSS reads it: a function's name in any case, any
        // amount of whitespace between the same tokens, comments among them (kept before
        // the declaration); words that name what the author defined, and urls, keep their
        // case.
        {"a{width:CALC(1px + 2px);width:calc(1px  +  2px)}", "a {width: calc(1px + 2px);}\n"},
        {"a{width:calc(1px /* x */ + 2px);width:calc(1px + 2px)}", "a {/* x */ width: calc(1px + 2px);}\n"},
        {"a{--x:f( a );--x:f(  a  )}", "a {--x: f(  a  );}\n"},
        {"a{animation-name:-webkit-Slide;animation-name:-webkit-slide}",
            "a {animation-name: -webkit-Slide; animation-name: -webkit-slide;}\n"},
        {"a{background:url(A.png);background:url(a.png)}", "a {background: url(A.png); background: url(a.png);}\n"},
        {"a{--x:f(A);--x:f(a)}", "a {--x: f(A); --x: f(a);}\n"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Formatted(source, options), expected) << source;
    // The layout decides none of it: with the classic choices the modern dialect keeps
    // the same, and the classic dialect keeps the first, as it always has.
    cssformat_options classic = ClassicOptions("compact", CSSFORMAT_DIALECT_MODERN);
    classic.dropRepeatedProperties = 1;
    EXPECT_EQ(Formatted("a{display:-webkit-box;display:flex}", classic), "a{display: -webkit-box; display: flex;}\n");
    classic.dialect = CSSFORMAT_DIALECT_CLASSIC;
    EXPECT_EQ(Formatted("a{display:-webkit-box;display:flex}", classic), "a{display: -webkit-box;}\n");
}

// A comment on a line of its own stays with the item it precedes; one on the line of the
// item before it (here the whole sheet is one line) stays after that item in block
// layout, and the one-line layout writes each as before.
TEST(Comments, StayWithTheItemTheyPrecede)
{
    const std::string sheet =
        "/* a */@charset \"x\";/* b */@import url(y.css);/* c */@media print{/* d */a{b:c}/* e */}"
        "/* f */@font-face{font-family:x}/* g */@keyframes k{from{a:b}}/* h */.r{/* i */x:y;/* j */}/* k */";
    EXPECT_EQ(Formatted(sheet, ModernOptions("expanded")),
        "/* a */\n@charset \"x\"; /* b */\n\n"
        "@import url(y.css); /* c */\n\n"
        "@media print { /* d */\n    a {\n        b: c;\n    } /* e */\n} /* f */\n\n"
        "@font-face {\n    font-family: x;\n} /* g */\n\n"
        "@keyframes k {\n    from {\n        a: b;\n    }\n} /* h */\n\n"
        ".r { /* i */\n    x: y; /* j */\n} /* k */\n");
    const std::string lines = "/* a */\n@charset \"x\";\n/* b */\n@import url(y.css);\n/* c */\n@media print{\n/* d */\n"
                              "a{b:c}\n/* e */\n}\n/* f */\n.r{\n/* i */\nx:y;\n/* j */\n}\n/* k */\n";
    EXPECT_EQ(Formatted(lines, ModernOptions("expanded")),
        "/* a */\n@charset \"x\";\n\n"
        "/* b */\n@import url(y.css);\n\n"
        "/* c */\n@media print {\n    /* d */\n    a {\n        b: c;\n    }\n\n    /* e */\n}\n\n"
        "/* f */\n.r {\n    /* i */\n    x: y;\n    /* j */\n}\n\n"
        "/* k */\n");
    EXPECT_EQ(Formatted(sheet, Compact()),
        "/* a */\n@charset \"x\";\n/* b */\n@import url(y.css);\n/* c */\n@media print {\n    /* d */\n"
        "    a {b: c;}\n    /* e */\n}\n/* f */\n@font-face {font-family: x;}\n/* g */\n@keyframes k {\n"
        "    from {a: b;}\n}\n/* h */\n.r {/* i */ x: y; /* j */}\n/* k */\n");
}

// Empty declarations are not written, and the comments between them stay.
TEST(Comments, StayBetweenEmptyDeclarations)
{
    EXPECT_EQ(Formatted("a { /* x */ ; /* y */ ; }", ModernOptions("expanded")), "a { /* x */\n    /* y */\n}\n");
    EXPECT_EQ(Formatted("a{;/* y */;;b:c}", Compact()), "a {/* y */ b: c;}\n");
}

// Without its semicolon a comment before it would be read back after the declaration,
// and the next run would move it to a line of its own.
TEST(Comments, KeepTheLastSemicolonTheyStandBefore)
{
    cssformat_options options = ModernOptions("expanded");
    options.omitLastSemicolon = 1;
    EXPECT_EQ(Formatted("a{b:c /* x */;}", options), "a {\n    b: c /* x */;\n}\n");
    EXPECT_EQ(Formatted("a{b:c;\n/* x */}", options), "a {\n    b: c\n    /* x */\n}\n");
    EXPECT_EQ(Formatted("a{b:c; /* x */}", options), "a {\n    b: c /* x */\n}\n");
}

TEST(Comments, MoveWithTheirItemInTheGroupedOrder)
{
    cssformat_options options = Compact();
    options.ruleOrder = CSSFORMAT_ORDER_GROUPED;
    EXPECT_EQ(Formatted("/* rule */a{b:c}/* group */@media print{x{y:z}}", options),
        "/* group */\n@media print {\n    x {y: z;}\n}\n/* rule */\na {b: c;}\n");
}

TEST(Comments, LicencesStayWhenCommentsDoNot)
{
    const cssformat_options options = ModernOptions("compressed");
    EXPECT_EQ(Formatted("/*! MIT licence */\n/* note */a{b:c}/*! inside? */", options),
        "/*! MIT licence */\na{b:c}\n/*! inside? */\n");
    EXPECT_EQ(Formatted("a{/*! in a block */b:c}", options), "a{b:c}\n");
}

// "//" begins no comment in CSS: the tokens after it up to the ";" make no declaration,
// and are kept, apart where the source keeps them apart.
TEST(Comments, TwoSolidiBeginNoComment)
{
    EXPECT_EQ(Formatted("a{b:c;// x\nd:e}", Compact()), "a {b: c; // x d:e;}\n");
}

TEST(Comments, SortingMovesACommentWithItsDeclaration)
{
    cssformat_options options = Compact();
    options.sortDeclarations = 1;
    EXPECT_EQ(Formatted("a{z:1;/* about b */b:2;/* end */}", options), "a {/* about b */ b: 2; z: 1; /* end */}\n");
}

TEST(Output, EndsWithOneLineEnd)
{
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        const cssformat_options options = ModernOptions(preset);
        for (const char* sheet : {"a{b:c}", "a{b:c}\n\n\n", "/* only a comment */", "@import 'x';"}) {
            const std::string output = Formatted(sheet, options);
            if (options.keepComments == 0 && sheet[0] == '/') {
                EXPECT_EQ(output, "");   // nothing is left to end
                continue;
            }
            ASSERT_GE(output.size(), 2u) << preset << ": " << sheet;
            EXPECT_EQ(output.back(), '\n') << preset << ": " << sheet;
            EXPECT_NE(output[output.size() - 2], '\n') << preset << ": [" << sheet << "] gives [" << output << "]";
        }
        EXPECT_EQ(Formatted("", options), "");
    }
}

// With source order and settled spacing, formatting the output again changes nothing,
// for every setting set the presets and the flags below make.
TEST(Output, FormattingTheOutputAgainChangesNothing)
{
    const std::string sheet =
        "/*! l */@charset \"x\";@import url(a.css) screen;:root{--gap: 4px;--empty:;}\n"
        "h1,h2>a:hover::before{margin-top:0;margin-right:1px;margin-bottom:0;margin-left:1px;color:#FF0000}\n"
        "@media (width>=600px){.a{padding:calc(var(--gap)*2) 0}.a{color:red}}\n"
        ".b{display:-webkit-box;display:flex;font:bold 12px/1.5 a,\"b c\"}/* end */";
    int32_t cssformat_options::*flags[] = {&cssformat_options::dropRepeatedProperties,
        &cssformat_options::groupIdenticalRules, &cssformat_options::mergeMargin, &cssformat_options::omitLastSemicolon,
        &cssformat_options::omitOptionalSpaces, &cssformat_options::removeBlankLines,
        &cssformat_options::sortDeclarations};
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        for (auto flag : flags) {
            cssformat_options options = ModernOptions(preset);
            options.*flag = 1;
            options.colourNotation = 4;
            options.ruleSortOrder = 3;
            options.selectorCase = 1;
            const std::string once = Formatted(sheet, options);
            EXPECT_EQ(Formatted(once, options), once) << preset;
        }
    }
}

} // namespace
