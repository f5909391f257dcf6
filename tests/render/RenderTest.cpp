// Token text and spacing, seen through whole formatting calls: selectors, declarations,
// group heads, comments and the optional blanks, one setting combination per case.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row holds a source fragment and the text expected for it; the tests add the surrounding braces
// themselves. FirstLine and Declaration each make one formatting call and cut out the part of
// interest, so a row need not spell out the whole sheet. ReadBack instead returns the whole text,
// after feeding it to the formatter a second time. Settings come from Defaults(), from With, or
// from a local object changed before the call.
struct Case {
    std::string source;
    std::string written;
};

// The first line the formatter writes for the source.
std::string FirstLine(const std::string& source, const Settings& settings = Defaults())
{
    const FormatResult result = FormatCss(source, settings);
    // A failed call is recorded but does not end the helper, because the fatal assertions of
    // GoogleTest cannot be used in a function that returns a value.
    EXPECT_EQ(result.result, 1) << source << ": " << result.message;
    // Without a line break find gives npos, and substr then returns the whole text.
    return result.text.substr(0, result.text.find('\n'));
}

// The text of the declaration written for "a{<declaration>}", without indentation.
// The text of the whole sheet, after checking that formatting it again succeeds.
std::string ReadBack(const std::string& source, const Settings& settings)
{
    const FormatResult once = FormatCss(source, settings);
    EXPECT_EQ(once.result, 1) << once.message;
    // The second call must use the same settings. Only its success is checked; its text is not
    // compared with the first.
    const FormatResult again = FormatCss(once.text, settings);
    EXPECT_EQ(again.result, 1) << "read back: " << again.message << " at " << again.errorLine << ":" << again.errorColumn;
    return once.text;
}

// Wraps the declaration in a rule, formats it and cuts out what stands between the first line
// break and the closing brace's line. This needs a layout that gives the declaration and the brace
// lines of their own.
std::string Declaration(const std::string& declaration, const Settings& settings = Defaults())
{
    const FormatResult result = FormatCss("a{" + declaration + "}", settings);
    EXPECT_EQ(result.result, 1) << declaration << ": " << result.message;
    // The search from the end finds the rule's own closing brace, even if the declaration text
    // held a similar sequence earlier.
    const size_t start = result.text.find('\n') + 1;
    const size_t end = result.text.rfind("\n}");
    std::string text = result.text.substr(start, end - start);
    // Dropping the leading blanks keeps the expected texts independent of the indent width. The
    // piece must hold something other than blanks, since substr throws when given npos.
    return text.substr(text.find_first_not_of(' '));
}

// The parameter is a plain function pointer, so a lambda passed here cannot capture anything. The
// change is applied to a default-constructed Settings, not to the result of Defaults().
Settings With(void (*change)(Settings&))
{
    Settings settings;
    change(settings);
    return settings;
}

