// The lexer's token stream: kinds, texts, lines and columns of the tokens it reads for
// the constructs that are easy to get wrong, the trivia and flags it gives the real
// tokens, and the errors it stops with.
#include "LexedTokens.h"
#include "lexer/Lexer.h"

#include "support/Arena.h"
#include "syntax/Token.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every token of source, hidden ones included, up to and including the EOF token.
std::vector<Tok> LexWithEof(const std::string& source)
{
    std::vector<LexedToken> lexed;
    LexicalError error;
    EXPECT_TRUE(LexAll(source, Dialect::Classic, lexed, error)) << "source: " << source << ": " << error.message;
    std::vector<Tok> tokens;
    for (const LexedToken& token : lexed)
        tokens.push_back({TokenKindName(token.kind), std::string(token.text), token.line, token.column});
    return tokens;
}

// The tokens of source without the final EOF token.
std::vector<Tok> Lex(const std::string& source)
{
    std::vector<Tok> tokens = LexWithEof(source);
    if (!tokens.empty())
        tokens.pop_back();
    return tokens;
}

struct LexFailure {
    uint32_t line;
    uint32_t column;
    uint32_t offset;
    std::string message;
};

bool operator==(const LexFailure& a, const LexFailure& b)
{
    return a.line == b.line && a.column == b.column && a.offset == b.offset && a.message == b.message;
}

std::ostream& operator<<(std::ostream& out, const LexFailure& f)
{
    return out << f.line << ":" << f.column << " (offset " << f.offset << ") [" << f.message << "]";
}

// The lexical error source stops with; line 0 when it reads to the end.
LexFailure Failure(const std::string& source)
{
    std::vector<LexedToken> tokens;
    LexicalError error;
    if (LexAll(source, Dialect::Classic, tokens, error))
        return {0, 0, 0, "no error"};
    return {error.line, error.column, error.offset, error.message};
}

struct LexCase {
    std::string source;
    std::vector<Tok> tokens;
};

void ExpectTokens(const std::vector<LexCase>& cases)
{
    for (const LexCase& c : cases)
        EXPECT_EQ(Lex(c.source), c.tokens) << "source: " << c.source;
}

// A real token as Next() appends it, with the trivia before it.
struct RealToken {
    std::string kind;
    std::string text;
    std::string trivia;
    uint8_t flags;
};

bool operator==(const RealToken& a, const RealToken& b)
{
    return a.kind == b.kind && a.text == b.text && a.trivia == b.trivia && a.flags == b.flags;
}

std::ostream& operator<<(std::ostream& out, const RealToken& t)
{
    return out << t.kind << " \"" << t.text << "\" after \"" << t.trivia << "\" flags " << int{t.flags};
}

// The real tokens of source up to and including the EOF token, read by Next().
std::vector<RealToken> ReadRealTokens(const std::string& source)
{
    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Classic);
    std::vector<RealToken> tokens;
    do {
        if (!lexer.Next()) {
            ADD_FAILURE() << "source: " << source << ": " << lexer.Error().message;
            break;
        }
        const TokenIndex last = list.Size() - 1;
        tokens.push_back({TokenKindName(list.Kind(last)), std::string(list.Text(last)),
            std::string(list.TriviaBefore(last)), list[last].flags});
    } while (list.Kind(list.Size() - 1) != TokenKind::EndOfFile);
    return tokens;
}

constexpr uint8_t kWs = kWhitespaceBefore;
constexpr uint8_t kLb = kLineBreakBefore;
constexpr uint8_t kCo = kCommentBefore;

TEST(Lexer, UrlConstructs)
{
    ExpectTokens({
        {"url(a.png)", {{"URI", "url(a.png)", 1, 1}}},
        {"URL( 'a b' )", {{"URI", "URL( 'a b' )", 1, 1}}},
        {"Url(\"x\\\"y\")", {{"URI", "Url(\"x\\\"y\")", 1, 1}}},
        {"url()", {{"URI", "url()", 1, 1}}},
        {"url( )", {{"URI", "url( )", 1, 1}}},
        {"url(a\\)b)", {{"URI", "url(a\\)b)", 1, 1}}},
        {"url(http://x.org/a?b=1&c=%20#f)", {{"URI", "url(http://x.org/a?b=1&c=%20#f)", 1, 1}}},
        // Whitespace inside the parentheses counts lines like any whitespace.
        {"url(\n a \n)x", {{"URI", "url(\n a \n)", 1, 1}, {"identifier", "x", 3, 2}}},
        // The word and a blank before the parenthesis are no url.
        {"url (a)",
            {{"identifier", "url", 1, 1}, {"Ws", " ", 1, 4}, {"LBRACKET", "(", 1, 5}, {"identifier", "a", 1, 6},
                {"RBRACKET", ")", 1, 7}}},
        {"urls(a)", {{"identifier", "urls", 1, 1}, {"LBRACKET", "(", 1, 5}, {"identifier", "a", 1, 6}, {"RBRACKET", ")", 1, 7}}},
    });
}

