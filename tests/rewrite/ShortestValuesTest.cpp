// The value rewrites of the minified preset beyond numbers: colours, keywords, strings and
// attribute values in their shortest equal forms, each with the cases it leaves alone;
// and the meaning oracle reading colours by RGBA, strings by their contents and weights
// by value, so that each rewrite is checked against it.
#include "RewriteFormatting.h"
#include "support/LonghandMeaning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Case {
    const char* source;
    const char* written;
};

cssformat_options CompressedWith(int32_t cssformat_options::*setting)
{
    cssformat_options options = ModernOptions("compressed");
    options.*setting = 1;
    return options;
}

// Each case is written as it says, means what its source means (by value), and is
// written the same again.
void ExpectRewrites(const Case* cases, size_t count, const cssformat_options& options)
{
    for (size_t i = 0; i < count; ++i) {
        const std::string written = std::string(cases[i].written) + "\n";
        EXPECT_EQ(Formatted(cases[i].source, options), written) << cases[i].source;
        EXPECT_EQ(LonghandMeaning(written, Reading::ByValue), LonghandMeaning(cases[i].source, Reading::ByValue))
            << cases[i].source;
        EXPECT_EQ(Formatted(written, options), written) << cases[i].source;
    }
}

// What the setting leaves as the same settings without it write.
void ExpectKept(const char* const* sources, size_t count, int32_t cssformat_options::*setting)
{
    const cssformat_options options = CompressedWith(setting);
    cssformat_options without = options;
    without.*setting = 0;
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(Formatted(sources[i], options), Formatted(sources[i], without)) << sources[i];
}

TEST(ShortestColours, EachColourInItsShortestEqualForm)
{
    const Case cases[] = {
        // Hex and names, whichever is shorter.
        {"a{color:#ff0000}", "a{color:red}"},
        {"a{color:#F00}", "a{color:red}"},
        {"a{color:#d2b48c}", "a{color:tan}"},
        {"a{color:#808080}", "a{color:gray}"},
        {"a{color:white}", "a{color:#fff}"},
        {"a{color:BLACK}", "a{color:#000}"},
        {"a{color:fuchsia}", "a{color:#f0f}"},
        {"a{color:lightgoldenrodyellow}", "a{color:#fafad2}"},
        {"a{color:transparent}", "a{color:#0000}"},
        // Functions of whole channels, with an alpha eight bits hold exactly.
        {"a{color:rgb(255,255,255)}", "a{color:#fff}"},
        {"a{color:rgb(255, 0, 0)}", "a{color:red}"},
        {"a{color:rgba(0,0,0,0.2)}", "a{color:#0003}"},
        {"a{color:rgba(18,52,86,1)}", "a{color:#123456}"},
        {"a{color:RGBA(0,0,0,0)}", "a{color:#0000}"},
        {"a{color:rgb(100%,0%,0%)}", "a{color:red}"},
        {"a{color:rgb(20%,40%,60%)}", "a{color:#369}"},
        {"a{color:rgb(0 0 0 / 40%)}", "a{color:#0006}"},
        {"a{color:rgb(0 0 0/.8)}", "a{color:#000c}"},
        {"a{color:hsl(0,100%,50%)}", "a{color:red}"},
        {"a{color:hsl(120deg 100% 50%)}", "a{color:#0f0}"},
        {"a{color:hsla(240,100%,50%,.6)}", "a{color:#00f9}"},
        {"a{color:hsl(210,50%,40%)}", "a{color:#369}"},
        // Wherever a colour stands in the properties that take one, gradients included.
        {"a{border:1px solid #ffffff}", "a{border:1px solid #fff}"},
        {"a{box-shadow:0 0 1px rgba(0,0,0,.2),inset 0 1px white}", "a{box-shadow:0 0 1px #0003,inset 0 1px #fff}"},
        {"a{background:url(x.png) no-repeat white}", "a{background:url(x.png) no-repeat #fff}"},
        {"a{background-image:linear-gradient(to right,rgba(255,255,255,0) 0%,#FFFFFF 100%)}",
            "a{background-image:linear-gradient(to right,#fff0 0%,#fff 100%)}"},
        {"a{background:-webkit-gradient(linear,left top,left bottom,from(white),to(#000000))}",
            "a{background:-webkit-gradient(linear,left top,left bottom,from(#fff),to(#000))}"},
        {"a{-webkit-box-shadow:0 0 0 1px rgb(255,0,0)}", "a{-webkit-box-shadow:0 0 0 1px red}"},
        {"a{color:white!important}", "a{color:#fff!important}"},
        {"a{color:rgba(0,0,0,.2)!important}", "a{color:#0003!important}"},
        {"a{fill:url(#a) white}", "a{fill:url(#a) #fff}"},
    };
    ExpectRewrites(cases, std::size(cases), CompressedWith(&cssformat_options::shortestColours));
}

