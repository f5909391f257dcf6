// The modern dialect formatted through the in-memory API, construct by construct:
// tokens and hacks, nesting, selectors, declarations, at-rules, each under the presets
// with the new writer choices (the expected text formats to itself); the settings that
// keep what the page means (letter case, merges, colour notations); the classic
// dialect's output on the sheets it accepts; and the meaning oracle over every
// construct.
#include "layout/MeaningOracle.h"
#include "support/ApiFormatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of a formatting table. The pointers carry no length, so a text ends at its first NUL;
// the NUL selector case further down therefore builds its strings with explicit lengths instead of
// being a row here.
struct FormatCase {
    const char* source;
    // Must end with the newline the formatter writes after the last rule, because the comparison
    // is exact. The rows of kMeaningOnly leave it unused: that table goes to the meaning oracle,
    // which is handed the source alone.
    const char* expected;
};

using FormatTable = std::vector<FormatCase>;

// Each source formats to its expected text, and the expected text to itself.
void ExpectFormats(const cssformat_options& options, const FormatTable& cases)
{
    // The checks are EXPECT, not ASSERT, so a failing row is reported and the rows after it still
    // run. The messages quote the text that went in, which is how a failure is traced back to its
    // row.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Formatted(c.source, options), c.expected) << "source: " << c.source;
        // Feeds in the expected text, not the result of the line above, so a wrong first pass
        // cannot disturb this check. It also proves that the expected text is itself a settled
        // layout, which a hand-written row could easily miss.
        EXPECT_EQ(Formatted(c.expected, options), c.expected) << "formatted again: " << c.expected;
    }
}

// Takes the options by value and returns the changed copy, so a preset can be wrapped in place, as
// in WithTabs(ModernOptions("expanded")), and the rest of the preset stays as it was.
cssformat_options WithTabs(cssformat_options options)
{
    options.indentChar = '\t';
    // The expanded preset indents by four blanks per level, so changing the character alone is not
    // enough: the nesting test expects exactly one tab per level.
    options.indentWidth = 1;
    return options;
}

// Tokens as CSS reads them and the hacks real sheets still carry.
const FormatTable kTokensCompact = {
    {"a{*zoom:1;_height:1px}", "a {*zoom: 1; _height: 1px;}\n"},
    {"a{color:red !ie;background:blue!ie}", "a {color: red !ie; background: blue!ie;}\n"},
    {"a{filter:progid:DXImageTransform.Microsoft.gradient(startColorstr='#80000000',endColorstr='#80000000')}",
        "a {filter: progid:DXImageTransform.Microsoft.gradient(startColorstr='#80000000', "
        "endColorstr='#80000000');}\n"},
    {"a{width:expression(this.parentNode.offsetWidth+'px')}",
        "a {width: expression(this.parentNode.offsetWidth+'px');}\n"},
    {"@media \\0screen{a{color:red}}", "@media \\0screen {\n    a {color: red;}\n}\n"},
    // The blank after a hex escape belongs to the escape: the second one is the
    // descendant combinator.
    {".\\31  a,.a\\:b{c:d}", ".\\31  a, .a\\:b {c: d;}\n"},
    {"a{margin:-1.5e3px +2px .5em;unicode-range:U+0025-00FF,u+4??}",
        "a {margin: -1.5e3px +2px .5em; unicode-range: U+0025-00FF, u+4??;}\n"},
    {"a{color:red ! important;animation:--spin 1s}", "a {color: red !important; animation: --spin 1s;}\n"},
    {".café{content:\"→\\201C\"}", ".café {content: \"→\\201C\";}\n"},
    // Comment delimiters at the top level mean nothing.
    {"a{b:c} <!-- d{e:f} -->", "a {b: c;}\nd {e: f;}\n"},
};

// The compressed layout drops the blank after a colon and the last semicolon, yet keeps a blank
// that separates values, as in "0 -1px". Rules inside a top-level @media still stand on lines of
// their own, without indentation.
const FormatTable kTokensCompressed = {
    {"a{*zoom:1;_height:1px;color:red !ie}", "a{*zoom:1;_height:1px;color:red !ie}\n"},
    {"a{filter:progid:DXImageTransform.Microsoft.Alpha(opacity=50)}",
        "a{filter:progid:DXImageTransform.Microsoft.Alpha(opacity=50)}\n"},
    {"@media \\0screen{a{color:red}}", "@media \\0screen{\na{color:red}\n}\n"},
    {".\\31  a{margin:0 -1px}", ".\\31  a{margin:0 -1px}\n"},
};

TEST(ModernTokens, HacksAndTokensKeepTheirSpelling)
{
    ExpectFormats(ModernOptions("compact"), kTokensCompact);
    // An unknown word after "!" keeps the blank it had or lacked: "red !ie" stays so even here,
    // and "blue!ie" gains none under compact. The known "!important" is normalised instead, as the
    // declaration tables show.
    ExpectFormats(ModernOptions("compressed"), kTokensCompressed);
}

