// Colour conversion: recognising the kind of a colour value and writing it in the
// chosen notation, the colour-property list and the colour-name file, through whole
// formatting calls.
#include "RewriteFormatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string value;
    std::string written;
};

Settings Notation(int target, Settings settings = Defaults())
{
    settings.colourNotation = target;
    return settings;
}

// The value written for "color:<value>" under the target notation, without the blank
// after the colon.
std::string Colour(const std::string& value, int target, Settings settings = Defaults())
{
    const std::string written = Declarations("color:" + value, Notation(target, settings));
    const std::string prefix = "color:";
    if (written.compare(0, prefix.size(), prefix) != 0 || written.back() != ';')
        return written;
    const size_t start = written[prefix.size()] == ' ' ? prefix.size() + 1 : prefix.size();
    return written.substr(start, written.size() - start - 1);
}

// A data file of the test's own.
std::string DataFile(const std::string& name, const std::string& text)
{
    const std::string path = TempPath(name);
    WriteBytes(path, text);
    return path;
}

TEST(ColourNotation, EveryKindToEveryTarget)
{
    struct KindCase {
        std::string value;
        std::string written[5];   // targets 1 to 5
    };
    const KindCase cases[] = {
        {"#ff0000", {"#ff0000", "rgb(255, 0, 0)", "rgb(100.0%, 0.0%, 0.0%)", "Red", "#f00"}},
        {"#f00", {"#f00", "rgb(255, 0, 0)", "rgb(100.0%, 0.0%, 0.0%)", "Red", "#f00"}},
        {"rgb(255, 0, 0)", {"#ff0000", "rgb(255, 0, 0)", "rgb(100.0%, 0.0%, 0.0%)", "Red", "#f00"}},
        {"rgb(100%, 0%, 0%)", {"#ff0000", "rgb(255, 0, 0)", "rgb(100%, 0%, 0%)", "Red", "#f00"}},
        {"red", {"#FF0000", "rgb(255, 0, 0)", "rgb(100.0%, 0.0%, 0.0%)", "Red", "#F00"}},
        {"#0080ff", {"#0080ff", "rgb(0, 128, 255)", "rgb(0.0%, 50.2%, 100.0%)", "#0080ff", "#0080ff"}},
    };
    for (const KindCase& c : cases) {
        for (int target = 1; target <= 5; ++target)
            EXPECT_EQ(Colour(c.value, target), c.written[target - 1]) << c.value << " to " << target;
    }
}