// Combinators get a blank on both sides and a comma only one after it, while a run of blanks
// shrinks to one. The nth-child rows differ because "+1" without a blank is one token: "2n+1"
// becomes "2n +1", but "2n + 1" keeps its separate sign.
TEST(Selectors, WrittenWithTheirBlanks)
{
    const Case cases[] = {
        {"a>b", "a > b"},
        {"a .b", "a .b"},
        {"a.b", "a.b"},
        {"a#b", "a#b"},
        {"a #b", "a #b"},
        {"a  b", "a b"},
        {"a,b", "a, b"},
        {"a ~ b+c", "a ~ b + c"},
        {"input[type=text]", "input[type=text]"},
        {"a[href^=\"http\"]", "a[href^=\"http\"]"},
        {"a:not(.b)", "a:not(.b)"},
        {"a::before", "a::before"},
        {"li:nth-child(2n+1)", "li:nth-child(2n +1)"},
        {"li:nth-child(2n + 1)", "li:nth-child(2n + 1)"},
        {"li:nth-child(-n+3)", "li:nth-child(-n +3)"},
        {"*", "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(c.source + "{}"), c.written + "{}") << c.source;
}

TEST(Selectors, OptionalBlanksLeftOut)
{
    // Blanks around ">" and "~" and after a comma can go, since the selector means the same
    // without them.
    const Settings omit = With([](Settings& s) { s.omitOptionalSpaces = 1; });
    EXPECT_EQ(FirstLine("a > b{}", omit), "a>b{}");
    EXPECT_EQ(FirstLine("a, b ~ c{}", omit), "a,b~c{}");
    // A descendant combinator is no optional blank.
    EXPECT_EQ(FirstLine("a b .c{}", omit), "a b .c{}");
}

// Value 1 writes capitals, 2 small letters and 3 leaves the source alone. Class names are changed
// along with element names.
TEST(Selectors, CaseSetting)
{
    EXPECT_EQ(FirstLine("a.b{}", With([](Settings& s) { s.selectorCase = 1; })), "A.B{}");
    EXPECT_EQ(FirstLine("DIV.Nav{}", With([](Settings& s) { s.selectorCase = 2; })), "div.nav{}");
    EXPECT_EQ(FirstLine("DIV.Nav{}", With([](Settings& s) { s.selectorCase = 3; })), "DIV.Nav{}");
}

// Whitespace between two selector tokens is a descendant combinator and must survive;
// where the source wrote no whitespace the tokens stay together.
TEST(Selectors, DescendantCombinatorKept)
{
    const Case cases[] = {
        {"div [title]", "div [title]"},
        {"div[title]", "div[title]"},
        {"a[b] c", "a[b] c"},
        {"a[b]c", "a[b]c"},
        {"a[b] #x", "a[b] #x"},
        {"a[b]#x", "a[b]#x"},
        {".nav :focus", ".nav :focus"},
        {"a:hover", "a:hover"},
        {"a :not(.b) c", "a :not(.b) c"},
        {"a[b]", "a[b]"},
        // Inside a pseudo-class's parentheses too.
        {"a:not(b [c])", "a:not(b [c])"},
        {"a:not(b[c])", "a:not(b[c])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstLine(c.source + "{}"), c.written + "{}") << c.source;
        // The same expected text serves both runs, because the blanks in these rows are all
        // descendant combinators; dropping one would turn "div [title]" into "div[title]", which
        // matches other elements.
        Settings omit;
        omit.omitOptionalSpaces = 1;
        EXPECT_EQ(FirstLine(c.source + "{}", omit), c.written + "{}") << c.source << " without optional blanks";
    }
}

TEST(Selectors, CommentIsNoWhitespace)
{
    const Settings comments = With([](Settings& s) { s.keepComments = 1; });
    EXPECT_EQ(FirstLine("a/**/.b{}", comments), "a/**/.b{}");
    EXPECT_EQ(FirstLine("a/**/#b{}", comments), "a/**/#b{}");
    EXPECT_EQ(FirstLine("a /**/.b{}", comments), "a/**/ .b{}");
    EXPECT_EQ(FirstLine("a/**/[b]{}", comments), "a/**/[b]{}");
}

// The sign before n is part of the argument and gets no blanks of its own, and one the source put
// after it stays. The last line shows both uses of "+": a combinator with blanks between a and b,
// then a sign inside the parentheses.
TEST(Selectors, SignStaysOnTheNameInAnNthArgument)
{
    EXPECT_EQ(FirstLine(":nth-child(+n+2){}"), ":nth-child(+n +2){}");
    EXPECT_EQ(FirstLine(":nth-child(+ n+2){}"), ":nth-child(+ n +2){}");
    EXPECT_EQ(FirstLine("a+b:nth-child(2n+1){}"), "a + b:nth-child(2n +1){}");
}

// A missing semicolon is added, and the colon and commas get one blank after them. With
// "!important" the value keeps the source's spacing: "margin:0 auto!important" gains no blank
// after the colon and "0  auto" keeps both of its blanks, though a blank before the colon is still
// dropped. The inside of url() is untouched.
TEST(Declarations, WrittenWithTheirBlanks)
{
    const Case cases[] = {
        {"color:red", "color: red;"},
        {"font:12px/1.5 a,b", "font: 12px/1.5 a, b;"},
        {"margin:0 auto!important;", "margin:0 auto!important;"},
        {"margin : 0  auto !important", "margin: 0  auto !important;"},
        {"background:url( a.png ) no-repeat", "background: url( a.png ) no-repeat;"},
        {"font-family:\"A B\",serif", "font-family: \"A B\", serif;"},
        {"color:", "color:;"},
        {"color:;", "color:;"},
        {"transition:opacity .3s,color 1s", "transition: opacity .3s, color 1s;"},
        {"box-shadow:0 0 0 1px rgba(0,0,0,.5)", "box-shadow: 0 0 0 1px rgba(0, 0, 0, .5);"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declaration(c.source), c.written) << c.source;
}

// Leaving out optional blanks keeps those that separate values, as in "12px/1.5 a,b". The property
// case reaches only the name, so "Red" stays as written under both values. A kept comment follows
// the semicolon directly.
TEST(Declarations, SettingsOfTheirText)
{
    EXPECT_EQ(Declaration("color:red", With([](Settings& s) { s.omitOptionalSpaces = 1; })), "color:red;");
    EXPECT_EQ(Declaration("font:12px/1.5 a, b", With([](Settings& s) { s.omitOptionalSpaces = 1; })),
        "font:12px/1.5 a,b;");
    EXPECT_EQ(Declaration("COLOR: Red;", With([](Settings& s) { s.propertyCase = 2; })), "color: Red;");
    EXPECT_EQ(Declaration("color: Red;", With([](Settings& s) { s.propertyCase = 1; })), "COLOR: Red;");
    EXPECT_EQ(Declaration("x:y; /* c */", With([](Settings& s) { s.keepComments = 1; })), "x: y;/* c */");
}

// A number that touched the next token in the source is one CSS token the lexer split.
TEST(Declarations, NumbersGluedToTheirNeighbours)
{
    // A blank inside "100dvh", "2x" or "1e3" would make two values out of one, while the source's
    // blank in "1fr 2fr" has to stay.
    const Case cases[] = {
        {"grid-template-columns:1fr 2fr", "grid-template-columns: 1fr 2fr;"},
        {"height:100dvh", "height: 100dvh;"},
        {"background-image:image-set(\"a.png\" 2x)", "background-image: image-set(\"a.png\" 2x);"},
        {"z:1e3", "z: 1e3;"},
        {"unicode-range:U+0000-00FF", "unicode-range: U+0000-00FF;"},
        {"border:1px solid", "border: 1px solid;"},
        {"margin:1px 2px", "margin: 1px 2px;"},
        {"margin:0", "margin: 0;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declaration(c.source), c.written) << c.source;
}

// Without optional blanks the one between "@media" and a parenthesis goes, but the one after "and"
// stays, because "and(" would read as a function. The blank before the brace appears only where
// the source had one. The selector case also applies to the at-keyword and the media type.
TEST(GroupHeads, WrittenWithTheirBlanks)
{
    const Settings omit = With([](Settings& s) { s.omitOptionalSpaces = 1; });
    const std::string media = "@media screen and (max-width: 600px) {a{}}";
    EXPECT_EQ(FirstLine(media), "@media screen and (max-width: 600px) {");
    EXPECT_EQ(FirstLine(media, omit), "@media screen and (max-width:600px){");
    EXPECT_EQ(FirstLine("@media screen and (max-width:1px){a{}}"), "@media screen and (max-width: 1px){");
    EXPECT_EQ(FirstLine("@media (a:b){a{}}"), "@media (a: b){");
    EXPECT_EQ(FirstLine("@media (a:b){a{}}", omit), "@media(a:b){");
    EXPECT_EQ(FirstLine("@media print,screen{a{}}"), "@media print, screen{");
    EXPECT_EQ(FirstLine("@MEDIA Print{a{}}", With([](Settings& s) { s.selectorCase = 2; })), "@media print{");
}

// A keyword or name that the source separated from a parenthesis keeps its blank, and
// a function call keeps its parenthesis on its name.
TEST(GroupHeads, ParenthesesKeepTheirMeaning)
{
    const Settings omit = With([](Settings& s) { s.omitOptionalSpaces = 1; });
    EXPECT_EQ(FirstLine("@supports (filter:blur(0)){a{}}"), "@supports (filter: blur(0)){");
    EXPECT_EQ(FirstLine("@supports (filter:blur(0)){a{}}", omit), "@supports(filter:blur(0)){");
    EXPECT_EQ(FirstLine("@supports not (display:grid){a{}}", omit), "@supports not (display:grid){");
    // The blank before "or" may go because the closing parenthesis already ends the condition; the
    // one after "or" must stay, or it would become a function name.
    EXPECT_EQ(FirstLine("@supports (a:b) or (c:d){a{}}", omit), "@supports(a:b)or (c:d){");
    EXPECT_EQ(FirstLine("@media only screen and (color){a{}}", omit), "@media only screen and (color){");
    // No blank may slip in before these parentheses, even empty ones: the name and its parenthesis
    // together form the call.
    EXPECT_EQ(FirstLine("@-moz-document url-prefix(){a{}}"), "@-moz-document url-prefix(){");
    EXPECT_EQ(FirstLine("@document domain(\"a.org\"){a{}}", omit), "@document domain(\"a.org\"){");
}

// A number keeps the unit or name it touched: "100 dvh" would never apply.
TEST(GroupHeads, NumbersKeepTheirUnits)
{
    EXPECT_EQ(FirstLine("@supports (height:100dvh){a{}}"), "@supports (height: 100dvh){");
    EXPECT_EQ(FirstLine("@media (min-resolution:2x){a{}}"), "@media (min-resolution: 2x){");
    // The doubled backslash is C++ escaping; the style sheet holds a single one, between two
    // zeros.
    EXPECT_EQ(FirstLine("@media (min-width:0\\0){a{}}"), "@media (min-width: 0\\0){");
}

// In layouts that join lines, a line comment still ends its line, and no two tokens are
// written so that they open a comment; the text reads back as it was meant.
TEST(OneLineLayouts, NothingBecomesAComment)
{
    Settings oneLine;
    oneLine.ruleLayout = 1;
    oneLine.keepComments = 1;
    // The comment runs to the end of its line, so the line break after "//x" has to be written
    // even in this layout. Without it the rest of the rule, closing brace included, would be part
    // of the comment.
    const std::string withLineComment = ReadBack("a{b://x\nc;d:e}", oneLine);
    EXPECT_EQ(withLineComment, "a{b://x\n c; d: e;}\n");
    // Two slashes in a row would open a line comment and swallow ";c:d}", so the blank between
    // them is kept.
    EXPECT_EQ(ReadBack("a{b:/ /;c:d}", oneLine), "a{b:/ /; c: d;}\n");
    // The copy takes over the one-line layout and the kept comments, then adds the tightest
    // spacing, where the blank between the slashes is most at risk.
    Settings tight = oneLine;
    tight.omitOptionalSpaces = 1;
    EXPECT_EQ(ReadBack("a{b:/ /;c:d}", tight), "a{b:/ /;c:d;}\n");
}

// The whitespace written after a token, as each layout folds it: the one-line layout joins
// a run of line breaks into one blank but keeps the line break that ends a line comment
// (up to eight of them after one token; past that, blank lines are stepped over instead);
// a CR LF is one line end; removing blank lines keeps the first line break of a run and
// the indentation after its last.
TEST(OneLineLayouts, TrailingWhitespaceFolds)
{
    const struct {
        const char* source;
        int32_t ruleLayout;
        int32_t keepSourceWhitespace;
        int32_t removeBlankLines;
        int32_t keepComments;
        const char* written;
    } cases[] = {
        {"a{b:c/* x */\n\n\n/* y */;d:e}", 1, 0, 0, 1, "a{b: c/* x */ /* y */; d: e;}\n"},
        {"a{b:c;//1\n\n\n  d:e}", 1, 1, 0, 1, "a{b:c;//1\n   d:e;}"},
        {"a{b:c;//1\n//2\n//3\n//4\n//5\n//6\n//7\n//8\n\n\n  d:e}", 1, 1, 0, 1,
            "a{b:c;//1\n//2\n//3\n//4\n//5\n//6\n//7\n//8\n   d:e;}"},
        {"a{b:c;//1\n//2\n//3\n//4\n//5\n//6\n//7\n//8\n//9\n\n\n  d:e}", 1, 1, 0, 1,
            "a{b:c;//1\n//2\n//3\n//4\n//5\n//6\n//7\n//8\n//9\n  d:e;}"},
        {"a{b:c;\r\n\r\n\r\n  d:e}", 1, 1, 0, 0, "a{b:c;   d:e;}"},
        {"a{b:c;\n \n\t\n   d:e;\r\n\r\n  f:g}", 0, 1, 1, 0, "a{b:c;\n   d:e;\n  f:g;}"},
        {"a{b:c;/* x */\n\n\n  /* y */\n  d:e}", 0, 1, 1, 1, "a{b:c;/* x */\n  /* y */\n  d:e;}"},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.ruleLayout = c.ruleLayout;
        settings.keepSourceWhitespace = c.keepSourceWhitespace;
        settings.removeBlankLines = c.removeBlankLines;
        settings.keepComments = c.keepComments;
        const FormatResult result = FormatCss(c.source, settings);
        EXPECT_EQ(result.result, 1) << c.source << ": " << result.message;
        EXPECT_EQ(result.text, c.written) << c.source;
    }
}

// The queries after an import follow the same blank rules as a @media head, though a semicolon
// ends them. The blank between the address and the media type stays even when optional ones are
// left out, while both blanks around the colon in "min-width : 600px" go.
TEST(Statements, ImportMediaQueriesKeepTheirMeaning)
{
    const Settings omit = With([](Settings& s) { s.omitOptionalSpaces = 1; });
    EXPECT_EQ(FirstLine("@import url(a.css) screen and (color);"), "@import url(a.css) screen and (color);");
    EXPECT_EQ(FirstLine("@import url(a.css) screen and (color);", omit), "@import url(a.css) screen and (color);");
    EXPECT_EQ(FirstLine("@import \"a.css\" print,screen;"), "@import \"a.css\" print, screen;");
    EXPECT_EQ(FirstLine("@import url(a.css) screen and (min-width:600px);"),
        "@import url(a.css) screen and (min-width: 600px);");
    EXPECT_EQ(FirstLine("@import url(a.css) screen and (min-width : 600px);", omit),
        "@import url(a.css) screen and (min-width:600px);");
    EXPECT_EQ(FirstLine("@charset \"utf-8\";"), "@charset \"utf-8\";");
}

// Any whitespace before the brace, line breaks included, is written as one blank, and none is
// added where the source had none.
TEST(Braces, GapBeforeTheOpeningBraceFollowsTheSource)
{
    EXPECT_EQ(FirstLine("a{}"), "a{}");
    EXPECT_EQ(FirstLine("a {}"), "a {}");
    EXPECT_EQ(FirstLine("a\n\n{}"), "a {}");
    EXPECT_EQ(FirstLine("a {}", With([](Settings& s) { s.omitOptionalSpaces = 1; })), "a{}");
    // A comment between selector and brace is written once, after the selector; one
    // with blanks in it counts as a gap.
    const Settings comments = With([](Settings& s) { s.keepComments = 1; });
    EXPECT_EQ(FirstLine("a/*c*/{}", comments), "a/*c*/{}");
    EXPECT_EQ(FirstLine("a/* c */{}", comments), "a/* c */ {}");
}

} // namespace