TEST(Lexer, AtKeywords)
{
    ExpectTokens({
        {"@import@page@media@supports@document@keyframes@charset@font-face",
            {{"IMPORT_SYM", "@import", 1, 1}, {"PAGE_SYM", "@page", 1, 8}, {"MEDIA_SYM", "@media", 1, 13},
                {"SUPPORTS_SYM", "@supports", 1, 19}, {"DOCUMENT_SYM", "@document", 1, 28},
                {"KEYFRAMES_SYM", "@keyframes", 1, 37}, {"CHARSET_SYM", "@charset", 1, 47},
                {"FONTFACE_SYM", "@font-face", 1, 55}}},
        {"@MEDIA", {{"MEDIA_SYM", "@MEDIA", 1, 1}}},
        // Taken by prefix: the rest of the word is an identifier of its own.
        {"@mediascreen", {{"MEDIA_SYM", "@media", 1, 1}, {"identifier", "screen", 1, 7}}},
        {"@-webkit-keyframes", {{"KEYFRAMES_SYM", "@-webkit-keyframes", 1, 1}}},
        {"@-moz-document", {{"DOCUMENT_SYM", "@-moz-document", 1, 1}}},
        {"@-MS-Keyframes", {{"KEYFRAMES_SYM", "@-MS-Keyframes", 1, 1}}},
        {"@-o-keyframes x", {{"KEYFRAMES_SYM", "@-o-keyframes", 1, 1}, {"Ws", " ", 1, 14}, {"identifier", "x", 1, 15}}},
        {"@-webkit-documentary", {{"DOCUMENT_SYM", "@-webkit-document", 1, 1}, {"identifier", "ary", 1, 18}}},
        {"@-ms-documents", {{"DOCUMENT_SYM", "@-ms-document", 1, 1}, {"identifier", "s", 1, 14}}},
        // An at-sign that starts no at-keyword is a character of its own.
        {"@xyz", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "xyz", 1, 2}}},
        {"@-x", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "-x", 1, 2}}},
        {"@-mx", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "-mx", 1, 2}}},
        {"@", {{"Any_Lex_Token", "@", 1, 1}}},
    });
}

TEST(Lexer, WordKeywordsAreWholeWordsOnly)
{
    ExpectTokens({
        {"only not and or",
            {{"ONLY_SYM", "only", 1, 1}, {"Ws", " ", 1, 5}, {"NOT_SYM", "not", 1, 6}, {"Ws", " ", 1, 9},
                {"AND_SYM", "and", 1, 10}, {"Ws", " ", 1, 13}, {"OR_SYM", "or", 1, 14}}},
        {"ONLY(", {{"ONLY_SYM", "ONLY", 1, 1}, {"LBRACKET", "(", 1, 5}}},
        {"Not:", {{"NOT_SYM", "Not", 1, 1}, {"COLON", ":", 1, 4}}},
        {"and,", {{"AND_SYM", "and", 1, 1}, {"COMMA", ",", 1, 4}}},
        {"orange", {{"identifier", "orange", 1, 1}}},
        {"order", {{"identifier", "order", 1, 1}}},
        {"orientation", {{"identifier", "orientation", 1, 1}}},
        {"nothing", {{"identifier", "nothing", 1, 1}}},
        {"onlyx", {{"identifier", "onlyx", 1, 1}}},
        {"only-1", {{"identifier", "only-1", 1, 1}}},
        {"android", {{"identifier", "android", 1, 1}}},
        {"or\xE9", {{"identifier", "or\xE9", 1, 1}}},
    });
}

TEST(Lexer, NthNames)
{
    ExpectTokens({
        {"nth-child(2n+1)",
            {{"NTH_SYM", "nth-child", 1, 1}, {"LBRACKET", "(", 1, 10}, {"ANY_NUMBER", "2n", 1, 11},
                {"ANY_NUMBER", "+1", 1, 13}, {"RBRACKET", ")", 1, 15}}},
        {"NTH-LAST-CHILD", {{"NTH_SYM", "NTH-LAST-CHILD", 1, 1}}},
        {"nth-of-type", {{"NTH_SYM", "nth-of-type", 1, 1}}},
        {"nth-last-of-type", {{"NTH_SYM", "nth-last-of-type", 1, 1}}},
        {"nth-childx", {{"NTH_SYM", "nth-child", 1, 1}, {"identifier", "x", 1, 10}}},
        {"2n + 1",
            {{"ANY_NUMBER", "2n", 1, 1}, {"Ws", " ", 1, 3}, {"PLUS", "+", 1, 4}, {"Ws", " ", 1, 5},
                {"ANY_NUMBER", "1", 1, 6}}},
        {"-n-1", {{"identifier", "-n-1", 1, 1}}},
    });
}

TEST(Lexer, EveryUnitIsPartOfTheNumber)
{
    const char* const units[] = {"em", "ex", "ch", "rem", "vw", "vh", "vmin", "vmax", "px", "cm", "mm", "in", "pt",
        "pc", "deg", "rad", "grad", "turn", "ms", "s", "hz", "khz", "dpi", "dpcm", "dppx", "%", "n"};
    for (const std::string unit : units) {
        const std::string number = "12.5" + unit;
        EXPECT_EQ(Lex(number + ";"),
            (std::vector<Tok>{{"ANY_NUMBER", number, 1, 1}, {"SEMI", ";", 1, static_cast<uint32_t>(number.size()) + 1}}))
            << unit;
    }
}

