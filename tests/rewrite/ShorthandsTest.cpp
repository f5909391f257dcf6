// Shorthand families: which longhands each family collects, when it is merged, and how
// the merged value is built, through whole formatting calls.
#include "RewriteFormatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Setting = int32_t Settings::*;

struct FamilyCase {
    Setting setting;
    std::string body;
    std::string merged;     // the declarations with the family on
    std::string written;    // the same with every family off
};

const FamilyCase kFamilyCases[] = {
    {&Settings::mergeFont,
        "font-style:italic;font-variant:small-caps;font-weight:bold;font-size:12px;line-height:1.5;font-family:Arial",
        "font: italic small-caps bold 12px/1.5 Arial;",
        "font-style: italic; font-variant: small-caps; font-weight: bold; font-size: 12px; line-height: 1.5; "
        "font-family: Arial;"},
    {&Settings::mergeBackground,
        "background-position:top;background-color:red;background-image:url(a.png)",
        "background: red url(a.png) top;",
        "background-position: top; background-color: red; background-image: url(a.png);"},
    {&Settings::mergeMargin,
        "margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:4px",
        "margin: 1px 2px 3px 4px;",
        "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: 4px;"},
    {&Settings::mergePadding,
        "padding-left:4px;padding-bottom:3px;padding-right:2px;padding-top:1px",
        "padding: 1px 2px 3px 4px;",
        "padding-left: 4px; padding-bottom: 3px; padding-right: 2px; padding-top: 1px;"},
    {&Settings::mergeBorder,
        "border-color:red;border-width:1px",
        "border: 1px red;",
        "border-color: red; border-width: 1px;"},
    {&Settings::mergeBorderTop,
        "border-top-color:red;border-top-style:solid;border-top-width:1px",
        "border-top: 1px solid red;",
        "border-top-color: red; border-top-style: solid; border-top-width: 1px;"},
    {&Settings::mergeBorderRight,
        "border-right-width:1px;border-right-style:solid",
        "border-right: 1px solid;",
        "border-right-width: 1px; border-right-style: solid;"},
    {&Settings::mergeBorderBottom,
        "border-bottom-width:1px;border-bottom-color:red",
        "border-bottom: 1px red;",
        "border-bottom-width: 1px; border-bottom-color: red;"},
    {&Settings::mergeBorderLeft,
        "border-left-width:1px",
        "border-left: 1px;",
        "border-left-width: 1px;"},
    {&Settings::mergeBorderColor,
        "border-top-color:red;border-right-color:green;border-bottom-color:blue;border-left-color:black",
        "border-color: red green blue black;",
        "border-top-color: red; border-right-color: green; border-bottom-color: blue; border-left-color: black;"},
    {&Settings::mergeBorderWidth,
        "border-top-width:1px;border-right-width:2px;border-bottom-width:3px;border-left-width:4px",
        "border-width: 1px 2px 3px 4px;",
        "border-top-width: 1px; border-right-width: 2px; border-bottom-width: 3px; border-left-width: 4px;"},
    {&Settings::mergeBorderStyle,
        "border-top-style:solid;border-right-style:dotted;border-bottom-style:dashed;border-left-style:double",
        "border-style: solid dotted dashed double;",
        "border-top-style: solid; border-right-style: dotted; border-bottom-style: dashed; border-left-style: double;"},
    {&Settings::mergeListStyle,
        "list-style-image:none;list-style-type:square",
        "list-style: square none;",
        "list-style-image: none; list-style-type: square;"},
    {&Settings::mergeOutline,
        "outline-width:1px;outline-style:solid;outline-color:red",
        "outline: red solid 1px;",
        "outline-width: 1px; outline-style: solid; outline-color: red;"},
};

TEST(ShorthandFamilies, EachFamilyMergesOnlyWhenItsSettingIsOne)
{
    for (const FamilyCase& c : kFamilyCases) {
        EXPECT_EQ(Declarations(c.body, With(c.setting, 1)), c.merged) << c.body;
        EXPECT_EQ(Declarations(c.body), c.written) << c.body;
        // Any other value leaves the family off.
        EXPECT_EQ(Declarations(c.body, With(c.setting, 2)), c.written) << c.body;
    }
}

Settings AllFamilies()
{
    Settings s;
    for (const FamilyCase& c : kFamilyCases)
        s.*(c.setting) = 1;
    return s;
}

struct Case {
    std::string body;
    std::string written;
};