TEST(ShortestColours, WhatStaysAsWritten)
{
    const char* const kept[] = {
        // No shorter form: the same length, or an alpha eight bits cannot hold exactly.
        "a{color:blue}",
        "a{color:#00f}",
        "a{color:RED}",
        "a{color:rgba(0,0,0,.5)}",
        "a{color:rgba(0,0,0,50%)}",
        "a{color:rgb(127.5,0,0)}",
        "a{color:rgb(50%,0%,0%)}",
        "a{color:hsl(120,100%,25%)}",
        // Not exactly one colour of bytes: out of range, channels of two kinds, other
        // units or forms, math, a missing or extra argument.
        "a{color:rgb(300,0,0)}",
        "a{color:rgb(255,0%,0)}",
        "a{color:rgb(-1,0,0)}",
        "a{color:rgb(1e2,0,0)}",
        "a{color:hsl(1turn,100%,50%)}",
        "a{color:hsl(0,100,50)}",
        "a{color:rgb(calc(255),0,0)}",
        "a{color:rgb(none 0 0)}",
        "a{color:rgb(255,0)}",
        "a{color:rgb(255,0,0,1,1)}",
        "a{color:rgb(255 0 0 /)}",
        "a{color:rgb(255,0,0,)}",
        // Custom properties, substitutions, hacks and old filters.
        "a{--c:white;--d:rgb(255,0,0)}",
        "a{color:var(--c,white)}",
        "a{border:1px solid var(--c);border-color:white var(--c)}",
        "a{color:rgb(0 0 0 / var(--a))}",
        "a{color:white\\9}",
        "a{filter:progid:DXImageTransform.Microsoft.gradient(startColorstr='#80000000',endColorstr=#FFFFFF)}",
        // Words that name something else than a colour.
        "a{animation-name:red;font-family:white,black;grid-area:navy;list-style:square red;transition:color 1s}",
        "a{counter-reset:white;will-change:color;content:\"white\"}",
        // Inside functions that are no gradients: an element's id, a url.
        "a{background:-moz-element(#ffffff)}",
        "a{background:url(#ffffff)}",
        "a{background-image:image-set(\"white.png\" 1x)}",
    };
    ExpectKept(kept, std::size(kept), &cssformat_options::shortestColours);
    // A colour notation, when one is chosen, decides the form.
    cssformat_options notation = CompressedWith(&cssformat_options::shortestColours);
    notation.colourNotation = 1;
    cssformat_options without = notation;
    without.shortestColours = 0;
    for (const char* source : {"a{color:white}", "a{color:#ff0000}", "a{color:rgb(255,0,0)}"})
        EXPECT_EQ(Formatted(source, notation), Formatted(source, without)) << source;
}

TEST(ShortestKeywords, FontWeightsByTheirNumbers)
{
    const Case cases[] = {
        {"a{font-weight:normal}", "a{font-weight:400}"},
        {"a{font-weight:BOLD!important}", "a{font-weight:700!important}"},
        {"@font-face{font-family:x;font-weight:normal bold}", "@font-face{font-family:x;font-weight:400 700}"},
    };
    ExpectRewrites(cases, std::size(cases), CompressedWith(&cssformat_options::shortestKeywords));
    const char* const kept[] = {
        "a{font-weight:bolder}",
        "a{font-weight:lighter}",
        "a{font:bold 12px x}",
        "a{--w:bold}",
        "a{font-weight:var(--w,bold)}",
        "a{font-weight:* bold}",
        "a{font-weight:bold\\9}",
        "a{font-style:normal;letter-spacing:normal}",
    };
    ExpectKept(kept, std::size(kept), &cssformat_options::shortestKeywords);
}

TEST(ShortestStrings, TheQuoteThatNeedsFewerEscapes)
{
    const Case cases[] = {
        {"a{content:\"it\\\"s\"}", "a{content:'it\"s'}"},
        {"a{content:'it\\'s'}", "a{content:\"it's\"}"},
        {"a{content:'a\\\"b'}", "a{content:'a\"b'}"},
        {"a{content:\"a\\'b\"}", "a{content:\"a'b\"}"},
        {"a{content:\"\\\"\\\"'\"}", "a{content:'\"\"\\''}"},
        {"a{content:\"\\\"\\\\\\\"\"}", "a{content:'\"\\\\\"'}"},
        {"a{content:\"\\\"\\41\"}", "a{content:'\"\\41'}"},
        {"a{font-family:\"a\\\"b\",x}", "a{font-family:'a\"b',x}"},
    };
    ExpectRewrites(cases, std::size(cases), CompressedWith(&cssformat_options::shortestStrings));
    const char* const kept[] = {
        "a{content:\"it's\"}",
        "a{content:'a\"b'}",
        "a{content:\"\\\"'\"}",
        "a{content:\"a\\\\\"}",
        "a{content:\"\\41\"}",
        "a{--s:\"a\\\"b\"}",
    };
    ExpectKept(kept, std::size(kept), &cssformat_options::shortestStrings);
}

