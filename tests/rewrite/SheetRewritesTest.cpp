// The minifying rewrites that look beyond one block: earlier copies of a rule left out,
// repeated selectors left out, joins across what was left out, licence comments kept
// inside blocks. Each with what it leaves alone; every output means what its source
// means and formats to itself.
#include "RewriteFormatting.h"
#include "support/LonghandMeaning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* source;
    const char* written;
};

cssformat_options Minified()
{
    cssformat_options options;
    EXPECT_EQ(cssformat_options_init(&options, "minified"), CSSFORMAT_OK);
    return options;
}

// Each case written as expected, meaning what its source means, and formatting to itself.
void ExpectWritten(const Case* cases, size_t count, const cssformat_options& options)
{
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const std::string output = Formatted(c.source, options);
        EXPECT_EQ(output, c.written) << c.source;
        EXPECT_EQ(LonghandMeaning(output, Reading::ByValue), LonghandMeaning(c.source, Reading::ByValue)) << c.source;
        EXPECT_EQ(Formatted(output, options), output) << c.source;
    }
}

template <size_t N>
void ExpectWritten(const Case (&cases)[N], const cssformat_options& options)
{
    ExpectWritten(cases, N, options);
}

TEST(EarlierCopies, EveryCopyButTheLastIsLeftOut)
{
    const Case cases[] = {
        {"a{color:red}b{color:blue}a{color:red}", "b{color:blue}a{color:red}"},
        {"a{c:d}x{y:z}a{c:d}w{y:z}a{c:d}", "x,w{y:z}a{c:d}"},
        // Between top-level items that end the reading in batches.
        {"a{c:d}@media print{b{c:d}}@layer x;a{c:d}", "@media print{b{c:d}}@layer x;a{c:d}"},
        // In blocks of the same condition or named layer; the condition block left empty
        // goes, the layer block stays, as it places its layer.
        {"@media print{a{c:d}}b{c:d}@media print{a{c:d}}", "b{c:d}@media print{a{c:d}}"},
        {"@supports (x:y){@media print{a{c:d}}}b{e:f}@supports (x:y){@media print{a{c:d}}}",
            "b{e:f}@supports(x:y){@media print{a{c:d}}}"},
        {"@layer x{a{c:d}}b{c:d}@layer x{a{c:d}}", "@layer x{}b{c:d}@layer x{a{c:d}}"},
        {"@layer x{a{c:d}}@layer y{a{e:f}}@layer x{a{c:d}}", "@layer x{}@layer y{a{e:f}}@layer x{a{c:d}}"},
        // The same declarations as CSS reads them; the priority with them.
        {"a{color:RED}b{c:d}a{color:red}", "b{c:d}a{color:red}"},
        {"a{c:d!important}b{c:e}a{c:d !important}", "b{c:e}a{c:d!important}"},
        // The rules around a copy left out become neighbours and are joined.
        {"a{c:d}b{e:f}a{g:h}b{e:f}", "a{c:d;g:h}b{e:f}"},
    };
    ExpectWritten(cases, Minified());
}

