// Comments inside what a rewrite leaves out or replaces are kept, before what remains,
// and merged values read back as the values merged: through GetFormatedCssText.
#include "RewriteFormatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeptCase {
    const char* what;
    Settings settings;
    std::string source;
    std::string written;
};

Settings Rewriting(bool oneLine)
{
    Settings settings = oneLine ? OneLinePerRule() : Expanded();
    settings.keepComments = 1;
    settings.groupIdenticalRules = 1;
    settings.dropRepeatedProperties = 1;
    settings.mergeMargin = 1;
    settings.colourNotation = 1;
    return settings;
}

TEST(KeptComments, CommentsOfRewrittenItemsStandBeforeWhatRemains)
{
    const std::vector<KeptCase> cases = {
        {"a joined rule's comments, before the joined rule", Rewriting(false), "a{x:1}b{/*o*/x:1/*v*/;/*d*/}",
            "/*o*/\n/*v*/\n/*d*/\na, b{\n    x: 1;\n}\n"},
        {"the same on the rule's line", Rewriting(true), "a{x:1}b{/*o*/x:1/*v*/;/*d*/}", "/*o*/ /*v*/ /*d*/ a, b{x: 1;}\n"},
        {"a dropped repeat's comment, before the one that stays", Rewriting(false), "a{x:1;x:/*c*/2;}",
            "a{\n    /*c*/\n    x: 1;\n}\n"},
        {"the same on the rule's line", Rewriting(true), "a{x:1;x:/*c*/2;}", "a{/*c*/ x: 1;}\n"},
        {"after a surplus semicolon left out", Rewriting(false), "a{x:1;;/*c*/y:2;;/*d*/}",
            "a{\n    x: 1;\n;/*c*/\n    y: 2;\n    /*d*/\n}\n"},
        {"the old values of a merge, in source order", Rewriting(false),
            "a{margin-top:2px/*x*/;margin-right:3px/*r*/;margin-bottom:/*b*/4px;margin-left:5px}",
            "a{\n    /*x*/\n    /*r*/\n    /*b*/\n    margin: 2px 3px 4px 5px;\n}\n"},
        {"a converted colour's old value", Rewriting(true), "a{color:red/*k*/;x:y}", "a{/*k*/ color: #FF0000; x: y;}\n"},
    };
    for (const KeptCase& c : cases) {
        const FormatResult result = FormatCss(c.source, c.settings);
        ASSERT_EQ(result.result, 1) << c.what << ": " << result.message;
        EXPECT_EQ(result.text, c.written) << c.what;
    }
    // A converted value dropped as a repeat keeps the comments before its old value,
    // also where the tokens make no declaration and have no colon.
    cssformat_options modern = ModernOptions("expanded");
    modern.keepComments = 1;
    modern.dropRepeatedProperties = 1;
    modern.colourNotation = 1;
    modern.ruleLayout = 1;
    for (const auto& [source, written] : std::vector<std::pair<std::string, std::string>>{
             {"a{color:/*k*/red;color:blue}", "a {/*k*/ color: #0000ff;}\n"},
             {"a{color red;color}", "a {color;}\n"},
             {"a{color/*k*/ red;color}", "a {/*k*/ color;}\n"},
         })
        EXPECT_EQ(Formatted(source, modern), written) << source;
    // Without comments kept, none of them is written.
    Settings none = Rewriting(true);
    none.keepComments = 0;
    EXPECT_EQ(FormatCss("a{x:1}b{/*o*/x:1/*v*/;/*d*/}", none).text, "a, b{x: 1;}\n");
}

TEST(KeptComments, MergedValuesReadBackAsTheValuesMerged)
{
    Settings background = Defaults();
    background.keepSourceWhitespace = 1;
    background.mergeBackground = 1;
    Settings margin = Defaults();
    margin.mergeMargin = 1;
    const std::vector<KeptCase> cases = {
        // "//" would begin a line comment.
        {"a slash against a slash", background, "a{background-repeat:x/ /y}", "a{background:x/ /y;}"},
        // Words the source kept apart stay apart: "080%" would be one number.
        {"two words of one value", background, "a{background-color:red;background-position:0 80%}",
            "a{background:red 0 80%;}"},
        // The blank after "\9" ends the escape; a second one parts the values.
        {"a value ending in a hex escape", margin,
            "a{margin-top:1px\\9 ;margin-right:2px\\9 ;margin-bottom:1px\\9 ;margin-left:2px\\9 }",
            "a{\n    margin: 1px\\9  2px\\9;\n}\n"},
    };
    for (const KeptCase& c : cases) {
        const FormatResult result = FormatCss(c.source, c.settings);
        ASSERT_EQ(result.result, 1) << c.what << ": " << result.message;
        EXPECT_EQ(result.text, c.written) << c.what;
        const FormatResult again = FormatCss(result.text, c.settings);
        EXPECT_EQ(again.result, 1) << c.what << ": " << again.message;
        EXPECT_EQ(again.text, result.text) << c.what;
    }
}

} // namespace
