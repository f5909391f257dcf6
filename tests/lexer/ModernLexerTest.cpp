// The modern dialect's lexer: the tokens of CSS where the classic one stops or reads
// otherwise (custom property names, whole at-keywords, a "!" that begins no priority,
// "//" as two solidi, urls and numbers as CSS reads them), the errors it stops with in
// a person's words, and the classic dialect refusing the same sources with its own
// messages. The whole tokenizer is checked against an outside suite in
// TokenizerSuiteTest.cpp.
#include "LexedTokens.h"
#include "lexer/Lexer.h"

#include "syntax/Token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Stop {
    uint32_t line;
    uint32_t column;
    uint32_t offset;
    std::string message;
};

bool operator==(const Stop& a, const Stop& b)
{
    return a.line == b.line && a.column == b.column && a.offset == b.offset && a.message == b.message;
}

std::ostream& operator<<(std::ostream& out, const Stop& s)
{
    return out << s.line << ":" << s.column << " (offset " << s.offset << ") [" << s.message << "]";
}

// Every token of source in the dialect, hidden ones included, without the final EOF
// token; a lexical error fails the test.
std::vector<Tok> Lex(const std::string& source, Dialect dialect = Dialect::Modern)
{
    std::vector<LexedToken> lexed;
    LexicalError error;
    EXPECT_TRUE(LexAll(source, dialect, lexed, error)) << "source: " << source << ": " << error.message;
    std::vector<Tok> tokens;
    for (const LexedToken& token : lexed) {
        if (token.kind != TokenKind::EndOfFile)
            tokens.push_back({TokenKindName(token.kind), std::string(token.text), token.line, token.column});
    }
    return tokens;
}

// Where and why the dialect stops reading source; line 0 when it reads to the end.
Stop StopOf(const std::string& source, Dialect dialect)
{
    std::vector<LexedToken> tokens;
    LexicalError error;
    if (LexAll(source, dialect, tokens, error))
        return {0, 0, 0, "no error"};
    return {error.line, error.column, error.offset, error.message};
}

struct TokenCase {
    std::string source;
    std::vector<Tok> tokens;
};

void ExpectModernTokens(const std::vector<TokenCase>& cases)
{
    for (const TokenCase& c : cases)
        EXPECT_EQ(Lex(c.source), c.tokens) << "source: " << c.source;
}

TEST(ModernLexer, CustomPropertyNames)
{
    ExpectModernTokens({
        {"--x:1", {{"identifier", "--x", 1, 1}, {"COLON", ":", 1, 4}, {"ANY_NUMBER", "1", 1, 5}}},
        // Letter case is kept; digits, hyphens, escapes and non-ASCII bytes go on the name.
        {"--My-Var", {{"identifier", "--My-Var", 1, 1}}},
        {"--00-l", {{"identifier", "--00-l", 1, 1}}},
        {"---x", {{"identifier", "---x", 1, 1}}},
        {"--\xC3\xA9t\xC3\xA9", {{"identifier", "--\xC3\xA9t\xC3\xA9", 1, 1}}},
        {"--a\\:b", {{"identifier", "--a\\:b", 1, 1}}},
        {"var(--x,1px)",
            {{"identifier", "var", 1, 1}, {"LBRACKET", "(", 1, 4}, {"identifier", "--x", 1, 5}, {"COMMA", ",", 1, 8},
                {"ANY_NUMBER", "1px", 1, 9}, {"RBRACKET", ")", 1, 12}}},
        // "-->" stays the markup closer.
        {"-->", {{"CDC", "-->", 1, 1}}},
        // A class or an identifier with two leading hyphens.
        {".--x", {{"CLASSDECL", ".--x", 1, 1}}},
        {"a:--state", {{"identifier", "a", 1, 1}, {"COLON", ":", 1, 2}, {"identifier", "--state", 1, 3}}},
    });
}

