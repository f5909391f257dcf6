// The arena that owns the nodes and tokens of a call: a real token is made again once
// its node exists, so only hidden tokens accumulate, and a node still referred to
// when the arena releases stays readable, cut from its neighbours.
#include "parser/ParsePipeline.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(NodeArena, RealTokensAreMadeAgainAndOnlyHiddenTokensAccumulate)
{
    struct Case {
        const char* rule;
        size_t hiddenPerRule;
    };
    const Case cases[] = {
        {"a{b:c;d:e}", 0},
        {"a { b: c }\n", 5},
        {"/* x */a{b:c}", 1},
    };
    constexpr size_t kRules = 2000;
    for (const Case& c : cases) {
        std::string source;
        for (size_t i = 0; i < kRules; ++i)
            source += c.rule;
        std::istringstream stream(source);
        ParsePipeline pipeline(stream);
        ASSERT_TRUE(pipeline.Parse()) << c.rule;
        // Besides the hidden ones, a few real tokens in the lookahead and at the turn of
        // a storage block; kept real tokens would add several per rule.
        EXPECT_LE(pipeline.Arena().TokenCount(), kRules * c.hiddenPerRule + kRules / 10) << c.rule;
        EXPECT_GE(pipeline.Arena().TokenCount(), kRules * c.hiddenPerRule) << c.rule;
    }
}

TEST(NodeArena, NodeAndTokenReferredToAfterReleaseStayReadable)
{
    antlr::RefAST selector;
    antlr::RefToken hidden;
    {
        ParsedStyleSheet sheet("a /* c */ b { x: y }");
        ASSERT_TRUE(sheet.Ok()) << sheet.Error();
        selector = sheet.Tree()->getFirstChild();
        hidden = HiddenAfter(selector);
        ASSERT_TRUE(hidden);
    }
    EXPECT_EQ(selector->getText(), "a");
    EXPECT_FALSE(selector->getNextSibling());
    EXPECT_FALSE(HiddenAfter(selector));
    EXPECT_EQ(DumpHiddenForward(hidden), "Ws[ ]");
}

} // namespace