TEST(Lexer, NumbersAndUnits)
{
    ExpectTokens({
        {"10PX 1Px", {{"ANY_NUMBER", "10PX", 1, 1}, {"Ws", " ", 1, 5}, {"ANY_NUMBER", "1Px", 1, 6}}},
        {".5em", {{"ANY_NUMBER", ".5em", 1, 1}}},
        {"-1.25e", {{"ANY_NUMBER", "-1.25", 1, 1}, {"identifier", "e", 1, 6}}},
        {"+.5", {{"ANY_NUMBER", "+.5", 1, 1}}},
        // A unit is taken by prefix; letters after it start an identifier.
        {"1pxa", {{"ANY_NUMBER", "1px", 1, 1}, {"identifier", "a", 1, 4}}},
        {"1ems", {{"ANY_NUMBER", "1em", 1, 1}, {"identifier", "s", 1, 4}}},
        {"1vmx", {{"ANY_NUMBER", "1", 1, 1}, {"identifier", "vmx", 1, 2}}},
        {"1x", {{"ANY_NUMBER", "1", 1, 1}, {"identifier", "x", 1, 2}}},
        {"#1a", {{"HASH", "#1a", 1, 1}}},
        // A unit letter that commits and is not followed by the rest of its unit: the
        // number is refused and each of its characters is a token of its own.
        {"2h", {{"Any_Lex_Token", "2", 1, 1}, {"identifier", "h", 1, 2}}},
        {"12k", {{"Any_Lex_Token", "1", 1, 1}, {"Any_Lex_Token", "2", 1, 2}, {"identifier", "k", 1, 3}}},
        {"5khz 5Hz", {{"ANY_NUMBER", "5khz", 1, 1}, {"Ws", " ", 1, 5}, {"ANY_NUMBER", "5Hz", 1, 6}}},
        {"1t", {{"Any_Lex_Token", "1", 1, 1}, {"identifier", "t", 1, 2}}},
        {"1dpcx", {{"Any_Lex_Token", "1", 1, 1}, {"identifier", "dpcx", 1, 2}}},
        // Digits and a full stop without a digit after it are no number.
        {"1. ", {{"Any_Lex_Token", "1", 1, 1}, {"Any_Lex_Token", ".", 1, 2}, {"Ws", " ", 1, 3}}},
        {"1.x", {{"Any_Lex_Token", "1", 1, 1}, {"CLASSDECL", ".x", 1, 2}}},
        {"-1.k", {{"MINUS", "-", 1, 1}, {"Any_Lex_Token", "1", 1, 2}, {"CLASSDECL", ".k", 1, 3}}},
        {"1.2.3", {{"ANY_NUMBER", "1.2", 1, 1}, {"ANY_NUMBER", ".3", 1, 4}}},
        // After a refused run of digits, the digits after a full stop are tried afresh.
        {"12.5hx", {{"Any_Lex_Token", "1", 1, 1}, {"Any_Lex_Token", "2", 1, 2}, {"Any_Lex_Token", ".", 1, 3},
                       {"Any_Lex_Token", "5", 1, 4}, {"identifier", "hx", 1, 5}}},
        {"12k 3", {{"Any_Lex_Token", "1", 1, 1}, {"Any_Lex_Token", "2", 1, 2}, {"identifier", "k", 1, 3},
                      {"Ws", " ", 1, 4}, {"ANY_NUMBER", "3", 1, 5}}},
    });
}

TEST(Lexer, SignsBeforeNumbersAndNames)
{
    ExpectTokens({
        {"-1px", {{"ANY_NUMBER", "-1px", 1, 1}}},
        {"-x", {{"identifier", "-x", 1, 1}}},
        {"-webkit-box", {{"identifier", "-webkit-box", 1, 1}}},
        {"- 1", {{"MINUS", "-", 1, 1}, {"Ws", " ", 1, 2}, {"ANY_NUMBER", "1", 1, 3}}},
        {"-.x", {{"MINUS", "-", 1, 1}, {"CLASSDECL", ".x", 1, 2}}},
        {"+x", {{"PLUS", "+", 1, 1}, {"identifier", "x", 1, 2}}},
        {"-", {{"MINUS", "-", 1, 1}}},
        {"-->", {{"CDC", "-->", 1, 1}}},
        {"*x *-y *", {{"identifier", "*x", 1, 1}, {"Ws", " ", 1, 3}, {"identifier", "*-y", 1, 4}, {"Ws", " ", 1, 7},
                         {"STAR", "*", 1, 8}}},
        {"*=", {{"WILDMATCH", "*=", 1, 1}}},
        {"_a1-b\\41x", {{"identifier", "_a1-b\\41x", 1, 1}}},
    });
}

