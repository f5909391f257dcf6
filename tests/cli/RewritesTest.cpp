// The rewriting settings through the command: what its defaults (the new writer
// choices) write where a rewrite converts, merges or sorts, beside --compat, which keeps
// the classic bytes.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandCase {
    std::vector<std::string> options;
    std::string input;
    std::string written;
};

void ExpectEach(const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases) {
        std::string shown;
        for (const std::string& option : c.options)
            shown += option + " ";
        EXPECT_EQ(Formatted(c.input, c.options), c.written) << shown << c.input;
    }
}

TEST(CommandRewrites, ConvertedColoursAreLowerCase)
{
    const std::string sheet = "a{color:RED;background-color:#FF0000;border-top-color:#FFfF00;fill:Darkred}";
    ExpectEach({
        {{"--preset=compact", "--colour-notation=hex"}, sheet,
            "a {color: #ff0000; background-color: #ff0000; border-top-color: #ffff00; fill: #8b0000;}\n"},
        {{"--preset=compact", "--colour-notation=short-hex"}, sheet,
            "a {color: #f00; background-color: #f00; border-top-color: #ff0; fill: #8b0000;}\n"},
        {{"--preset=compact", "--colour-notation=name"}, sheet + "b{color:rgb(0,0,255);fill:inherit}",
            "a {color: red; background-color: red; border-top-color: yellow; fill: darkred;}\n"
            "b {color: blue; fill: inherit;}\n"},
        // The classic choices keep their bytes.
        {{"--compat", "--colour-notation=short-hex"}, "a{color:RED;background-color:#FFfF00}",
            "a{\n    color: #F00;\n    background-color: #FFfF00;\n}\n"},
        {{"--compat", "--colour-notation=name"}, "a{color:#f00;fill:inherit}",
            "a{\n    color: Red;\n    fill: Inherit;\n}\n"},
    });
}

TEST(CommandRewrites, MergedFourSidedValuesAreTheShortest)
{
    const std::string sheet = "a{padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px}"
                              "b{margin-top:0;margin-right:1px;margin-bottom:0;margin-left:1px}"
                              "c{margin-top:0;margin-right:1px;margin-bottom:2px;margin-left:1px}"
                              "d{margin-top:0;margin-right:1px;margin-bottom:2px;margin-left:3px}";
    const std::string shortest = "a {padding: 1px;}\nb {margin: 0 1px;}\nc {margin: 0 1px 2px;}\n"
                                 "d {margin: 0 1px 2px 3px;}\n";
    ExpectEach({
        {{"--preset=compact", "--merge-margin", "--merge-padding"}, sheet, shortest},
        {{"--preset=compact", "--merge-margin", "--merge-padding", "--four-side-collapse"}, sheet, shortest},
        // The classic choices keep both of their forms.
        {{"--compat", "--preset=compact", "--merge-margin", "--merge-padding"}, sheet,
            "a{padding: 1px 1px;}\nb{margin: 0 1px;}\nc{margin: 0 1px 2px;}\nd{margin: 0 1px 2px 3px;}\n"},
        {{"--compat", "--preset=compact", "--merge-margin", "--merge-padding", "--four-side-collapse"}, sheet,
            "a{padding: 1px;}\nb{margin: 0 1px 0 1px;}\nc{margin: 0 1px 2px 1px;}\nd{margin: 0 1px 2px 3px;}\n"},
        // Sides are the same value as CSS reads them, whatever their case and blanks; the
        // classic choices compare them as written.
        {{"--preset=compact", "--merge-margin", "--merge-padding"},
            "e{margin-top:1PX;margin-right:1px;margin-bottom:1Px;margin-left:1px}"
            "f{padding-top:calc(1px + 2px);padding-right:0;padding-bottom:CALC(1px  +  2px);padding-left:0}",
            "e {margin: 1PX;}\nf {padding: calc(1px + 2px) 0;}\n"},
        {{"--compat", "--preset=compact", "--merge-margin"}, "e{margin-top:1PX;margin-right:1px;margin-bottom:1Px;margin-left:1px}",
            "e{margin: 1PX 1px 1Px;}\n"},
    });
}

