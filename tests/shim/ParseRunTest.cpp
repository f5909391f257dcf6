// A call through the entry point up to the formatter: syntax and lexical errors with
// their messages and positions, the empty style sheet, and hostile inputs that must
// neither crash nor exhaust the stack, on the success paths and on the error paths.
#include "support/Formatting.h"

#include "lexer/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The message of the lexer's own error on source, as it raises it.
std::string LexerMessage(const std::string& source)
{
    std::vector<LexedToken> tokens;
    LexicalError error;
    if (LexAll(source, Dialect::Classic, tokens, error))
        return std::string();
    return error.message;
}

void ExpectSyntaxError(const FormatResult& r, int32_t line, int32_t column)
{
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.message, kSyntaxMessage);
    EXPECT_EQ(r.errorLine, line);
    EXPECT_EQ(r.errorColumn, column);
    EXPECT_FALSE(r.resultFileExists);
}

void ExpectWritten(const FormatResult& r)
{
    EXPECT_EQ(r.result, 1) << r.message;
    EXPECT_FALSE(r.messageWritten) << r.message;
    EXPECT_EQ(r.errorLine, -1);
    EXPECT_EQ(r.errorColumn, -1);
    EXPECT_TRUE(r.resultFileExists);
}

TEST(ParseRun, SyntaxErrorReportsItsMessageAndTheTokensPosition)
{
    struct Case {
        const char* source;
        int32_t line;
        int32_t column;
    };
    const Case cases[] = {
        {"a { color: red }\n}", 2, 1},
        // The closing brace of a group missing at the end: the position of EOF.
        {"@media print {\n  a { color: red }\n", 3, 1},
        // CR LF is read as one line end.
        {"a {\r\n  b: 1 - 2\r\n}", 2, 6},
        {"\ta { b: c d", 1, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ExpectSyntaxError(FormatCss(c.source), c.line, c.column);
    }
}

TEST(ParseRun, LexicalErrorReportsTheWrappedMessageAndTheCharactersPosition)
{
    struct Case {
        const char* source;
        int32_t line;
        int32_t column;
    };
    const Case cases[] = {
        // A string left open at the line break: the line break is the offending character.
        {"a { b: \"open\n}", 1, 13},
        // A block comment left open at the end of the input.
        {"a {}\n/* never closed", 2, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string wrapped = LexerMessage(c.source);
        ASSERT_FALSE(wrapped.empty());
        const FormatResult r = FormatCss(c.source);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.message, kLexicalPrefix + wrapped);
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_EQ(r.errorColumn, c.column);
        EXPECT_FALSE(r.resultFileExists);
    }
}

TEST(ParseRun, EmptyOrCommentOnlySourceIsFormatted)
{
    for (const char* source : {"", "  \n", "/* nothing but a comment */\n"}) {
        SCOPED_TRACE(source);
        ExpectWritten(FormatCss(source));
    }
}

TEST(ParseRun, FailedCallLeavesNothingForTheNext)
{
    ExpectSyntaxError(FormatCss("a { b: c } }"), 1, 12);
    ExpectWritten(FormatCss("a { b: c }"));
}

// Hostile inputs: each must end with its proper result under the default stack, in
// reasonable time, and release everything it built without deep recursion.

TEST(ParseRunHostile, DeeplyNestedSupportsConditionIsASyntaxError)
{
    // The 257th nested parenthesis, at column 11 + 256, passes the nesting limit.
    ExpectSyntaxError(FormatCss("@supports " + Repeat("(", 100000)), 1, 267);
}

TEST(ParseRunHostile, DeeplyNestedNegationIsASyntaxError)
{
    // The 257th nested negation's "not" starts at column 3 + 5 * 256.
    ExpectSyntaxError(FormatCss("a" + Repeat(":not(", 100000)), 1, 1283);
}

TEST(ParseRunHostile, ValueOfTwoMillionTokens)
{
    const std::string value = Repeat(" x", 2000000);
    ExpectWritten(FormatCss("a { b:" + value + " }"));
    // The same value running into the end of the input fails at its last token, with
    // the whole partial tree still held by the rules while the error unwinds.
    ExpectSyntaxError(FormatCss("a { b:" + value), 1, 7 + 2 * 2000000 - 1);
}

TEST(ParseRunHostile, MillionCommentsInARow)
{
    const std::string comments = Repeat("/**/", 1000000);
    ExpectWritten(FormatCss(comments + "a {}" + comments));
    ExpectSyntaxError(FormatCss(comments + "}"), 1, 4000001);
}

} // namespace