// A hex escape in a name ends at its sixth digit or at one whitespace character after
// it, which belongs to the escape where a name character, more whitespace or a comment
// follows: ".\\31 a" is one class, ".\\31  a" a class and a descendant; before a
// semicolon or a brace it is left to the trivia.
TEST(Lexer, WhitespaceAfterAHexEscapeInANameBelongsToIt)
{
    ExpectTokens({
        {"_a1-b\\41 x", {{"identifier", "_a1-b\\41 x", 1, 1}}},
        {".\\31  a", {{"CLASSDECL", ".\\31 ", 1, 1}, {"Ws", " ", 1, 6}, {"identifier", "a", 1, 7}}},
        {".\\31\r\na", {{"CLASSDECL", ".\\31\r\na", 1, 1}}},
        {"#\\123456 x", {{"HASH", "#\\123456 x", 1, 1}}},
        {"\\1234567 x", {{"identifier", "\\1234567", 1, 1}, {"Ws", " ", 1, 9}, {"identifier", "x", 1, 10}}},
        // Escapes of one character, and escapes in strings and urls, take no blank.
        {"\\. x", {{"identifier", "\\.", 1, 1}, {"Ws", " ", 1, 3}, {"identifier", "x", 1, 4}}},
        {"'\\31 x'", {{"STRING", "'\\31 x'", 1, 1}}},
        {"0\\0 x", {{"ANY_NUMBER", "0", 1, 1}, {"identifier", "\\0 x", 1, 2}}},
        {"red\\9 ;", {{"identifier", "red\\9 ", 1, 1}, {"SEMI", ";", 1, 7}}},
        {"\\31 /**/", {{"identifier", "\\31 ", 1, 1}, {"Comment", "/**/", 1, 5}}},
    });
}

TEST(Lexer, ImportantHashAndClass)
{
    ExpectTokens({
        {"!important", {{"IMPORTANT_SYM", "!important", 1, 1}}},
        {"! \t IMPORTANT;", {{"IMPORTANT_SYM", "! \t IMPORTANT", 1, 1}, {"SEMI", ";", 1, 19}}},
        {"!\n important x", {{"IMPORTANT_SYM", "!\n important", 1, 1}, {"Ws", " ", 2, 11}, {"identifier", "x", 2, 12}}},
        {"!", {{"Any_Lex_Token", "!", 1, 1}}},
        {"!x", {{"Any_Lex_Token", "!", 1, 1}, {"identifier", "x", 1, 2}}},
        {"#fff #1 #-a", {{"HASH", "#fff", 1, 1}, {"Ws", " ", 1, 5}, {"HASH", "#1", 1, 6}, {"Ws", " ", 1, 8},
                            {"HASH", "#-a", 1, 9}}},
        {"# ", {{"Any_Lex_Token", "#", 1, 1}, {"Ws", " ", 1, 2}}},
        {"#", {{"Any_Lex_Token", "#", 1, 1}}},
        {".a-b .*x", {{"CLASSDECL", ".a-b", 1, 1}, {"Ws", " ", 1, 5}, {"CLASSDECL", ".*x", 1, 6}}},
        {". .5", {{"Any_Lex_Token", ".", 1, 1}, {"Ws", " ", 1, 2}, {"ANY_NUMBER", ".5", 1, 3}}},
        {".", {{"Any_Lex_Token", ".", 1, 1}}},
    });
}

TEST(Lexer, PunctuationAndOperators)
{
    ExpectTokens({
        {",;[]=():/{}>~+", {{"COMMA", ",", 1, 1}, {"SEMI", ";", 1, 2}, {"LEFTOP", "[", 1, 3}, {"RIGHTOP", "]", 1, 4},
                              {"EQUALSIGN", "=", 1, 5}, {"LBRACKET", "(", 1, 6}, {"RBRACKET", ")", 1, 7},
                              {"COLON", ":", 1, 8}, {"DASH", "/", 1, 9}, {"LBRACE", "{", 1, 10},
                              {"RBRACE", "}", 1, 11}, {"GREATER", ">", 1, 12}, {"TILDE", "~", 1, 13},
                              {"PLUS", "+", 1, 14}}},
        {"~=|=^=$=", {{"INCLUDES", "~=", 1, 1}, {"DASHMATCH", "|=", 1, 3}, {"STARTMATCH", "^=", 1, 5},
                         {"ENDMATCH", "$=", 1, 7}}},
        {"<!--x", {{"CDO", "<!--", 1, 1}, {"identifier", "x", 1, 5}}},
        {"&?|^$<\x01", {{"Any_Lex_Token", "&", 1, 1}, {"Any_Lex_Token", "?", 1, 2}, {"Any_Lex_Token", "|", 1, 3},
                          {"Any_Lex_Token", "^", 1, 4}, {"Any_Lex_Token", "$", 1, 5}, {"Any_Lex_Token", "<", 1, 6},
                          {"Any_Lex_Token", "\x01", 1, 7}}},
    });
}

TEST(Lexer, StringsAndComments)
{
    ExpectTokens({
        {"\"a'b\" 'c\"d'", {{"STRING", "\"a'b\"", 1, 1}, {"Ws", " ", 1, 6}, {"STRING", "'c\"d'", 1, 7}}},
        {"'it\\'s'", {{"STRING", "'it\\'s'", 1, 1}}},
        {"\"//\" \"/*\"", {{"STRING", "\"//\"", 1, 1}, {"Ws", " ", 1, 5}, {"STRING", "\"/*\"", 1, 6}}},
        // A quote at a line end or at the end of input is a character of its own.
        {"'\n\"", {{"Any_Lex_Token", "'", 1, 1}, {"Ws", "\n", 1, 2}, {"Any_Lex_Token", "\"", 2, 1}}},
        // An escaped line break belongs to the string and counts no line.
        {"'a\\\nb' x", {{"STRING", "'a\\\nb'", 1, 1}, {"Ws", " ", 1, 7}, {"identifier", "x", 1, 8}}},
        {"/**/ /***/ /* a ** b */", {{"Comment", "/**/", 1, 1}, {"Ws", " ", 1, 5}, {"Comment", "/***/", 1, 6},
                                         {"Ws", " ", 1, 11}, {"Comment", "/* a ** b */", 1, 12}}},
        {"/* a */ */", {{"Comment", "/* a */", 1, 1}, {"Ws", " ", 1, 8}, {"STAR", "*", 1, 9}, {"DASH", "/", 1, 10}}},
        {"a// b {\nc", {{"identifier", "a", 1, 1}, {"Sl_comment", "// b {\n", 1, 2}, {"identifier", "c", 2, 1}}},
        {"url(//x)", {{"URI", "url(//x)", 1, 1}}},
    });
}

