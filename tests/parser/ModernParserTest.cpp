// The tree the modern grammar leaves: any block holds declarations, nested rules and
// at-rules in any order; a custom property's value is any balanced run of tokens; an
// at-rule of any name is a prelude and then a semicolon or a block. And the syntax
// errors it stops with: what is wrong in a person's words, at the offending token.
#include "support/TestFiles.h"
#include "support/TreeDump.h"

#include "parser/Parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ShapeCase {
    const char* source;
    const char* dump;
};

template <size_t count>
void ExpectModernShapes(const ShapeCase (&cases)[count])
{
    for (const ShapeCase& c : cases)
        EXPECT_EQ(ParseDump(c.source, Dialect::Modern), c.dump) << "source: " << c.source;
}

TEST(ModernTree, RulesNestInRules)
{
    const ShapeCase cases[] = {
        {"a{color:red;&:hover{color:blue}}",
            "Rule(identifier[a]){Declaration(identifier[color] COLON[:] identifier[red] SEMI[;]) "
            "Rule(Any_Lex_Token[&] COLON[:] identifier[hover]){Declaration(identifier[color] COLON[:] "
            "identifier[blue])}} EOF"},
        // Without "&", and with "&" anywhere in a compound.
        {"a{b{c:d}}", "Rule(identifier[a]){Rule(identifier[b]){Declaration(identifier[c] COLON[:] identifier[d])}} EOF"},
        {"a{.b &{c:d}}",
            "Rule(identifier[a]){Rule(CLASSDECL[.b] Any_Lex_Token[&]){Declaration(identifier[c] COLON[:] "
            "identifier[d])}} EOF"},
        {"a{&.b&{c:d}}",
            "Rule(identifier[a]){Rule(Any_Lex_Token[&] CLASSDECL[.b] Any_Lex_Token[&]){Declaration(identifier[c] "
            "COLON[:] identifier[d])}} EOF"},
        // Relative selectors.
        {"a{> b{c:d}+ c{e:f}~ d{g:h}}",
            "Rule(identifier[a]){Rule(GREATER[>] identifier[b]){Declaration(identifier[c] COLON[:] identifier[d])} "
            "Rule(PLUS[+] identifier[c]){Declaration(identifier[e] COLON[:] identifier[f])} Rule(TILDE[~] "
            "identifier[d]){Declaration(identifier[g] COLON[:] identifier[h])}} EOF"},
        // A name, a colon and a block is a rule ("b:hover"), not a declaration.
        {"a{b:hover{c:d}}",
            "Rule(identifier[a]){Rule(identifier[b] COLON[:] identifier[hover]){Declaration(identifier[c] COLON[:] "
            "identifier[d])}} EOF"},
        {"a{b:c;d:e{f:g}}",
            "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c] SEMI[;]) Rule(identifier[d] "
            "COLON[:] identifier[e]){Declaration(identifier[f] COLON[:] identifier[g])}} EOF"},
        // Declarations after nested rules stay after them.
        {"a{b{c:d}e:f}",
            "Rule(identifier[a]){Rule(identifier[b]){Declaration(identifier[c] COLON[:] identifier[d])} "
            "Declaration(identifier[e] COLON[:] identifier[f])} EOF"},
        {"a{b{c{d{e:f}}}}",
            "Rule(identifier[a]){Rule(identifier[b]){Rule(identifier[c]){Rule(identifier[d]){Declaration(identifier[e] "
            "COLON[:] identifier[f])}}}} EOF"},
        // Comments between the items of a nested block are items.
        {"a{/* x */b{c:d}/* y */}",
            "Rule(identifier[a]){Comment[/* x */] Rule(identifier[b]){Declaration(identifier[c] COLON[:] "
            "identifier[d])} Comment[/* y */]} EOF"},
    };
    ExpectModernShapes(cases);
}