TEST(CommandRewrites, SortingNeverMovesADeclarationAcrossOneThatSetsTheSameLonghand)
{
    const std::vector<std::string> sort = {"--preset=compact", "--sort-declarations"};
    ExpectEach({
        // A shorthand and its longhands, a longhand elsewhere in the name, logical sides.
        {sort, "a{margin-top:5px;margin:0}", "a {margin-top: 5px; margin: 0;}\n"},
        {sort, "a{z-index:1;margin-top:5px;color:red;margin:0}", "a {color: red; margin-top: 5px; margin: 0; z-index: 1;}\n"},
        {sort, "a{top:0;inset:auto;bottom:1px;font:12px serif;line-height:2}",
            "a {font: 12px serif; line-height: 2; top: 0; inset: auto; bottom: 1px;}\n"},
        {sort, "a{margin-block-start:1px;margin-top:2px;gap:0;row-gap:1px}",
            "a {gap: 0; margin-block-start: 1px; margin-top: 2px; row-gap: 1px;}\n"},
        // Prefixed and standard forms; a property and its fallback.
        {sort, "a{transition:none;-webkit-transition:all 1s;color:red}",
            "a {color: red; transition: none; -webkit-transition: all 1s;}\n"},
        {sort, "a{color:red;background:blue;color:rgba(0,0,0,.5)}",
            "a {background: blue; color: red; color: rgba(0, 0, 0, .5);}\n"},
        // "all" and a hack keep their places among all the others.
        {sort, "a{width:0;all:initial;height:0;color:red}", "a {width: 0; all: initial; color: red; height: 0;}\n"},
        {sort, "a{zoom:1;*zoom:1;color:red;border:0}", "a {zoom: 1; *zoom: 1; border: 0; color: red;}\n"},
        // Unrelated properties are sorted as before.
        {sort, "a{z-index:1;color:red;border-top:0;background:none}",
            "a {background: none; border-top: 0; color: red; z-index: 1;}\n"},
        // The classic choices keep their order.
        {{"--compat", "--preset=compact", "--sort-declarations"}, "a{margin-top:5px;margin:0}",
            "a{margin: 0; margin-top: 5px;}\n"},
    });
}

// Comments inside what a rewrite leaves out or replaces stand before what remains; a
// merged value reads back as the values merged.
TEST(CommandRewrites, CommentsOfRewrittenItemsAreKept)
{
    ExpectEach({
        {{"--group-identical-rules"}, "a{x:1}b{/*o*/x:1/*v*/;/*d*/}", "/*o*/\n/*v*/\n/*d*/\na,\nb {\n    x: 1;\n}\n"},
        {{"--group-identical-rules", "--preset=compact"}, "a{x:1}b{/*o*/x:1/*v*/;/*d*/}",
            "/*o*/ /*v*/ /*d*/ a, b {x: 1;}\n"},
        // Rules of the same selectors joined: the second one's selector comments.
        {{"--group-identical-rules", "--preset=compact"}, "a{x:1}a/*s*/{/*p*/y:2}", "/*s*/ a {x: 1; /*p*/ y: 2;}\n"},
        {{"--drop-repeated-properties"}, "a{x:/*c*/1;x:2}", "a {\n    /*c*/\n    x: 2;\n}\n"},
        {{}, "a{x:1;;/*c*/y:2;;/*d*/}", "a {\n    x: 1;\n    /*c*/\n    y: 2;\n    /*d*/\n}\n"},
        {{"--merge-margin"}, "a{margin-top:2px/*x*/;margin-right:3px/*r*/;margin-bottom:/*b*/4px;margin-left:5px}",
            "a {\n    /*x*/\n    /*r*/\n    /*b*/\n    margin: 2px 3px 4px 5px;\n}\n"},
        {{"--merge-margin"}, "a{margin-top:1px\\9 ;margin-right:2px\\9 ;margin-bottom:1px\\9 ;margin-left:2px\\9 }",
            "a {\n    margin: 1px\\9  2px\\9 ;\n}\n"},
    });
    // What the command writes formats again to the same bytes.
    for (const std::vector<std::string>& options :
        {std::vector<std::string>{"--merge-margin"}, {"--keep-source-whitespace", "--merge-background"}}) {
        for (const std::string sheet : {"a{margin-top:1px\\9 ;margin-right:2px\\9 ;margin-bottom:1px\\9 ;margin-left:2px\\9 }",
                 "a{background-repeat:x/ /y}"}) {
            const std::string once = Formatted(sheet, options);
            ASSERT_FALSE(once.empty()) << sheet;
            EXPECT_EQ(Formatted(once, options), once) << sheet;
        }
    }
}

TEST(CommandRewrites, HelpSaysFontAndBackgroundMergeOnlyCompleteFamilies)
{
    const ProcessResult help = RunCssformat({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    // The help's lines are wrapped: compare its words.
    std::string words;
    for (size_t i = 0; i < help.out.size(); ++i) {
        const bool blank = help.out[i] == ' ' || help.out[i] == '\n';
        if (!blank)
            words += help.out[i];
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    for (const char* option : {"--merge-font", "--merge-background"}) {
        const size_t at = words.find(std::string(option) + "[=on|off]");
        ASSERT_NE(at, std::string::npos) << option;
        const std::string text = words.substr(at, words.find(" --", at + 1) - at);
        EXPECT_NE(text.find("only complete families"), std::string::npos) << text;
    }
}

} // namespace