TEST(Lexer, LineBreaksAndColumns)
{
    ExpectTokens({
        {"a\r\nb", {{"identifier", "a", 1, 1}, {"Ws", "\r\n", 1, 2}, {"identifier", "b", 2, 1}}},
        {"a\rb", {{"identifier", "a", 1, 1}, {"Ws", "\r", 1, 2}, {"identifier", "b", 2, 1}}},
        {"a\n\r\r\n\n b", {{"identifier", "a", 1, 1}, {"Ws", "\n\r\r\n\n ", 1, 2}, {"identifier", "b", 5, 2}}},
        {" \t\f\n x", {{"Ws", " \t\f\n ", 1, 1}, {"identifier", "x", 2, 2}}},
        {"/*\r\n\r\n*/x", {{"Comment", "/*\r\n\r\n*/", 1, 1}, {"identifier", "x", 3, 3}}},
        {"/*\r\r\n\n*/x", {{"Comment", "/*\r\r\n\n*/", 1, 1}, {"identifier", "x", 4, 3}}},
        {"//a\r\nb //c\rd", {{"Sl_comment", "//a\r\n", 1, 1}, {"identifier", "b", 2, 1}, {"Ws", " ", 2, 2},
                                {"Sl_comment", "//c\r", 2, 3}, {"identifier", "d", 3, 1}}},
        // Tab stops every eight columns, wherever the tab stands.
        {"\tx", {{"Ws", "\t", 1, 1}, {"identifier", "x", 1, 9}}},
        {"abcdefg\tx", {{"identifier", "abcdefg", 1, 1}, {"Ws", "\t", 1, 8}, {"identifier", "x", 1, 9}}},
        {"abcdefgh\t\tx", {{"identifier", "abcdefgh", 1, 1}, {"Ws", "\t\t", 1, 9}, {"identifier", "x", 1, 25}}},
        {"a /*\t*/b", {{"identifier", "a", 1, 1}, {"Ws", " ", 1, 2}, {"Comment", "/*\t*/", 1, 3}, {"identifier", "b", 1, 11}}},
        {"'\t'x", {{"STRING", "'\t'", 1, 1}, {"identifier", "x", 1, 10}}},
        {"a\\\tb c", {{"identifier", "a\\\tb", 1, 1}, {"Ws", " ", 1, 10}, {"identifier", "c", 1, 11}}},
    });
}

TEST(Lexer, BytesAbove127AreNameCharacters)
{
    ExpectTokens({
        {"caf\xC3\xA9{", {{"identifier", "caf\xC3\xA9", 1, 1}, {"LBRACE", "{", 1, 6}}},
        // 0xFF is a character like any other, not the end of input.
        {"\xFF{\xFF", {{"identifier", "\xFF", 1, 1}, {"LBRACE", "{", 1, 2}, {"identifier", "\xFF", 1, 3}}},
        {"#\xFF\xFE", {{"HASH", "#\xFF\xFE", 1, 1}}},
        {"'\xFF'", {{"STRING", "'\xFF'", 1, 1}}},
        {"url(\xFF)", {{"URI", "url(\xFF)", 1, 1}}},
        // A byte-order mark fuses with the name after it.
        {"\xEF\xBB\xBF" "body{", {{"identifier", "\xEF\xBB\xBF" "body", 1, 1}, {"LBRACE", "{", 1, 8}}},
        {"\xEF\xBB\xBF@media", {{"identifier", "\xEF\xBB\xBF", 1, 1}, {"MEDIA_SYM", "@media", 1, 4}}},
    });
    EXPECT_EQ(LexWithEof(std::string("a\0b", 3)),
        (std::vector<Tok>{{"identifier", "a", 1, 1}, {"Any_Lex_Token", std::string(1, '\0'), 1, 2},
            {"identifier", "b", 1, 3}, {"EOF", "", 1, 4}}));
}

TEST(Lexer, SameTokensUnderAnotherLocale)
{
    const std::string source = "@MEDIA \xC0X IMPORTANT Nth-Child(2N) \xC9t\xE9 URL(\xC0)";
    const std::vector<Tok> inC = Lex(source);
    const LexFailure failureInC = Failure("@i\xE9");
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "");
    const std::vector<Tok> inUtf8 = Lex(source);
    const LexFailure failureInUtf8 = Failure("@i\xE9");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(inUtf8, inC);
    ASSERT_FALSE(inC.empty());
    EXPECT_EQ(inC.front(), (Tok{"MEDIA_SYM", "@MEDIA", 1, 1}));
    EXPECT_EQ(failureInUtf8, failureInC);
    EXPECT_EQ(failureInC.message, "expecting ''m'', found '0xE9'");
}

