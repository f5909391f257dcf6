/*
 * Keeps one static model that a formatting call fills through Model() and that EmptyModel() clears
 * for the next call. Its records share ownership of tree nodes, so long chains are taken apart by
 * ReleaseNodes instead of by nested destructors. MakeNode takes its factory from the current run,
 * so a run must be in progress.
 */
#include "format/StyleSheetModel.h"

#include "entry/RunState.h"

#include <antlr/ASTFactory.hpp>

RuleRecord::RuleRecord(const antlr::RefAST& blockNode) : block(blockNode) {}

void RuleRecord::AddSelector(const antlr::RefAST& node)
{
    selectors.push_back(node);
}

void RuleRecord::AddDeclaration(const antlr::RefAST& node)
{
    declarations.push_back(DeclarationEntry{node, true});
}

RuleGroup::RuleGroup(const antlr::RefAST& headNode) : head(headNode)
{
}

StyleSheetModel& Model()
{
    static StyleSheetModel model;
    return model;
}

void EmptyModel()
{
    StyleSheetModel& model = Model();
    for (const antlr::RefAST& statement : model.statements)
        ReleaseNodes(statement);
    // The signature maps hold plain pointers to records that the rule lists own, so they are
    // emptied before those records go.
    model.topLevelSignatures.clear();
    for (auto& group : model.groups)
        group->signatures.clear();
    model.groups.clear();
    model.topLevelRules.clear();
    model.statements.clear();
    model.leadingText.clear();
}

void ReleaseNodes(const antlr::RefAST& first)
{
    // Along a sibling chain node by node; the chains below nodes wait in a list, which
    // a chain without children never needs.
    const antlr::RefAST noNode;
    // For a node A with child B and sibling C, B waits here while C is handled, then B is taken
    // up: depth costs list entries, not call stack.
    std::vector<antlr::RefAST> below;
    antlr::RefAST node = first;
    for (;;) {
        while (node) {
            antlr::RefAST child = node->getFirstChild();
            antlr::RefAST next = node->getNextSibling();
            node->setFirstChild(noNode);
            node->setNextSibling(noNode);
            if (child)
                below.push_back(std::move(child));
            node = std::move(next);
        }
        if (below.empty())
            break;
        node = std::move(below.back());
        below.pop_back();
    }
}

antlr::RefAST MakeNode(int type, const std::string& text)
{
    antlr::ASTFactory* factory = CurrentRun().nodeFactory;
    return factory->create(type, text);
}
