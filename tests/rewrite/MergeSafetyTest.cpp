// Shorthand merging that keeps what the block means: the mends that hold for every
// dialect and writer choice (through GetFormatedCssText and the in-memory API), and the
// stricter rule of the new writer choices, on the shapes real style sheets have.
#include "RewriteFormatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Settings EveryFamily()
{
    Settings s;
    for (int32_t Settings::*family : {&Settings::mergeFont, &Settings::mergeBackground, &Settings::mergeMargin,
             &Settings::mergePadding, &Settings::mergeBorder, &Settings::mergeBorderTop, &Settings::mergeBorderRight,
             &Settings::mergeBorderBottom, &Settings::mergeBorderLeft, &Settings::mergeBorderColor,
             &Settings::mergeBorderWidth, &Settings::mergeBorderStyle, &Settings::mergeListStyle,
             &Settings::mergeOutline})
        s.*family = 1;
    return s;
}

// The declarations the in-memory API writes for "a{<body>}" in one-line layout, as
// Declarations gives them.
std::string ApiDeclarations(const std::string& body, const cssformat_options& options)
{
    const std::string output = Formatted("a{" + body + "}", options);
    const size_t open = output.find('{');
    const size_t close = output.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "unexpected: " + output;
    std::string inside = output.substr(open + 1, close - open - 1);
    while (!inside.empty() && inside.front() == ' ')
        inside.erase(0, 1);
    while (!inside.empty() && inside.back() == ' ')
        inside.pop_back();
    return inside;
}

cssformat_options OneLine(cssformat_options options)
{
    options.ruleLayout = 1;
    return WithEveryFamily(options);
}

struct MergeCase {
    std::string body;
    std::string classic;   // GetFormatedCssText, every family on
    std::string modern;    // the new writer choices, every family on
    bool classicReads = true;   // whether the classic dialect reads the body
};

