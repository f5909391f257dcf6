// TokenAnnotator: the one pass that gives the tokens of a prelude, a selector list or a
// value their roles and places (syntax/Roles.h), from the run's component values, once,
// right after the parse has read the run. Later stages read what it gave.
#pragma once

#include "syntax/ComponentValues.h"
#include "syntax/Token.h"

enum class RunKind : uint8_t {
    Selector,              // a style rule's prelude
    Prelude,               // an at-rule's prelude
    Value,                 // a declaration's value
    CustomPropertyValue,   // a custom property's value, kept as written
};

// Annotates the tokens of range, whose component values values holds (consumed over
// exactly those tokens); a prelude's, and the "{" after it that ends its head.
void AnnotateRoles(TokenList& tokens, ComponentValues& values, TokenRange range, RunKind kind);

// Consumes the component values of range into values, then annotates its tokens.
void ReadAndAnnotate(TokenList& tokens, ComponentValues& values, TokenRange range, RunKind kind);

// A declaration's name: a hack ("*zoom", "_height") when it begins with "*" or "_".
void AnnotatePropertyName(TokenList& tokens, TokenIndex name);

// Whether the name is that of a math function (calc() and the like), in whose
// parentheses "+" and "-" are operators.
bool IsMathFunction(std::string_view name);
