// The declaration signatures identical rules are grouped by: declarations kept apart and
// in order in every dialect and writer choice, values compared exactly with the new
// choices except where CSS ignores letter case, and no selector list that joins
// different vendor-prefixed pseudo-classes or pseudo-elements; with the new choices
// also the repeated-property rule around them (@font-face sources).
#include "support/ApiFormatting.h"
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GroupingCase {
    std::string sheet;
    bool grouped;   // whether the two rules become one
};

// The number of rules written: the blocks in the output.
size_t Blocks(const std::string& output)
{
    size_t count = 0;
    for (char c : output)
        count += c == '{' ? 1 : 0;
    return count;
}

cssformat_options Grouping(cssformat_options options)
{
    options.groupIdenticalRules = 1;
    options.ruleLayout = 1;
    return options;
}

Settings ClassicGrouping()
{
    Settings settings = OneLinePerRule();
    settings.groupIdenticalRules = 1;
    return settings;
}

// Cases that every dialect and writer choice groups alike.
const GroupingCase kEveryChoice[] = {
    // Signatures that would collide only with the names and values glued together.
    {"a{color:red;x:y}b{c:olorredxy}", false},
    {"a{ab:c}b{a:bc}", false},
    // The same declarations in another order.
    {"a{color:red;color:blue}b{color:blue;color:red}", false},
    {"a{color:red;color:blue}b{color:red;color:blue}", true},
    // Vendor-prefixed placeholders: a browser drops the whole list with a prefix it
    // does not know; the same prefix may join.
    {"input::-moz-placeholder{color:grey}input::-webkit-input-placeholder{color:grey}", false},
    {"input::-moz-placeholder{color:grey}input{color:grey}", false},
    {"input::-moz-placeholder{color:grey}input:-moz-placeholder{color:grey}", true},
};

TEST(GroupingSignature, DeclarationsStayApartAndInOrderEverywhere)
{
    const cssformat_options choices[] = {
        Grouping(ModernOptions("expanded")),
        Grouping(ClassicOptions("expanded", CSSFORMAT_DIALECT_CLASSIC)),
        Grouping(ClassicOptions("expanded", CSSFORMAT_DIALECT_MODERN)),
    };
    for (const GroupingCase& c : kEveryChoice) {
        const FormatResult classic = FormatCss(c.sheet, ClassicGrouping());
        ASSERT_EQ(classic.result, 1) << classic.message;
        EXPECT_EQ(Blocks(classic.text), c.grouped ? 1u : 2u) << c.sheet << "\n" << classic.text;
        for (const cssformat_options& options : choices)
            EXPECT_EQ(Blocks(Formatted(c.sheet, options)), c.grouped ? 1u : 2u) << c.sheet;
    }
}

// With the new choices values are compared exactly, except for what CSS reads without
// regard to letter case; the classic choices compare them without regard to case.
TEST(GroupingSignature, NewChoicesCompareValuesAsCssDoes)
{
    const GroupingCase cases[] = {
        {"a{background:url(A.png)}b{background:url(a.png)}", false},
        {"a{content:\"A\"}b{content:\"a\"}", false},
        {"a{animation-name:Fade}b{animation-name:fade}", false},
        {"a{-webkit-animation:Fade 1s}b{-webkit-animation:fade 1s}", false},
        {"a{transition:opacity 1S}b{transition:OPACITY 1s}", true},
        {"a{COLOR:RED;border-color:#ABC;transform:ROTATE(1DEG)}b{color:red;border-color:#abc;transform:rotate(1deg)}",
            true},
        {"a{color:red!IMPORTANT}b{color:red ! important}", true},
        {"a{font-family:a, b}b{font-family:a,b}", true},
        {"a{--x:A}b{--x:a}", false},
        // Rules next to each other join their declarations only when their selectors
        // are the same, descendant combinators and letter case counted.
        {".a .b{x:1}.a.b{y:2}", false},
        {".A{x:1}.a{y:2}", false},
        {".a  .b{x:1}.a .b{y:2}", true},
    };
    const cssformat_options modern = Grouping(ModernOptions("expanded"));
    for (const GroupingCase& c : cases)
        EXPECT_EQ(Blocks(Formatted(c.sheet, modern)), c.grouped ? 1u : 2u) << c.sheet;

    const FormatResult classic = FormatCss("a{background:url(A.png)}b{background:url(a.png)}", ClassicGrouping());
    EXPECT_EQ(classic.text, "a, b{background: url(A.png);}\n");
}

// A font face's sources are fallbacks for each other: the new choices never drop one.
TEST(GroupingSignature, FontFaceSourcesAreNeverDropped)
{
    cssformat_options options = ModernOptions("compact");
    options.dropRepeatedProperties = 1;
    EXPECT_EQ(Formatted("@font-face{font-family:x;src:x;src:y;src:y}", options),
        "@font-face {font-family: x; src: x; src: y; src: y;}\n");
    // Elsewhere plain repeats are dropped as before.
    EXPECT_EQ(Formatted("a{src:x;src:y}", options), "a {src: y;}\n");
}

} // namespace