// An at-keyword is "@" and a whole name, as CSS reads it; the names the classic
// vocabulary has a kind for keep that kind, any other is an AT_KEYWORD.
TEST(ModernLexer, AtKeywordsAreWholeNames)
{
    ExpectModernTokens({
        {"@layer x", {{"AT_KEYWORD", "@layer", 1, 1}, {"Ws", " ", 1, 7}, {"identifier", "x", 1, 8}}},
        {"@container", {{"AT_KEYWORD", "@container", 1, 1}}},
        {"@CONTAINER", {{"AT_KEYWORD", "@CONTAINER", 1, 1}}},
        {"@property --x", {{"AT_KEYWORD", "@property", 1, 1}, {"Ws", " ", 1, 10}, {"identifier", "--x", 1, 11}}},
        {"@m", {{"AT_KEYWORD", "@m", 1, 1}}},
        {"@-foo", {{"AT_KEYWORD", "@-foo", 1, 1}}},
        {"@--", {{"AT_KEYWORD", "@--", 1, 1}}},
        {"@-webkit-foo{", {{"AT_KEYWORD", "@-webkit-foo", 1, 1}, {"LBRACE", "{", 1, 13}}},
        {"@top-left", {{"AT_KEYWORD", "@top-left", 1, 1}}},
        {"@media@-webkit-keyframes",
            {{"MEDIA_SYM", "@media", 1, 1}, {"KEYFRAMES_SYM", "@-webkit-keyframes", 1, 7}}},
        {"@MEDIA", {{"MEDIA_SYM", "@MEDIA", 1, 1}}},
        {"@mediax", {{"AT_KEYWORD", "@mediax", 1, 1}}},
        // "@" before what begins no name stands alone.
        {"@-1", {{"Any_Lex_Token", "@", 1, 1}, {"ANY_NUMBER", "-1", 1, 2}}},
    });
}

// A "!" that begins no priority is a character of its own (the "!ie" hack); "!"
// before "important", with or without blanks, is still the priority.
TEST(ModernLexer, ExclamationMarks)
{
    ExpectModernTokens({
        {"red !ie",
            {{"identifier", "red", 1, 1}, {"Ws", " ", 1, 4}, {"Any_Lex_Token", "!", 1, 5}, {"identifier", "ie", 1, 6}}},
        {"! x", {{"Any_Lex_Token", "!", 1, 1}, {"Ws", " ", 1, 2}, {"identifier", "x", 1, 3}}},
        {"!", {{"Any_Lex_Token", "!", 1, 1}}},
        {"!/**/important",
            {{"Any_Lex_Token", "!", 1, 1}, {"Comment", "/**/", 1, 2}, {"identifier", "important", 1, 6}}},
        {"a!important", {{"identifier", "a", 1, 1}, {"IMPORTANT_SYM", "!important", 1, 2}}},
        {"! \n important", {{"IMPORTANT_SYM", "! \n important", 1, 1}}},
        // "<!" without "--" is two characters of their own.
        {"<!x", {{"Any_Lex_Token", "<", 1, 1}, {"Any_Lex_Token", "!", 1, 2}, {"identifier", "x", 1, 3}}},
    });
}

// CSS has no line comments: "//" is two solidi, and what follows them is read on.
TEST(ModernLexer, TwoSolidiAreTwoDelimiters)
{
    ExpectModernTokens({
        {"a{b:c}//x",
            {{"identifier", "a", 1, 1}, {"LBRACE", "{", 1, 2}, {"identifier", "b", 1, 3}, {"COLON", ":", 1, 4},
                {"identifier", "c", 1, 5}, {"RBRACE", "}", 1, 6}, {"DASH", "/", 1, 7}, {"DASH", "/", 1, 8},
                {"identifier", "x", 1, 9}}},
        {"f(a //b)",
            {{"identifier", "f", 1, 1}, {"LBRACKET", "(", 1, 2}, {"identifier", "a", 1, 3}, {"Ws", " ", 1, 4},
                {"DASH", "/", 1, 5}, {"DASH", "/", 1, 6}, {"identifier", "b", 1, 7}, {"RBRACKET", ")", 1, 8}}},
    });
}