TEST(EarlierCopies, WhatIsNotACopy)
{
    const Case cases[] = {
        // Another place of the cascade: another condition, no condition, another
        // nesting of conditions, anonymous layers (each its own), unknown at-rules.
        {"a{c:d}@media print{a{c:d}}", "a{c:d}@media print{a{c:d}}"},
        {"@media print{a{c:d}}@media screen{a{c:d}}", "@media print{a{c:d}}@media screen{a{c:d}}"},
        {"@media a{@media b{x{c:d}}}@media b{x{c:d}}", "@media a{@media b{x{c:d}}}@media b{x{c:d}}"},
        {"@layer{a{c:d}}@layer{a{c:d}}", "@layer{a{c:d}}@layer{a{c:d}}"},
        {"@layer x{a{c:d}}b{e:f}@layer y{a{c:d}}", "@layer x{a{c:d}}b{e:f}@layer y{a{c:d}}"},
        {"@foo{a{c:d}}b{e:f}@foo{a{c:d}}", "@foo{a{c:d}}b{e:f}@foo{a{c:d}}"},
        // Other declarations, in another order, with another priority.
        {"a{c:d;e:f}b{x:y}a{e:f;c:d}", "a{c:d;e:f}b{x:y}a{e:f;c:d}"},
        {"a{c:d}b{c:e}a{c:d!important}", "a{c:d}b{c:e}a{c:d!important}"},
        {"a{content:'x'}b{c:e}a{content:'X'}", "a{content:'x'}b{c:e}a{content:'X'}"},
        // Other selectors: class names keep their case, combinators differ, a prefixed
        // list a browser may drop as a whole.
        {".A{c:d}b{c:e}.a{c:d}", ".A{c:d}b{c:e}.a{c:d}"},
        {"a>b{c:d}x{c:e}a b{c:d}", "a>b{c:d}x{c:e}a b{c:d}"},
        {"a::-moz-selection{c:d}b{c:e}a::selection{c:d}", "a::-moz-selection{c:d}b{c:e}a::selection{c:d}"},
        // A rule before an @import or @namespace makes it invalid: it stays, so that the
        // statement is not read.
        {"a{c:d}@import 'x';a{c:d}", "a{c:d}@import 'x';a{c:d}"},
        {"@media print{a{c:d}}@namespace x url(y);@media print{a{c:d}}",
            "@media print{a{c:d}}@namespace x url(y);@media print{a{c:d}}"},
        // Nor are empty rules and blocks left out there.
        {"a{}@import 'x';b{c:d}", "a{}@import 'x';b{c:d}"},
        {"@media print{}@import 'x';b{c:d}", "@media print{}@import 'x';b{c:d}"},
        {"@media print{a{}}b{}@namespace x url(y);", "@media print{a{}}b{}@namespace x url(y);"},
        // Keyframes, at-rules with declarations and rules holding rules are left alone.
        {"@keyframes k{0%{a:b}50%{c:d}0%{a:b}}", "@keyframes k{0%{a:b}50%{c:d}0%{a:b}}"},
        {"@font-face{font-family:x}b{c:d}@font-face{font-family:x}", "@font-face{font-family:x}b{c:d}@font-face{font-family:x}"},
        {"a{b{c:d}}x{y:z}a{b{c:d}}", "a{b{c:d}}x{y:z}a{b{c:d}}"},
    };
    // (Joins across rules would join some of them.)
    cssformat_options options = Minified();
    options.joinAcrossRules = 0;
    ExpectWritten(cases, options);
}

TEST(EarlierCopies, OffLeavesEveryCopy)
{
    cssformat_options options = Minified();
    options.dropEarlierCopies = 0;
    const Case cases[] = {{"a{c:d}b{c:e}a{c:d}", "a{c:d}b{c:e}a{c:d}"}};
    ExpectWritten(cases, options);
}

TEST(RepeatedSelectors, LeftOutOfTheirList)
{
    const Case cases[] = {
        {"a,b,a{c:d}", "a,b{c:d}"},
        {"a , b,a ,b{c:d}", "a,b{c:d}"},
        {".x:hover,.x:hover,.y{c:d}", ".x:hover,.y{c:d}"},
        {"a  b,a b{c:d}", "a b{c:d}"},
        {"a::-moz-selection,b,a::-moz-selection{c:d}", "a::-moz-selection,b{c:d}"},
        // Inside other rules and blocks too.
        {"@media print{a,a{c:d}}", "@media print{a{c:d}}"},
        // The list then joins its neighbour of the same selectors; the lists of joined
        // rules hold each selector once.
        {"a,b,a{c:d}a,b{e:f}", "a,b{c:d;e:f}"},
        {"a,b{c:d}b,a,x{c:d}", "a,b,x{c:d}"},
        // A list left with joined pieces brings them all when it joins another rule.
        {"x{c:d}a,b,a{c:d}", "x,a,b{c:d}"},
        {"x{c:d}y{e:f}a,b,a{c:d}", "x,a,b{c:d}y{e:f}"},
    };
    ExpectWritten(cases, Minified());
}

