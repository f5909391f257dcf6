// The meaning oracle and what it shows: the new writer choices with every merge, drop
// and grouping setting on keep the longhands of every rule on real-world shapes, and the
// oracle tells apart what a browser reads differently.
#include "RewriteFormatting.h"
#include "support/LonghandMeaning.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

cssformat_options EveryRewrite(const char* preset)
{
    cssformat_options options = WithEveryFamily(ModernOptions(preset));
    options.dropRepeatedProperties = 1;
    options.groupIdenticalRules = 1;
    return options;
}

TEST(LonghandMeaning, TellsApartWhatBrowsersReadDifferently)
{
    struct Pair {
        std::string a;
        std::string b;
        bool same;
    };
    const Pair pairs[] = {
        {"a{margin:1px 2px}", "a{margin-top:1px;margin-right:2px;margin-bottom:1px;margin-left:2px}", true},
        // The border shorthand also resets border-image.
        {"a{border:1px solid}", "a{border-top:1px solid;border-right:1px solid;border-bottom:1px solid;"
                                "border-left:1px solid;border-image:initial;border-color:initial}",
            true},
        {"a{border:1px solid}", "a{border-top:1px solid;border-right:1px solid;border-bottom:1px solid;"
                                "border-left:1px solid;border-color:initial}",
            false},
        {"a :hover{x:1}", "a:hover{x:1}", false},
        {"a{font:italic bold 12px/1.5 Arial, serif}",
            "a{font:bold italic 12px/1.5 Arial,serif}", true},
        {"a{list-style:none}", "a{list-style:none none}", true},
        {"a{background:red url(a.png) top / cover}", "a{background:url(a.png) red top/cover}", true},
        // The shorthand resets what the longhand leaves to the cascade.
        {"a{background-color:red}", "a{background:red}", false},
        // Later wins, !important over normal, other declarations by their last value.
        {"a{margin-top:1px;margin:0}", "a{margin:0}", true},
        {"a{margin-top:1px!important;margin:0}", "a{margin:0}", false},
        {"a{color:red;color:blue}", "a{color:blue}", true},
        {"a{display:-webkit-box;display:flex}", "a{display:-webkit-box}", false},
        // Rules of one selector, and selector lists.
        {".a{x:1}.b{x:1}", ".a,.b{x:1}", true},
        {".a{x:1}.a{x:2}", ".a{x:2}.a{x:1}", false},
        // Properties that override none of one another in any order; those that do not.
        {".a{clear:both}.a{display:table}", ".a{display:table}.a{clear:both}", true},
        {".a{top:0}.a{inset:1px}", ".a{inset:1px}.a{top:0}", false},
        {".a{column-count:2}.a{columns:3}", ".a{columns:3}.a{column-count:2}", false},
        {".a{-webkit-align-items:x}.a{place-items:y}", ".a{place-items:y}.a{-webkit-align-items:x}", false},
        {"@media print{.a{x:1}}", ".a{x:1}", false},
        // Values it cannot split stand whole, so they read back only as written.
        {"a{outline:12px solid 1px}", "a{outline-color:12px;outline-style:solid;outline-width:1px}", false},
        {"a{margin:var(--m)}", "a{margin:var(--m)}", true},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(LonghandMeaning(p.a) == LonghandMeaning(p.b), p.same) << p.a << "\n" << p.b << "\n"
                                                                        << LonghandMeaning(p.a) << LonghandMeaning(p.b);
    EXPECT_EQ(LonghandMeaning("a{"), "error Syntax at 1:3") << LonghandMeaning("a{");
}

// Style sheets of the shapes real framework sheets have.
const char* const kRealWorldShapes[] = {
    ".btn{background-color:#fff;border-color:#ccc;border-width:1px 2px;border-style:solid}"
    ".btn:hover{background:url(a.png) no-repeat;background-color:red}",
    "input::-moz-placeholder{color:#999}input::-webkit-input-placeholder{color:#999}input:-ms-input-placeholder{color:#999}",
    ".f{font-weight:inherit;font-size:12px;font-family:Arial;line-height:1;font-style:normal;font-variant:normal}",
    ".f{font-style:italic;font-variant:normal;font-weight:700;font-size:14px;line-height:1.5;"
    "font-family:\"Helvetica Neue\",Arial,sans-serif}",
    ".m{margin-top:0!important;margin-right:auto;margin-bottom:0;margin-left:auto}"
    ".p{padding-top:1px;padding-right:2px;padding-bottom:3px;padding-left:4px}"
    ".q{padding-top:1px;padding-right:var(--x);padding-bottom:3px;padding-left:4px}",
    ".d{display:-webkit-box;display:-ms-flexbox;display:flex}.d{display:block;display:grid}",
    "@font-face{font-family:x;src:url(x.eot);src:url(x.eot?#iefix) format(\"embedded-opentype\"),url(x.woff) "
    "format(\"woff\")}",
    ".u{background:url(A.png)}.v{background:url(a.png)}.w{background:url(a.png)}",
    ".s{margin-top:1px;margin:0;margin-right:2px;margin-bottom:3px;margin-left:4px}",
    ".o{outline-color:red;outline-style:solid;outline-width:1px}.b{border-top-width:1px;border-top-style:solid;"
    "border-top-color:red}.l{list-style-type:square;list-style-position:inside;list-style-image:none}",
    ".x{padding:10px}@media (max-width:600px){.x{padding:4px}.x{padding-top:1px}}.y{color:red}.z{color:red}"
    ".y{color:blue}",
    ".a{color:red;x:y}.b{c:olorredxy}.c{color:red;color:blue}.d{color:blue;color:red}",
    ".n{border-top-color:red;border-right-color:red;border-bottom-color:red;border-left-color:red;border:0}"
    ".k{border-width:1px;border-style:solid;border-color:red;border-image:none}",
};

TEST(LonghandMeaning, NewChoicesKeepItOnRealWorldShapes)
{
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        const cssformat_options options = EveryRewrite(preset);
        for (const char* sheet : kRealWorldShapes) {
            const std::string output = Formatted(sheet, options);
            EXPECT_EQ(LonghandMeaning(output), LonghandMeaning(sheet)) << preset << "\n" << sheet << "\n" << output;
        }
    }
}