// What CSS reads as one token where the classic dialect stops or splits: unquoted urls
// with any printable character, escapes that end with a line break, numbers with
// exponents and units of any name.
TEST(ModernLexer, TokensAsCssReadsThem)
{
    ExpectModernTokens({
        {"url(img@2x{[^<|`\\1F .png)", {{"URI", "url(img@2x{[^<|`\\1F .png)", 1, 1}}},
        {"url(\"x.png\" mod)",
            {{"identifier", "url", 1, 1}, {"LBRACKET", "(", 1, 4}, {"STRING", "\"x.png\"", 1, 5}, {"Ws", " ", 1, 12},
                {"identifier", "mod", 1, 13}, {"RBRACKET", ")", 1, 16}}},
        {"url( \"x\" )", {{"URI", "url( \"x\" )", 1, 1}}},
        {"\"a\\12\nb\"", {{"STRING", "\"a\\12\nb\"", 1, 1}}},
        // The line break a hex escape takes in is a line all the same.
        {"\"a\\12\nb\" c", {{"STRING", "\"a\\12\nb\"", 1, 1}, {"Ws", " ", 2, 3}, {"identifier", "c", 2, 4}}},
        {"a\\92\r\nb c", {{"identifier", "a\\92\r\nb", 1, 1}, {"Ws", " ", 2, 2}, {"identifier", "c", 2, 3}}},
        {"1e3 1e 2x -00FF", {{"ANY_NUMBER", "1e3", 1, 1}, {"Ws", " ", 1, 4}, {"ANY_NUMBER", "1e", 1, 5},
                                 {"Ws", " ", 1, 7}, {"ANY_NUMBER", "2x", 1, 8}, {"Ws", " ", 1, 10},
                                 {"ANY_NUMBER", "-00FF", 1, 11}}},
        {"nth-childx", {{"identifier", "nth-childx", 1, 1}}},
    });
}

// A star and a character that begins no name is a star of its own; "*" and a name is
// still the star hack's one identifier.
TEST(ModernLexer, StarsAndDots)
{
    ExpectModernTokens({
        {"a *1", {{"identifier", "a", 1, 1}, {"Ws", " ", 1, 2}, {"STAR", "*", 1, 3}, {"ANY_NUMBER", "1", 1, 4}}},
        {"*zoom", {{"identifier", "*zoom", 1, 1}}},
        {".-1", {{"Any_Lex_Token", ".", 1, 1}, {"ANY_NUMBER", "-1", 1, 2}}},
    });
}

// The modern dialect's lexical errors: what is wrong in a person's words, at the start
// of the token that cannot be read (where the string, comment or url opens).
TEST(ModernLexer, ErrorsSayWhatIsWrongWhereTheTokenStarts)
{
    const std::string unclosedString = "unclosed string: a string must end on the line it starts on";
    const std::string unclosedComment = "unclosed comment: this '/*' is never closed";
    const std::string badUrl = "bad url: an unquoted url() holds no quotes, '(', control characters or blanks before its end";
    const std::string unclosedUrl = "unclosed url: this 'url(' is never closed";
    const std::string lastBackslash = "a backslash at the end of the input escapes nothing";
    struct ErrorCase {
        std::string source;
        Stop stop;
    };
    const ErrorCase cases[] = {
        {"a{content:\"abc}", {1, 11, 10, unclosedString}},
        {"a{content:'abc\ndef'}", {1, 11, 10, unclosedString}},
        {"x\n\t'abc", {2, 9, 3, unclosedString}},
        // An escaped line break goes on the string.
        {"'a\\\nb\nc", {1, 1, 0, unclosedString}},
        {"a{}\n/* never closed\n", {2, 1, 4, unclosedComment}},
        {"/* a *", {1, 1, 0, unclosedComment}},
        {"a{b:url(a b)}", {1, 5, 4, badUrl}},
        {"a{b:url(a\"b)}", {1, 5, 4, badUrl}},
        {"a{b:url(a(b)}", {1, 5, 4, badUrl}},
        {"a{b:url(a\1b)}", {1, 5, 4, badUrl}},
        {"a{b:url(x}", {1, 5, 4, unclosedUrl}},
        {"\n  url(", {2, 3, 3, unclosedUrl}},
        {"a\\", {1, 1, 0, lastBackslash}},
        {"#a\\", {1, 1, 0, lastBackslash}},
    };
    for (const ErrorCase& c : cases)
        EXPECT_EQ(StopOf(c.source, Dialect::Modern), c.stop) << "source: " << c.source;
}