TEST(ColourNotation, ConversionRules)
{
    struct TargetCase {
        int target;
        std::string value;
        std::string written;
    };
    const TargetCase cases[] = {
        // 50% times 2.55 rounds to 127.
        {1, "rgb(100%,50%,0%)", "#ff7f00"},
        {1, "rgb(100.0%,50.5%,0.2%)", "#ff8101"},
        {1, "rgb(12,34,56)", "#0c2238"},
        // Pairs are compared with their letter case.
        {5, "#FFfF00", "#FFfF00"},
        {5, "#aaBBcc", "#aBc"},
        {5, "#112234", "#112234"},
        {2, "#AbC", "rgb(170, 187, 204)"},
        {3, "#ff8000", "rgb(100.0%, 50.2%, 0.0%)"},
        // Any single word is capitalised when names are the target.
        {4, "RED", "Red"},
        {4, "inherit", "Inherit"},
        {4, "transparent", "Transparent"},
        // A colour without a name stays as it is.
        {4, "#123456", "#123456"},
        {4, "rgb(1,2,3)", "rgb(1, 2, 3)"},
        {4, "rgb(255,255,255)", "White"},
        // Blanks inside rgb() do not matter; capital letters do.
        {1, "rgb( 255 , 0 , 0 )", "#ff0000"},
        {1, "RGB(255,0,0)", "RGB(255, 0, 0)"},
        // Two words are read as the one word they form.
        {1, "dark red", "#8B0000"},
        {1, "no colour", "no colour"},
        {4, "dark red", "dark red"},
        // Priority markers, components above 255 and other values stay as written.
        {2, "#ff0000 !important", "#ff0000 !important"},
        {4, "red !important", "red !important"},
        {1, "rgb(256,0,0)", "rgb(256, 0, 0)"},
        {1, "rgb(101%,0%,0%)", "rgb(101%, 0%, 0%)"},
        {1, "#ff00", "#ff00"},
        {1, "#ff00001", "#ff00001"},
        {1, "#ggg", "#ggg"},
        // A word that starts like rgb() is read as a name.
        {1, "rgb", "rgb"},
        {2, "url(a.png)", "url(a.png)"},
        {4, "-moz-red", "-moz-red"},
        // A setting that names no notation changes nothing.
        {6, "red", "red"},
        {6, "#ff0000", "#ff0000"},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(Colour(c.value, c.target), c.written) << c.value << " to " << c.target;
}

// Which texts are read as which of the five colour forms: every one matched is written
// in another notation, every one refused stays as it was written.
TEST(ColourNotation, RecognisedForms)
{
    struct TargetCase {
        int target;
        std::string value;
        std::string written;
    };
    const TargetCase cases[] = {
        // Six hex digits, of either case; not five, seven or a letter beyond f.
        {2, "#Ff00aB", "rgb(255, 0, 171)"},
        {2, "#ff00a", "#ff00a"},
        {2, "#ff00aa0", "#ff00aa0"},
        {2, "#ff00ag", "#ff00ag"},
        // Three hex digits; not four.
        {2, "#fFf", "rgb(255, 255, 255)"},
        {2, "#ffff", "#ffff"},
        {1, "#", "#"},
        // Decimal rgb(): one to three digits each, exactly three, lower-case rgb.
        {1, "rgb(255,0,12)", "#ff000c"},
        {1, "rgb(007,0,0)", "#070000"},
        {1, "rgb(1000,0,0)", "rgb(1000, 0, 0)"},
        {1, "rgb(1,2)", "rgb(1, 2)"},
        {1, "rgb(1,2,3,4)", "rgb(1, 2, 3, 4)"},
        {1, "rgb(,2,3)", "rgb(, 2, 3)"},
        {1, "rgb(1.5,2,3)", "rgb(1.5, 2, 3)"},
        {1, "rgb(1,2,3)x", "rgb(1, 2, 3) x"},
        {1, "Rgb(1,2,3)", "Rgb(1, 2, 3)"},
        {1, "rgba(1,2,3)", "rgba(1, 2, 3)"},
        // Percentage rgb(): each component with its percent sign, a fraction optional
        // but never a bare point; never mixed with decimal components.
        {1, "rgb(100%,50.5%,0%)", "#ff8100"},
        {1, "rgb(12.25%,0.5%,100.0%)", "#1f01ff"},
        {1, "rgb(100%,50.%,0%)", "rgb(100%,50.%,0%)"},
        {1, "rgb(100%,.5%,0%)", "rgb(100%, .5%, 0%)"},
        {1, "rgb(100,50%,0%)", "rgb(100, 50%, 0%)"},
        {1, "rgb(1000%,0%,0%)", "rgb(1000%, 0%, 0%)"},
        {1, "rgb(100%%,0%,0%)", "rgb(100%%,0%,0%)"},
        // Names: ASCII letters only, as one word once blanks are taken out.
        {5, "Red", "#F00"},
        {1, "Red1", "Red1"},
        {1, "r\xC3\xA9" "d", "r\xC3\xA9" "d"},
        {1, "re\td", "#FF0000"},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(Colour(c.value, c.target), c.written) << c.value << " to " << c.target;
}

// A long value that almost has a colour's form is refused as a whole.
TEST(ColourNotation, LongNearColoursStayAsWritten)
{
    std::string value = "rgb(";
    while (value.size() < (1 << 16))
        value += "1.5%,";
    value += "1.5%)";
    const FormatResult result = FormatCss("a{color:" + value + "}", Notation(1));
    ASSERT_EQ(result.result, 1) << result.message;
    EXPECT_EQ(result.text.find('#'), std::string::npos);
}

TEST(ColourNotation, CommaBlanksFollowTheOptionalSpaces)
{
    EXPECT_EQ(Colour("#ff0000", 2), "rgb(255, 0, 0)");
    EXPECT_EQ(Colour("#ff0000", 2, With(&Settings::omitOptionalSpaces, 1)), "rgb(255,0,0)");
    EXPECT_EQ(Colour("#ff0000", 3, With(&Settings::omitOptionalSpaces, 1)), "rgb(100.0%,0.0%,0.0%)");
}

TEST(ColourNotation, OnlyColourPropertiesAreConverted)
{
    EXPECT_EQ(Declarations("font-family:red;border-left-color:red", Notation(1)),
        "font-family: red; border-left-color: #FF0000;");
    // Names are looked up without regard to their letter case.
    EXPECT_EQ(Declarations("COLOR:red", Notation(1)), "COLOR: #FF0000;");

    // Every key but "group" counts, wherever "color" stands in its value.
    Settings own = Notation(1);
    own.propertyGroupsPath = DataFile("groups.ini",
        "[color]\ngroup=color\n"
        "[fill]\nvalues=color\n"
        "[stroke]\nkind=paint colors\n"
        "[width]\ngroup=Box\nvalues=Color\n");
    EXPECT_EQ(Declarations("color:red;fill:red;stroke:red;width:red", own),
        "color: red; fill: #FF0000; stroke: #FF0000; width: red;");

    // Without a property-group file nothing is converted.
    own.propertyGroupsPath = TempPath("missing.ini");
    EXPECT_EQ(Declarations("color:red", own), "color: red;");
}

TEST(ColourNotation, ColourPropertiesFollowTheFileFromCallToCall)
{
    Settings own = Notation(1);
    own.propertyGroupsPath = DataFile("same-size.ini", "[fill]\nvalues=color\n");
    EXPECT_EQ(Declarations("fill:red;line:red", own), "fill: #FF0000; line: red;");
    // Rewritten at once with a text of the same length: read again all the same.
    WriteBytes(own.propertyGroupsPath, "[line]\nvalues=color\n");
    EXPECT_EQ(Declarations("fill:red;line:red", own), "fill: red; line: #FF0000;");
    EXPECT_EQ(Declarations("fill:red;line:red", own), "fill: red; line: #FF0000;");
}

TEST(ColourNotation, RepeatedSectionsOfThePropertyGroupFile)
{
    // A section that occurs more than once is a colour property when any record of any
    // of its occurrences says so, however often it occurs.
    Settings own = Notation(1);
    own.propertyGroupsPath = DataFile("groups.ini",
        "[fill]\ngroup=x\n[stroke]\nvalues=none\n[fill]\nvalues=color\n[stroke]\ngroup=color\n");
    EXPECT_EQ(Declarations("fill:red;stroke:red", own), "fill: #FF0000; stroke: red;");
    std::string repeated;
    for (int i = 0; i < 20000; ++i)
        repeated += "[fill]\ngroup=x\nvalues=none\n";
    own.propertyGroupsPath = DataFile("repeated.ini", repeated + "[fill]\nvalues=color\n[stroke]\nvalues=none\n");
    EXPECT_EQ(Declarations("fill:red;stroke:red", own), "fill: #FF0000; stroke: red;");
}

TEST(ColourNotation, MergedCarriersAreConverted)
{
    Settings settings = Notation(1);
    settings.mergeBorderColor = 1;
    settings.fourSideCollapse = 1;
    settings.propertyGroupsPath = DataFile("groups.ini", "[border-color]\nvalues=color\n[background]\nvalues=color\n");
    EXPECT_EQ(Declarations("border-top-color:red;border-right-color:red;border-bottom-color:red;border-left-color:red",
                  settings),
        "border-color: #FF0000;");
    // Two colours are no colour.
    EXPECT_EQ(Declarations("border-top-color:red;border-right-color:blue;border-bottom-color:red;border-left-color:blue",
                  settings),
        "border-color: red blue red blue;");
    settings.mergeBackground = 1;
    EXPECT_EQ(Declarations("background-color:rgb(0,0,255)", settings), "background: #0000ff;");
}

// A rewritten value keeps the declaration's semicolon and what the source wrote after
// it: kept comments are not lost with the old value.
TEST(ColourNotation, CommentAfterARewrittenValueStays)
{
    Settings comments = Notation(1);
    comments.keepComments = 1;
    EXPECT_EQ(Declarations("color:red; /* brand */\nmargin:0", comments), "color: #FF0000;/* brand */ margin: 0;");
    EXPECT_EQ(Declarations("color:red/* last */", comments), "/* last */ color: #FF0000;");
    comments.mergeMargin = 1;
    EXPECT_EQ(Declarations("margin-top:1px; /* sides */\nmargin-right:2px;margin-bottom:1px;margin-left:2px", comments),
        "margin: 1px 2px;/* sides */");
    Settings source = Notation(1);
    source.keepSourceWhitespace = 1;
    const FormatResult kept = FormatCss("a{ color : red ;  }", source);
    EXPECT_EQ(kept.text, "a{ color : #FF0000;  }");
}

TEST(ColourNames, LookupsFollowTheColourNameFile)
{
    Settings settings;
    settings.colourNamesPath = DataFile("names.ini",
        "[NameToColor]\nBrand=123456\nLong=ABCDEF99\nFour=F0F0\nBrand=654321\n"
        "[ColorToName]\n123456=BRAND\nFFFFFF=snow\n"
        "[NameToColor]\nLater=0000FF\nLong=000000\n");
    // The first entry of a name counts, in whichever part of the section it stands.
    EXPECT_EQ(Colour("brand", 1, settings), "#123456");
    EXPECT_EQ(Colour("later", 1, settings), "#0000FF");
    EXPECT_EQ(Colour("red", 1, settings), "red");
    EXPECT_EQ(Colour("#123456", 4, settings), "Brand");
    EXPECT_EQ(Colour("#fff", 4, settings), "Snow");
    // A longer value is used as it stands: written whole, or read for its first six.
    EXPECT_EQ(Colour("long", 1, settings), "#ABCDEF99");
    EXPECT_EQ(Colour("long", 2, settings), "rgb(171, 205, 239)");
    EXPECT_EQ(Colour("four", 2, settings), "rgb(240, 240, 0)");
    EXPECT_EQ(Colour("four", 1, settings), "#F0F0");

    // A missing file gives no names at all.
    settings.colourNamesPath = TempPath("missing.ini");
    EXPECT_EQ(Colour("red", 1, settings), "red");
    EXPECT_EQ(Colour("#ff0000", 4, settings), "#ff0000");
}

TEST(ColourNames, ShortNameValuesFailTheCall)
{
    Settings settings;
    settings.colourNamesPath = DataFile("names.ini", "[NameToColor]\nShort=F00\nTiny=F0\n");
    struct FailureCase {
        std::string value;
        int target;
    };
    const FailureCase failures[] = {{"short", 5}, {"tiny", 2}, {"tiny", 3}};
    for (const FailureCase& c : failures) {
        const FormatResult result = FormatCss("a{color:" + c.value + "}", Notation(c.target, settings));
        EXPECT_EQ(result.result, 0) << c.value << " to " << c.target;
        EXPECT_EQ(result.message, "General exception in GetFormatedCssText.");
    }
    // The six-digit target writes any value as it stands.
    EXPECT_EQ(Colour("short", 1, settings), "#F00");
    EXPECT_EQ(Colour("tiny", 1, settings), "#F0");
}

TEST(ColourNames, EachCallReadsTheFileAgain)
{
    Settings settings;
    const std::string path = TempPath("names.ini");
    settings.colourNamesPath = path;
    WriteBytes(path, "[NameToColor]\nBrand=111111\n");
    EXPECT_EQ(Colour("brand", 1, settings), "#111111");
    WriteBytes(path, "[NameToColor]\nBrand=222222\n");
    EXPECT_EQ(Colour("brand", 1, settings), "#222222");
    // Within one call every declaration gets the same answer.
    EXPECT_EQ(Declarations("color:brand;background-color:Brand;border-top-color:BRAND", Notation(2, settings)),
        "color: rgb(34, 34, 34); background-color: rgb(34, 34, 34); border-top-color: rgb(34, 34, 34);");
}

TEST(ColourNotation, HugeValuesComplete)
{
    const std::string word(1 << 20, 'q');
    const std::string capitalised = "Q" + std::string((1 << 20) - 1, 'q');
    EXPECT_EQ(Colour(word, 4), capitalised);
    EXPECT_EQ(Colour(word, 1), word);

    std::string words;
    for (int i = 0; i < 200000; ++i)
        words += "ab ";
    const FormatResult result = FormatCss("a{color:" + words + "}", Notation(2));
    EXPECT_EQ(result.result, 1) << result.message;

    std::string hexes = "#" + std::string(1 << 20, 'f');
    EXPECT_EQ(Colour(hexes, 5), hexes);
}

} // namespace