TEST(ShorthandFamilies, CollectingAndMergeConditions)
{
    const Settings margins = With(&Settings::mergeMargin, 1);
    const Case marginCases[] = {
        // Three of four sides: nothing to merge.
        {"margin-top:1px;margin-right:2px;margin-bottom:3px",
            "margin-top: 1px; margin-right: 2px; margin-bottom: 3px;"},
        // A repeated side: the last one is merged, the first one stays ahead of it.
        {"margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:4px;margin-top:5px",
            "margin-top: 1px; margin: 5px 2px 3px 4px;"},
        // Names in any letter case are collected.
        {"MARGIN-TOP:1px;Margin-Right:2px;margin-bottom:3px;margin-LEFT:4px", "margin: 1px 2px 3px 4px;"},
        // The shorthand stands where the first side in slot order (top) stood.
        {"margin-left:4px;color:red;margin-top:1px;margin-right:2px;margin-bottom:3px",
            "color: red; margin: 1px 2px 3px 4px;"},
        // Surplus semicolons count as declarations of the block.
        {"margin-top:1px;;margin-right:2px;;margin-bottom:3px;margin-left:4px;color:red",
            "margin: 1px 2px 3px 4px; ; ; color: red;"},
        // Longhands of differing priorities stay apart; one priority for all ends the
        // merged value.
        {"margin-top:1px;margin-right:2px ! important;margin-bottom:3px;margin-left:4px",
            "margin-top: 1px; margin-right:2px ! important; margin-bottom: 3px; margin-left: 4px;"},
        {"margin-top:1px!important;margin-right:2px ! important;margin-bottom:3px!important;margin-left:4px !important",
            "margin: 1px 2px 3px 4px !important;"},
    };
    for (const Case& c : marginCases)
        EXPECT_EQ(Declarations(c.body, margins), c.written) << c.body;

    // The font merges only with both a size and a family.
    const Settings font = With(&Settings::mergeFont, 1);
    EXPECT_EQ(Declarations("font-weight:bold;font-size:12px", font), "font-weight: bold; font-size: 12px;");
    EXPECT_EQ(Declarations("font-family:Arial;font-weight:bold", font), "font-family: Arial; font-weight: bold;");
}

TEST(ShorthandFamilies, SideWidths)
{
    const Case widthCases[] = {
        // All four side widths go to border-width; a repeated side keeps its first one.
        {"border-top-width:1px;border-right-width:2px;border-bottom-width:3px;border-left-width:4px;"
         "border-top-width:5px",
            "border-width: 1px 2px 3px 4px; border-top-width: 5px;"},
        // A lone side width goes to its side, with that side's other longhands; the
        // other sides, without a width, are not tried.
        {"border-top-style:solid;border-top-width:1px;border-bottom-style:dotted",
            "border-top: 1px solid; border-bottom-style: dotted;"},
        // Two side widths go to neither side.
        {"border-top-width:1px;border-bottom-width:2px;border-top-style:solid",
            "border-top-width: 1px; border-bottom-width: 2px; border-top-style: solid;"},
        // Without a side width no side family is tried.
        {"border-top-style:solid;border-top-color:red", "border-top-style: solid; border-top-color: red;"},
    };
    Settings sides;
    sides.mergeBorderTop = 1;
    sides.mergeBorderBottom = 1;
    sides.mergeBorderWidth = 1;
    for (const Case& c : widthCases)
        EXPECT_EQ(Declarations(c.body, sides), c.written) << c.body;

    // With the four sides but border-width off, the sides stay as written.
    EXPECT_EQ(Declarations("border-top-width:1px;border-right-width:2px;border-bottom-width:3px;border-left-width:4px",
                  With(&Settings::mergeBorderTop, 1)),
        "border-top-width: 1px; border-right-width: 2px; border-bottom-width: 3px; border-left-width: 4px;");
}

TEST(ShorthandFamilies, EarlierFamiliesClaimFirstAndMergesDoNotFeedEachOther)
{
    // border-color comes before border-top in the try order: it takes the side colour
    // even though it lacks three sides and does not merge.
    Settings settings;
    settings.mergeBorderColor = 1;
    settings.mergeBorderTop = 1;
    EXPECT_EQ(Declarations("border-top-width:1px;border-top-color:red", settings),
        "border-top: 1px; border-top-color: red;");

    // The border family collects only shorthands written in the source, not the one a
    // border-width merge makes.
    EXPECT_EQ(Declarations("border-top-width:1px;border-right-width:2px;border-bottom-width:3px;border-left-width:4px;"
                           "border-style:solid",
                  AllFamilies()),
        "border-width: 1px 2px 3px 4px; border: solid;");
}

