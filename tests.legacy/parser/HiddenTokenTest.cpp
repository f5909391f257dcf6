// Whitespace and comments stay out of the tree but remain reachable: every run of
// hidden tokens between two real tokens is linked forwards from the first token's node
// and backwards from the second's, and the run before the first token from the filter.
#include "support/TreeDump.h"

#include <gtest/gtest.h>

namespace {

// The line feed belongs to the text of the Sl_comment token, so no Ws token follows it: the source
// gives four hidden tokens, not five. Following the hidden-before links from the EOF node visits
// the same four from last to first.
TEST(HiddenTokens, InputWithoutRealTokensHangsOffTheEofNode)
{
    ParsedStyleSheet sheet("/* a */ // b\n/* c */");
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    const antlr::RefAST eof = sheet.Tree();
    ASSERT_EQ(DumpTree(eof), "EOF[]");
    EXPECT_EQ(DumpHiddenForward(sheet.InitialHiddenToken()),
        "Comment[/* a */] Ws[ ] Sl_comment[// b\\n] Comment[/* c */]");
    EXPECT_EQ(DumpHiddenBackward(HiddenBefore(eof)),
        "Comment[/* c */] Sl_comment[// b\\n] Ws[ ] Comment[/* a */]");
    EXPECT_FALSE(HiddenAfter(eof));
}

TEST(HiddenTokens, LeadingRunIsSharedByTheFilterAndTheFirstToken)
{
    ParsedStyleSheet sheet("  /* x */a {}");
    // A failed parse leaves Tree() null, so this has to end the test before the tree is walked.
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    const antlr::RefAST selector = sheet.Tree()->getFirstChild();
    ASSERT_EQ(selector->getText(), "a");
    EXPECT_EQ(DumpHiddenForward(sheet.InitialHiddenToken()), "Ws[  ] Comment[/* x */]");
    EXPECT_EQ(DumpHiddenBackward(HiddenBefore(selector)), "Comment[/* x */] Ws[  ]");
}

TEST(HiddenTokens, CommentBetweenColonAndValueIsReachableFromBothSides)
{
    struct Case {
        const char* source;
        const char* afterColon;
        const char* beforeValue;
    };
    // The second row has no blanks, so the comment alone is the run. Both runs read the same in
    // either direction, which is why the two expected texts of a row are equal.
    const Case cases[] = {
        {"a { color: /* c */ red }", "Ws[ ] Comment[/* c */] Ws[ ]", "Ws[ ] Comment[/* c */] Ws[ ]"},
        {"a { color:/* c */red }", "Comment[/* c */]", "Comment[/* c */]"},
    };
    for (const Case& c : cases) {
        ParsedStyleSheet sheet(c.source);
        ASSERT_TRUE(sheet.Ok()) << sheet.Error();
        // The first top-level node is the block. Its first child is the selector a, and the
        // property stands beside that; the colon and the value are in turn children of the
        // property.
        const antlr::RefAST property = sheet.Tree()->getFirstChild()->getNextSibling();
        ASSERT_EQ(property->getText(), "color");
        const antlr::RefAST colon = property->getFirstChild();
        const antlr::RefAST value = colon->getNextSibling();
        ASSERT_EQ(value->getText(), "red");
        EXPECT_EQ(DumpHiddenForward(HiddenAfter(colon)), c.afterColon) << c.source;
        EXPECT_EQ(DumpHiddenBackward(HiddenBefore(value)), c.beforeValue) << c.source;
    }
}

TEST(HiddenTokens, DescendantCombinatorIsOnlyTheWhitespaceBetweenTwoLeaves)
{
    ParsedStyleSheet sheet("div\tp{}");
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    const antlr::RefAST first = sheet.Tree()->getFirstChild();
    // The tab is expected as a backslash followed by t, because the dump escapes it.
    EXPECT_EQ(DumpHiddenForward(HiddenAfter(first)), "Ws[\\t]");
    EXPECT_EQ(DumpHiddenBackward(HiddenBefore(first->getNextSibling())), "Ws[\\t]");
    // The block node itself was made from the LBRACE, which has no whitespace around it.
    EXPECT_FALSE(HiddenBefore(sheet.Tree()));
    EXPECT_FALSE(HiddenAfter(sheet.Tree()));
}

TEST(HiddenTokens, TrailingRunEndsAtTheEofNode)
{
    ParsedStyleSheet sheet("a {}\n/* end */\n");
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    const antlr::RefAST block = sheet.Tree();
    // The block has no declarations, so the closing brace directly follows the selector a.
    const antlr::RefAST rbrace = block->getFirstChild()->getNextSibling();
    const antlr::RefAST eof = block->getNextSibling();
    // Type 1 is the ANTLR runtime's own end-of-file type.
    ASSERT_EQ(eof->getType(), 1);
    EXPECT_EQ(DumpHiddenForward(HiddenAfter(rbrace)), "Ws[\\n] Comment[/* end */] Ws[\\n]");
    EXPECT_EQ(DumpHiddenBackward(HiddenBefore(eof)), "Ws[\\n] Comment[/* end */] Ws[\\n]");
}

} // namespace
