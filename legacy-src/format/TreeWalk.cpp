#include "format/TreeWalk.h"

#include "entry/FormatOptions.h"
#include "entry/RunState.h"
#include "format/Render.h"
#include "format/TextHelpers.h"
#include "format/Writer.h"
#include "lexer/CSSParserTokenTypes.h"
#include "rewrite/PropertyTables.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using T = CSSParserTokenTypes;

const antlr::RefAST kNoNode;

// Detaches a node from its next sibling and returns that sibling.
antlr::RefAST CutAfter(const antlr::RefAST& node)
{
    antlr::RefAST next = node->getNextSibling();
    node->setNextSibling(kNoNode);
    return next;
}

// Follows next-sibling links from node to the first node of the given type.
antlr::RefAST FindSibling(antlr::RefAST node, int type)
{
    while (node && node->getType() != type)
        node = node->getNextSibling();
    return node;
}

// Files one declaration block into a new rule record.
std::unique_ptr<RuleRecord> FileBlock(const antlr::RefAST& block)
{
    auto rule = std::make_unique<RuleRecord>(block);

    // Both lists are sized once: a first pass over the block's children counts what the
    // second files.
    size_t selectorCount = 0;
    size_t declarationCount = 0;
    const PooledNode* counted = Pooled(block)->FirstChild();
    while (counted != nullptr && counted->FirstChild() == nullptr && counted->getType() != T::RBRACE
        && counted->getType() != T::SEMI) {
        ++selectorCount;
        counted = counted->NextSibling();
    }
    while (counted != nullptr && counted->getType() != T::RBRACE) {
        ++declarationCount;
        counted = counted->NextSibling();
        if (counted != nullptr && counted->getType() == T::SEMI)
            counted = counted->NextSibling();
    }
    rule->selectors.reserve(selectorCount);
    rule->declarations.reserve(declarationCount);

    // Selector tokens: the leading leaves. A semicolon straight after the brace is a
    // surplus declaration entry, not part of the selector.
    antlr::RefAST child = block->getFirstChild();
    while (child && !Pooled(child)->FirstChild() && child->getType() != T::RBRACE && child->getType() != T::SEMI) {
        const antlr::RefAST taken = child;
        child = CutAfter(taken);
        rule->AddSelector(taken);   // a leaf: it has no first child to cut
    }

    // Declarations: each property node (or surplus semicolon) takes the semicolon that
    // follows it as its last child.
    while (child && child->getType() != T::RBRACE) {
        const antlr::RefAST previous = child;
        rule->AddDeclaration(previous);
        child = CutAfter(previous);
        if (child && child->getType() == T::SEMI) {
            const antlr::RefAST semicolon = child;
            child = CutAfter(semicolon);
            previous->addChild(semicolon);
        }
    }
    rule->close = child;
    block->setFirstChild(kNoNode);
    return rule;
}

// The signature of a rule: its signature set's texts joined in order, taken from the
// set, which has then served its one purpose.
std::string TakeSignature(RuleRecord& rule)
{
    std::string signature = std::move(rule.signatureSet.texts);
    rule.signatureSet = SignatureSet();
    return signature;
}

bool BlankInKey(const PooledNode* node, bool firstOfList)
{
    return node->getType() == T::HASH && !firstOfList && !HiddenTextBeforeIsEmpty(node, true, false);
}

void AppendSelectorKeyPart(std::string& key, const antlr::RefAST& node, bool firstOfList)
{
    const PooledNode* pooled = Pooled(node);
    if (BlankInKey(pooled, firstOfList))
        key += ' ';
    AppendLowerCase(key, pooled->Text());
}

bool IsInsertedSeparator(const antlr::RefAST& node)
{
    return node->getType() == T::SEMI && NodeText(node) == ",";
}

// The keys of a selector list: split at the separators that merging inserted.
std::unordered_set<std::string> SelectorKeys(const std::vector<antlr::RefAST>& selectors)
{
    std::unordered_set<std::string> keys;
    std::string key;
    bool firstOfList = true;
    for (const antlr::RefAST& node : selectors) {
        if (IsInsertedSeparator(node)) {
            keys.insert(key);
            key.clear();
        } else {
            AppendSelectorKeyPart(key, node, firstOfList);
        }
        firstOfList = false;
    }
    if (!key.empty())
        keys.insert(key);
    return keys;
}

} // namespace