// Nested rules and at-rules: one level of indentation per depth, declarations after
// nested rules staying after them.
const FormatTable kNestingExpanded = {
    {".card{padding:0;.title{font-weight:bold;&:hover{color:red}}margin:0}",
        ".card {\n    padding: 0;\n    .title {\n        font-weight: bold;\n        &:hover {\n"
        "            color: red;\n        }\n    }\n    margin: 0;\n}\n"},
    {"a{> b{c:d}+ c{e:f}~ d{g:h}}",
        "a {\n    > b {\n        c: d;\n    }\n    + c {\n        e: f;\n    }\n    ~ d {\n        g: h;\n    }\n}\n"},
    {".a{.b &{c:d}&.e&{f:g}&:hover,&:focus-visible{outline:0}}",
        ".a {\n    .b & {\n        c: d;\n    }\n    &.e& {\n        f: g;\n    }\n    &:hover,\n"
        "    &:focus-visible {\n        outline: 0;\n    }\n}\n"},
    {".a{color:red;@media (width>=600px){padding:0;.b{c:d}}}",
        ".a {\n    color: red;\n    @media (width >= 600px) {\n        padding: 0;\n        .b {\n"
        "            c: d;\n        }\n    }\n}\n"},
    {"@layer x{@media print{.a{&:hover{b:c}}}}",
        "@layer x {\n    @media print {\n        .a {\n            &:hover {\n                b: c;\n"
        "            }\n        }\n    }\n}\n"},
};

// A style rule and all that is nested in it share one line, even an @supports block. An at-rule at
// the top level opens a real block instead, so .a inside @media print moves to an indented line
// while its own &:hover stays inline.
const FormatTable kNestingCompact = {
    {".card{padding:0;.title{font-weight:bold;&:hover{color:red}}margin:0}",
        ".card {padding: 0; .title {font-weight: bold; &:hover {color: red;}} margin: 0;}\n"},
    {".a{@supports (display:grid){display:grid}}", ".a {@supports (display: grid) {display: grid;}}\n"},
    {"@media print{.a{&:hover{b:c}}}", "@media print {\n    .a {&:hover {b: c;}}\n}\n"},
};

// A semicolon goes between a declaration and the nested rule after it, but none follows a nested
// rule's closing brace: "padding:0;.title{...}margin:0". The first semicolon cannot go, since
// without it the nested selector would run on from the value.
const FormatTable kNestingCompressed = {
    {".card{padding:0;.title{font-weight:bold;&:hover{color:red}}margin:0}",
        ".card{padding:0;.title{font-weight:bold;&:hover{color:red}}margin:0}\n"},
    // A relative selector's combinator has no blank after it, however the source
    // spaced it.
    {"a{> b{c:d}+ b{c:d}~ c{e:f}}", "a{>b{c:d}+b{c:d}~c{e:f}}\n"},
    {"a{+b{c:d}}", "a{+b{c:d}}\n"},
    {".a{@media (width>=600px){padding:0}}", ".a{@media(width>=600px){padding:0}}\n"},
};

// The same .card source runs under all three presets. Its margin:0 comes after .title and must
// stay there, because moving a declaration across a nested rule can change which of them wins the
// cascade.
TEST(ModernNesting, OneLevelOfIndentationPerDepth)
{
    ExpectFormats(ModernOptions("expanded"), kNestingExpanded);
    ExpectFormats(ModernOptions("compact"), kNestingCompact);
    ExpectFormats(ModernOptions("compressed"), kNestingCompressed);
    // Checks the depth count apart from the indentation width: .b gets one tab, .c two and d: e
    // three, and the closing braces step back the same way.
    EXPECT_EQ(Formatted(".a{.b{.c{d:e}}}", WithTabs(ModernOptions("expanded"))),
        ".a {\n\t.b {\n\t\t.c {\n\t\t\td: e;\n\t\t}\n\t}\n}\n");
}

// Selectors Level 4: lists inside :is() and friends spaced like top-level lists.
const FormatTable kSelectorsCompact = {
    {"a:is(.b,.c) :where(h1 , h2)>p{x:y}", "a:is(.b, .c) :where(h1, h2) > p {x: y;}\n"},
    {"a:not(.b,.c):has(> img,+ p){x:y}", "a:not(.b, .c):has(> img, + p) {x: y;}\n"},
    {"li:nth-child(2n+1 of .x),li:nth-child( 2n + 1 ){x:y}", "li:nth-child(2n+1 of .x), li:nth-child(2n+1) {x: y;}\n"},
    {"li:nth-last-child(-n+3):nth-of-type(odd){x:y}", "li:nth-last-child(-n+3):nth-of-type(odd) {x: y;}\n"},
    // Namespaces: the bar touches both sides; whitespace before it is a descendant.
    {"svg|a,*|*,|a,a |b{x:y}", "svg|a, *|*, |a, a |b {x: y;}\n"},
    {"[ type = \"a\"  i ],[lang=en s],a[href^='http'],a[data-x|=y]{x:y}",
        "[type=\"a\" i], [lang=en s], a[href^='http'], a[data-x|=y] {x: y;}\n"},
    {":host(.dark) ::part(label)::slotted(span),:host-context(body.x){x:y}",
        ":host(.dark) ::part(label)::slotted(span), :host-context(body.x) {x: y;}\n"},
    {":lang(en, fr):dir(rtl),a::-webkit-scrollbar,a:-moz-focusring{x:y}",
        ":lang(en, fr):dir(rtl), a::-webkit-scrollbar, a:-moz-focusring {x: y;}\n"},
    {"a/* c */.b,a /* c */.b{x:y}", "a/* c */.b, a /* c */ .b {x: y;}\n"},
    // Unknown pseudo-classes and pseudo-elements keep their arguments.
    {"a:unknown-thing(1 2 / 3)::future(x){x:y}", "a:unknown-thing(1 2 / 3)::future(x) {x: y;}\n"},
};