// The classic choices may reset what a block leaves to the cascade, and group rules
// across others: the oracle shows it.
TEST(LonghandMeaning, ShowsWhatTheClassicChoicesMayChange)
{
    cssformat_options classic = EveryRewrite("compact");
    classic.ruleOrder = CSSFORMAT_ORDER_GROUPED;
    classic.spacing = CSSFORMAT_SPACING_SOURCE_LED;
    classic.selectorLists = CSSFORMAT_SELECTORS_ONE_LINE;
    for (const char* sheet : {".btn{background-color:#fff}", ".a{x:1}.b{x:2}.a{x:2}.a{x:1}"})
        EXPECT_NE(LonghandMeaning(Formatted(sheet, classic)), LonghandMeaning(sheet)) << sheet;
}

// The style sheets of the fuzz corpus, which mix every family with hacks and repeats.
TEST(LonghandMeaning, NewChoicesKeepItOnTheSampleSheets)
{
    const cssformat_options options = EveryRewrite("expanded");
    size_t sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CSSFORMAT_SOURCE_DIR) + "/fuzz/corpus")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        const ApiOutcome outcome = FormatWith(source, options);
        if (outcome.status != CSSFORMAT_OK || LonghandMeaning(source).rfind("error", 0) == 0)
            continue;
        ++sheets;
        EXPECT_EQ(LonghandMeaning(outcome.output), LonghandMeaning(source)) << entry.path();
    }
    EXPECT_GT(sheets, 3u);
}

} // namespace