TEST(RepeatedSelectors, WhatIsNoRepeat)
{
    const Case cases[] = {
        // Spelt otherwise, inside parentheses, another combinator.
        {"a,A{c:d}", "a,A{c:d}"},
        {".a,.A{c:d}", ".a,.A{c:d}"},
        {":is(a,a){c:d}", ":is(a,a){c:d}"},
        {"a b,a>b{c:d}", "a b,a>b{c:d}"},
        // An empty selector makes the list invalid as a whole: it stays so.
        {"a,,a{c:d}", "a,,a{c:d}"},
        // A list of queries is no selector list: a condition's prelude stays as written.
        {"@media print,screen,print{a{c:d}}", "@media print,screen,print{a{c:d}}"},
        {"@media (min-width:1px),(min-width:1px){a{c:d}}", "@media(min-width:1px),(min-width:1px){a{c:d}}"},
    };
    ExpectWritten(cases, Minified());
    cssformat_options off = Minified();
    off.dropRepeatedSelectors = 0;
    EXPECT_EQ(Formatted("a,b,a{c:d}", off), "a,b,a{c:d}");
    // Grouped rule order joins every rule of the same declarations: all its selectors go.
    cssformat_options grouped = Minified();
    grouped.ruleOrder = CSSFORMAT_ORDER_GROUPED;
    const std::string output = Formatted("a{c:d}x{e:f}a,b,a{c:d}", grouped);
    EXPECT_NE(output.find('b'), std::string::npos) << output;
}

// Joins never cross a rule that could change the cascade for what they move.
TEST(MinifiedPreset, NoJoinAcrossTheCascade)
{
    const Case cases[] = {
        {"a{c:d}b{c:e}x{c:d}", "a{c:d}b{c:e}x{c:d}"},
        {"a{c:d}a{c:e}", "a{c:e}"},
        {"a{c:d}.x{c:e}a{f:g}", "a{c:d;f:g}.x{c:e}"},
        // An empty rule left out stands between none (a comment not written leaves it
        // empty), nor does a condition block left empty.
        {"a{c:d}b{}x{c:d}", "a,x{c:d}"},
        {"a{c:d}b{/* x */}x{c:d}", "a,x{c:d}"},
        {"a{c:d}@media print{b{}}a{e:f}", "a{c:d;e:f}"},
        {".n{a:b}@media (x){.n{t:n}}.n{o:c}@media (x){.n{t:n}}", ".n{a:b;o:c}@media(x){.n{t:n}}"},
        {"a{c:d}@media print{b{e:f}}a{e:f}", "a{c:d}@media print{b{e:f}}a{e:f}"},
    };
    ExpectWritten(cases, Minified());
}

TEST(JoinAcrossRules, JoinedWhereNoRuleBetweenDeclaresTheSameFamily)
{
    const Case cases[] = {
        // The same declarations: the later selectors join the earlier rule.
        {"a{color:red}b{margin:0}x{color:red}", "a,x{color:red}b{margin:0}"},
        {"a{c:d}b{e:f}c{g:h}x{c:d}", "a,x{c:d}b{e:f}c{g:h}"},
        // The same selectors: the later declarations join the earlier block.
        {"a{color:red}b{margin:0}a{padding:0}", "a{color:red;padding:0}b{margin:0}"},
        // A join may make another: the joined list is the list of a later rule.
        {"a{c:d}x{g:h}b{c:d}a,b{e:f}", "a,b{c:d;e:f}x{g:h}"},
        {"a{c:d}x{e:f}b{c:d}y{g:h}a,b{e:f}", "a,b{c:d}x,a,b{e:f}y{g:h}"},
        // Custom properties are each a family of their own.
        {"a{--x:1}b{--y:2}c{--x:1}", "a,c{--x:1}b{--y:2}"},
    };
    ExpectWritten(cases, Minified());
}