TEST(ModernTree, AtRulesNestInRules)
{
    const ShapeCase cases[] = {
        {"a{@media print{b:c;d{e:f}}}",
            "Rule(identifier[a]){AtRule[@media](identifier[print]){Declaration(identifier[b] COLON[:] identifier[c] "
            "SEMI[;]) Rule(identifier[d]){Declaration(identifier[e] COLON[:] identifier[f])}}} EOF"},
        {"a{@supports (x:y){&{b:c}}}",
            "Rule(identifier[a]){AtRule[@supports](LBRACKET[(] identifier[x] COLON[:] identifier[y] RBRACKET[)]){"
            "Rule(Any_Lex_Token[&]){Declaration(identifier[b] COLON[:] identifier[c])}}} EOF"},
        {"a{@layer x;b:c}",
            "Rule(identifier[a]){AtRule[@layer](identifier[x]); Declaration(identifier[b] COLON[:] identifier[c])} EOF"},
        // A statement that the block's end ends.
        {"a{@x}", "Rule(identifier[a]){AtRule[@x]();} EOF"},
    };
    ExpectModernShapes(cases);
}

TEST(ModernTree, CustomPropertyValuesAreBalancedRunsOfTokens)
{
    const ShapeCase cases[] = {
        {"a{--x:{a:b}}",
            "Rule(identifier[a]){Declaration(identifier[--x] COLON[:] LBRACE[{] identifier[a] COLON[:] identifier[b] "
            "RBRACE[}])} EOF"},
        // Semicolons inside brackets belong to the value.
        {"a{--x:[1,{2}];--y:(a;b);--z:f(;)}",
            "Rule(identifier[a]){Declaration(identifier[--x] COLON[:] LEFTOP[[] ANY_NUMBER[1] COMMA[,] LBRACE[{] "
            "ANY_NUMBER[2] RBRACE[}] RIGHTOP[]] SEMI[;]) Declaration(identifier[--y] COLON[:] LBRACKET[(] "
            "identifier[a] SEMI[;] identifier[b] RBRACKET[)] SEMI[;]) Declaration(identifier[--z] COLON[:] "
            "identifier[f] LBRACKET[(] SEMI[;] RBRACKET[)])} EOF"},
        // Empty values: nothing, a blank, a comment.
        {"a{--x:;--y: ;--z:/**/;}",
            "Rule(identifier[a]){Declaration(identifier[--x] COLON[:] SEMI[;]) Declaration(identifier[--y] COLON[:] "
            "SEMI[;]) Declaration(identifier[--z] COLON[:] SEMI[;])} EOF"},
        {"a{--x:}", "Rule(identifier[a]){Declaration(identifier[--x] COLON[:])} EOF"},
        // A priority after the value, with blanks after the "!" too.
        {"a{--x:{a}!important}",
            "Rule(identifier[a]){Declaration(identifier[--x] COLON[:] LBRACE[{] identifier[a] RBRACE[}] "
            "IMPORTANT_SYM[!important])} EOF"},
        {"a{--x: a ! important}",
            "Rule(identifier[a]){Declaration(identifier[--x] COLON[:] identifier[a] IMPORTANT_SYM[! important])} EOF"},
    };
    ExpectModernShapes(cases);
}