const MergeCase kMergeCases[] = {
    // A lone longhand: the classic choices merge it (resetting the family's other
    // longhands); the new ones leave to the cascade what the block does not declare.
    {"background-color:red", "background: red;", "background-color: red;"},
    {"border-color:red", "border: red;", "border-color: red;"},
    // Several values where the shorthand takes one.
    {"border-width:1px 2px;border-color:red", "border-width: 1px 2px; border-color: red;",
        "border-width: 1px 2px; border-color: red;"},
    {"margin-top:1px 2px;margin-right:2px;margin-bottom:3px;margin-left:4px",
        "margin-top: 1px 2px; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;",
        "margin-top: 1px 2px; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;"},
    {"background-color:red;background-image:url(a.png),url(b.png)",
        "background-color: red; background-image: url(a.png), url(b.png);",
        "background-color: red; background-image: url(a.png), url(b.png);"},
    // A CSS-wide keyword beside other values; on its own it stands for all.
    {"font-weight:inherit;font-size:12px;font-family:Arial",
        "font-weight: inherit; font-size: 12px; font-family: Arial;",
        "font-weight: inherit; font-size: 12px; font-family: Arial;"},
    {"margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:inherit",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: inherit;",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: inherit;"},
    {"margin-top:unset;margin-right:unset;margin-bottom:UNSET;margin-left:unset", "margin: unset;", "margin: unset;"},
    // A priority on one longhand; the same priority on all.
    {"border-top-color:red!important;border-right-color:red;border-bottom-color:red;border-left-color:red",
        "border-top-color:red!important; border-right-color: red; border-bottom-color: red; border-left-color: red;",
        "border-top-color: red !important; border-right-color: red; border-bottom-color: red; border-left-color: red;"},
    {"padding-top:0!important;padding-right:0!important;padding-bottom:0!important;padding-left:0!important",
        "padding: 0 0 !important;", "padding: 0 !important;"},
    // A full set is merged: with the classic choices where the first longhand in the
    // family's order stood, with the new ones where the last one stood.
    {"margin-left:4px;color:red;margin-top:1px;margin-right:2px;margin-bottom:3px",
        "color: red; margin: 1px 2px 3px 4px;", "color: red; margin: 1px 2px 3px 4px;"},
    {"margin-top:1px;color:red;margin-right:2px;margin-bottom:3px;margin-left:4px",
        "margin: 1px 2px 3px 4px; color: red;", "color: red; margin: 1px 2px 3px 4px;"},
    {"outline-color:red;outline-style:solid;outline-width:1px", "outline: red solid 1px;", "outline: red solid 1px;"},
    // A substitution in a full set.
    {"margin-top:var(--m);margin-right:2px;margin-bottom:3px;margin-left:4px",
        "margin-top: var(--m); margin-right: 2px; margin-bottom: 3px; margin-left: 4px;",
        "margin-top: var(--m); margin-right: 2px; margin-bottom: 3px; margin-left: 4px;", false},
    // A declaration of the family among the longhands.
    {"margin-top:1px;margin:0;margin-right:2px;margin-bottom:3px;margin-left:4px",
        "margin-top: 1px; margin: 0; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;",
        "margin-top: 1px; margin: 0; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;"},
    {"background:url(a.png) no-repeat;background-color:red", "background: url(a.png) no-repeat; background-color: red;",
        "background: url(a.png) no-repeat; background-color: red;"},
    {"outline-color:red;outline-color:blue;outline-style:solid;outline-width:1px",
        "outline-color: red; outline: blue solid 1px;", "outline-color: red; outline: blue solid 1px;"},
    // Values that would read as other longhands inside the shorthand: the new choices
    // keep them apart.
    {"outline-color:1px;outline-style:solid;outline-width:red", "outline: 1px solid red;",
        "outline-color: 1px; outline-style: solid; outline-width: red;"},
    {"list-style-type:inside;list-style-position:square;list-style-image:none", "list-style: inside square none;",
        "list-style-type: inside; list-style-position: square; list-style-image: none;"},
    {"outline-color:rgb(0,0,0);outline-style:solid;outline-width:thin",
        "outline: rgb(0, 0, 0) solid thin;", "outline: rgb(0, 0, 0) solid thin;"},
    // The shorthand also resets background-size, -origin and -clip, and border-image: the
    // new choices merge only when the block sets them again after it.
    {"background-color:red;background-image:none;background-repeat:no-repeat;background-attachment:scroll;"
     "background-position:0 0",
        "background: red none no-repeat scroll 0 0;",
        "background-color: red; background-image: none; background-repeat: no-repeat; background-attachment: scroll; "
        "background-position: 0 0;"},
    {"background-color:red;background-image:none;background-repeat:no-repeat;background-attachment:scroll;"
     "background-position:0 0;background-size:auto;background-origin:padding-box;background-clip:border-box",
        "background: red none no-repeat scroll 0 0; background-size: auto; background-origin: padding-box; "
        "background-clip: border-box;",
        "background: red none no-repeat scroll 0 0; background-size: auto; background-origin: padding-box; "
        "background-clip: border-box;"},
    {"border-width:1px;border-style:solid;border-color:red;border-image:none",
        "border: 1px solid red; border-image: none;", "border: 1px solid red; border-image: none;"},
    // Values that stand together without a blank are several values all the same; a
    // function is one.
    {"padding-top:0;padding-right:0;padding-bottom:0;padding-left:a.5", "padding: 0 0 0 a.5;",
        "padding-top: 0; padding-right: 0; padding-bottom: 0; padding-left: a.5;"},
    {"margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:1px+2px", "margin: 1px 2px 3px 1px+2px;",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: 1px+2px;"},
    {"margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:calc(1px + 2px)",
        "margin: 1px 2px 3px calc(1px + 2px);", "margin: 1px 2px 3px calc(1px + 2px);", false},
    // A hack or a stray character is no part a shorthand reads.
    {"margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:*4px",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left:*4px;",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: *4px;", false},
};

TEST(MergeSafety, EveryDialectAndWriterChoice)
{
    const cssformat_options modern = OneLine(ModernOptions("expanded"));
    const cssformat_options classicInModern = OneLine(ClassicOptions("expanded", CSSFORMAT_DIALECT_MODERN));
    for (const MergeCase& c : kMergeCases) {
        if (c.classicReads) {
            EXPECT_EQ(Declarations(c.body, EveryFamily()), c.classic) << c.body;
        }
        // The classic choices merge alike in the modern dialect.
        EXPECT_EQ(ApiDeclarations(c.body, classicInModern), c.classic) << c.body;
        EXPECT_EQ(ApiDeclarations(c.body, modern), c.modern) << c.body;
    }
    // A bracket left open would take the values after it in: the classic dialect merges
    // none of them; the modern one reads the rest of the sheet into the bracket, which
    // the end of the input leaves open, and refuses it.
    const std::string open = "margin-top:f(1px;margin-right:2px;margin-bottom:3px;margin-left:4px";
    EXPECT_EQ(Declarations(open, EveryFamily()),
        "margin-top: f(1px; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;");
}

// With the source's whitespace kept, the rewriting still reads "a b" as two words: a
// merge or a dropped repeat never makes one word of them.
TEST(MergeSafety, KeptSourceWhitespaceKeepsWordsApart)
{
    cssformat_options options = OneLine(ModernOptions("expanded"));
    options.keepSourceWhitespace = 1;
    options.dropRepeatedProperties = 1;
    EXPECT_EQ(ApiDeclarations("margin-top:0;margin-right:0;margin-bottom:0;margin-left:a b", options),
        "margin-top:0;margin-right:0;margin-bottom:0;margin-left:a b;");
    EXPECT_EQ(ApiDeclarations("width:-moz-a b;width:-moz-ab", options), "width:-moz-a b;width:-moz-ab;");
    EXPECT_EQ(ApiDeclarations("margin-top:0;margin-right:0;margin-bottom:0;margin-left:a", options),
        "margin:0 0 0 a;");
}

} // namespace