TEST(JoinAcrossRules, NeverAcrossTheCascade)
{
    const Case cases[] = {
        // A rule between declares the property, or one of its family: its shorthands,
        // longhands, logical, prefixed and legacy forms, or all.
        {"a{color:red}b{color:blue}x{color:red}", "a{color:red}b{color:blue}x{color:red}"},
        {"a{margin-top:0}b{margin:1px}x{margin-top:0}", "a{margin-top:0}b{margin:1px}x{margin-top:0}"},
        {"a{margin-left:0}b{margin-inline-start:1px}x{margin-left:0}",
            "a{margin-left:0}b{margin-inline-start:1px}x{margin-left:0}"},
        {"a{top:0}b{inset:1px}x{top:0}", "a{top:0}b{inset:1px}x{top:0}"},
        {"a{width:0}b{min-width:1px}x{width:0}", "a{width:0}b{min-width:1px}x{width:0}"},
        {"a{line-height:1}b{font:12px x}x{line-height:1}", "a{line-height:1}b{font:12px x}x{line-height:1}"},
        {"a{align-items:x}b{-webkit-align-items:y}x{align-items:x}",
            "a{align-items:x}b{-webkit-align-items:y}x{align-items:x}"},
        {"a{gap:0}b{grid-gap:1px}x{gap:0}", "a{gap:0}b{grid-gap:1px}x{gap:0}"},
        {"a{column-count:2}b{columns:3}x{column-count:2}", "a{column-count:2}b{columns:3}x{column-count:2}"},
        {"a{overflow-wrap:x}b{word-wrap:y}x{overflow-wrap:x}", "a{overflow-wrap:x}b{word-wrap:y}x{overflow-wrap:x}"},
        {"a{color:red}b{all:unset}x{color:red}", "a{color:red}b{all:unset}x{color:red}"},
        {"a{all:unset}b{color:red}x{all:unset}", "a{all:unset}b{color:red}x{all:unset}"},
        {"a{--x:1}b{--x:2}c{--x:1}", "a{--x:1}b{--x:2}c{--x:1}"},
        // Lists a browser may drop as a whole are joined only to lists of the same prefixes.
        {"a::-moz-selection{c:d}b{e:f}a::selection{c:d}", "a::-moz-selection{c:d}b{e:f}a::selection{c:d}"},
        // Nothing moves across a rule that holds rules, a written comment, or out of its block.
        {"a{c:d}b{x{e:f}}y{c:d}", "a{c:d}b{x{e:f}}y{c:d}"},
        {"a{c:d}/*! l */y{c:d}", "a{c:d}/*! l */y{c:d}"},
        {"a{c:d}@media print{b{e:f}}y{c:d}", "a{c:d}@media print{b{e:f}}y{c:d}"},
    };
    ExpectWritten(cases, Minified());
    cssformat_options off = Minified();
    off.joinAcrossRules = 0;
    EXPECT_EQ(Formatted("a{color:red}b{margin:0}x{color:red}", off), "a{color:red}b{margin:0}x{color:red}");
}

TEST(LicenceComments, KeptInsideBlocksOthersLeftOut)
{
    const Case cases[] = {
        {"/*! top */a{/*! inside */color:red;/* plain */margin:0}", "/*! top */a{/*! inside */color:red;margin:0}"},
        {"@media print{/*! l */a{b:c}/* x */}", "@media print{/*! l */a{b:c}}"},
        // A licence before a rule left out stays where it was and keeps the rules around it apart.
        {"a{c:d}/*! l */b{}a{e:f}", "a{c:d}/*! l */a{e:f}"},
        // One inside a copy left out, or a selector left out, goes with what stays.
        {"a{/*! l */c:d}b{x:y}a{c:d}", "b{x:y}/*! l */a{c:d}"},
        {"a,/*! l */a{c:d}", "/*! l */a{c:d}"},
    };
    ExpectWritten(cases, Minified());
    cssformat_options off = Minified();
    off.keepLicenceComments = 0;
    EXPECT_EQ(Formatted("/*! top */a{/*! inside */color:red}", off), "/*! top */a{color:red}");
}

} // namespace
