// The Less dialect's lexer: what it reads as one token beside the modern dialect's
// tokens (line comments, interpolations inside names, variable variables, escapes and
// scripts), and where a name it extends ends.
#include "lexer/Lexer.h"

#include "syntax/Token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The texts of the tokens of source, hidden ones included, "|" between them.
std::string Texts(const std::string& source)
{
    std::vector<LexedToken> lexed;
    LexicalError error;
    EXPECT_TRUE(LexAll(source, Dialect::Less, lexed, error)) << source << ": " << error.message;
    std::string texts;
    for (const LexedToken& token : lexed) {
        if (token.kind != TokenKind::EndOfFile)
            texts += (texts.empty() ? "" : "|") + std::string(token.text);
    }
    return texts;
}

TEST(LessLexer, TheAdditionsAreTokensOfTheirOwn)
{
    const struct {
        const char* source;
        const char* texts;
    } cases[] = {
        {"a // it's\nb", "a| |// it's\n|b"},
        {"a//x", "a|//x"},
        {".col-@{i}-@{n} x", ".col-@{i}-@{n}| |x"},
        {"@{p}-width:", "@{p}-width|:"},
        {"#@{id}.@{c}", "#@{id}|.@{c}"},
        {"@{@name}", "@{@name}"},
        {"@@name;", "@@name|;"},
        {"~\"a b\" ~'c' ~`d`", "~\"a b\"| |~'c'| |~`d`"},
        {"`1 + \"}\"`;", "`1 + \"}\"`|;"},
        // Not an interpolation: "@" and a block.
        {"@{ a }", "@|{| |a| |}"},
        // A code point no name holds ends the name after an interpolation.
        {"a@{b}\xC2\xA0", "a@{b}|\xC2\xA0"},
        {"url(//x/y.png)", "url(//x/y.png)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(c.source), c.texts) << c.source;
}

TEST(LessLexer, AnUnclosedScriptStopsTheScan)
{
    std::vector<LexedToken> lexed;
    LexicalError error;
    EXPECT_FALSE(LexAll("a: `x;\n", Dialect::Less, lexed, error));
    EXPECT_EQ(error.message, "unclosed string: a string must end on the line it starts on");
}

} // namespace
