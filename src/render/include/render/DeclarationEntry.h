// One entry of a block's declaration list as the writer and the rewriting see it: a
// declaration (its semicolon with it), a semicolon that ends no declaration, which takes
// along one more such semicolon directly after it, or a rule or at-rule nested in the
// block. keep false means the entry is not written.
#pragma once

#include "syntax/Tree.h"

struct DeclarationEntry {
    Item* item = nullptr;                  // a Declaration, a Semicolon or a Rule
    TokenIndex absorbed = kNoToken;        // a Semicolon entry's following semicolon
    bool keep = true;

    bool IsDeclaration() const { return item->kind == ItemKind::Declaration; }
    bool IsNested() const { return item->kind == ItemKind::StyleRule || item->kind == ItemKind::AtRule; }
    bool IsComment() const { return item->kind == ItemKind::Comment; }
    // Neither a declaration nor a semicolon: a nested rule or a comment.
    bool IsOther() const { return IsNested() || IsComment(); }
    Rule& AsNested() const { return As<Rule>(*item); }
    Declaration& AsDeclaration() const { return As<Declaration>(*item); }
    // The token the entry begins with: the property name, the semicolon, or the nested
    // rule's first token.
    TokenIndex Root() const
    {
        if (IsComment())
            return As<Comment>(*item).before;
        if (IsNested()) {
            const Rule& rule = AsNested();
            return rule.IsAtRule() ? rule.name : rule.prelude.first;
        }
        return IsDeclaration() ? AsDeclaration().name : As<Semicolon>(*item).token;
    }
};