// These rows show which blanks carry meaning. The one before :where() is a descendant combinator
// and stays, while those around ">" and "," go. The blanks around "of" and before the attribute
// flag "i" also stay, since they keep two names apart.
const FormatTable kSelectorsCompressed = {
    {"a:is(.b, .c) :where(h1 , h2) > p{x:y}", "a:is(.b,.c) :where(h1,h2)>p{x:y}\n"},
    {"a:has(> img, + p){x:y}", "a:has(>img,+p){x:y}\n"},
    {"li:nth-child( 2n + 1 of .x ){x:y}", "li:nth-child(2n+1 of .x){x:y}\n"},
    {"[ type = \"a\"  i ] , svg|a{x:y}", "[type=\"a\" i],svg|a{x:y}\n"},
    // A comment is no whitespace: it combines nothing.
    {"a/**/.b,.a/* c */#b,c/**/|d,.e{&/**/:hover{x:y}}", "a.b,.a#b,c|d,.e{&:hover{x:y}}\n"},
};

TEST(ModernSelectors, LevelFourSelectorsSpacedLikeTopLevelLists)
{
    ExpectFormats(ModernOptions("compact"), kSelectorsCompact);
    ExpectFormats(ModernOptions("compressed"), kSelectorsCompressed);
    // One selector per line at the top level only, never inside the parentheses.
    EXPECT_EQ(Formatted("a:is(.b,.c),d{x:y}", ModernOptions("expanded")), "a:is(.b, .c),\nd {\n    x: y;\n}\n");
    // A NUL is read as a name character: a comment left out between it and a name
    // leaves an empty one, so that the two stay two names.
    cssformat_options withoutComments = ModernOptions("compact");
    // The compact preset keeps comments, so they have to be switched off for the formatter to face
    // the case of two names with only a comment between them.
    withoutComments.keepComments = 0;
    // The length is spelled out because a plain literal would end at the NUL, after five
    // characters. The count is 1 for e, 4 for the empty comment, 1 for the NUL and 5 for {x:y},
    // which makes 11.
    const std::string nul("e/**/\0{x:y}", 11);
    // The expected text has 15 characters: the same 6 up to and including the NUL, a blank, the 7
    // of "{x: y;}" and the newline. A wrong count here would cut the text short or read past the
    // literal.
    EXPECT_EQ(Formatted(nul, withoutComments), std::string("e/**/\0 {x: y;}\n", 15));
}

// Declarations: custom properties as written (trimmed), substitutions with fallbacks,
// math, slashes, grid names and template strings.
const FormatTable kDeclarationsCompact = {
    {":root{--gap:  4px ;--Empty:;--json:{ \"a\": [1,2] };--semi:(a;b)}",
        ":root {--gap: 4px; --Empty: ; --json: { \"a\": [1,2] }; --semi: (a;b);}\n"},
    {":root{--a:calc( 1px+2px );--b: var(--a , 10px);--c:  1px  2px  }",
        ":root {--a: calc( 1px+2px ); --b: var(--a , 10px); --c: 1px  2px;}\n"},
    {"a{margin:var(--x,var(--y, 2px));color:var(--c, )}", "a {margin: var(--x, var(--y, 2px)); color: var(--c,);}\n"},
    {"a{padding:env(safe-area-inset-left, 1px);content:attr(data-x)}",
        "a {padding: env(safe-area-inset-left, 1px); content: attr(data-x);}\n"},
    // "+" and "-" keep their blanks; "*" and "/" take the optional ones.
    {"a{width:calc(100% - 2px);height:calc(100%/3 - 2*1em);x:calc(1px + (2px*3)/4)}",
        "a {width: calc(100% - 2px); height: calc(100% / 3 - 2 * 1em); x: calc(1px + (2px * 3) / 4);}\n"},
    {"a{width:min(10px,5vw);height:clamp(1rem , 2.5vw , 2rem);x:round(up,1.5px,1px);y:calc(1px - -2px)}",
        "a {width: min(10px, 5vw); height: clamp(1rem, 2.5vw, 2rem); x: round(up, 1.5px, 1px); y: calc(1px - -2px);}\n"},
    {"a{font:12px/1.5 a,b;grid-area:1 / 2 / 3;aspect-ratio:16/9}",
        "a {font: 12px/1.5 a, b; grid-area: 1/2/3; aspect-ratio: 16/9;}\n"},
    {"a{grid-template-columns:[full-start] minmax(1em,1fr) [main-start main-end];grid-template-areas:\"a b\" \"c d\"}",
        "a {grid-template-columns: [full-start] minmax(1em, 1fr) [main-start main-end]; "
        "grid-template-areas: \"a b\" \"c d\";}\n"},
    {"a{color:red!important;margin:0 ! important}", "a {color: red !important; margin: 0 !important;}\n"},
};