TEST(ModernTree, AtRulesOfAnyName)
{
    const ShapeCase cases[] = {
        // @layer: a statement with a list, a block, an anonymous block.
        {"@layer a,b;", "AtRule[@layer](identifier[a] COMMA[,] identifier[b]); EOF"},
        {"@layer a.b{c{d:e}}",
            "AtRule[@layer](identifier[a] CLASSDECL[.b]){Rule(identifier[c]){Declaration(identifier[d] COLON[:] "
            "identifier[e])}} EOF"},
        {"@layer{b{c:d}}",
            "AtRule[@layer](){Rule(identifier[b]){Declaration(identifier[c] COLON[:] identifier[d])}} EOF"},
        // @page with margin boxes among its declarations, and inside @media.
        {"@page{@top-left{content:\"x\"}margin:0}",
            "AtRule[@page](){AtRule[@top-left](){Declaration(identifier[content] COLON[:] STRING[\"x\"])} "
            "Declaration(identifier[margin] COLON[:] ANY_NUMBER[0])} EOF"},
        {"@page :first{margin:0;@bottom-right-corner{content:counter(page)}}",
            "AtRule[@page](COLON[:] identifier[first]){Declaration(identifier[margin] COLON[:] ANY_NUMBER[0] SEMI[;]) "
            "AtRule[@bottom-right-corner](){Declaration(identifier[content] COLON[:] identifier[counter] LBRACKET[(] "
            "identifier[page] RBRACKET[)])}} EOF"},
        {"@media print{@page{margin:0}}",
            "AtRule[@media](identifier[print]){AtRule[@page](){Declaration(identifier[margin] COLON[:] "
            "ANY_NUMBER[0])}} EOF"},
        // @font-feature-values and its blocks of feature values.
        {"@font-feature-values Font One{@styleset{nice:12;fancy:3}@swash{s:1}}",
            "AtRule[@font-feature-values](identifier[Font] identifier[One]){AtRule[@styleset](){"
            "Declaration(identifier[nice] COLON[:] ANY_NUMBER[12] SEMI[;]) Declaration(identifier[fancy] COLON[:] "
            "ANY_NUMBER[3])} AtRule[@swash](){Declaration(identifier[s] COLON[:] ANY_NUMBER[1])}} EOF"},
        // Unknown names: a statement, a block of declarations, a block of rules.
        {"@unknown a b;", "AtRule[@unknown](identifier[a] identifier[b]); EOF"},
        {"@unknown a{b:c}", "AtRule[@unknown](identifier[a]){Declaration(identifier[b] COLON[:] identifier[c])} EOF"},
        {"@unknown{a{b:c}}",
            "AtRule[@unknown](){Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c])}} EOF"},
        {"@-foo x{}", "AtRule[@-foo](identifier[x]){} EOF"},
        {"@container card (min-width:1px){a{b:c}}",
            "AtRule[@container](identifier[card] LBRACKET[(] identifier[min-width] COLON[:] ANY_NUMBER[1px] "
            "RBRACKET[)]){Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c])}} EOF"},
        // A statement the end of the input ends.
        {"@x", "AtRule[@x](); EOF"},
    };
    ExpectModernShapes(cases);
}

// What the modern grammar reads, the classic one refuses.
TEST(ModernTree, TheClassicGrammarRefusesWhatOnlyTheModernOneReads)
{
    const char* const sources[] = {"@layer x;", "a{b{c:d}}", "@media print{a{b:c}d:e}", "@container (x){}",
        "a{@media print{b:c}}", "@page{@top-left{b:c}}"};
    for (const char* source : sources) {
        EXPECT_NE(ParsedStyleSheet(source, Dialect::Classic).Error(), "") << source;
        EXPECT_EQ(ParsedStyleSheet(source, Dialect::Modern).Error(), "") << source;
    }
}

struct ErrorOutcome {
    std::string message;
    uint32_t line;
    uint32_t column;
};

bool operator==(const ErrorOutcome& a, const ErrorOutcome& b)
{
    return a.message == b.message && a.line == b.line && a.column == b.column;
}

std::ostream& operator<<(std::ostream& out, const ErrorOutcome& e)
{
    return out << e.line << ":" << e.column << " [" << e.message << "]";
}

ErrorOutcome ModernError(const std::string& source)
{
    Arena arena;
    TokenList tokens(source, arena);
    const ParseOutcome outcome = ParseStyleSheet(tokens, Dialect::Modern);
    if (outcome.sheet != nullptr)
        return {"no error", 0, 0};
    return {outcome.error.message, outcome.error.line, outcome.error.column};
}

struct ErrorCase {
    std::string source;
    ErrorOutcome error;
};

void ExpectModernErrors(const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& c : cases)
        EXPECT_EQ(ModernError(c.source), c.error) << "source: " << c.source;
}

// Something still open at the end of the input: the error stands at the end and says
// where the innermost open thing opened; a string, url or comment is reported where it
// opens.
TEST(ModernErrors, OpenAtTheEnd)
{
    ExpectModernErrors({
        {"a{b:c", {"unclosed block: '{' opened at 1:2 is never closed", 1, 6}},
        {"@media print {\n  a { b: c }\n", {"unclosed block: '{' opened at 1:14 is never closed", 3, 1}},
        {"a{b{c:d", {"unclosed block: '{' opened at 1:4 is never closed", 1, 8}},
        {"a{b{c:d}", {"unclosed block: '{' opened at 1:2 is never closed", 1, 9}},
        {"a{b:f(", {"unclosed '(': opened at 1:6, never closed", 1, 7}},
        {"a{--x:f(a,[b", {"unclosed '[': opened at 1:11, never closed", 1, 13}},
        {"a{--x:{", {"unclosed '{': opened at 1:7, never closed", 1, 8}},
        {"a:not(b", {"unclosed '(': opened at 1:6, never closed", 1, 8}},
        {"a[b", {"unclosed '[': opened at 1:2, never closed", 1, 4}},
        {"@media (min-width:", {"unclosed '(': opened at 1:8, never closed", 1, 19}},
        {"a{content:\"abc", {"unclosed string: a string must end on the line it starts on", 1, 11}},
        {"a{b:url(x", {"unclosed url: this 'url(' is never closed", 1, 5}},
        {"a{}\n/* x", {"unclosed comment: this '/*' is never closed", 2, 1}},
        {"a{b:c;}d", {"expected '{' after the selector, found the end of the input", 1, 9}},
    });
}

