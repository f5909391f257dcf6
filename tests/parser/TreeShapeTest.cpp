// The tree the classic grammar leaves: one item per statement, ruleset and at-rule; a
// group's rulesets and a block's declarations as items of its block; selectors, queries,
// conditions and values as the runs of tokens between the tokens that bound them;
// comments between items as items of their own.
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row pairs a style sheet with the complete dump its tree must give. ExpectShapes parses each
// source through ParseDump and compares the text exactly, so blanks and item order count. In a
// dump the parentheses hold the tokens of an item's head and the braces hold the items of its
// block: "a {}" gives "Rule(identifier[a]){} EOF".
struct ShapeCase {
    const char* source;
    // Tokens are written as KIND[text], with a line break inside the text shown as a backslash and
    // an n. The end of input is listed last, even for an empty sheet.
    const char* dump;
};

// The array arrives as a pointer, so the caller must pass the number of rows. A mismatch does not
// stop the loop: the remaining rows still run, and the appended source tells which one failed.
void ExpectShapes(const ShapeCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(ParseDump(cases[i].source), cases[i].dump) << "source: " << cases[i].source;
}

// The two endings of an at-rule look different in the dump: a closing semicolon is a bare ";"
// after the parentheses, a block is a pair of braces. The marks "<!--" and "-->" leave no item,
// and an @import after a ruleset is still accepted.
TEST(TreeShape, Statements)
{
    const ShapeCase cases[] = {
        {"", "EOF"},
        {"@charset \"utf-8\";", "AtRule[@charset](STRING[\"utf-8\"]); EOF"},
        {"<!-- a {} -->", "Rule(identifier[a]){} EOF"},
        {"@import \"x.css\" screen and (color), print;",
            "AtRule[@import](STRING[\"x.css\"] identifier[screen] AND_SYM[and] LBRACKET[(] identifier[color] "
            "RBRACKET[)] COMMA[,] identifier[print]); EOF"},
        {"a {} @import url(x);", "Rule(identifier[a]){} AtRule[@import](URI[url(x)]); EOF"},
        {"@font-face { font-family: x }",
            "AtRule[@font-face](){Declaration(identifier[font-family] COLON[:] identifier[x])} EOF"},
        {"@page { }", "AtRule[@page](){} EOF"},
        {"@page :first { margin: 0; }",
            "AtRule[@page](COLON[:] identifier[first]){Declaration(identifier[margin] COLON[:] ANY_NUMBER[0] "
            "SEMI[;])} EOF"},
    };
    // The division gives the row count, 8 here, only while cases is a real array in this scope; on
    // a pointer it would give a wrong number.
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

// Keyframe steps come out as ordinary rules, with "50%" as a number token for a head. In a head,
// url(...) is a single URI token, while domain("x") is a name, a parenthesis, a string and a
// parenthesis. A keyword used as a keyframes name keeps its keyword kind, ONLY_SYM.
TEST(TreeShape, GroupsHoldTheirRulesets)
{
    const ShapeCase cases[] = {
        {"@media screen, print { a {} b {} }",
            "AtRule[@media](identifier[screen] COMMA[,] identifier[print]){Rule(identifier[a]){} "
            "Rule(identifier[b]){}} EOF"},
        {"@supports not (display: grid) { a {} }",
            "AtRule[@supports](NOT_SYM[not] LBRACKET[(] identifier[display] COLON[:] identifier[grid] "
            "RBRACKET[)]){Rule(identifier[a]){}} EOF"},
        {"@document url(http://x), domain(\"x\") { a {} }",
            "AtRule[@document](URI[url(http://x)] COMMA[,] identifier[domain] LBRACKET[(] STRING[\"x\"] "
            "RBRACKET[)]){Rule(identifier[a]){}} EOF"},
        {"@keyframes \"spin\" { from, to { a: b } 50% { c: d; } }",
            "AtRule[@keyframes](STRING[\"spin\"]){Rule(identifier[from] COMMA[,] identifier[to]){"
            "Declaration(identifier[a] COLON[:] identifier[b])} Rule(ANY_NUMBER[50%]){"
            "Declaration(identifier[c] COLON[:] identifier[d] SEMI[;])}} EOF"},
        {"@-webkit-keyframes only {}", "AtRule[@-webkit-keyframes](ONLY_SYM[only]){} EOF"},
        {"@media print { @font-face { a: b } }",
            "AtRule[@media](identifier[print]){AtRule[@font-face](){Declaration(identifier[a] COLON[:] "
            "identifier[b])}} EOF"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

// The semicolon that ends a declaration is the last token inside it; a spare one is an item of its
// own. In "b: c;; d: e" the first belongs to b, the second stands alone, and d has none because
// the brace ends it.
TEST(TreeShape, DeclarationBlocks)
{
    const ShapeCase cases[] = {
        {"a {}", "Rule(identifier[a]){} EOF"},
        // A semicolon ends the declaration before it; one after another, or at the
        // block's start, ends none.
        {"a { ; ; }", "Rule(identifier[a]){Semicolon Semicolon} EOF"},
        {"a { b: c;; d: e }",
            "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c] SEMI[;]) Semicolon "
            "Declaration(identifier[d] COLON[:] identifier[e])} EOF"},
        {"a { b: ; }", "Rule(identifier[a]){Declaration(identifier[b] COLON[:] SEMI[;])} EOF"},
        {"a { b: c !important }",
            "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c] IMPORTANT_SYM[!important])} EOF"},
        {"a { b: f(1, 2) / 3; c: #fff url(x) \"s\" }",
            "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[f] LBRACKET[(] ANY_NUMBER[1] "
            "COMMA[,] ANY_NUMBER[2] RBRACKET[)] DASH[/] ANY_NUMBER[3] SEMI[;]) Declaration(identifier[c] "
            "COLON[:] HASH[#fff] URI[url(x)] STRING[\"s\"])} EOF"},
        // A missing semicolon joins two declarations into one.
        {"a { b: c\n d: e }",
            "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c] identifier[d] COLON[:] "
            "identifier[e])} EOF"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

// A descendant combinator has no token: "a b" is just two identifiers in a row, and the blank
// between them is not in the dump. A class is one token with its dot, but "::" is two colons. In
// "2n+1" the sign belongs to the number "+1", so no PLUS appears.
TEST(TreeShape, SelectorsAreFlatRunsOfTokens)
{
    const ShapeCase cases[] = {
        {"a b > c + d ~ e {}",
            "Rule(identifier[a] identifier[b] GREATER[>] identifier[c] PLUS[+] identifier[d] TILDE[~] "
            "identifier[e]){} EOF"},
        {"a.b#c[d~=\"e\"]:not(.f)::g {}",
            "Rule(identifier[a] CLASSDECL[.b] HASH[#c] LEFTOP[[] identifier[d] INCLUDES[~=] STRING[\"e\"] "
            "RIGHTOP[]] COLON[:] NOT_SYM[not] LBRACKET[(] CLASSDECL[.f] RBRACKET[)] COLON[:] COLON[:] "
            "identifier[g]){} EOF"},
        {"li:nth-child(2n+1) {}",
            "Rule(identifier[li] COLON[:] NTH_SYM[nth-child] LBRACKET[(] ANY_NUMBER[2n] ANY_NUMBER[+1] "
            "RBRACKET[)]){} EOF"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

// Letter case never changes the kind here: "!IMPORTANT" is still IMPORTANT_SYM and "@MEDIA" still
// opens a group. Only the token text differs, so code reading names from the tree meets them as
// the source spelled them.
TEST(TreeShape, TokensKeepTheSourceLetterCase)
{
    EXPECT_EQ(ParseDump("A:HOVER { COLOR: RED !IMPORTANT }"),
        "Rule(identifier[A] COLON[:] identifier[HOVER]){Declaration(identifier[COLOR] COLON[:] identifier[RED] "
        "IMPORTANT_SYM[!IMPORTANT])} EOF");
    EXPECT_EQ(ParseDump("@MEDIA Print { }"), "AtRule[@MEDIA](identifier[Print]){} EOF");
}

// Where a comment stands decides whether it becomes an item: between statements, declarations or
// rulesets it does, between the tokens of one item it does not. The text of a line comment
// includes the line break that ends it.
TEST(TreeShape, CommentsBetweenItemsAreItems)
{
    const ShapeCase cases[] = {
        {"/* a */", "Comment[/* a */] EOF"},
        {"/* a */ @import url(x); /* b */\nb { /* c */ d: e; /* f */ }\n// g\n",
            "Comment[/* a */] AtRule[@import](URI[url(x)]); Comment[/* b */] Rule(identifier[b]){Comment[/* c */] "
            "Declaration(identifier[d] COLON[:] identifier[e] SEMI[;]) Comment[/* f */]} Comment[// g\\n] EOF"},
        // Comments inside an item stay in its trivia.
        {"a /* x */ { b: /* y */ c }", "Rule(identifier[a]){Declaration(identifier[b] COLON[:] identifier[c])} EOF"},
        {"@media print { /* x */ a {} /* y */ }",
            "AtRule[@media](identifier[print]){Comment[/* x */] Rule(identifier[a]){} Comment[/* y */]} EOF"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

} // namespace