// In calc() the blanks around "-" must stay, because CSS does not read a subtraction without them,
// while those around "*" are optional and go: "100% - 2 * 1em" becomes "100% - 2*1em". Inside the
// braces of --json the blanks are part of the value and are left alone.
const FormatTable kDeclarationsCompressed = {
    {":root{--gap:  4px ;--json:{ \"a\": [1,2] };--Empty:}", ":root{--gap:4px;--json:{ \"a\": [1,2] };--Empty:}\n"},
    {"a{margin:var(--x , var(--y, 2px));width:calc(100% - 2 * 1em)}",
        "a{margin:var(--x,var(--y,2px));width:calc(100% - 2*1em)}\n"},
    {"a{font:12px / 1.5 a , b;color:red !important}", "a{font:12px/1.5 a,b;color:red!important}\n"},
};

// The same function is treated in two ways depending on its property. As the value of --b,
// "var(--a , 10px)" keeps its odd blank, since a custom property's value is only trimmed at the
// ends; in margin, "var(--x , var(--y, 2px))" is respaced to the layout's rules.
TEST(ModernDeclarations, CustomPropertiesAsWrittenAndMathSpaced)
{
    // A slash depends on its context. Within calc() it is a division and takes blanks, so "100%/3"
    // becomes "100% / 3"; as a separator between values it loses them, so "1 / 2 / 3" becomes
    // "1/2/3".
    ExpectFormats(ModernOptions("compact"), kDeclarationsCompact);
    ExpectFormats(ModernOptions("compressed"), kDeclarationsCompressed);
}

// At-rules with their own head formatting, and every other at-rule generically.
const FormatTable kAtRulesCompact = {
    {"@media (width>=600px){a{b:c}}", "@media (width >= 600px) {\n    a {b: c;}\n}\n"},
    {"@media (400px<=width<=800px) and (orientation:landscape),print{a{b:c}}",
        "@media (400px <= width <= 800px) and (orientation: landscape), print {\n    a {b: c;}\n}\n"},
    {"@media not all and (monochrome){a{b:c}}", "@media not all and (monochrome) {\n    a {b: c;}\n}\n"},
    {"@media only screen and (min-width:100px) or (hover:hover){a{b:c}}",
        "@media only screen and (min-width: 100px) or (hover: hover) {\n    a {b: c;}\n}\n"},
    {"@supports selector(a>b){a{b:c}}", "@supports selector(a > b) {\n    a {b: c;}\n}\n"},
    {"@supports not (display:grid) and (gap:1px) or font-tech(color-COLRv1){a{b:c}}",
        "@supports not (display: grid) and (gap: 1px) or font-tech(color-COLRv1) {\n    a {b: c;}\n}\n"},
    {"@import url(\"a.css\") layer(base) supports(display:grid) screen and (min-width:1px);@import \"b.css\" layer;",
        "@import url(\"a.css\") layer(base) supports(display: grid) screen and (min-width: 1px);\n"
        "@import \"b.css\" layer;\n"},
    {"@layer base,components , utilities;@layer base{a{b:c}}@layer{a{b:c}}",
        "@layer base, components, utilities;\n@layer base {\n    a {b: c;}\n}\n@layer {\n    a {b: c;}\n}\n"},
    {"@container sidebar (min-width:400px){a{b:c}}", "@container sidebar (min-width: 400px) {\n    a {b: c;}\n}\n"},
    {"@container card (inline-size>30em) and style(--responsive:true){a{b:c}}",
        "@container card (inline-size > 30em) and style(--responsive: true) {\n    a {b: c;}\n}\n"},
    {"@property --x{syntax:'<length>';inherits:false;initial-value:0px}",
        "@property --x {syntax: '<length>'; inherits: false; initial-value: 0px;}\n"},
    {"@scope (.card) to (.content){img{b:c}}", "@scope (.card) to (.content) {\n    img {b: c;}\n}\n"},
    {"@starting-style{a{opacity:0}}", "@starting-style {\n    a {opacity: 0;}\n}\n"},
    {"@font-feature-values Font One{@styleset{nice-style:12}@swash{fancy:1 2}}",
        "@font-feature-values Font One {\n    @styleset {nice-style: 12;}\n    @swash {fancy: 1 2;}\n}\n"},
    {"@page :first{margin:1in}@page{@top-left{content:\"x\"}margin:1in}",
        "@page :first {margin: 1in;}\n@page {@top-left {content: \"x\";} margin: 1in;}\n"},
    {"@media print{@page{margin:0}}", "@media print {\n    @page {margin: 0;}\n}\n"},
    {"@keyframes spin{from{transform:rotate(0)}50%{opacity:.5}to{transform:rotate(360deg)}}",
        "@keyframes spin {\n    from {transform: rotate(0);}\n    50% {opacity: .5;}\n    to {transform: rotate(360deg);}\n}\n"},
    {"@-webkit-keyframes x{0%,100%{a:b}}", "@-webkit-keyframes x {\n    0%, 100% {a: b;}\n}\n"},
    {"@-ms-viewport{width:device-width}", "@-ms-viewport {width: device-width;}\n"},
    {"@namespace svg url(http://www.w3.org/2000/svg);@namespace url(http://www.w3.org/1999/xhtml);",
        "@namespace svg url(http://www.w3.org/2000/svg);\n@namespace url(http://www.w3.org/1999/xhtml);\n"},
    {"@counter-style thumbs{system:cyclic;symbols:\"👍\";suffix:\" \"}",
        "@counter-style thumbs {system: cyclic; symbols: \"👍\"; suffix: \" \";}\n"},
    {"@font-palette-values --x{font-family:Bixa;override-colors:0 red}",
        "@font-palette-values --x {font-family: Bixa; override-colors: 0 red;}\n"},
    {"@charset \"utf-8\";@font-face{font-family:x;src:url(a.woff2)format(\"woff2\")}",
        "@charset \"utf-8\";\n@font-face {font-family: x; src: url(a.woff2) format(\"woff2\");}\n"},
    // Unknown at-rules: a statement, a block of rules, a block of declarations.
    {"@unknown foo  bar;@unknown foo{a{b:c}}@unknown-block{x:y}",
        "@unknown foo bar;\n@unknown foo {\n    a {b: c;}\n}\n@unknown-block {x: y;}\n"},
};