TEST(Lexer, TrialsLeaveNoTraceOnTheTokens)
{
    ExpectTokens({
        // Failed trials before each of these tokens: text and position are the token's own.
        {"\n12.x", {{"Ws", "\n", 1, 1}, {"Any_Lex_Token", "1", 2, 1}, {"Any_Lex_Token", "2", 2, 2},
                       {"CLASSDECL", ".x", 2, 3}}},
        {"\t-1.k", {{"Ws", "\t", 1, 1}, {"MINUS", "-", 1, 9}, {"Any_Lex_Token", "1", 1, 10}, {"CLASSDECL", ".k", 1, 11}}},
        // Successful trials, then the token from the same place.
        {"\t-ab -12px *x", {{"Ws", "\t", 1, 1}, {"identifier", "-ab", 1, 9}, {"Ws", " ", 1, 12},
                                {"ANY_NUMBER", "-12px", 1, 13}, {"Ws", " ", 1, 18}, {"identifier", "*x", 1, 19}}},
    });
}

TEST(Lexer, LongTokensAfterTrials)
{
    // Trials that look through thousands of characters, then tokens that continue
    // from where they stopped.
    const std::string name = "-" + std::string(10000, 'a');
    const std::string digits(9000, '7');
    const std::vector<Tok> tokens = Lex(name + " b\n" + digits + ".5em " + digits + ". c");
    ASSERT_EQ(tokens.size(), 9009u);
    EXPECT_EQ(tokens[0], (Tok{"identifier", name, 1, 1}));
    EXPECT_EQ(tokens[2], (Tok{"identifier", "b", 1, 10003}));
    EXPECT_EQ(tokens[4], (Tok{"ANY_NUMBER", digits + ".5em", 2, 1}));
    EXPECT_EQ(tokens[6], (Tok{"Any_Lex_Token", "7", 2, 9006}));
    EXPECT_EQ(tokens[6 + 8999], (Tok{"Any_Lex_Token", "7", 2, 9006 + 8999}));
    EXPECT_EQ(tokens[6 + 9000], (Tok{"Any_Lex_Token", ".", 2, 18006}));
    EXPECT_EQ(tokens.back(), (Tok{"identifier", "c", 2, 18008}));
}

TEST(Lexer, HugeTokensAndTriviaAreReadInOnePass)
{
    // Sizes at which a walk that went back over what it had read would not finish.
    const std::string text(8u << 20, 'x');
    const std::string comments = [] {
        std::string all;
        for (int i = 0; i < 1000000; ++i)
            all += "/**/";
        return all;
    }();
    const std::string digits(1u << 20, '7');
    const std::string source = "a{content:\"" + text + "\"}" + comments + "\n-" + digits + "hx";

    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Classic);
    do {
        ASSERT_TRUE(lexer.Next()) << lexer.Error().message;
    } while (list.Kind(list.Size() - 1) != TokenKind::EndOfFile);

    // a { content : STRING } MINUS, a token for each digit, hx, EOF
    ASSERT_EQ(list.Size(), 7u + digits.size() + 2u);
    EXPECT_EQ(list.Kind(4), TokenKind::String);
    EXPECT_EQ(list[4].length, text.size() + 2);
    const Token& minus = list[6];
    EXPECT_EQ(minus.kind, TokenKind::HyphenMinus);
    EXPECT_EQ(minus.triviaLength, comments.size() + 1);
    EXPECT_EQ(minus.flags, kCommentBefore | kWhitespaceBefore | kLineBreakBefore);
    EXPECT_EQ(list.Line(6), 2u);
    const Token& lastDigit = list[6 + static_cast<TokenIndex>(digits.size())];
    EXPECT_EQ(lastDigit.kind, TokenKind::Delim);
    EXPECT_EQ(list.Column(6 + static_cast<TokenIndex>(digits.size())), digits.size() + 1);
    EXPECT_EQ(list.Text(list.Size() - 2), "hx");
}