TEST(ModernErrors, StrayBracesAndBracketsOpenAtTheEnd)
{
    ExpectModernErrors({
        {"}", {"unexpected '}': no block is open here", 1, 1}},
        {"a{b:c}}", {"unexpected '}': no block is open here", 1, 7}},
        {"@media print{a{}}\n}", {"unexpected '}': no block is open here", 2, 1}},
        // Inside a bracket, a closing bracket of another kind is one of its tokens, as CSS
        // reads it: the bracket is still open at the end.
        {"a{--x:(];}", {"unclosed '(': opened at 1:7, never closed", 1, 11}},
        {"a{--x:(}", {"unclosed '(': opened at 1:7, never closed", 1, 9}},
        {"a{b:f(1px;c:d}", {"unclosed '(': opened at 1:6, never closed", 1, 15}},
        {"@media (a {b{}}", {"unclosed '(': opened at 1:8, never closed", 1, 16}},
    });
}

// Tokens that make neither a declaration nor a rule are kept, up to the ";" or "}" that
// ends them, for CSS to drop; at the top level a ";" is part of a rule's selector, and
// a block without a selector is a rule too. A rule cut off by the end of the input is
// still an error.
TEST(ModernErrors, ItemsThatAreNeitherDeclarationsNorRules)
{
    for (const char* kept : {"a{b c}", "a { color red; }", "a{b;c:d}", "a{--x:a;b}", "a{<!-- b:c}", "a{//x:1;y:2}",
             "a{--(\n)or: red}", ";a{}", "{a:b}", "a{{b:c}}", "one: 1;\na{}"})
        EXPECT_EQ(ModernError(kept).message, "no error") << kept;
    ExpectModernErrors({
        {"a{b:c}\nd e;", {"expected '{' after the selector, found the end of the input", 2, 5}},
    });
}

TEST(ModernErrors, StringsAndUrls)
{
    ExpectModernErrors({
        // A raw line break ends no string.
        {"a{content:\"abc\ndef\"}", {"unclosed string: a string must end on the line it starts on", 1, 11}},
        {"a{b:c}\n  'x", {"unclosed string: a string must end on the line it starts on", 2, 3}},
        {"a{b:url(a b)}",
            {"bad url: an unquoted url() holds no quotes, '(', control characters or blanks before its end", 1, 5}},
        {"@import url(a\"b);",
            {"bad url: an unquoted url() holds no quotes, '(', control characters or blanks before its end", 1, 9}},
    });
}

// Blocks nest up to 256 levels, rules and at-rules alike; the block after that is an
// error at its brace, so no input drives the parser's recursion deeper.
TEST(ModernErrors, PathologicalNestingDepth)
{
    const std::string tooDeep = "blocks nest too deep here (more than 256 levels)";
    EXPECT_EQ(ModernError(Repeat("a{", 256) + Repeat("}", 256)).message, "no error");
    // The 257th brace is the second character of the 257th "a{".
    ExpectModernErrors({
        {Repeat("a{", 257) + Repeat("}", 257), {tooDeep, 1, 514}},
        {Repeat("@media x{", 200) + Repeat("a{", 57) + Repeat("}", 257), {tooDeep, 1, 9 * 200 + 2 * 57}},
    });
    // Brackets inside a value are no blocks: they nest as deep as the input goes.
    EXPECT_EQ(ModernError("a{--x:" + Repeat("{", 5000) + Repeat("}", 5000) + "}").message, "no error");
    EXPECT_EQ(ModernError("a{b:" + Repeat("f(", 5000) + Repeat(")", 5000) + "}").message, "no error");
}

} // namespace