// "@media(" and "@scope(" may lose their blank, since the parenthesis cannot become part of the
// at-keyword. After a plain word the blank has to stay: "and(" or "card(" would be read as the
// start of a function, and the condition would no longer parse as one.
const FormatTable kAtRulesCompressed = {
    {"@media (400px <= width <= 800px) and (orientation : landscape) , print{a{b:c}}",
        "@media(400px<=width<=800px) and (orientation:landscape),print{\na{b:c}\n}\n"},
    {"@supports selector(a > b) and (gap : 1px){a{b:c}}", "@supports selector(a>b) and (gap:1px){\na{b:c}\n}\n"},
    {"@layer base , components;@container card (inline-size > 30em) and style(--x: 1){a{b:c}}",
        "@layer base,components;\n@container card (inline-size>30em) and style(--x:1){\na{b:c}\n}\n"},
    {"@scope (.card) to (.content){img{b:c}}", "@scope(.card) to (.content){\nimg{b:c}\n}\n"},
    {"@keyframes spin{from{opacity:0}to{opacity:1}}", "@keyframes spin{\nfrom{opacity:0}\nto{opacity:1}\n}\n"},
    {"@page :first{margin:1in}", "@page :first{margin:1in}\n"},
};

TEST(ModernAtRules, HeadsFormattedByKindAndTheRestGenerically)
{
    ExpectFormats(ModernOptions("compact"), kAtRulesCompact);
    ExpectFormats(ModernOptions("compressed"), kAtRulesCompressed);
    // The margin box @top-left is nested like a rule and gets its own lines, and margin keeps its
    // place after it. The compact table has the same page rule on one line, so the two together
    // pin the order in both layouts.
    EXPECT_EQ(Formatted("@page{@top-left{content:\"x\"}margin:1in}", ModernOptions("expanded")),
        "@page {\n    @top-left {\n        content: \"x\";\n    }\n    margin: 1in;\n}\n");
}

// Letter case changes only what CSS reads without regard to case.
TEST(ModernMeaning, CaseChangesOnlyNamesCssReadsWithoutCase)
{
    cssformat_options lower = ModernOptions("compact");
    // As the tables below show, 2 writes names in lower case and 1 in upper case; the same holds
    // for propertyCase.
    lower.selectorCase = 2;
    lower.propertyCase = 2;
    // Class and id names, attribute values, custom properties and names chosen by the page keep
    // their case. Arguments follow what the function takes: ::slotted(SPAN) and :IS(P,.Q) hold
    // selectors, so SPAN and P are lowered but .Q is not, while ::PART(Label) and :LANG(EN-US)
    // hold plain names and stay as written.
    const FormatTable lowerCases = {
        {"DIV.Foo#Bar[DATA-X=\"Y\" I]:HOVER::BEFORE{COLOR:Red;--My-Var:Blue}",
            "div.Foo#Bar[data-x=\"Y\" I]:hover::before {color: Red; --My-Var: Blue;}\n"},
        {"A:LANG(EN-US)::PART(Label)::SLOTTED(SPAN):IS(P,.Q){X:Y}",
            "a:lang(EN-US)::part(Label)::slotted(span):is(p, .Q) {x: Y;}\n"},
        {"@LAYER Base{@KEYFRAMES Spin{FROM{OPACITY:0}}}",
            "@layer Base {\n    @keyframes Spin {\n        from {opacity: 0;}\n    }\n}\n"},
        {"@CONTAINER Side (MIN-WIDTH:1PX){A{ANIMATION-NAME:Spin;CONTAINER-NAME:Side}}",
            "@container Side (MIN-WIDTH: 1PX) {\n    a {animation-name: Spin; container-name: Side;}\n}\n"},
    };
    ExpectFormats(lower, lowerCases);
    // Starts from the lower-case options and overrides both case settings, so the two runs differ
    // in direction alone.
    cssformat_options upper = lower;
    upper.selectorCase = 1;
    upper.propertyCase = 1;
    // The opposite direction guards the same names: .foo, #bar, --my-var, the layer base and the
    // animation spin stay in lower case, while div, data-x, from and the at-rule names are raised.
    // Raising --my-var would break the var() references to it, as custom property names are
    // case-sensitive.
    const FormatTable upperCases = {
        {"div.foo#bar[data-x=\"y\"]::part(label):lang(en){color:red;--my-var:blue}",
            "DIV.foo#bar[DATA-X=\"y\"]::PART(label):LANG(en) {COLOR: red; --my-var: blue;}\n"},
        {"@layer base{@keyframes spin{from{opacity:0}}}",
            "@LAYER base {\n    @KEYFRAMES spin {\n        FROM {OPACITY: 0;}\n    }\n}\n"},
    };
    ExpectFormats(upper, upperCases);
}