// What the modern dialect reads on, the classic one refuses with the message it has
// always given ("@layer", "@" and a name, is the classic grammar's to refuse); and the
// errors both have, each dialect words in its own way.
TEST(ModernLexer, TheClassicDialectKeepsItsOwnErrors)
{
    struct DialectCase {
        std::string source;
        Stop modern;
        Stop classic;
    };
    const Stop readOn{0, 0, 0, "no error"};
    const DialectCase cases[] = {
        {"--x:1", readOn, {1, 2, 1, "unexpected char: '-'"}},
        {"a{b:var(--c)}", readOn, {1, 10, 9, "unexpected char: '-'"}},
        {"@font-feature-values x{}", readOn, {1, 8, 7, "expecting ''a'', found ''e''"}},
        {"@container x{}", readOn, {1, 3, 2, "expecting ''h'', found ''o''"}},
        {"@-ms-viewport{}", readOn, {1, 6, 5, "unexpected char: 'v'"}},
        {"a{color:red !ie}", readOn, {1, 15, 14, "expecting ''m'', found ''e''"}},
        {"a{b:c}// end", readOn, {1, 13, 12, "unexpected char: EOF"}},
        {"a{b:url(img@2x.png)}", readOn, {1, 12, 11, "expecting '')'', found ''@''"}},
        {"a *1", readOn, {1, 4, 3, "unexpected char: '1'"}},
        {"a{content:\"abc\n\"}", {1, 11, 10, "unclosed string: a string must end on the line it starts on"},
            {1, 15, 14, "expecting ''\"'', found '0x0A'"}},
        {"/* x", {1, 1, 0, "unclosed comment: this '/*' is never closed"}, {1, 5, 4, "expecting ''*'', found 'EOF'"}},
        {"url(a b)",
            {1, 1, 0, "bad url: an unquoted url() holds no quotes, '(', control characters or blanks before its end"},
            {1, 7, 6, "expecting '')'', found ''b''"}},
    };
    for (const DialectCase& c : cases) {
        EXPECT_EQ(StopOf(c.source, Dialect::Modern), c.modern) << "modern: " << c.source;
        EXPECT_EQ(StopOf(c.source, Dialect::Classic), c.classic) << "classic: " << c.source;
    }
}

// Where the classic dialect reads a source, the modern one reads the same tokens.
TEST(ModernLexer, ReadsWhatTheClassicDialectReadsAlike)
{
    const char* const sources[] = {
        "@import url(a.css) screen;@media (max-width:600px){a.b#c>d+e~f[g|=\"h\"]:not(.i)::j{k:l 1px -2em +.5 !important}}",
        "li:nth-child(2n+1){margin:-1px;*zoom:1;_height:1px}/* c */\n<!-- x -->",
        "@-webkit-keyframes k{from{a:b}50%{c:U+0025}}@font-face{src:url( 'a b' )}.\\31  a{}",
    };
    for (const char* source : sources)
        EXPECT_EQ(Lex(source, Dialect::Modern), Lex(source, Dialect::Classic)) << source;
}

} // namespace
