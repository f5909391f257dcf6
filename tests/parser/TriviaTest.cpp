// The whitespace and comments around real tokens: a token's trivia before it is the
// trivia after the token before it, the trivia before the first token is the sheet's
// leading text, and the trivia after the last real token ends at the end of input.
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The index of the first real token with the text, or kNoToken.
TokenIndex Find(const TokenList& tokens, std::string_view text)
{
    for (TokenIndex token = 0; token < tokens.Size(); ++token) {
        if (tokens.Text(token) == text)
            return token;
    }
    return kNoToken;
}

TEST(Trivia, InputWithoutRealTokensIsTheTriviaBeforeEndOfInput)
{
    ParsedStyleSheet sheet(" /* a */\n// b\n");
    ASSERT_TRUE(sheet.Ok());
    const TokenList& tokens = sheet.Tokens();
    EXPECT_EQ(tokens.Kind(sheet.Sheet().end), TokenKind::EndOfFile);
    EXPECT_EQ(DumpTrivia(tokens.TriviaBefore(sheet.Sheet().end)), "Ws[ ] Comment[/* a */] Ws[\\n] Sl_comment[// b\\n]");
    EXPECT_EQ(tokens[sheet.Sheet().end].flags, kWhitespaceBefore | kLineBreakBefore | kCommentBefore);
}

TEST(Trivia, EachRunIsSeenFromBothSides)
{
    struct Case {
        const char* source;
        const char* before;   // the token the run follows
        const char* after;    // the token it precedes
        const char* run;
    };
    const Case cases[] = {
        {"  /* x */a {}", nullptr, "a", "Ws[  ] Comment[/* x */]"},
        {"a { color: /* c */ red }", ":", "red", "Ws[ ] Comment[/* c */] Ws[ ]"},
        {"a { color:/* c */red }", ":", "red", "Comment[/* c */]"},
        // A descendant combinator is only the whitespace between two selector tokens.
        {"a\tb {}", "a", "b", "Ws[\\t]"},
        {"a {}\n/* end */\n", "}", nullptr, "Ws[\\n] Comment[/* end */] Ws[\\n]"},
    };
    for (const Case& c : cases) {
        ParsedStyleSheet sheet(c.source);
        ASSERT_TRUE(sheet.Ok()) << c.source;
        const TokenList& tokens = sheet.Tokens();
        const TokenIndex after = c.after != nullptr ? Find(tokens, c.after) : sheet.Sheet().end;
        EXPECT_EQ(DumpTrivia(tokens.TriviaBefore(after)), c.run) << c.source;
        if (c.before != nullptr)
            EXPECT_EQ(DumpTrivia(tokens.TriviaAfter(Find(tokens, c.before))), c.run) << c.source;
        else
            EXPECT_EQ(after, 0u) << c.source;
    }
}

} // namespace