// A shorthand family is merged only from longhands none of which holds a substitution.
TEST(ModernMeaning, MergesLeaveLonghandsThatHoldSubstitutions)
{
    cssformat_options options = ModernOptions("compact");
    options.mergeMargin = 1;
    options.mergePadding = 1;
    options.mergeBorderWidth = 1;
    options.mergeFont = 1;
    // Allows equal sides to be written once. Four margins of 1px become "margin: 1px" in the last
    // row, while 1px 2px 3px 4px in the first has nothing to collapse.
    options.fourSideCollapse = 1;
    // One substitution blocks the whole family, wherever it stands: margin-top:var(--m) leaves the
    // other three margins unmerged, and so does an attr() nested inside calc(). What a
    // substitution yields is known only in the browser, and an unusable result inside a shorthand
    // would take the other sides down with it.
    const FormatTable cases = {
        {"a{margin-top:1px;margin-right:2px;margin-bottom:3px;margin-left:4px}", "a {margin: 1px 2px 3px 4px;}\n"},
        {"a{margin-top:var(--m);margin-right:2px;margin-bottom:3px;margin-left:4px}",
            "a {margin-top: var(--m); margin-right: 2px; margin-bottom: 3px; margin-left: 4px;}\n"},
        {"a{padding-top:env(safe-area-inset-top);padding-right:0;padding-bottom:0;padding-left:0}",
            "a {padding-top: env(safe-area-inset-top); padding-right: 0; padding-bottom: 0; padding-left: 0;}\n"},
        {"a{margin-top:1px;margin-right:calc(attr(data-x px) + 1px);margin-bottom:3px;margin-left:4px}",
            "a {margin-top: 1px; margin-right: calc(attr(data-x px) + 1px); margin-bottom: 3px; margin-left: 4px;}\n"},
        {"a{border-top-width:1px;border-right-width:1px;border-bottom-width:1px;border-left-width:var(--w)}",
            "a {border-top-width: 1px; border-right-width: 1px; border-bottom-width: 1px; border-left-width: var(--w);}\n"},
        {"a{font-style:italic;font-variant:normal;font-weight:bold;font-size:12px;line-height:1.5;font-family:var(--f)}",
            "a {font-style: italic; font-variant: normal; font-weight: bold; font-size: 12px; line-height: 1.5; "
            "font-family: var(--f);}\n"},
        // A custom property is never part of a family.
        {"a{--margin-top:1px;margin-top:1px;margin-right:1px;margin-bottom:1px;margin-left:1px}",
            "a {--margin-top: 1px; margin: 1px;}\n"},
    };
    ExpectFormats(options, cases);
}

// Colour conversion touches only the notations it knows.
TEST(ModernMeaning, ColourNotationsLeaveModernColoursAsWritten)
{
    // Covers notations the conversion does not handle, names that are no fixed colour, such as
    // currentColor, and a convertible #FF0000 in two places where it must stay: a custom
    // property's value and the fallback of var().
    const std::string modernColours =
        "a{color:rgb(0 0 0 / 50%);background:hsl(120deg 100% 50%);border-color:oklch(70% 0.1 200)}"
        "b{color:color-mix(in srgb, red 50%, blue);background-color:currentColor;outline-color:CurrentColor}"
        "c{--brand:#FF0000;color:var(--x, #FF0000)}";
    // The preset's own output is the baseline. It is first pinned to a literal text, so the loop
    // below compares with known bytes and not merely with another run. Blanks may still move, as
    // in "0 0 0/50%", because that is layout and not notation.
    const std::string untouched = Formatted(modernColours, ModernOptions("compact"));
    EXPECT_EQ(untouched,
        "a {color: rgb(0 0 0/50%); background: hsl(120deg 100% 50%); border-color: oklch(70% 0.1 200);}\n"
        "b {color: color-mix(in srgb, red 50%, blue); background-color: currentColor; outline-color: CurrentColor;}\n"
        "c {--brand: #FF0000; color: var(--x, #FF0000);}\n");
    // Runs through the notations 1 to 5 with a fresh preset for each, so no setting carries over
    // from the turn before.
    for (int notation = 1; notation <= 5; ++notation) {
        cssformat_options options = ModernOptions("compact");
        options.colourNotation = notation;
        EXPECT_EQ(Formatted(modernColours, options), untouched) << "notation " << notation;
    }
    // What it knows it still converts.
    cssformat_options shortHex = ModernOptions("compact");
    shortHex.colourNotation = 5;
    // The counterpart to the loop: had the conversion stopped working altogether, the loop would
    // still pass. Here the same #FF0000 in an ordinary declaration, and its comma-separated rgb()
    // form, both have to become #f00.
    EXPECT_EQ(Formatted("a{color:#FF0000;background:rgb(255,0,0)}", shortHex), "a {color: #f00; background: #f00;}\n");
}

