// The node factory the parser is given makes nodes with hidden-token links for every
// token type, the runtime's own types included, and registers each in the arena.
#include "support/TreeDump.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CommonASTWithHiddenTokens.hpp>

#include <gtest/gtest.h>

namespace {

TEST(NodeFactory, EveryTypeIsMadeWithHiddenTokenLinksAndRegistered)
{
    ParsedStyleSheet sheet("");
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    size_t registered = sheet.NodeCount();
    for (int type = 0; type < 94; ++type) {
        const antlr::RefAST node = sheet.Factory().create(type, "x");
        EXPECT_NE(dynamic_cast<antlr::CommonASTWithHiddenTokens*>(node.get()), nullptr) << "type " << type;
        EXPECT_EQ(node->getType(), type);
        EXPECT_EQ(sheet.NodeCount(), ++registered) << "type " << type;
    }
    const antlr::RefAST untyped = sheet.Factory().create();
    EXPECT_NE(dynamic_cast<antlr::CommonASTWithHiddenTokens*>(untyped.get()), nullptr);
    EXPECT_EQ(sheet.NodeCount(), ++registered);
}

} // namespace
