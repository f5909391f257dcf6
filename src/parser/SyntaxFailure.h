// A syntax error, thrown through a grammar's rules to the parse's entry, which reports
// it: the token the failing decision or match looked at, and what went wrong.
#pragma once

#include "syntax/Token.h"

#include <string>

// A syntax error at the token the failing decision or match looked at; thrown through
// the rules to the parse's entry.
struct SyntaxFailure {
    TokenIndex token;
    std::string decision;   // classic: "NoViableAlt" or "MismatchedToken(KIND)"
    std::string message;    // modern: what is wrong, in a person's words
};