// A colour is one component value: tokens that only read as a colour once their blanks
// (or a comment between them) are taken out are no colour, and converting them would turn
// a declaration the browser drops into one it applies.
TEST(ModernMeaning, ColoursAreOneComponentValue)
{
    // The first six rows must not turn into red. "#ff 0000" and "r ed" are two tokens each, "rgb
    // (" is a word followed by a parenthesis and not a function, and "rgb(255,,0,0)" has an empty
    // argument. The last four are real colours and have to convert.
    const struct {
        const char* value;
        const char* name;   // written under the names notation
    } cases[] = {
        {"#ff 0000", "#ff 0000"},
        {"r ed", "r ed"},
        {"#f/**/00", "#f/**/ 00"},
        {"rgb(1 00,0,0)", "rgb(1 00, 0, 0)"},
        {"rgb (255,0,0)", "rgb (255, 0, 0)"},
        {"rgb(255,,0,0)", "rgb(255,, 0, 0)"},
        // One component value still converts.
        {"#FF0000", "red"},
        {"rgb(255, 0, 0)", "red"},
        {"rgb(100%,0%,0%)", "red"},
        {"Red", "red"},
    };
    cssformat_options names = ModernOptions("compact");
    names.colourNotation = 4;
    for (const auto& c : cases) {
        EXPECT_EQ(Formatted(std::string("a{color:") + c.value + "}", names), std::string("a {color: ") + c.name + ";}\n")
            << c.value;
    }
}

// With the classic writer choices the modern dialect writes, byte for byte, what the
// classic dialect writes for every sheet the classic dialect accepts, except which of a
// property's repeated declarations stays (the dialect's own rule, tests/api/ProfileTest).
TEST(ModernDialect, MatchesTheClassicDialectOnClassicSheets)
{
    // The last rule declares color twice, which is where the two dialects differ once repeated
    // properties are dropped. The string is kept in a variable because the array below holds its
    // c_str(), and the loop recognises the sheet by comparing its text with it; it must not change
    // while the array is in use.
    const std::string repeated = ".a{color:red}.b{color:red}.a{color:blue;color:green}";
    const char* sheets[] = {
        "h1 , h2>p + q ~ r{margin:0 auto;padding : 1px 2px}",
        "/* c */ a { color : #FF0000 ; } /* after */",
        "@charset \"utf-8\";@import url(a.css) screen;@media screen and (max-width:600px){.a{b:c}}.z{y:x}",
        "@font-face{font-family:x;src:url(a.woff)}@page :first{margin:1in}",
        "a:hover::before,a[href$=\".pdf\"]{content:\"\\201C\";background:url( x.png ) no-repeat}",
        ".a{margin-top:1px;margin-right:1px;margin-bottom:1px;margin-left:1px;font-weight:bold;font-size:12px;"
        "font-family:Arial}",
        repeated.c_str(),
        "a{*zoom:1;_height:1px;filter:progid:DXImageTransform.Microsoft.Alpha(opacity=50)}",
        "li:nth-child(2n+1){x:y}a{width:expression(1+1)}",
        "@keyframes k{from{a:b}50%{a:c}to{a:d}}a{color:red!important;b:c}",
        ".\\31  a{b:c}@media screen and (min-width:0\\0){a{b:c}}",
        "a{b:rgb(255,0,0);c:#fff}\n\n\nd{e:f}",
    };
    // A named change to a set of options. The plain function pointer accepts lambdas without
    // captures, so a variation cannot depend on the preset or sheet of the current turn.
    struct Variation {
        const char* name;
        void (*apply)(cssformat_options&);
    };
    const Variation variations[] = {
        {"as the preset", [](cssformat_options&) {}},
        {"source whitespace", [](cssformat_options& o) { o.keepSourceWhitespace = 1; }},
        {"rewriting",
            [](cssformat_options& o) {
                o.mergeMargin = 1;
                o.mergeFont = 1;
                o.colourNotation = 5;
                // The one setting under which the dialects are expected to part, and then only on
                // the sheet with the repeated color. The loop tests this field and not the
                // variation's name, so renaming a variation does no harm.
                o.dropRepeatedProperties = 1;
                o.groupIdenticalRules = 1;
            }},
        {"case and sorting",
            [](cssformat_options& o) {
                // Selectors are lowered while properties are raised, so a dialect that applied one
                // setting to the other's names would give itself away in the comparison.
                o.selectorCase = 2;
                o.propertyCase = 1;
                o.sortDeclarations = 1;
                o.ruleSortOrder = 1;
                o.omitOptionalSpaces = 1;
            }},
    };
    // Three presets, four variations and twelve sheets make 144 comparisons. In three of them, the
    // repeated sheet under "rewriting" once per preset, the outputs have to differ.
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        for (const Variation& variation : variations) {
            cssformat_options classic = ClassicOptions(preset, CSSFORMAT_DIALECT_CLASSIC);
            variation.apply(classic);
            // Copied after the variation has been applied, so both sides carry the same settings
            // and differ in the dialect alone. Copying earlier would leave the variation out of
            // the modern side.
            cssformat_options modern = classic;
            modern.dialect = CSSFORMAT_DIALECT_MODERN;
            for (const char* sheet : sheets) {
                // The difference is asserted, not skipped: if one dialect took over the other's
                // rule for repeated declarations, this check would fail. The comparison with
                // repeated goes by content, since one side is a std::string.
                if (classic.dropRepeatedProperties == 1 && sheet == repeated)
                    EXPECT_NE(Formatted(sheet, modern), Formatted(sheet, classic)) << preset << ": " << sheet;
                else
                    EXPECT_EQ(Formatted(sheet, modern), Formatted(sheet, classic))
                        << preset << ", " << variation.name << ": " << sheet;
            }
        }
    }
}

