/*
 * Keeps the one model of statements, groups and rules that the whole process shares, makes tree
 * nodes with the current run's factory, and empties the model so that nothing of one style sheet
 * reaches the next.
 */
#include "format/StyleSheetModel.h"

#include "entry/RunState.h"

#include <antlr/ASTFactory.hpp>

RuleRecord::RuleRecord(const antlr::RefAST& blockNode) : block(blockNode)
{
    longhandSlots.fill(-1);
}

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
    model.topLevelSignatures.clear();
    for (auto& group : model.groups)
        group->signatures.clear();
    model.groups.clear();
    model.topLevelRules.clear();
    model.statements.clear();
    model.leadingText.clear();
}

// Walks the tree with a list of its own instead of recursion: dropping the head of a long sibling
// chain would otherwise destroy node after node in nested calls and could exhaust the stack.
void ReleaseNodes(const antlr::RefAST& first)
{
    const antlr::RefAST noNode;
    std::vector<antlr::RefAST> queue;
    if (first)
        queue.push_back(first);
    while (!queue.empty()) {
        antlr::RefAST node = queue.back();
        queue.pop_back();
        if (antlr::RefAST child = node->getFirstChild())
            queue.push_back(child);
        if (antlr::RefAST next = node->getNextSibling())
            queue.push_back(next);
        // The queue already holds the child and the sibling, so cutting the links frees at most
        // this node.
        node->setFirstChild(noNode);
        node->setNextSibling(noNode);
    }
}

antlr::RefAST MakeNode(int type, const std::string& text)
{
    antlr::ASTFactory* factory = CurrentRun().nodeFactory;
    return factory->create(type, text);
}
