// Which style sheets parse and, for those that do not, the kind of syntax error and the
// line and column of the token it is raised at. The error is raised where the failing
// decision or match looks, which can lie well after the start of the construct.
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GrammarCase {
    const char* source;
    const char* outcome; // "ok" or the error as the tree dumper writes it
};

std::string Outcome(const char* source)
{
    ParsedStyleSheet sheet(source);
    return sheet.Ok() ? "ok" : sheet.Error();
}

void ExpectOutcomes(const GrammarCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(Outcome(cases[i].source), cases[i].outcome) << "source: " << cases[i].source;
}

TEST(Grammar, Statements)
{
    const GrammarCase cases[] = {
        {"@charset \"x\";", "ok"},
        {"@charset \"x\"; @charset \"y\";", "error MismatchedToken(EOF) at 1:15"},
        {"a {} @charset \"y\";", "error MismatchedToken(EOF) at 1:6"},
        {"}", "error NoViableAlt at 1:1"},
        {"\"x\" {}", "error NoViableAlt at 1:1"},
        {"5 {}", "error NoViableAlt at 1:1"},
        {"a {}\n}", "error MismatchedToken(EOF) at 2:1"},
        {"<!-- a {} --> <!-- b {} -->", "ok"},
        {"a { <!-- }", "error NoViableAlt at 1:5"},
        {"@import \"x\" screen, print; a {} @import url(y);", "ok"},
        {"@import \"x\"", "error NoViableAlt at 1:12"},
        {"@import x;", "error NoViableAlt at 1:9"},
        {"@page :first {}", "ok"},
        {"@page first {}", "error NoViableAlt at 1:7"},
        {"@keyframes x { from {} 50%, to {} }", "ok"},
        {"@keyframes x { .a {} }", "error MismatchedToken(RBRACE) at 1:16"},
        {"@keyframes 5 {}", "error NoViableAlt at 1:12"},
        {"@document url-prefix() {}", "ok"},
        {"@document foo(\"x\" {}", "error MismatchedToken(RBRACKET) at 1:19"},
        {"@document {}", "error NoViableAlt at 1:11"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, GroupsHoldOnlyRulesets)
{
    const GrammarCase cases[] = {
        {"@media screen {}", "ok"},
        {"@media {}", "error NoViableAlt at 1:8"},
        {"@media print { @font-face { a: b } }", "ok"},
        {"@media screen { @media print { a {} } }", "error MismatchedToken(RBRACE) at 1:17"},
        {"@media print { @import \"x\"; }", "error MismatchedToken(RBRACE) at 1:16"},
        {"@supports (a:b) { @page {} }", "error MismatchedToken(RBRACE) at 1:19"},
        {"@document url(x) { @keyframes k {} }", "error MismatchedToken(RBRACE) at 1:20"},
        // The closing brace of a group missing at the end of the input: raised at EOF.
        {"@media print {\n  a { b: c }\n", "error MismatchedToken(RBRACE) at 3:1"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, Selectors)
{
    const GrammarCase cases[] = {
        {"+ a {}", "error NoViableAlt at 1:1"},
        {"a > > b {}", "error NoViableAlt at 1:5"},
        {"* {}", "ok"},
        {"* a {}", "ok"},
        {"#a", "error NoViableAlt at 1:1"},
        {"a[b] {}", "ok"},
        {"a[b|=c][d~=\"e\"][f$=g][h*=i] {}", "ok"},
        {"a[b=1] {}", "error NoViableAlt at 1:5"},
        {"a[1] {}", "error NoViableAlt at 1:2"},
        {"a:not(b > c) {}", "ok"},
        {"a:not(b, c) {}", "error MismatchedToken(RBRACKET) at 1:8"},
        {"a:not(> b) {}", "error NoViableAlt at 1:7"},
        {"a::b {}", "ok"},
        {"a:::b {}", "error NoViableAlt at 1:4"},
        {"a:lang(en) {}", "ok"},
        {"a:hover() {}", "ok"},
        {"a:lang(\"en\") {}", "error NoViableAlt at 1:8"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, NthArguments)
{
    const GrammarCase cases[] = {
        {"li:nth-child(2) {}", "ok"},
        {"li:nth-child(2n + 1) {}", "ok"},
        {"li:nth-child(2n+1) {}", "ok"},
        {"li:nth-child(2n -1) {}", "ok"},
        {"li:nth-child(odd) {}", "ok"},
        {"li:nth-child(- n + 3) {}", "ok"},
        {"li:nth-child(n+3) {}", "ok"},
        {"li:nth-child(-n + 3) {}", "ok"},
        {"li:nth-child() {}", "error NoViableAlt at 1:14"},
        {"li:nth-child(2n + ) {}", "ok"},
        {"li:nth-child(2n + n) {}", "error NoViableAlt at 1:19"},
        {"li:nth-child(+ 2) {}", "error MismatchedToken(identifier) at 1:16"},
        {"li:nth-child(odd even) {}", "error NoViableAlt at 1:18"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, DeclarationsAndValues)
{
    const GrammarCase cases[] = {
        {"a { b: c; d: e(1, 2) !important; }", "ok"},
        {"a { b: }", "ok"},
        {"a { b: c !important d }", "ok"},
        // A spaced sign is not a value token: the value stops before the number.
        {"a { b: 1 - 2 }", "error NoViableAlt at 1:8"},
        {"a { b: 1 + 2 }", "error NoViableAlt at 1:8"},
        {"a { b: calc(1 - 2) }", "error NoViableAlt at 1:13"},
        {"a { b: calc(1 -2) }", "ok"},
        // A value running into the end of the input fails at its last token.
        {"a { b: c d", "error NoViableAlt at 1:10"},
        {"a { b:\n  c", "error NoViableAlt at 2:3"},
        {"a { b: c { } }", "error NoViableAlt at 1:8"},
        {"a { b c }", "error MismatchedToken(COLON) at 1:7"},
        {"a { or: c }", "error NoViableAlt at 1:5"},
        {"a { .b { } }", "error NoViableAlt at 1:5"},
        {"a { b: !important + }", "error NoViableAlt at 1:8"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, MediaQueries)
{
    const GrammarCase cases[] = {
        {"@media screen {}", "ok"},
        {"@media only screen and (min-width: 100px) {}", "ok"},
        {"@media not print, (color) {}", "ok"},
        {"@media (and) {}", "ok"},
        {"@media and {}", "error NoViableAlt at 1:8"},
        {"@media not (color) {}", "error MismatchedToken(identifier) at 1:12"},
        // A feature value runs on to the last closing parenthesis before the brace.
        {"@media (min-width: 1px) and (max-width: 2px) {}", "ok"},
        {"@media print, (min-width: 1px) {}", "ok"},
        {"@media (min-width: 1px), print {}", "error MismatchedToken(RBRACKET) at 1:26"},
        {"@media (color) and print {}", "error MismatchedToken(LBRACKET) at 1:20"},
        {"@media (min-width 1px) {}", "error NoViableAlt at 1:19"},
        {"@import \"x\" screen and (color);", "ok"},
        // In @import the closing parenthesis is followed by SEMI: the feature value stops
        // before it, so the feature test is closed.
        {"@import \"x\" screen and (min-width: 1px);", "ok"},
        {"@import url(x.css) print, (min-width: 1px) and (max-width: 2px);", "ok"},
        {"@import \"x\" (min-width: 1px;", "error NoViableAlt at 1:25"},
        // That stop is the @import statement's: in @media the semicolon is the error.
        {"@media (a:b;{}", "error MismatchedToken(RBRACKET) at 1:12"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, SupportsConditions)
{
    const GrammarCase cases[] = {
        {"@supports (display: grid) {}", "ok"},
        {"@supports not (a: b) {}", "ok"},
        {"@supports () {}", "ok"},
        {"@supports (()) {}", "ok"},
        {"@supports (a: b) and (c: d) or (e: f) {}", "ok"},
        {"@supports (a: b !important) {}", "ok"},
        {"@supports (a:) {}", "ok"},
        // Extra parentheses before the brace: the value run takes the inner one.
        {"@supports ((a: b)) {}", "error MismatchedToken(RBRACKET) at 1:20"},
        {"@supports (a: b;) {}", "error NoViableAlt at 1:15"},
        {"@supports a {}", "error NoViableAlt at 1:11"},
        {"@supports (a) {}", "error MismatchedToken(COLON) at 1:13"},
        {"@supports not not (a: b) {}", "error NoViableAlt at 1:15"},
        {"@supports (a: b) {", "error MismatchedToken(RBRACE) at 1:19"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, KeywordsAreNamesWhereAnIdentIsRead)
{
    const GrammarCase cases[] = {
        {"not, and, or, only {}", "ok"},
        {"a[only=not] {}", "ok"},
        {"@keyframes not {}", "ok"},
        {"@media (only: 1) {}", "ok"},
        {"@media only {}", "error MismatchedToken(identifier) at 1:13"},
        {"@page :not {}", "error MismatchedToken(identifier) at 1:8"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, TokensAreReadOnlyAsFarAsTheDecisionsLook)
{
    // The filter reads one real token past the one it delivers, and the parser asks for
    // a second token only where a decision needs it: an unterminated string two tokens
    // after a syntax error is never reached, one token after it is.
    const GrammarCase cases[] = {
        {"a {}\n} x \"open\n", "error MismatchedToken(EOF) at 2:1"},
        {"a {}\n} \"open\n", "error Lexical at 2:8"},
        {"a { b: c; } } /* x */ d \"open\n", "error MismatchedToken(EOF) at 1:13"},
    };
    ExpectOutcomes(cases, sizeof cases / sizeof cases[0]);
}

TEST(Grammar, FailedParseHandsOnNoTree)
{
    ParsedStyleSheet sheet("a { b: c } d { e: f } }");
    EXPECT_EQ(sheet.Error(), "error MismatchedToken(EOF) at 1:23");
    EXPECT_FALSE(sheet.Ok());
    // The tokens read up to the error, the stray brace and the one after it included.
    EXPECT_EQ(sheet.Tokens().Size(), 14u);
}

} // namespace