// Sources whose exact output is not pinned above but whose meaning must survive.
const FormatTable kMeaningOnly = {
    {"a{color:red\\9;margin:0;b\\31:c}@media screen and (min-width:0\\0){a{b:c}}", ""},
    {"a{width:expression(document.body.clientWidth > 800 ? \"800px\" : \"auto\")}", ""},
    {"a{width:calc(2*var(--g));--x:/* c */1px}", ""},
    {"a/* c */b,a/**/.b,*/**/b,a@/**/b,a/**/&,.a{&/**/.b{c:d}}", ""},
    {"a// a line comment ends with its line\n.b,c/* a block comment\n does not */.d{x:y}", ""},
    {"a{b:x <! --y}", ""},
    // An @scope's prelude is selectors: its nth arguments and combinators are spaced as a rule's.
    {"@scope (li:nth-child( 2n + 1 )) to (.a+.b){c{d:e}}", ""},
    {"@layer a{/* only a comment */}.b{/* x */color:red;/* y */.c{d:e}/* z */}", ""},
};

// Every construct above, under settings that rewrite nothing: the output means what
// the source means, keeps its comments and formats to itself.
TEST(ModernMeaning, EveryConstructKeepsItsMeaningAndSettles)
{
    // The name goes into the failure label in front of the source. Settings added here must
    // rewrite nothing: a merge, a sort or a case change would alter the dumped tree, and the
    // oracle would report it as lost meaning.
    std::vector<std::pair<const char*, cssformat_options>> settingSets = {
        {"expanded", ModernOptions("expanded")},
        {"compact", ModernOptions("compact")},
        {"compressed", ModernOptions("compressed")},
        {"expanded with tabs", WithTabs(ModernOptions("expanded"))},
    };
    cssformat_options automatic = ModernOptions("expanded");
    automatic.ruleLayout = 2;
    automatic.selectorLists = CSSFORMAT_SELECTORS_ONE_LINE;
    automatic.omitLastSemicolon = 1;
    settingSets.emplace_back("automatic layout", automatic);
    cssformat_options tight = ModernOptions("compact");
    // Puts pressure on blanks that look optional but are not. In "a{b:x <! --y}", taking out the
    // blank would join the characters into "<!--", which CSS reads as a single token of its own.
    tight.omitOptionalSpaces = 1;
    tight.removeBlankLines = 1;
    settingSets.emplace_back("compact without optional blanks", tight);
    cssformat_options sourceWhitespace = ModernOptions("compact");
    sourceWhitespace.keepSourceWhitespace = 1;
    sourceWhitespace.keepComments = 0;
    settingSets.emplace_back("the source's whitespace without comments", sourceWhitespace);
    // Holds all the tables at namespace scope; a new one has to be added by hand or its sources
    // miss the oracle. The tables local to the tests above stay out, because they belong to
    // settings that rewrite the sheet.
    const FormatTable* tables[] = {&kTokensCompact, &kTokensCompressed, &kNestingExpanded, &kNestingCompact,
        &kNestingCompressed, &kSelectorsCompact, &kSelectorsCompressed, &kDeclarationsCompact,
        &kDeclarationsCompressed, &kAtRulesCompact, &kAtRulesCompressed, &kMeaningOnly};
    // Each source runs under all seven sets, not just the preset its table was written for, so a
    // row from a compact table is also tried compressed, with tabs and without comments.
    for (const auto& [name, options] : settingSets) {
        for (const FormatTable* table : tables) {
            // An ASSERT that fails inside the helper returns from the helper alone, so a source
            // that does not parse ends its own check and the loops go on to the next one.
            for (const FormatCase& c : *table)
                ExpectMeaningKeptAndStable(c.source, options, std::string(name) + ": " + c.source);
        }
    }
}

} // namespace
