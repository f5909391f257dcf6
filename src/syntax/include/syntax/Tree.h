// The syntax tree of one style sheet, made by either dialect's parser: a style sheet is
// a block of items; an item is a style rule, an at-rule (its prelude, and either a
// terminating semicolon or a block), a declaration, a semicolon that ends no
// declaration, or a comment that stands between items. Any block may hold any items in
// any order, so nested rules are as representable as declarations inside @page.
// Items refer to their tokens by index into the call's TokenList and live in the call's
// arena; rewriting edits them in place (it leaves declarations out, gives values new
// tokens, joins rules).
#pragma once

#include "syntax/Token.h"

#include <cstdint>

enum class ItemKind : uint8_t {
    StyleRule,
    AtRule,
    Declaration,
    Semicolon,
    Comment,
};

// What rewriting has decided about an item.
enum ItemFlag : uint8_t {
    kLeftOut = 1 << 0,   // not written: a dropped or merged declaration, a rule joined to another
    // A comment whose trivia the writer does not write where it stands (after a
    // statement, a comment delimiter or a rule joined to another): written as an item of
    // its own before the item that follows it.
    kWrittenApart = 1 << 1,
    // Comments of items rewriting left out or replaced are written before this one
    // (RuleRecord's kept comments).
    kHasKeptComments = 1 << 2,
};

struct Item {
    explicit Item(ItemKind itemKind) : kind(itemKind) {}
    // The link first: the kind and the flags then leave room after them that the members
    // of each kind of item fill, so that a declaration takes 40 bytes, not 48.
    Item* next = nullptr;
    ItemKind kind;
    uint8_t flags = 0;

    bool LeftOut() const { return (flags & kLeftOut) != 0; }
};

// The items between a pair of braces (or of the whole style sheet), in source order.
struct Block {
    Item* first = nullptr;
    Item* last = nullptr;
    uint32_t count = 0;

    void Append(Item* item)
    {
        item->next = nullptr;
        if (last == nullptr)
            first = item;
        else
            last->next = item;
        last = item;
        ++count;
    }
};

// A declaration: name, colon and the value up to its semicolon or the closing brace.
struct Declaration : Item {
    Declaration() : Item(ItemKind::Declaration) {}
    TokenIndex name = kNoToken;
    TokenIndex colon = kNoToken;
    // Every token after the colon up to the semicolon or the closing brace, a priority
    // among them.
    TokenRange value;
    // The first token of the priority that ends the value ("!important" as one token,
    // or "!" and "important"), or kNoToken.
    TokenIndex important = kNoToken;
    // The semicolon that ends the declaration, or kNoToken.
    TokenIndex semicolon = kNoToken;
    // Rewriting gave the value new tokens: the synthetic ones are then value.first to
    // value.first + value.count - 1, which are not consecutive in the source.
    bool valueReplaced = false;
};

// A semicolon that ends no declaration: one after another semicolon, or at a block's
// start.
struct Semicolon : Item {
    Semicolon() : Item(ItemKind::Semicolon) {}
    TokenIndex token = kNoToken;
};

// A comment that stands between items (before an item, or at the end of a block or of
// the style sheet). It is also part of the trivia before the token that follows it.
struct Comment : Item {
    Comment() : Item(ItemKind::Comment) {}
    uint32_t offset = 0;   // in the source
    uint32_t length = 0;
    TokenIndex before = kNoToken;   // the real token whose trivia holds it
};

// Selectors that rewriting joined to a rule's own: each piece a range of tokens (the
// separator a synthetic token of its own).
struct SelectorPiece {
    TokenRange tokens;
    SelectorPiece* next = nullptr;
};

// The at-rules the formatter tells apart. Everything else is Unknown and is formatted by
// the generic rules.
enum class AtRuleKind : uint8_t {
    Unknown,
    Charset,
    Import,
    Namespace,
    Media,
    Supports,
    Document,
    Keyframes,
    Page,
    PageMargin,
    FontFace,
    Layer,
    Container,
    Property,
    Scope,
    StartingStyle,
    FontFeatureValues,
    FontFeatureType,
    FontPaletteValues,
    CounterStyle,
    Viewport,
};

// A style rule or an at-rule. A style rule has a prelude (its selectors, or a keyframe's
// selector) and a block; an at-rule has its name, a prelude and either a semicolon or a
// block.
struct Rule : Item {
    explicit Rule(ItemKind itemKind) : Item(itemKind) {}
    // How many tokens the at-keyword takes: 2 when the source spells it as "@" and a
    // name the lexer reads as separate tokens.
    uint8_t nameTokens = 0;
    AtRuleKind atRuleKind = AtRuleKind::Unknown;
    // At-rules: the at-keyword's first token (see nameTokens), kNoToken for style rules.
    TokenIndex name = kNoToken;
    // The tokens between the name (or the rule's start) and the "{" or ";".
    TokenRange prelude;
    // The opening brace, or kNoToken for an at-rule statement.
    TokenIndex open = kNoToken;
    // The closing brace of the block, or the semicolon of a statement (kNoToken when
    // the statement ends at the end of the input).
    TokenIndex end = kNoToken;
    Block body;
    // Selectors joined to this rule's own by the grouping of identical rules.
    SelectorPiece* joinedSelectors = nullptr;

    bool IsAtRule() const { return kind == ItemKind::AtRule; }
    bool HasBlock() const { return open != kNoToken; }
    // The tokens a classic rule writes as its selectors: a style rule's prelude, or an
    // at-rule's name and prelude (@page :first, @font-face).
    TokenRange HeadTokens() const
    {
        if (!IsAtRule())
            return prelude;
        return TokenRange{name, prelude.end() - name};
    }
};

struct StyleSheet {
    Block body;
    TokenIndex end = kNoToken;   // the end-of-input token
};

template <class T>
T& As(Item& item)
{
    return static_cast<T&>(item);
}
template <class T>
const T& As(const Item& item)
{
    return static_cast<const T&>(item);
}