TEST(UnquoteAttributeValues, IdentifiersWithoutTheirQuotes)
{
    const Case cases[] = {
        {"[type=\"text\"]{top:0}", "[type=text]{top:0}"},
        {"a[data-x='a-b_c']{top:0}", "a[data-x=a-b_c]{top:0}"},
        {"[lang|=\"en\"],[class~='x']{top:0}", "[lang|=en],[class~=x]{top:0}"},
        {"[a=\"-x\"]{top:0}", "[a=-x]{top:0}"},
        {"[a=\"b\" i]{top:0}", "[a=b i]{top:0}"},
        {"a:not([href^=\"http\"]){top:0}", "a:not([href^=http]){top:0}"},
        {"[a=\"\u00e9t\u00e9\"]{top:0}", "[a=\u00e9t\u00e9]{top:0}"},
        // A value that is no identifier keeps its quotes, the shorter one.
        {"[title=\"it\\\"s\"]{top:0}", "[title='it\"s']{top:0}"},
        {"a{b:c}[a=\"x\"]{b:c}", "a,[a=x]{b:c}"},
    };
    cssformat_options options = CompressedWith(&cssformat_options::unquoteAttributeValues);
    options.groupIdenticalRules = 1;
    ExpectRewrites(cases, std::size(cases), options);
    const char* const kept[] = {
        "[a=\"1x\"]{top:0}",
        "[a=\"--x\"]{top:0}",
        "[a=\"-1\"]{top:0}",
        "[a=\"\"]{top:0}",
        "[a=\"b c\"]{top:0}",
        "[a=\"b.c\"]{top:0}",
        "[a=\"\\62\"]{top:0}",
        "[a=\"b\"i]{top:0}",
        "a{content:\"x\"}",
        "@supports selector([a=\"b\"]){a{top:0}}",
    };
    ExpectKept(kept, std::size(kept), &cssformat_options::unquoteAttributeValues);
}

TEST(UnquoteFontFamilies, NamesThatReadAlikeUnquoted)
{
    const Case cases[] = {
        {"a{font-family:\"Fira Sans\",sans-serif}", "a{font-family:Fira Sans,sans-serif}"},
        {"a{font-family:'Segoe UI',\"Helvetica Neue\",Arial}", "a{font-family:Segoe UI,Helvetica Neue,Arial}"},
        {"a{font-family:\"Noto Sans JP\"!important}", "a{font-family:Noto Sans JP!important}"},
        {"@font-face{font-family:\"My Font\";src:url(a.woff)}", "@font-face{font-family:My Font;src:url(a.woff)}"},
        {"a{font-family:\"font-1\"}", "a{font-family:font-1}"},
    };
    ExpectRewrites(cases, std::size(cases), CompressedWith(&cssformat_options::unquoteFontFamilies));
    const char* const kept[] = {
        // Keywords of font-family, whole or as one of the words, and vendor keywords.
        "a{font-family:\"serif\"}",
        "a{font-family:\"Sans-Serif\"}",
        "a{font-family:\"system-ui\",\"emoji\"}",
        "a{font-family:\"inherit\"}",
        "a{font-family:\"Noto Serif\"}",
        "a{font-family:\"My Default\"}",
        "a{font-family:\"-apple-system\"}",
        // No identifiers, or not parted by one blank.
        "a{font-family:\"3Dumb\"}",
        "a{font-family:\"Font 3\"}",
        "a{font-family:\"A  B\"}",
        "a{font-family:\" A\"}",
        "a{font-family:\"A.B\"}",
        "a{font-family:\"\\41 B\"}",
        "a{font-family:\"\"}",
        // Not a list of families alone, a custom property, the font shorthand.
        "a{font-family:var(--f),\"Fira Sans\"}",
        "a{font-family:\"Fira Sans\"\\9}",
        "a{--f:\"Fira Sans\"}",
        "a{font:12px \"Fira Sans\"}",
        "a{content:\"Fira Sans\"}",
    };
    ExpectKept(kept, std::size(kept), &cssformat_options::unquoteFontFamilies);
}