// Comment and string bodies are read several bytes at a time: whichever byte of such a
// step the close, an escape or a line break falls on, and however few bytes are left,
// the token ends where it ends byte by byte. Control characters and bytes from 0x80 stop
// a step without ending the body.
TEST(Lexer, BodiesEndAtTheirCloseWhereverItFalls)
{
    struct Body {
        std::string open;
        std::string close;
        TokenKind kind;
    };
    const Body bodies[] = {
        {"/*", "*/", TokenKind::Comment},
        {"\"", "\"", TokenKind::String},
        {"'", "'", TokenKind::String},
    };
    const std::string fillers[] = {"a", "\t", "\x01", "\x7f", "\xc3\xa9", "\\\"", "*", "/"};
    for (Dialect dialect : {Dialect::Classic, Dialect::Modern}) {
        for (const Body& body : bodies) {
            for (const std::string& filler : fillers) {
                if (filler == "*" && body.kind == TokenKind::String)
                    continue;
                for (size_t before = 0; before < 20; ++before) {
                    // A line break inside a comment counts a line; a string holds an escaped one.
                    for (const char* middle : {"", "\n", "\r\n", "\\\n"}) {
                        const bool isComment = body.kind == TokenKind::Comment;
                        if (*middle == '\\' ? isComment : (*middle != '\0' && !isComment))
                            continue;
                        std::string token = body.open;
                        for (size_t i = 0; i < before; ++i)
                            token += filler;
                        token += middle;
                        for (size_t i = 0; i < before % 7; ++i)
                            token += filler;
                        token += body.close;
                        const std::string source = token + "x";

                        std::vector<LexedToken> lexed;
                        LexicalError error;
                        ASSERT_TRUE(LexAll(source, dialect, lexed, error)) << source << ": " << error.message;
                        ASSERT_GE(lexed.size(), 3u) << source;
                        EXPECT_EQ(lexed[0].kind, body.kind) << source;
                        EXPECT_EQ(lexed[0].text, token) << source;
                        EXPECT_EQ(lexed[1].text, "x") << source;
                        // The classic dialect counts no line for an escaped line break.
                        const bool countsLine = *middle != '\0' && (isComment || dialect == Dialect::Modern);
                        EXPECT_EQ(lexed[1].line, countsLine ? 2u : 1u) << source;
                    }
                }
            }
        }
    }
}

TEST(Lexer, NextGivesTheRealTokensOfLexAllWithTheTriviaBetweenThem)
{
    const std::string source = "@media screen{a.b>c[d~='e'],#f:nth-child(2n+1){g:-1.5em url( x.png ) \\41 \"h\\\"\"}}\n"
                               "/* c\r\n */\t// line\r\n-webkit-x:1hz 2t !important;\xFF\x80;<!-- -->\r  ";
    std::vector<LexedToken> every;
    LexicalError error;
    ASSERT_TRUE(LexAll(source, Dialect::Classic, every, error));

    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Classic);
    std::string trivia;
    for (const LexedToken& token : every) {
        if (token.kind == TokenKind::Whitespace || token.kind == TokenKind::Comment || token.kind == TokenKind::LineComment) {
            trivia += token.text;
            continue;
        }
        ASSERT_TRUE(lexer.Next());
        const TokenIndex last = list.Size() - 1;
        const Token& real = list[last];
        EXPECT_EQ(real.kind, token.kind);
        EXPECT_EQ(list.Text(last), token.text);
        EXPECT_EQ(list.Line(last), token.line);
        EXPECT_EQ(list.Column(last), token.column);
        EXPECT_EQ(list.TriviaBefore(last), trivia) << "before " << token.text;
        trivia.clear();
    }
    EXPECT_EQ(list.Kind(list.Size() - 1), TokenKind::EndOfFile);
    EXPECT_EQ(list[list.Size() - 1].offset, source.size());
}

TEST(Lexer, TriviaFlagsTellWhatStoodBeforeEachRealToken)
{
    struct FlagCase {
        std::string source;
        std::vector<RealToken> tokens;
    };
    const FlagCase cases[] = {
        {"a b", {{"identifier", "a", "", 0}, {"identifier", "b", " ", kWs}, {"EOF", "", "", 0}}},
        {"a /*c*/\n//d\nb", {{"identifier", "a", "", 0}, {"identifier", "b", " /*c*/\n//d\n", kWs | kLb | kCo},
                                {"EOF", "", "", 0}}},
        // A line break in a comment, or a line comment's own, is a line break before.
        {"a/*\r*/b", {{"identifier", "a", "", 0}, {"identifier", "b", "/*\r*/", kCo | kLb}, {"EOF", "", "", 0}}},
        {"a/**/b", {{"identifier", "a", "", 0}, {"identifier", "b", "/**/", kCo}, {"EOF", "", "", 0}}},
        {"a//x\r\nb", {{"identifier", "a", "", 0}, {"identifier", "b", "//x\r\n", kCo | kLb}, {"EOF", "", "", 0}}},
        {"a\rb", {{"identifier", "a", "", 0}, {"identifier", "b", "\r", kWs | kLb}, {"EOF", "", "", 0}}},
        {"a \t\f", {{"identifier", "a", "", 0}, {"EOF", "", " \t\f", kWs}}},
        // Line breaks inside a real token are no trivia.
        {"url(\n x)y", {{"URI", "url(\n x)", "", 0}, {"identifier", "y", "", 0}, {"EOF", "", "", 0}}},
        {"'a\\\nb'c", {{"STRING", "'a\\\nb'", "", 0}, {"identifier", "c", "", 0}, {"EOF", "", "", 0}}},
        {"!\nimportant;", {{"IMPORTANT_SYM", "!\nimportant", "", 0}, {"SEMI", ";", "", 0}, {"EOF", "", "", 0}}},
        // The trivia at the end belongs to the EOF token.
        {"a\n/**/", {{"identifier", "a", "", 0}, {"EOF", "", "\n/**/", kWs | kLb | kCo}}},
        {"", {{"EOF", "", "", 0}}},
    };
    for (const FlagCase& c : cases)
        EXPECT_EQ(ReadRealTokens(c.source), c.tokens) << "source: " << c.source;
}

