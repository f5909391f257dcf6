// The dialects the formatter reads: the classic one of GetFormatedCssText, the modern one
// that reads what CSS Syntax Level 3 reads, and the preprocessor dialects SCSS and Less,
// which the modern grammar reads with the additions their Grammar names.
#pragma once

#include <cstdint>

enum class Dialect : uint8_t {
    Classic,
    Modern,
    Scss,
    Less,
};

// What the lexer and the parser read beyond CSS Syntax Level 3: the named decisions of a
// dialect's grammar. GrammarOf is the one place that turns a dialect into them; the
// readers ask the decisions, never which dialect they read.
struct Grammar {
    // The classic token vocabulary and grammar of GetFormatedCssText.
    bool classic = false;
    // "//" begins a comment to the end of its line (outside strings and urls).
    bool lineComments = false;
    // "#{" opens an interpolation up to its matching "}", which is part of the name,
    // number, hash or string it stands in or touches ("a-#{$b}-c" is one name).
    bool hashInterpolation = false;
    // "$" and a name is a variable's name, one token.
    bool dollarVariables = false;
    // A name, a colon and a value up to a ";" is a declaration at the top level too
    // ("$width: 10px;"), unless a block follows it.
    bool topLevelDeclarations = false;
    // "url(" with what no plain url holds (a quote, a parenthesis, a blank inside) is a
    // function call whose argument is an expression ("url($base + 'a.png')").
    bool urlAsFunction = false;
    // A "*" before a name is an operator of its own ("2*map.get(...)"), never part of the
    // name as CSS's star hack reads it.
    bool starOperators = false;
    // Tokens in a block that make neither a declaration nor a rule are an error (CSS
    // keeps them, for the browser to drop), but for a hack's "*name: value".
    bool strictDeclarations = false;
};

constexpr Grammar GrammarOf(Dialect dialect)
{
    Grammar grammar;
    grammar.classic = dialect == Dialect::Classic;
    const bool preprocessor = dialect == Dialect::Scss || dialect == Dialect::Less;
    grammar.lineComments = preprocessor;
    grammar.hashInterpolation = dialect == Dialect::Scss;
    grammar.dollarVariables = dialect == Dialect::Scss;
    grammar.topLevelDeclarations = preprocessor;
    grammar.urlAsFunction = preprocessor;
    grammar.starOperators = dialect == Dialect::Scss;
    grammar.strictDeclarations = dialect == Dialect::Scss;
    return grammar;
}
