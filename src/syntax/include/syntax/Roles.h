// Roles: what a token is in the prelude, selector or value it stands in, and where it
// stands among that run's component values. AnnotateRoles gives every real token of a
// run both, once, after the parse; spacing, rewriting and layout read them and never
// look for brackets again.
#pragma once

#include <cstdint>

enum class Role : uint8_t {
    None,
    // Selectors.
    Combinator,          // "+", ">" or "~" between compound selectors
    AttributeOperator,   // "=", "~=", "|=", "^=", "$=" or "*=" inside an attribute selector
    AttributeFlag,       // the "i" or "s" after an attribute selector's value
    NthArgumentOpen,     // the "(" that opens an An+B argument ("nth-child(")
    AnPlusB,             // a number, name or sign of an An+B argument
    NthOf,               // the "of" after an An+B, before its selector list
    PseudoClassColon,    // a colon before any parenthesis of a selector or a prelude (":first")
    ListComma,           // a comma between the selectors (or the queries) of a list
    // Preludes.
    Comparison,          // "<", ">" or "=" of a media range ("width >= 600px")
    SelectorFunctionOpen,   // the "(" of selector() in a supports condition
    // Values.
    MathFunction,        // the name of calc() and the other math functions
    MathOperator,        // "+", "-", "*" or "/" inside a math function
    SubstitutionFunction,   // the name of var(), env() or attr()
    CustomPropertyValue,    // a token of a custom property's value, kept as written
    UnicodeRange,        // a piece of a unicode range ("U+0025-00FF")
    Priority,            // "!important", or the "!" of "! important"
    Hack,                // a browser hack: "*zoom", "_height", "\9", "!ie"
};

// Where a token stands among the component values of its run. A block's opening
// bracket stands outside the block, its closing bracket inside (but see kInParentheses).
enum PlaceBit : uint8_t {
    // Inside a "()" block or a function, whose brackets stand outside it. In a prelude,
    // as its conditions count them: parentheses opened and not closed before the token
    // or by it, a stray ")" counted as well, so that after one the token stands in
    // parentheses that are neither open nor all closed (no range, no feature's colon).
    kInParentheses = 1 << 0,
    kInMath = 1 << 1,          // the innermost parentheses are a math function's, or inside one
    kInSquare = 1 << 2,        // inside a "[]" block
    // Inside an attribute selector whose tokens so far are those one holds (a name, an
    // operator, a value, a flag); none past the first other token.
    kAttributePart = 1 << 3,
    kInNthArgument = 1 << 4,   // inside the parentheses of an An+B argument
    // Inside an An+B argument whose tokens so far are numbers, names and signs, up to
    // its "of" and its closing parenthesis.
    kAnPlusBPart = 1 << 5,
    // Inside parentheses of a prelude with no colon since the innermost one opened: a
    // range's comparisons stand here.
    kRangeContext = 1 << 6,
    kInSelectorArgument = 1 << 7,   // inside selector() of a supports condition
};
