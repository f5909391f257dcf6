// The minified preset and its rewrites: each rewrite with the cases it leaves alone, what
// the preset turns on, and that its output means what the source means (numbers compared
// by value) and formats to itself.
#include "RewriteFormatting.h"
#include "support/LonghandMeaning.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

cssformat_options Minified()
{
    cssformat_options options;
    EXPECT_EQ(cssformat_options_init(&options, "minified"), CSSFORMAT_OK);
    return options;
}

// Only the shortest numbers on: the compressed preset with the new choices.
cssformat_options NumbersOnly()
{
    cssformat_options options = ModernOptions("compressed");
    options.shortestNumbers = 1;
    return options;
}

TEST(ShortestNumbers, EachNumberInItsShortestFormOfTheSameValueAndType)
{
    struct Case {
        const char* source;
        const char* written;
    };
    const Case cases[] = {
        // Leading and trailing zeros, signs.
        {"a{margin:0.50px}", "a{margin:.5px}"},
        {"a{margin:-0.5em}", "a{margin:-.5em}"},
        {"a{margin:10.0px}", "a{margin:10px}"},
        {"a{margin:+5px}", "a{margin:5px}"},
        {"a{margin:007px}", "a{margin:7px}"},
        {"a{width:50.00%}", "a{width:50%}"},
        {"a{margin:0.0px}", "a{margin:0px}"},
        {"a{opacity:0.50}", "a{opacity:.5}"},
        {"a{z-index:+007}", "a{z-index:7}"},
        // Exponents where they are shorter, and back where they are not.
        {"a{width:1000px}", "a{width:1e3px}"},
        {"a{width:100px}", "a{width:100px}"},
        {"a{width:0.0001px}", "a{width:1e-4px}"},
        {"a{width:1e1px}", "a{width:10px}"},
        {"a{width:1e2px}", "a{width:1e2px}"},
        {"a{width:1.5E+3px}", "a{width:1500px}"},
        {"a{margin:1.0em}", "a{margin:1em}"},
        // Inside functions, math included, and between other tokens.
        {"a{width:calc(0.5px + 10.0%)}", "a{width:calc(.5px + 10%)}"},
        {"a{transform:scale(1.50,0.5)}", "a{transform:scale(1.5,.5)}"},
        {"a{flex:1 1 0.0%}", "a{flex:1 1 0%}"},
        {"a{font:12px/1.50 x}", "a{font:12px/1.5 x}"},
        {"a{margin:0.5px!important}", "a{margin:.5px!important}"},
        {"a{margin:var(--m,0.50px)}", "a{margin:var(--m,.5px)}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.source, NumbersOnly()), std::string(c.written) + "\n") << c.source;
}

// A colour converted to percentages gets its numbers in their shortest form too, so
// that the output formats to itself.
TEST(ShortestNumbers, ConvertedPercentColoursAreShortest)
{
    cssformat_options options = NumbersOnly();
    options.colourNotation = 3;
    const std::pair<const char*, const char*> cases[] = {
        {"a{color:#333}", "a{color:rgb(20%,20%,20%)}"},
        {"a{color:#010101}", "a{color:rgb(.4%,.4%,.4%)}"},
        {"a{color:#000;background-color:#808080}", "a{color:rgb(0%,0%,0%);background-color:rgb(50.2%,50.2%,50.2%)}"},
    };
    for (const auto& [source, written] : cases) {
        EXPECT_EQ(Formatted(source, options), std::string(written) + "\n") << source;
        EXPECT_EQ(Formatted(std::string(written) + "\n", options), std::string(written) + "\n") << written;
    }
}

TEST(ShortestNumbers, WhatStaysAsWritten)
{
    const char* const kept[] = {
        // A unitless number keeps its type: an <integer> gains no exponent or fraction,
        // a <number> keeps one (where only an integer is taken, a browser drops it).
        "a{z-index:1000}",
        "a{line-height:1.0}",
        "a{order:-0}",
        // The sign of a zero.
        "a{margin:-0px}",
        // Custom properties keep their values as written.
        "a{--x:0.50}",
        "a{--x:10.0px}",
        // Unicode ranges, and the filters of old browsers.
        "@font-face{unicode-range:U+0000-00FF}",
        "a{filter:progid:DXImageTransform.Microsoft.Alpha(Opacity=80.0)}",
        "a{filter:alpha(opacity=50.0)}",
        // Selectors and preludes: keyframe selectors, An+B, media queries.
        "@keyframes k{0.0%{top:0}}",
        "a:nth-child(+2n+1){top:0}",
        "@media (min-width:10.0px){a{top:0}}",
        // A number whose shorter text would run into the token after it.
        "a{x:10.0.5}",
    };
    for (const char* source : kept) {
        cssformat_options plain = NumbersOnly();
        plain.shortestNumbers = 0;
        EXPECT_EQ(Formatted(source, NumbersOnly()), Formatted(source, plain)) << source;
    }
}

TEST(ShortestNumbers, OffInEveryOtherPreset)
{
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        cssformat_options options;
        cssformat_options_init(&options, preset);
        EXPECT_EQ(options.shortestNumbers, 0) << preset;
    }
}

TEST(MinifiedPreset, CompressedWithTheRewritesAndTheNewChoices)
{
    const cssformat_options options = Minified();
    EXPECT_EQ(options.omitLineBreaks, 1);
    EXPECT_EQ(options.dropEmptyRules, 1);
    EXPECT_EQ(options.shortestNumbers, 1);
    EXPECT_EQ(options.dropRepeatedProperties, 1);
    EXPECT_EQ(options.groupIdenticalRules, 1);
    EXPECT_EQ(options.mergeMargin, 1);
    EXPECT_EQ(options.keepComments, 0);
    EXPECT_EQ(options.omitOptionalSpaces, 1);
    EXPECT_EQ(options.dialect, CSSFORMAT_DIALECT_MODERN);
    EXPECT_EQ(options.ruleOrder, CSSFORMAT_ORDER_SOURCE);
    EXPECT_EQ(Formatted("a{margin-top:0.50px;margin-right:0.5px;margin-bottom:0.50px;margin-left:.5px}\n"
                        "b { color : red }\nb { color : red }\n",
                  options),
        "a{margin:.5px}b{color:red}");
}

// Sheets of the shapes of real framework sheets: the minified output sets every
// longhand of every selector to the same value (numbers by value), and formats to itself.
TEST(MinifiedPreset, KeepsTheMeaningAndFormatsToItself)
{
    const char* const sheets[] = {
        ".btn{padding:0.375rem 0.75rem;font-size:1.0rem;line-height:1.5;border:1px solid transparent;"
        "border-radius:0.25rem;transition:color 0.15s ease-in-out,background-color .15s ease-in-out}",
        ".m{margin-top:0!important;margin-right:auto;margin-bottom:0;margin-left:auto}"
        ".m{margin-top:0!important;margin-right:auto;margin-bottom:0;margin-left:auto}",
        ".d{display:-webkit-box;display:-ms-flexbox;display:flex;flex:1 1 0.0%}.e{opacity:0.65;z-index:1000}",
        "@media (min-width:576px){.c{max-width:540.0px;width:calc(100% - 0.5rem)}}",
        ".g{grid-template-columns:repeat(2,minmax(0,1.0fr));transform:translate(-50.0%,-50%) rotate(45.0deg)}",
    };
    const cssformat_options options = Minified();
    cssformat_options plain = ModernOptions("compressed");
    for (const char* sheet : sheets) {
        const std::string output = Formatted(sheet, options);
        EXPECT_EQ(LonghandMeaning(output, Reading::ByValue), LonghandMeaning(Formatted(sheet, plain), Reading::ByValue))
            << sheet << "\n" << output;
        EXPECT_EQ(Formatted(output, options), output) << sheet;
    }
}

// The oracle tells numbers apart by value and by type, not by spelling.
TEST(LonghandMeaning, ReadsNumbersByValueAndType)
{
    EXPECT_EQ(LonghandMeaning("a{margin:0.50px 1e3%}", Reading::ByValue),
        LonghandMeaning("a{margin:.5PX 1000%}", Reading::ByValue));
    EXPECT_NE(LonghandMeaning("a{margin:0.50px}", Reading::ByValue), LonghandMeaning("a{margin:.51px}", Reading::ByValue));
    EXPECT_NE(LonghandMeaning("a{z-index:10.0}", Reading::ByValue), LonghandMeaning("a{z-index:10}", Reading::ByValue));
    EXPECT_NE(LonghandMeaning("a{margin:0.50px}"), LonghandMeaning("a{margin:.5px}"));
}

} // namespace

