// The decision profile: what the rewriting keeps depends on the dialect and the
// rewriting settings, never on a layout choice (rule order, spacing, selector lists).
#include "support/ApiFormatting.h"
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The output without its whitespace: what is declared, whatever the layout.
std::string Declared(const std::string& text)
{
    std::string kept;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            kept += c;
    }
    return kept;
}

struct RepeatCase {
    int dialect;
    bool mergeMargin;
    std::string source;
    std::string declared;   // the output without whitespace
};

TEST(DecisionProfile, EveryLayoutKeepsTheSameDeclarations)
{
    constexpr int kClassic = CSSFORMAT_DIALECT_CLASSIC;
    constexpr int kModern = CSSFORMAT_DIALECT_MODERN;
    const std::vector<RepeatCase> cases = {
        // The classic dialect keeps the first, as GetFormatedCssText always has.
        {kClassic, false, "a{color:red;color:blue}", "a{color:red;}"},
        {kClassic, false, "a{display:-webkit-box;display:flex}", "a{display:-webkit-box;}"},
        {kClassic, false, "a{color:red!important;color:blue}", "a{color:red!important;}"},
        // Names byte for byte: these two are not the same name.
        {kClassic, false, "a{COLOR:red;color:blue}", "a{COLOR:red;color:blue;}"},
        // The modern dialect keeps what the browser uses, and the fallbacks before it.
        {kModern, false, "a{color:red;color:blue}", "a{color:blue;}"},
        {kModern, false, "a{display:-webkit-box;display:flex}", "a{display:-webkit-box;display:flex;}"},
        {kModern, false, "a{color:red!important;color:blue}", "a{color:red!important;color:blue;}"},
        {kModern, false, "a{COLOR:red;color:blue}", "a{color:blue;}"},
        {kModern, false, "a{color:red;color:red}", "a{color:red;}"},
        // A merged shorthand's priority counts, wherever the layout spells it.
        {kModern, true,
            "a{margin-top:1px!important;margin-right:2px!important;margin-bottom:1px!important;"
            "margin-left:2px!important;margin:0}",
            "a{margin:1px2px!important;margin:0;}"},
    };
    for (const RepeatCase& c : cases) {
        for (int order : {CSSFORMAT_ORDER_GROUPED, CSSFORMAT_ORDER_SOURCE}) {
            for (int spacing : {CSSFORMAT_SPACING_SOURCE_LED, CSSFORMAT_SPACING_SETTLED}) {
                for (int lists : {CSSFORMAT_SELECTORS_ONE_LINE, CSSFORMAT_SELECTORS_ONE_PER_LINE}) {
                    cssformat_options options = ClassicOptions("expanded", c.dialect);
                    options.dropRepeatedProperties = 1;
                    options.mergeMargin = c.mergeMargin ? 1 : 0;
                    options.ruleOrder = order;
                    options.spacing = spacing;
                    options.selectorLists = lists;
                    EXPECT_EQ(Declared(Formatted(c.source, options)), c.declared)
                        << c.source << " dialect " << c.dialect << ", order " << order << ", spacing " << spacing
                        << ", selector lists " << lists;
                }
            }
        }
    }
}

// The entry point keeps what the classic dialect keeps under every layout.
TEST(DecisionProfile, TheEntryPointKeepsTheFirst)
{
    Settings settings = Expanded();
    settings.dropRepeatedProperties = 1;
    EXPECT_EQ(FormatCss("a{color:red;color:blue}", settings).text, "a{\n    color: red;\n}\n");
}

} // namespace