TEST(Lexer, EndOfInputRepeats)
{
    const std::string source = "a\n";
    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Classic);
    ASSERT_TRUE(lexer.Next());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lexer.Next());
        const Token& end = list[list.Size() - 1];
        EXPECT_EQ(end.kind, TokenKind::EndOfFile);
        EXPECT_EQ(end.offset, source.size());
        EXPECT_EQ(end.length, 0u);
        EXPECT_EQ(list.Line(list.Size() - 1), 2u);
        EXPECT_EQ(list.Column(list.Size() - 1), 1u);
        // Only the first has the trivia before it.
        EXPECT_EQ(end.triviaLength, i == 0 ? 1u : 0u);
    }
    EXPECT_EQ(list.Size(), 5u);
    EXPECT_EQ(LexWithEof(""), (std::vector<Tok>{{"EOF", "", 1, 1}}));
}

TEST(Lexer, LexicalErrorsGiveTheOffendingCharacterAndTheMessage)
{
    struct ErrorCase {
        std::string source;
        LexFailure failure;
    };
    const ErrorCase cases[] = {
        // Identifiers: two leading hyphens, a star and a digit, an escape at the end.
        {"--x", {1, 2, 1, "unexpected char: '-'"}},
        {"a{b:1px --c}", {1, 10, 9, "unexpected char: '-'"}},
        {"a *1", {1, 4, 3, "unexpected char: '1'"}},
        {"*-1", {1, 3, 2, "unexpected char: '1'"}},
        {".-1", {1, 3, 2, "unexpected char: '1'"}},
        {".--x", {1, 3, 2, "unexpected char: '-'"}},
        {"\t.*", {1, 11, 3, "unexpected char: EOF"}},
        {"a\\", {1, 3, 2, "unexpected char: EOF"}},
        {"#a\\", {1, 4, 3, "unexpected char: EOF"}},
        // Strings that do not close on their line; an escaped line break counts no line.
        {"'abc\nx'", {1, 5, 4, "expecting ''''', found '0x0A'"}},
        {"x\n\"abc", {2, 5, 6, "expecting ''\"'', found 'EOF'"}},
        {"'a\\\nb\n", {1, 6, 5, "expecting ''''', found '0x0A'"}},
        {std::string("'\0", 2), {1, 3, 2, "expecting ''''', found 'EOF'"}},
        // Comments.
        {"/* never closed\n", {2, 1, 16, "expecting ''*'', found 'EOF'"}},
        {"/* a *", {1, 7, 6, "expecting ''/'', found 'EOF'"}},
        // A CR near the end of an unclosed comment counts a line, and its LF another.
        {"/*\r\n*", {3, 2, 5, "expecting ''/'', found 'EOF'"}},
        {"a\n// last line", {2, 13, 14, "unexpected char: EOF"}},
        // Urls; whitespace inside them counts lines.
        {"url(a b)", {1, 7, 6, "expecting '')'', found ''b''"}},
        {"url(\"a\" b)", {1, 9, 8, "expecting '')'', found ''b''"}},
        {"url(\n a b)", {2, 4, 8, "expecting '')'', found ''b''"}},
        {"url(<)", {1, 5, 4, "unexpected char: '<'"}},
        {"url( x", {1, 7, 6, "expecting '')'', found 'EOF'"}},
        // At-keywords and vendor prefixes; a letter found is named folded.
        {"@foo", {1, 4, 3, "expecting ''n'', found ''o''"}},
        {"@m", {1, 3, 2, "expecting ''e'', found 'EOF'"}},
        {"@MEDIX", {1, 6, 5, "expecting ''a'', found ''x''"}},
        {"@-moz-x", {1, 7, 6, "unexpected char: 'x'"}},
        {"@-wx", {1, 4, 3, "expecting ''e'', found ''x''"}},
        {"@-webkit-KEYFRAMEZ", {1, 18, 17, "expecting ''s'', found ''z''"}},
        // Nth names: the set of characters that could go on.
        {"nth-x", {1, 5, 4, "expecting one of ( ''c'' ''l'' ''o''), found ''x''"}},
        {"nth-last-x", {1, 10, 9, "expecting one of ( ''c'' ''o''), found ''x''"}},
        // Important, and the markup comment opener.
        {"!ie", {1, 3, 2, "expecting ''m'', found ''e''"}},
        {"! /**/important", {1, 3, 2, "expecting ''i'', found ''/''"}},
        {"!\n\n x", {3, 2, 4, "expecting ''i'', found ''x''"}},
        {"<!-", {1, 4, 3, "expecting ''-'', found 'EOF'"}},
    };
    for (const ErrorCase& c : cases)
        EXPECT_EQ(Failure(c.source), c.failure) << "source: " << c.source;
}

TEST(Lexer, AnErrorEndsTheReading)
{
    const std::string source = "a 'b\nc";
    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Classic);
    ASSERT_TRUE(lexer.Next());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(lexer.Next());
        EXPECT_EQ(lexer.Error().message, "expecting ''''', found '0x0A'");
        EXPECT_EQ(lexer.Error().offset, 4u);
        EXPECT_EQ(list.Size(), 1u);
    }

    // LexAll keeps the tokens read before the error.
    std::vector<LexedToken> tokens;
    LexicalError error;
    EXPECT_FALSE(LexAll(source, Dialect::Classic, tokens, error));
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].kind, TokenKind::Whitespace);
    EXPECT_EQ(error.column, 5u);
}

} // namespace
