// The reproducers of the modern dialect's reading of CSS Syntax Level 3: what CSS reads
// and the dialect used to refuse, and what formatting used to make mean something
// else ("//" read as a comment, blanks added or joined where CSS gives them meaning, a
// comment written twice, at-rule preludes spaced as declarations). Each under the
// expanded, compact and compressed presets: the exact output, which formats to itself
// and means what the source means.
#include "MeaningOracle.h"

#include "support/ApiFormatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Reproducer {
    const char* source;
    const char* preset;
    const char* output;
};

const Reproducer kReproducers[] = {
    // unquoted url with @
    {"a{b:url(img@2x.png)}", "expanded", "a {\n    b: url(img@2x.png);\n}\n"},
    {"a{b:url(img@2x.png)}", "compact", "a {b: url(img@2x.png);}\n"},
    {"a{b:url(img@2x.png)}", "compressed", "a{b:url(img@2x.png)}\n"},
    // unquoted url with { [ ^ < | ` and an escape
    {"a{b:url(a{b[c^d<e|f`g\\1F h)}", "expanded", "a {\n    b: url(a{b[c^d<e|f`g\\1F h);\n}\n"},
    {"a{b:url(a{b[c^d<e|f`g\\1F h)}", "compact", "a {b: url(a{b[c^d<e|f`g\\1F h);}\n"},
    {"a{b:url(a{b[c^d<e|f`g\\1F h)}", "compressed", "a{b:url(a{b[c^d<e|f`g\\1F h)}\n"},
    // url function with a modifier
    {"a{b:url(\"x.png\" mod)}", "expanded", "a {\n    b: url(\"x.png\" mod);\n}\n"},
    {"a{b:url(\"x.png\" mod)}", "compact", "a {b: url(\"x.png\" mod);}\n"},
    {"a{b:url(\"x.png\" mod)}", "compressed", "a{b:url(\"x.png\" mod)}\n"},
    // a {} block in an at-rule prelude
    {"@supports ({\"example\": 1}) {}", "expanded", "@supports ({\"example\": 1}) {\n}\n"},
    {"@supports ({\"example\": 1}) {}", "compact", "@supports ({\"example\": 1}) {\n}\n"},
    {"@supports ({\"example\": 1}) {}", "compressed", "@supports({\"example\":1}){\n}\n"},
    // ; inside a function
    {"a{b:if(style(--x:y):red;)}", "expanded", "a {\n    b: if(style(--x:y):red;);\n}\n"},
    {"a{b:if(style(--x:y):red;)}", "compact", "a {b: if(style(--x:y):red;);}\n"},
    {"a{b:if(style(--x:y):red;)}", "compressed", "a{b:if(style(--x:y):red;)}\n"},
    // ; inside a function, two branches
    {"a{b:if(style(--x: y): red; else: blue)}", "expanded", "a {\n    b: if(style(--x:y):red; else:blue);\n}\n"},
    {"a{b:if(style(--x: y): red; else: blue)}", "compact", "a {b: if(style(--x:y):red; else:blue);}\n"},
    {"a{b:if(style(--x: y): red; else: blue)}", "compressed", "a{b:if(style(--x:y):red; else:blue)}\n"},
    // ; inside an attribute selector
    {"[attr=;] { }", "expanded", "[attr=;] {}\n"},
    {"[attr=;] { }", "compact", "[attr=;] {}\n"},
    {"[attr=;] { }", "compressed", "[attr=;]{}\n"},
    // // inside parentheses
    {"a{b:f(a //b)}", "expanded", "a {\n    b: f(a//b);\n}\n"},
    {"a{b:f(a //b)}", "compact", "a {b: f(a//b);}\n"},
    {"a{b:f(a //b)}", "compressed", "a{b:f(a//b)}\n"},
    // a hex escape and a line break in a string
    {"a{b:\"a\\12\nb\"}", "expanded", "a {\n    b: \"a\\12\nb\";\n}\n"},
    {"a{b:\"a\\12\nb\"}", "compact", "a {b: \"a\\12\nb\";}\n"},
    {"a{b:\"a\\12\nb\"}", "compressed", "a{b:\"a\\12\nb\"}\n"},
    // @-- is an at-keyword
    {"@--x;", "expanded", "@--x;\n"},
    {"@--x;", "compact", "@--x;\n"},
    {"@--x;", "compressed", "@--x;\n"},
    // // then a declaration on its line
    {"a{b:c;\n//x:1\n;color:red}\n", "expanded", "a {\n    b: c;\n    //x:1;\n    color: red;\n}\n"},
    {"a{b:c;\n//x:1\n;color:red}\n", "compact", "a {b: c; //x:1; color: red;}\n"},
    {"a{b:c;\n//x:1\n;color:red}\n", "compressed", "a{b:c;//x:1;color:red}\n"},
    // // and a declaration on one line
    {"a{\n//x:1;color:red\n}\n", "expanded", "a {\n    //x:1;\n    color: red;\n}\n"},
    {"a{\n//x:1;color:red\n}\n", "compact", "a {//x:1; color: red;}\n"},
    {"a{\n//x:1;color:red\n}\n", "compressed", "a{//x:1;color:red}\n"},
    // // in a value
    {"a{b: 1px // 2px\n}", "expanded", "a {\n    b: 1px//2px;\n}\n"},
    {"a{b: 1px // 2px\n}", "compact", "a {b: 1px//2px;}\n"},
    {"a{b: 1px // 2px\n}", "compressed", "a{b:1px//2px}\n"},
    // // at the start of a block
    {"a{//color:red;margin:0}", "expanded", "a {\n    //color:red;\n    margin: 0;\n}\n"},
    {"a{//color:red;margin:0}", "compact", "a {//color:red; margin: 0;}\n"},
    {"a{//color:red;margin:0}", "compressed", "a{//color:red;margin:0}\n"},
    // @custom-selector with pseudo-classes
    {"@custom-selector :--enter :hover, :focus;", "expanded", "@custom-selector :--enter :hover, :focus;\n"},
    {"@custom-selector :--enter :hover, :focus;", "compact", "@custom-selector :--enter :hover, :focus;\n"},
    {"@custom-selector :--enter :hover, :focus;", "compressed", "@custom-selector :--enter :hover,:focus;\n"},
    // @custom-selector with compound selectors
    {"@custom-selector :--icon i[class^=\"icon-\"], c#d;", "expanded", "@custom-selector :--icon i[class^=\"icon-\"], c#d;\n"},
    {"@custom-selector :--icon i[class^=\"icon-\"], c#d;", "compact", "@custom-selector :--icon i[class^=\"icon-\"], c#d;\n"},
    {"@custom-selector :--icon i[class^=\"icon-\"], c#d;", "compressed", "@custom-selector :--icon i[class^=\"icon-\"],c#d;\n"},
    // @scope with selectors in parentheses
    {"@scope (div:active) to (:hover) {}", "expanded", "@scope (div:active) to (:hover) {\n}\n"},
    {"@scope (div:active) to (:hover) {}", "compact", "@scope (div:active) to (:hover) {\n}\n"},
    {"@scope (div:active) to (:hover) {}", "compressed", "@scope(div:active) to (:hover){\n}\n"},
    // a comment between compound selectors
    {"a/* c */b {}", "expanded", "a/* c */b {}\n"},
    {"a/* c */b {}", "compact", "a/* c */b {}\n"},
    {"a/* c */b {}", "compressed", "a/**/b{}\n"},
    // a comment as an empty custom property
    {"a {--x:/**/ }", "expanded", "a {\n    --x: ; /**/\n}\n"},
    {"a {--x:/**/ }", "compact", "a {--x: ; /**/}\n"},
    {"a {--x:/**/ }", "compressed", "a{--x:}\n"},
    // // in a selector list
    {".a,// note\n.b{}", "expanded", ".a,\n// note .b {}\n"},
    {".a,// note\n.b{}", "compact", ".a, // note .b {}\n"},
    {".a,// note\n.b{}", "compressed", ".a,// note .b{}\n"},
    // // in a value before its line break
    {"a{color: // note\n red}", "expanded", "a {\n    color: //note red;\n}\n"},
    {"a{color: // note\n red}", "compact", "a {color: //note red;}\n"},
    {"a{color: // note\n red}", "compressed", "a{color://note red}\n"},
    // a comment between a name and (
    {":where/**/(div) {}", "expanded", ":where/**/(div) {}\n"},
    {":where/**/(div) {}", "compact", ":where/**/(div) {}\n"},
    {":where/**/(div) {}", "compressed", ":where/**/(div){}\n"},
    // a custom property holding a block
    {"a{--json: {\"a\": 1}}", "expanded", "a {\n    --json: {\"a\": 1};\n}\n"},
    {"a{--json: {\"a\": 1}}", "compact", "a {--json: {\"a\": 1};}\n"},
    {"a{--json: {\"a\": 1}}", "compressed", "a{--json:{\"a\": 1}}\n"},
    // an unknown !word
    {"a{b:c !ie}", "expanded", "a {\n    b: c !ie;\n}\n"},
    {"a{b:c !ie}", "compact", "a {b: c !ie;}\n"},
    {"a{b:c !ie}", "compressed", "a{b:c !ie}\n"},
    // math signs
    {"a{width:calc(1px + -2px - -3px)}", "expanded", "a {\n    width: calc(1px + -2px - -3px);\n}\n"},
    {"a{width:calc(1px + -2px - -3px)}", "compact", "a {width: calc(1px + -2px - -3px);}\n"},
    {"a{width:calc(1px + -2px - -3px)}", "compressed", "a{width:calc(1px + -2px - -3px)}\n"},
    // @container condition
    {"@container card (min-width:400px) and style(--x:y){a{b:c}}", "expanded", "@container card (min-width: 400px) and style(--x: y) {\n    a {\n        b: c;\n    }\n}\n"},
    {"@container card (min-width:400px) and style(--x:y){a{b:c}}", "compact", "@container card (min-width: 400px) and style(--x: y) {\n    a {b: c;}\n}\n"},
    {"@container card (min-width:400px) and style(--x:y){a{b:c}}", "compressed", "@container card (min-width:400px) and style(--x:y){\na{b:c}\n}\n"},
    // @starting-style
    {"@starting-style{a{opacity:0}}", "expanded", "@starting-style {\n    a {\n        opacity: 0;\n    }\n}\n"},
    {"@starting-style{a{opacity:0}}", "compact", "@starting-style {\n    a {opacity: 0;}\n}\n"},
    {"@starting-style{a{opacity:0}}", "compressed", "@starting-style{\na{opacity:0}\n}\n"},
    // @position-try
    {"@position-try --top{top:anchor(bottom)}", "expanded", "@position-try --top {\n    top: anchor(bottom);\n}\n"},
    {"@position-try --top{top:anchor(bottom)}", "compact", "@position-try --top {top: anchor(bottom);}\n"},
    {"@position-try --top{top:anchor(bottom)}", "compressed", "@position-try --top{top:anchor(bottom)}\n"},
    // @view-transition
    {"@view-transition{navigation:auto}", "expanded", "@view-transition {\n    navigation: auto;\n}\n"},
    {"@view-transition{navigation:auto}", "compact", "@view-transition {navigation: auto;}\n"},
    {"@view-transition{navigation:auto}", "compressed", "@view-transition{navigation:auto}\n"},
    // @property
    {"@property --x{syntax:\"<length>\";inherits:false}", "expanded", "@property --x {\n    syntax: \"<length>\";\n    inherits: false;\n}\n"},
    {"@property --x{syntax:\"<length>\";inherits:false}", "compact", "@property --x {syntax: \"<length>\"; inherits: false;}\n"},
    {"@property --x{syntax:\"<length>\";inherits:false}", "compressed", "@property --x{syntax:\"<length>\";inherits:false}\n"},
    // @function
    {"@function --double(--x){result:calc(var(--x)*2)}", "expanded", "@function --double(--x) {\n    result: calc(var(--x) * 2);\n}\n"},
    {"@function --double(--x){result:calc(var(--x)*2)}", "compact", "@function --double(--x) {result: calc(var(--x) * 2);}\n"},
    {"@function --double(--x){result:calc(var(--x)*2)}", "compressed", "@function --double(--x){result:calc(var(--x)*2)}\n"},
    // @function with parameter and result types
    {"@function --f(--a <length>: 1px) returns <length>{result:var(--a)}", "expanded", "@function --f(--a <length>: 1px) returns <length> {\n    result: var(--a);\n}\n"},
    {"@function --f(--a <length>: 1px) returns <length>{result:var(--a)}", "compact", "@function --f(--a <length>: 1px) returns <length> {result: var(--a);}\n"},
    {"@function --f(--a <length>: 1px) returns <length>{result:var(--a)}", "compressed", "@function --f(--a <length>: 1px) returns <length>{result:var(--a)}\n"},
};

TEST(SyntaxLevel3, EveryReproducerUnderEveryPreset)
{
    for (const Reproducer& r : kReproducers) {
        const cssformat_options options = ModernOptions(r.preset);
        const std::string label = std::string(r.preset) + ": " + r.source;
        EXPECT_EQ(Formatted(r.source, options), r.output) << label;
        EXPECT_EQ(Formatted(r.output, options), r.output) << label << " (formatted again)";
        ExpectMeaningKeptAndStable(r.source, options, label);
    }
}

} // namespace