namespace {

TEST(DropEmptyRules, RulesAndConditionBlocksThatSetNothingAreLeftOut)
{
    cssformat_options options = ModernOptions("compressed");
    options.dropEmptyRules = 1;
    struct Case {
        const char* source;
        const char* written;
    };
    const Case cases[] = {
        {"a{}b{top:0}", "b{top:0}\n"},
        {"a{;;}b{top:0}", "b{top:0}\n"},
        {"@media print{}b{top:0}", "b{top:0}\n"},
        {"@media print{a{}c{}}b{top:0}", "b{top:0}\n"},
        {"@supports (display:grid){@media print{a{}}}b{top:0}", "b{top:0}\n"},
        {"@container (width>1px){a{}}b{top:0}", "b{top:0}\n"},
        // What stays: a layer block places its layer, an empty keyframe names a point of
        // its animation, a font face or a property rule registers itself, a statement
        // is no block.
        {"@layer x{}", "@layer x{\n}\n"},
        {"@layer x;", "@layer x;\n"},
        {"@keyframes k{0%{}to{top:0}}", "@keyframes k{\n0%{}\nto{top:0}\n}\n"},
        {"@font-face{}", "@font-face{}\n"},
        {"@property --x{}", "@property --x{}\n"},
        // Rules that hold rules, and selectors a browser may read otherwise.
        {".a{.b{}}", ".a{.b{}}\n"},
        {"a!b{}", "a!b{}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.source, options), c.written) << c.source;
    cssformat_options off = options;
    off.dropEmptyRules = 0;
    EXPECT_EQ(Formatted("a{}@media print{}", off), "a{}\n@media print{\n}\n");
}

// A licence comment at the top level stays where the empty rule after it goes; with
// comments kept, a comment keeps its block.
TEST(DropEmptyRules, WrittenCommentsStay)
{
    EXPECT_EQ(Formatted("/*! l */a{}/* x */b{}", Minified()), "/*! l */");
    // A rule that holds only comments the preset leaves out writes nothing.
    EXPECT_EQ(Formatted("a{/* x */}b{top:0}", Minified()), "b{top:0}");
    EXPECT_EQ(Formatted("a{/*! l */}", Minified()), "a{/*! l */}");
    cssformat_options options = Minified();
    options.keepComments = 1;
    EXPECT_EQ(Formatted("@media print{/* c */}", options), "@media print{/* c */}");
}

} // namespace

namespace {

// Without generated line breaks the sheet is one line; a line comment of the classic
// and Less dialects still ends its line.
TEST(OmitLineBreaks, OneLineExceptAfterALineComment)
{
    cssformat_options options = ModernOptions("compressed");
    options.omitLineBreaks = 1;
    EXPECT_EQ(Formatted("@import url(a.css);\na { top: 0 }\n@media print {\n  b { top: 0 }\n}\n", options),
        "@import url(a.css);a{top:0}@media print{b{top:0}}");
    // A line comment ends its line wherever it stands: after a rule, before the first one,
    // in a block, and before a comment written on its line.
    for (const int dialect : {CSSFORMAT_DIALECT_CLASSIC, CSSFORMAT_DIALECT_LESS}) {
        cssformat_options lineComments = ClassicOptions("compressed", dialect);
        lineComments.omitLineBreaks = 1;
        lineComments.keepComments = 1;
        for (const char* source : {"a{top:0}// c\nb{top:0}", "/* x */\n// c\nb{top:0}", "b{// c\ntop:0}",
                 "b{top:0;// c\n/* d */left:0}"}) {
            const std::string output = Formatted(source, lineComments);
            EXPECT_NE(output.find("// c\n"), std::string::npos) << dialect << " " << source << " gives " << output;
            EXPECT_EQ(Formatted(output, lineComments), output) << dialect << " " << source;
        }
    }
    cssformat_options off = options;
    off.omitLineBreaks = 0;
    EXPECT_EQ(Formatted("a{top:0}b{top:0}", off), "a{top:0}\nb{top:0}\n");
    // A comment the source writes on a line of its own is written as one on the line of
    // the text before it is, so that the output formats to itself.
    cssformat_options comments = ModernOptions("expanded");
    comments.omitLineBreaks = 1;
    comments.ruleLayout = 0;
    for (const char* source : {"a{}\n/**/b{}", "a{}/**/b{}", "a{b:c;/*x*/\n/*y*/d:e}", "a{b:c;/*x*/ /*y*/d:e}"}) {
        const std::string once = Formatted(source, comments);
        EXPECT_EQ(Formatted(once, comments), once) << source;
    }
}

} // namespace

namespace {

TEST(DropZeroUnits, ZeroLengthsWhereTheGrammarTakesAUnitlessZero)
{
    cssformat_options options = ModernOptions("compressed");
    options.shortestNumbers = 1;
    options.dropZeroUnits = 1;
    struct Case {
        const char* source;
        const char* written;
    };
    const Case cases[] = {
        {"a{margin:0px}", "a{margin:0}"},
        {"a{margin:0.0em 1px 0rem}", "a{margin:0 1px 0}"},
        {"a{border:0px solid}", "a{border:0 solid}"},
        {"a{box-shadow:0px 0px 5px red}", "a{box-shadow:0 0 5px red}"},
        {"a{top:0PX}", "a{top:0}"},
        // What stays: percentages, times and angles, negative zeros, functions, values
        // with substitutions, and properties where a number has a meaning of its own.
        {"a{width:0%}", "a{width:0%}"},
        {"a{margin:-0px}", "a{margin:-0px}"},
        {"a{width:calc(0px + 1em)}", "a{width:calc(0px + 1em)}"},
        {"a{margin:0px var(--m)}", "a{margin:0px var(--m)}"},
        {"a{flex:1 1 0px}", "a{flex:1 1 0px}"},
        {"a{flex-basis:0px}", "a{flex-basis:0px}"},
        {"a{line-height:0px}", "a{line-height:0px}"},
        {"a{font:0px/0px a}", "a{font:0px/0px a}"},
        {"a{--x:0px}", "a{--x:0px}"},
        {"a{transition:all 0s}", "a{transition:all 0s}"},
        {"a{transform:rotate(0deg)}", "a{transform:rotate(0deg)}"},
        {"a{margin:0px\\9}", "a{margin:0px\\9 }"},
        {"@keyframes k{0%{top:0px}}", "@keyframes k{\n0%{top:0}\n}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.source, options), std::string(c.written) + "\n") << c.source;
}

// The oracle reads a zero length as the unitless zero only where the rewrite may write
// one: a dropped unit in line-height, flex or a function shows.
TEST(LonghandMeaning, ReadsZeroLengthsAsUnitlessOnlyWhereTheyAre)
{
    const auto same = [](const char* a, const char* b) {
        return LonghandMeaning(a, Reading::ByValue) == LonghandMeaning(b, Reading::ByValue);
    };
    EXPECT_TRUE(same("a{margin:0px}", "a{margin:0}"));
    EXPECT_FALSE(same("a{line-height:0px}", "a{line-height:0}"));
    EXPECT_FALSE(same("a{flex:1 1 0px}", "a{flex:1 1 0}"));
    EXPECT_FALSE(same("a{width:calc(0px + 1em)}", "a{width:calc(0 + 1em)}"));
    EXPECT_FALSE(same("a{width:0%}", "a{width:0}"));
}

} // namespace

namespace {

TEST(UnquoteUrls, QuotesLeftOutWhereTheAddressNeedsNoEscape)
{
    cssformat_options options = ModernOptions("compressed");
    options.unquoteUrls = 1;
    struct Case {
        const char* source;
        const char* written;
    };
    const Case cases[] = {
        {"a{background:url(\"a.png\")}", "a{background:url(a.png)}"},
        {"a{background:url( 'img/a.png?v=1#x' )}", "a{background:url(img/a.png?v=1#x)}"},
        {"@font-face{src:url(\"a.woff2\") format(\"woff2\")}", "@font-face{src:url(a.woff2) format(\"woff2\")}"},
        // What stays: blanks, quotes, parentheses and escapes in the address, an empty
        // address, custom properties.
        {"a{background:url(\"a b.png\")}", "a{background:url(\"a b.png\")}"},
        {"a{background:url(\"a(1).png\")}", "a{background:url(\"a(1).png\")}"},
        {"a{background:url(\"a'.png\")}", "a{background:url(\"a'.png\")}"},
        {"a{background:url(\"a\\\\.png\")}", "a{background:url(\"a\\\\.png\")}"},
        {"a{background:url(\"\")}", "a{background:url(\"\")}"},
        {"a{--x:url(\"a.png\")}", "a{--x:url(\"a.png\")}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.source, options), std::string(c.written) + "\n") << c.source;
    // The oracle reads an address by what is between the quotes, whatever the whitespace
    // of CSS around it (a CR LF too, as a CR LF output writes it).
    for (const char* quoted : {"a{background-image:url(\"a.png\")}", "a{background-image:url(\"a.png\" \r\n)}",
             "a{background-image:url(\f'a.png'\t)}"})
        EXPECT_EQ(LonghandMeaning(quoted, Reading::ByValue),
            LonghandMeaning("a{background-image:url(a.png)}", Reading::ByValue))
            << quoted;
    EXPECT_NE(LonghandMeaning("a{background-image:url(\"a.png\")}", Reading::ByValue),
        LonghandMeaning("a{background-image:url(b.png)}", Reading::ByValue));
}

} // namespace

namespace {

TEST(ShortestHexColours, LowerCaseAndThreeOrFourDigitsWherePairsRepeat)
{
    cssformat_options options = ModernOptions("compressed");
    options.shortestHexColours = 1;
    struct Case {
        const char* source;
        const char* written;
    };
    const Case cases[] = {
        {"a{color:#FFFFFF}", "a{color:#fff}"},
        {"a{color:#aabbcc}", "a{color:#abc}"},
        {"a{color:#AABBCCDD}", "a{color:#abcd}"},
        {"a{color:#ABC}", "a{color:#abc}"},
        {"a{border:1px solid #FF0000;box-shadow:0 0 1px #11223344}", "a{border:1px solid #f00;box-shadow:0 0 1px #1234}"},
        // What stays: pairs that differ, other lengths, custom properties, old filters.
        {"a{color:#aabbcd}", "a{color:#aabbcd}"},
        {"a{color:#aabbccde}", "a{color:#aabbccde}"},
        {"a{color:#abcde}", "a{color:#abcde}"},
        {"a{--x:#FFFFFF}", "a{--x:#FFFFFF}"},
        {"a{filter:progid:DXImageTransform.Microsoft.gradient(startColorstr=#FFFFFFFF)}",
            "a{filter:progid:DXImageTransform.Microsoft.gradient(startColorstr=#FFFFFFFF)}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.source, options), std::string(c.written) + "\n") << c.source;
    EXPECT_EQ(LonghandMeaning("a{color:#FF0000}", Reading::ByValue), LonghandMeaning("a{color:#f00}", Reading::ByValue));
    EXPECT_NE(LonghandMeaning("a{color:#FF0000}", Reading::ByValue), LonghandMeaning("a{color:#f01}", Reading::ByValue));
}

} // namespace
