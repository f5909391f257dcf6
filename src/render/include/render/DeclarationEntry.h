// One entry of a block's declaration list as the writer and the rewriting see it: a
// declaration (its semicolon with it), or a semicolon that ends no declaration, which
// takes along one more such semicolon directly after it. keep false means the entry is
// not written.
#pragma once

#include "syntax/Tree.h"

struct DeclarationEntry {
    Item* item = nullptr;                  // a Declaration or a Semicolon
    const Semicolon* absorbed = nullptr;   // a Semicolon entry's following semicolon
    bool keep = true;

    bool IsDeclaration() const { return item->kind == ItemKind::Declaration; }
    Declaration& AsDeclaration() const { return As<Declaration>(*item); }
    // The token the entry begins with: the property name, or the semicolon.
    TokenIndex Root() const
    {
        return IsDeclaration() ? AsDeclaration().name : As<Semicolon>(*item).token;
    }
};