TEST(MinifiedPreset, TheValueRewritesOnOnlyThere)
{
    for (const char* preset : {"expanded", "compact", "compressed", "minified"}) {
        cssformat_options options;
        cssformat_options_init(&options, preset);
        const int32_t on = std::string(preset) == "minified" ? 1 : 0;
        EXPECT_EQ(options.shortestColours, on) << preset;
        EXPECT_EQ(options.shortestKeywords, on) << preset;
        EXPECT_EQ(options.shortestStrings, on) << preset;
        EXPECT_EQ(options.unquoteAttributeValues, on) << preset;
        EXPECT_EQ(options.unquoteFontFamilies, on) << preset;
    }
    cssformat_options minified;
    cssformat_options_init(&minified, "minified");
    const char* sheet = ".b[type=\"button\"]{color:#FFFFFF;background-color:rgba(0,0,0,0.20);font-weight:bold;"
                        "border:1px solid rgb(255,0,0) ! important;content:\"\\\"\"}";
    const std::string output = Formatted(sheet, minified);
    EXPECT_EQ(output, ".b[type=button]{color:#fff;background-color:#0003;font-weight:700;border:1px solid red!important;"
                      "content:'\"'}");
    EXPECT_EQ(LonghandMeaning(output, Reading::ByValue), LonghandMeaning(sheet, Reading::ByValue));
    EXPECT_EQ(Formatted(output, minified), output);
}

// Every seed sheet of the fuzz targets (the value seeds among them) means the same by
// value after the minified preset, and its output formats to itself.
TEST(MinifiedPreset, EverySeedKeepsItsValuesAndSettles)
{
    cssformat_options minified;
    cssformat_options_init(&minified, "minified");
    size_t sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CSSFORMAT_SOURCE_DIR) + "/fuzz/corpus")) {
        if (entry.path().extension() != ".css")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        const ApiOutcome outcome = FormatWith(source, minified);
        if (outcome.status != CSSFORMAT_OK || LonghandMeaning(source).rfind("error", 0) == 0)
            continue;
        ++sheets;
        EXPECT_EQ(LonghandMeaning(outcome.output, Reading::ByValue), LonghandMeaning(source, Reading::ByValue))
            << entry.path();
        EXPECT_EQ(Formatted(outcome.output, minified), outcome.output) << entry.path();
    }
    EXPECT_GT(sheets, 3u);
}

// The oracle reads colours by RGBA where they stand as colours, strings by their
// contents and font weights by value, and nothing else alike: each pair says whether
// the two sheets mean the same.
TEST(LonghandMeaning, ReadsColoursStringsAndWeightsByValue)
{
    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    const Pair pairs[] = {
        {"a{color:red}", "a{color:#FF0000}", true},
        {"a{color:rgb(255,0,0)}", "a{color:red}", true},
        {"a{color:rgba(255,0,0,.2)}", "a{color:#f003}", true},
        {"a{color:hsl(120,100%,50%)}", "a{color:lime}", true},
        {"a{color:transparent}", "a{color:#0000}", true},
        {"a{border:1px solid white}", "a{border:1px solid #FFF}", true},
        {"a{border:rgb(255,0,0)solid}", "a{border:red solid}", true},
        {"a{background-image:linear-gradient(white,black)}", "a{background-image:linear-gradient(#fff,#000)}", true},
        {"a{content:\"it\\\"s\"}", "a{content:'it\"s'}", true},
        {"a{font-weight:normal}", "a{font-weight:400}", true},
        {"[a=\"b\"]{top:0}", "[a=b]{top:0}", true},
        {"a{color:rgba(0,0,0,.5)}", "a{color:#00000080}", false},
        {"a{color:hsl(120,100%,25%)}", "a{color:#008000}", false},
        {"a{color:red}", "a{color:#f01}", false},
        {"a{animation-name:red}", "a{animation-name:#f00}", false},
        {"a{background:-moz-element(#fff)}", "a{background:-moz-element(white)}", false},
        {"a{--c:red}", "a{--c:#f00}", false},
        {"a{content:\"a\"}", "a{content:\"b\"}", false},
        {"a{font-weight:bolder}", "a{font-weight:700}", false},
        {"a{font-family:\"Fira Sans\",serif}", "a{font-family:fira  sans , serif}", true},
        {"a{font-family:'serif'}", "a{font-family:serif}", false},
        {"a{font-family:\"-apple-system\"}", "a{font-family:-apple-system}", false},
        {"a{font-family:\"A B\"}", "a{font-family:\"A\",B}", false},
        // A border of none is no border of 0: its width is medium where a later
        // border-style gives it one.
        {"a{border:none}", "a{border:0}", false},
        {"a{outline:none}", "a{outline:0}", false},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(LonghandMeaning(p.a, Reading::ByValue) == LonghandMeaning(p.b, Reading::ByValue), p.same)
            << p.a << "\n" << p.b << "\n" << LonghandMeaning(p.a, Reading::ByValue) << LonghandMeaning(p.b, Reading::ByValue);
    }
}

} // namespace