void WalkTree(const antlr::RefAST& firstNode)
{
    StyleSheetModel& model = Model();

    antlr::RefAST leading;
    if (firstNode)
        leading = firstNode->getType() == T::EOF_ ? firstNode : firstNode->getFirstChild();
    model.leadingText = HiddenTextBefore(leading, false, true);

    RuleGroup* openGroup = nullptr;
    antlr::RefAST current = firstNode;
    while (current) {
        const int type = current->getType();
        if (type == T::CHARSET_SYM || type == T::IMPORT_SYM) {
            model.statements.push_back(current);
            antlr::RefAST end = FindSibling(current, T::SEMI);
            current = end ? CutAfter(end) : kNoNode;
        } else if (type == T::MEDIA_SYM || type == T::DOCUMENT_SYM || type == T::KEYFRAMES_SYM
            || type == T::SUPPORTS_SYM) {
            model.groups.push_back(std::make_unique<RuleGroup>(current));
            openGroup = model.groups.back().get();
            antlr::RefAST brace = FindSibling(current, T::LBRACE);
            current = brace ? CutAfter(brace) : kNoNode;
        } else if (type == T::RBRACE && openGroup != nullptr) {
            openGroup->close = current;
            current = CutAfter(current);
            GroupIdenticalRules(openGroup->rules, openGroup->signatures);
            openGroup = nullptr;
        } else if (type == T::LBRACE && current->getFirstChild()) {
            std::unique_ptr<RuleRecord> rule = FileBlock(current);
            RewriteRule(*rule);
            DropRepeatedProperties(*rule);
            current = CutAfter(current);
            RuleList& rules = openGroup != nullptr ? openGroup->rules : model.topLevelRules;
            rules.push_back(std::move(rule));
        } else {
            const antlr::RefAST dropped = current;
            current = CutAfter(dropped);
            ReleaseNodes(dropped);
        }
    }
    GroupIdenticalRules(model.topLevelRules, model.topLevelSignatures);
}

void GroupIdenticalRules(RuleList& rules, SignatureMap& signatures)
{
    if (Options().groupIdenticalRules != 1)
        return;
    // The selector keys of each rule that others were merged into. Its selector list
    // only grows by the merges below, so the set is built from the list once and then
    // kept up to date, instead of being rebuilt (over ever longer lists) at every merge.
    std::unordered_map<const RuleRecord*, std::unordered_set<std::string>> keysOf;
    for (auto& record : rules) {
        RuleRecord& rule = *record;
        std::string signature = TakeSignature(rule);
        auto found = signatures.find(signature);
        if (found == signatures.end()) {
            signatures.emplace(std::move(signature), &rule);
            continue;
        }
        RuleRecord& earlier = *found->second;
        rule.write = false;

        auto cached = keysOf.find(&earlier);
        if (cached == keysOf.end())
            cached = keysOf.emplace(&earlier, SelectorKeys(earlier.selectors)).first;
        std::unordered_set<std::string>& keys = cached->second;

        std::string ruleKey;
        for (size_t i = 0; i < rule.selectors.size(); ++i)
            AppendSelectorKeyPart(ruleKey, rule.selectors[i], i == 0);
        if (keys.count(ruleKey) != 0)
            continue;

        earlier.AddSelector(MakeNode(T::SEMI, ","));
        for (const antlr::RefAST& node : rule.selectors)
            earlier.AddSelector(node);
        // The appended selectors form a new key of the earlier rule's list, in which
        // none of them is the first node: it differs from the rule's own key only by
        // the blank an id first in the rule's list did not get.
        if (!rule.selectors.empty()) {
            std::string appendedKey = BlankInKey(Pooled(rule.selectors.front()), false) ? " " + ruleKey : ruleKey;
            if (!appendedKey.empty())
                keys.insert(std::move(appendedKey));
        }
    }
}

void FormatStyleSheet(const antlr::RefAST& firstNode)
{
    CurrentRun().resultCode = 1;
    RefreshColourProperties(Options().propertyGroupsPath);
    Rewriting().anyFamily = AnyFamilyEnabled(Options());
    WalkTree(firstNode);
    WriteModel();
}
