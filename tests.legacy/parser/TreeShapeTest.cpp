// The tree each construct leaves: flat runs of leaves in input order, block nodes for
// rulesets, @page and keyframes, property nodes for declarations, and group at-rules
// whose rulesets stand beside their tokens in the top-level list.
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row is compared as one whole string, so it fixes the token types, the texts, the nesting and
// the order of siblings together.
struct ShapeCase {
    const char* source;
    const char* dump;
};

// Mismatches are reported with EXPECT, so one failing row does not hide the rows after it. A
// source that fails to parse yields its error text instead of a dump, which then differs from the
// expected tree and shows up in the failure message.
void ExpectShapes(const ShapeCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(ParseDump(cases[i].source), cases[i].dump) << "source: " << cases[i].source;
}

TEST(TreeShape, Statements)
{
    // Statements that end in a semicolon stay flat, with the semicolon as a sibling. Rules with a
    // block hang below their LBRACE instead, keyword first: in the row for @page :first the
    // children are PAGE_SYM, the colon, first, the margin property, the semicolon and the closing
    // brace. Comments add no nodes, so a source with nothing but a comment gives the same tree as
    // an empty one.
    const ShapeCase cases[] = {
        {"", "EOF[]"},
        {" /* only a comment */ ", "EOF[]"},
        {"@charset \"utf-8\";", "CHARSET_SYM[@charset] STRING[\"utf-8\"] SEMI[;] EOF[]"},
        {"<!-- a {} -->", "CDO[<!--] LBRACE[{](identifier[a] RBRACE[}]) CDC[-->] EOF[]"},
        {"@import \"x.css\" screen and (color), print;",
            "IMPORT_SYM[@import] STRING[\"x.css\"] identifier[screen] AND_SYM[and] LBRACKET[(] identifier[color] "
            "RBRACKET[)] COMMA[,] identifier[print] SEMI[;] EOF[]"},
        {"a {} @import url(x);", "LBRACE[{](identifier[a] RBRACE[}]) IMPORT_SYM[@import] URI[url(x)] SEMI[;] EOF[]"},
        {"@font-face { font-family: x }",
            "LBRACE[{](FONTFACE_SYM[@font-face] identifier[font-family](COLON[:] identifier[x]) RBRACE[}]) EOF[]"},
        {"@page { }", "LBRACE[{](PAGE_SYM[@page] RBRACE[}]) EOF[]"},
        {"@page :first { margin: 0; }",
            "LBRACE[{](PAGE_SYM[@page] COLON[:] identifier[first] identifier[margin](COLON[:] ANY_NUMBER[0]) "
            "SEMI[;] RBRACE[}]) EOF[]"},
    };
    // The element count has to be taken here, where cases is still an array; inside ExpectShapes
    // it is only a pointer.
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

TEST(TreeShape, GroupsKeepTheirRulesetsInTheTopLevelList)
{
    // An LBRACE node plays two parts here. The one that opens a group is a leaf in the top-level
    // list, closed by an RBRACE sibling, while the one of a ruleset is the parent of its selector
    // and declarations. In the first row the list therefore holds one childless LBRACE, then two
    // with children, then the RBRACE of the group.
    const ShapeCase cases[] = {
        {"@media screen, print { a {} b {} }",
            "MEDIA_SYM[@media] identifier[screen] COMMA[,] identifier[print] LBRACE[{] "
            "LBRACE[{](identifier[a] RBRACE[}]) LBRACE[{](identifier[b] RBRACE[}]) RBRACE[}] EOF[]"},
        {"@supports not (display: grid) { a {} }",
            "SUPPORTS_SYM[@supports] NOT_SYM[not] LBRACKET[(] identifier[display] COLON[:] identifier[grid] "
            "RBRACKET[)] LBRACE[{] LBRACE[{](identifier[a] RBRACE[}]) RBRACE[}] EOF[]"},
        {"@document url(http://x), domain(\"x\") { a {} }",
            "DOCUMENT_SYM[@document] URI[url(http://x)] COMMA[,] identifier[domain] LBRACKET[(] STRING[\"x\"] "
            "RBRACKET[)] LBRACE[{] LBRACE[{](identifier[a] RBRACE[}]) RBRACE[}] EOF[]"},
        {"@keyframes \"spin\" { from, to { a: b } 50% { c: d; } }",
            "KEYFRAMES_SYM[@keyframes] STRING[\"spin\"] LBRACE[{] "
            "LBRACE[{](identifier[from] COMMA[,] identifier[to] identifier[a](COLON[:] identifier[b]) RBRACE[}]) "
            "LBRACE[{](ANY_NUMBER[50%] identifier[c](COLON[:] identifier[d]) SEMI[;] RBRACE[}]) RBRACE[}] EOF[]"},
        {"@-webkit-keyframes only {}", "KEYFRAMES_SYM[@-webkit-keyframes] ONLY_SYM[only] LBRACE[{] RBRACE[}] EOF[]"},
        {"@media print { @font-face { a: b } }",
            "MEDIA_SYM[@media] identifier[print] LBRACE[{] "
            "LBRACE[{](FONTFACE_SYM[@font-face] identifier[a](COLON[:] identifier[b]) RBRACE[}]) RBRACE[}] EOF[]"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

TEST(TreeShape, DeclarationBlocks)
{
    // A property node has the colon as its first child and the value leaves after it, while the
    // semicolon is a sibling of the property. So "b: ;" leaves a property with the colon alone,
    // and empty declarations leave just their semicolons. Code that looks for a value has to step
    // past the colon and allow for nothing behind it.
    const ShapeCase cases[] = {
        {"a {}", "LBRACE[{](identifier[a] RBRACE[}]) EOF[]"},
        {"a { ; ; }", "LBRACE[{](identifier[a] SEMI[;] SEMI[;] RBRACE[}]) EOF[]"},
        {"a { b: ; }", "LBRACE[{](identifier[a] identifier[b](COLON[:]) SEMI[;] RBRACE[}]) EOF[]"},
        {"a { b: c !important }",
            "LBRACE[{](identifier[a] identifier[b](COLON[:] identifier[c] IMPORTANT_SYM[!important]) RBRACE[}]) EOF[]"},
        {"a { b: !important }", "LBRACE[{](identifier[a] identifier[b](COLON[:] IMPORTANT_SYM[!important]) RBRACE[}]) EOF[]"},
        {"a { b: f(1, 2) / 3; c: #fff url(x) \"s\" }",
            "LBRACE[{](identifier[a] identifier[b](COLON[:] identifier[f] LBRACKET[(] ANY_NUMBER[1] COMMA[,] "
            "ANY_NUMBER[2] RBRACKET[)] DASH[/] ANY_NUMBER[3]) SEMI[;] "
            "identifier[c](COLON[:] HASH[#fff] URI[url(x)] STRING[\"s\"]) RBRACE[}]) EOF[]"},
        // A legacy filter value is a plain run: name, colon, dotted name, argument list.
        {"a { filter: progid:DX.Alpha(opacity=50) }",
            "LBRACE[{](identifier[a] identifier[filter](COLON[:] identifier[progid] COLON[:] identifier[DX] "
            "CLASSDECL[.Alpha] LBRACKET[(] identifier[opacity] EQUALSIGN[=] ANY_NUMBER[50] RBRACKET[)]) "
            "RBRACE[}]) EOF[]"},
        // Keywords written as values keep their own types; stray characters are values too.
        {"a { b: not only and or & * }",
            "LBRACE[{](identifier[a] identifier[b](COLON[:] NOT_SYM[not] ONLY_SYM[only] AND_SYM[and] OR_SYM[or] "
            "Any_Lex_Token[&] STAR[*]) RBRACE[}]) EOF[]"},
        // Without the semicolon the next declaration becomes part of the value.
        {"a { b: c\n d: e }",
            "LBRACE[{](identifier[a] identifier[b](COLON[:] identifier[c] identifier[d] COLON[:] identifier[e]) "
            "RBRACE[}]) EOF[]"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

TEST(TreeShape, SelectorsAreFlatRunsOfLeaves)
{
    // A descendant combinator makes no node: "div p" gives two neighbouring identifier leaves, and
    // the whitespace is found only through their hidden-token links. The nth argument depends on
    // how it is spelt: "2n+1" becomes the two numbers 2n and +1, whereas "- n + 3" becomes MINUS,
    // an identifier, PLUS and a number.
    const ShapeCase cases[] = {
        {"h1, .b > p:hover {}",
            "LBRACE[{](identifier[h1] COMMA[,] CLASSDECL[.b] GREATER[>] identifier[p] COLON[:] identifier[hover] "
            "RBRACE[}]) EOF[]"},
        {"div p ~ q + r {}",
            "LBRACE[{](identifier[div] identifier[p] TILDE[~] identifier[q] PLUS[+] identifier[r] RBRACE[}]) EOF[]"},
        {"* {}", "LBRACE[{](STAR[*] RBRACE[}]) EOF[]"},
        {"*.a#b {}", "LBRACE[{](STAR[*] CLASSDECL[.a] HASH[#b] RBRACE[}]) EOF[]"},
        {"a[href^=\"x\"][title] {}",
            "LBRACE[{](identifier[a] LEFTOP[[] identifier[href] STARTMATCH[^=] STRING[\"x\"] RIGHTOP[]] "
            "LEFTOP[[] identifier[title] RIGHTOP[]] RBRACE[}]) EOF[]"},
        {"a::before, b:lang(en), c:empty() {}",
            "LBRACE[{](identifier[a] COLON[:] COLON[:] identifier[before] COMMA[,] identifier[b] COLON[:] "
            "identifier[lang] LBRACKET[(] identifier[en] RBRACKET[)] COMMA[,] identifier[c] COLON[:] "
            "identifier[empty] LBRACKET[(] RBRACKET[)] RBRACE[}]) EOF[]"},
        {"a:not(.b > c) {}",
            "LBRACE[{](identifier[a] COLON[:] NOT_SYM[not] LBRACKET[(] CLASSDECL[.b] GREATER[>] identifier[c] "
            "RBRACKET[)] RBRACE[}]) EOF[]"},
        {"li:nth-child(2n+1), li:nth-last-of-type(- n + 3) {}",
            "LBRACE[{](identifier[li] COLON[:] NTH_SYM[nth-child] LBRACKET[(] ANY_NUMBER[2n] ANY_NUMBER[+1] "
            "RBRACKET[)] COMMA[,] identifier[li] COLON[:] NTH_SYM[nth-last-of-type] LBRACKET[(] MINUS[-] "
            "identifier[n] PLUS[+] ANY_NUMBER[3] RBRACKET[)] RBRACE[}]) EOF[]"},
    };
    ExpectShapes(cases, sizeof cases / sizeof cases[0]);
}

TEST(TreeShape, TextKeepsTheSourceLetterCase)
{
    // Keywords are recognised whatever their letter case, so @MEDIA still gets the type MEDIA_SYM,
    // but the node text stays as written. Code that compares node texts therefore has to deal with
    // the case itself.
    EXPECT_EQ(ParseDump("@MEDIA Print { A:HOVER { Color: RED } }"),
        "MEDIA_SYM[@MEDIA] identifier[Print] LBRACE[{] "
        "LBRACE[{](identifier[A] COLON[:] identifier[HOVER] identifier[Color](COLON[:] identifier[RED]) RBRACE[}]) "
        "RBRACE[}] EOF[]");
}

} // namespace