TEST(ShorthandMerging, FourSideCollapse)
{
    struct CollapseCase {
        std::string sides;   // top, right, bottom, left
        std::string collapseOff;
        std::string collapseOn;
    };
    const CollapseCase cases[] = {
        {"1px 1px 1px 1px", "1px 1px", "1px"},
        {"1px 2px 1px 2px", "1px 2px", "1px 2px 1px 2px"},
        {"1px 2px 3px 2px", "1px 2px 3px", "1px 2px 3px 2px"},
        {"1px 2px 3px 4px", "1px 2px 3px 4px", "1px 2px 3px 4px"},
        // Letter case counts.
        {"auto AUTO auto auto", "auto AUTO auto auto", "auto AUTO auto auto"},
    };
    const char* const families[][5] = {
        {"margin", "margin-top", "margin-right", "margin-bottom", "margin-left"},
        {"padding", "padding-top", "padding-right", "padding-bottom", "padding-left"},
        {"border-style", "border-top-style", "border-right-style", "border-bottom-style", "border-left-style"},
        {"border-width", "border-top-width", "border-right-width", "border-bottom-width", "border-left-width"},
        {"border-color", "border-top-color", "border-right-color", "border-bottom-color", "border-left-color"},
    };
    Settings off = AllFamilies();
    Settings on = off;
    on.fourSideCollapse = 1;
    for (const CollapseCase& c : cases) {
        std::string values[4];
        size_t start = 0;
        for (std::string& value : values) {
            const size_t end = c.sides.find(' ', start);
            value = c.sides.substr(start, end - start);
            start = end + 1;
        }
        for (const auto& family : families) {
            std::string body;
            for (int i = 0; i < 4; ++i)
                body += std::string(family[i + 1]) + ":" + values[i] + ";";
            EXPECT_EQ(Declarations(body, off), std::string(family[0]) + ": " + c.collapseOff + ";") << body;
            EXPECT_EQ(Declarations(body, on), std::string(family[0]) + ": " + c.collapseOn + ";") << body;
        }
    }
    // Families of three longhands never collapse.
    EXPECT_EQ(Declarations("outline-color:red;outline-style:red;outline-width:red", on), "outline: red red red;");
}

TEST(ShorthandMerging, FontValue)
{
    const Settings font = With(&Settings::mergeFont, 1);
    const Case cases[] = {
        {"font-style:italic;font-weight:bold;font-size:12px;line-height:1.5;font-family:Arial,serif",
            "font: italic bold 12px/1.5 Arial, serif;"},
        {"font-family:Arial;font-size:12px", "font: 12px Arial;"},
        {"font-size:12px;line-height:20px;font-family:\"A b\"", "font: 12px/20px \"A b\";"},
        {"font-size:12px!important;font-family:Arial", "font-size:12px!important; font-family: Arial;"},
        {"font-size:12px!important;font-family:Arial!important", "font: 12px Arial !important;"},
        // An empty size is written as "medium", also before a line height.
        {"font-size:;font-family:Arial", "font: medium Arial;"},
        {"font-size: ;line-height:2;font-family:Arial", "font: medium/2 Arial;"},
        // The shorthand stands where the size stood, the last one of two.
        {"font-family:a;font-size:12px;font-size:14px", "font-size: 12px; font: 14px a;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declarations(c.body, font), c.written) << c.body;
}

TEST(ShorthandMerging, RepeatedPropertiesAreDroppedAfterMerging)
{
    Settings settings = With(&Settings::mergeMargin, 1);
    settings.dropRepeatedProperties = 1;
    // The merged shorthand is the second "margin" of the block.
    EXPECT_EQ(Declarations("margin:0;margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:4px", settings),
        "margin: 0;");
    EXPECT_EQ(Declarations("margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:4px;margin:0", settings),
        "margin: 1px 2px 3px 4px;");
}

TEST(ShorthandMerging, MergedRulesGroupByTheirMergedDeclarations)
{
    Settings settings = With(&Settings::mergeMargin, 1);
    settings.groupIdenticalRules = 1;
    const FormatResult result = FormatCss(
        "a{margin-top:1px;margin-right:1px;margin-bottom:1px;margin-left:1px}\nb{margin:1px 1px}", settings);
    ASSERT_EQ(result.result, 1) << result.message;
    EXPECT_EQ(result.text, "a, b{\n    margin: 1px 1px;\n}\n");
}

} // namespace
