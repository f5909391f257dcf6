// The lexer's token stream: types, texts, lines and columns of the tokens it delivers
// for the constructs that are easy to get wrong, and the errors it raises.
#include "lexer/CSSLexer.h"
#include "lexer/TextInputBuffer.h"
#include "parser/NodeArena.h"
#include "support/TextFile.h"

#include <antlr/CharBuffer.hpp>
#include <antlr/CharStreamIOException.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>
#include <antlr/TokenStreamIOException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <ios>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// One delivered token as plain values, so that whole token streams can be compared and printed.
// The type is held by name, not by number, which keeps the expected tables readable. Line and
// column are those of the token's first character and both count from 1: in "a b" the identifier b
// is at 1:3.
struct Tok {
    std::string type;
    std::string text;
    int line;
    int column;
};

// All four fields take part, so a token with the right text at the wrong position fails. EXPECT_EQ
// on a vector of Tok compares the elements with this operator.
bool operator==(const Tok& a, const Tok& b)
{
    return a.type == b.type && a.text == b.text && a.line == b.line && a.column == b.column;
}

// googletest finds this operator by argument-dependent lookup and prints a token in a failure as,
// for example, identifier "x" 3:2, instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const Tok& t)
{
    return out << t.type << " \"" << t.text << "\" " << t.line << ":" << t.column;
}

// The numeric type is an index into TokenNames(), which gives the names that the tables below
// spell out. The result holds its own strings, so it stays usable after the antlr token is gone.
Tok Describe(const antlr::RefToken& token)
{
    return {TokenNames()[token->getType()], token->getText(), token->getLine(), token->getColumn()};
}

// Every token of source up to the end of input, the EOF token last: scanned in place, as
// the entry point does, or read through the runtime's stream buffer first.
std::vector<Tok> LexWithEof(const std::string& source, bool throughStream = false)
{
    std::istringstream stream(source);
    antlr::CharBuffer streamInput(stream);
    TextInputBuffer textInput(source);
    // Both buffers are constructed in either case, but the lexer reads from one of them. The cast
    // gives the two operands of the conditional a common base type; two unrelated classes would
    // not compile here. The buffers are declared before the lexer and so outlive it.
    CSSLexer lexer(throughStream ? static_cast<antlr::InputBuffer&>(streamInput) : textInput);
    std::vector<Tok> tokens;
    for (;;) {
        tokens.push_back(Describe(lexer.nextToken()));
        // The cap ends the loop if the lexer never reaches the end of input, so such a test fails
        // on its tokens instead of running until memory is used up. The longest input in these
        // tests gives about nine thousand tokens.
        if (tokens.back().type == "EOF" || tokens.size() > 100000)
            return tokens;
    }
}

// The tokens of source without the final EOF token.
std::vector<Tok> Lex(const std::string& source)
{
    std::vector<Tok> tokens = LexWithEof(source);
    // LexWithEof returns at least one token, so the vector is not empty here. The end-of-input
    // token is left out so that the tables need not repeat it; tests that care about its position
    // call LexWithEof directly.
    tokens.pop_back();
    return tokens;
}

// The position is that of the character the lexer could not accept, which is often some way after
// the start of the token it was reading.
struct LexError {
    int line;
    int column;
    std::string message;
};

// The lexical error source raises, or line and column -1 when it lexes cleanly.
LexError LexFailure(const std::string& source)
{
    // The tokens before the error are discarded. Just recognition errors are caught: an input
    // failure or any other exception leaves this function, and googletest reports it as a failure
    // of the calling test.
    try {
        LexWithEof(source);
    } catch (const antlr::TokenStreamRecognitionException& error) {
        return {error.getLine(), error.getColumn(), error.getMessage()};
    }
    return {-1, -1, "no error"};
}

struct LexCase {
    std::string source;
    std::vector<Tok> tokens;
};

// A mismatch does not stop the loop, so one run shows each failing source, named in the message
// because all cases share this one assertion line.
void ExpectTokens(const std::vector<LexCase>& cases)
{
    for (const LexCase& c : cases)
        EXPECT_EQ(Lex(c.source), c.tokens) << "source: " << c.source;
}

// A url is one token including its parentheses, quotes and inner blanks. An escaped parenthesis
// does not close it: url(a\)b) ends at the second one. In the case with line breaks, two breaks
// put the closing parenthesis at 3:1, hence x at 3:2.
TEST(CSSLexer, UrlConstructs)
{
    ExpectTokens({
        {"url(a.png)", {{"URI", "url(a.png)", 1, 1}}},
        {"URL( 'a b' )", {{"URI", "URL( 'a b' )", 1, 1}}},
        {"Url(\"x\\\"y\")", {{"URI", "Url(\"x\\\"y\")", 1, 1}}},
        {"url()", {{"URI", "url()", 1, 1}}},
        {"url( )", {{"URI", "url( )", 1, 1}}},
        {"url(a\\)b)", {{"URI", "url(a\\)b)", 1, 1}}},
        {"url(http://x.org/a?b=1&c=%20#f)", {{"URI", "url(http://x.org/a?b=1&c=%20#f)", 1, 1}}},
        // Blanks inside the parentheses count lines like any whitespace.
        {"url(\n a \n)x", {{"URI", "url(\n a \n)", 1, 1}, {"identifier", "x", 3, 2}}},
        // The word and a blank before the parenthesis are no url.
        {"url (a)",
            {{"identifier", "url", 1, 1}, {"Ws", " ", 1, 4}, {"LBRACKET", "(", 1, 5}, {"identifier", "a", 1, 6},
                {"RBRACKET", ")", 1, 7}}},
        {"urls(a)", {{"identifier", "urls", 1, 1}, {"LBRACKET", "(", 1, 5}, {"identifier", "a", 1, 6}, {"RBRACKET", ")", 1, 7}}},
    });
}

// Keywords need no separator after them, so the first case also checks the running column:
// "@import" takes 7 characters and "@page" starts at 8. A vendor prefix stays in the token's text
// but does not change its type. "@-webkit-document" is 17 characters long, which puts "ary" at 18.
TEST(CSSLexer, AtKeywords)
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
        // An at-sign that starts no at-keyword is a character of its own.
        {"@xyz", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "xyz", 1, 2}}},
        {"@-x", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "-x", 1, 2}}},
        {"@-mx", {{"Any_Lex_Token", "@", 1, 1}, {"identifier", "-mx", 1, 2}}},
        {"@", {{"Any_Lex_Token", "@", 1, 1}}},
    });
}

// Unlike at-keywords, these four words must not be taken by prefix, or "orange" would split into
// "or" and "ange". A letter, a hyphen or a byte above 127 continues the word and makes the whole
// of it an identifier; a blank, a bracket, a colon or a comma ends it.
TEST(CSSLexer, WordKeywordsAreWholeWordsOnly)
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

// In "2n+1" the n is read as a unit and the sign belongs to the number after it, giving "2n" and
// "+1" with no PLUS token. With blanks around the sign it is a PLUS of its own. "-n-1" has no
// leading digit and is one identifier, so code that reads such arguments meets all three shapes.
TEST(CSSLexer, NthNames)
{
    ExpectTokens({
        {"nth-child(2n+1)",
            {{"NTH_SYM", "nth-child", 1, 1}, {"LBRACKET", "(", 1, 10}, {"ANY_NUMBER", "2n", 1, 11},
                {"ANY_NUMBER", "+1", 1, 13}, {"RBRACKET", ")", 1, 15}}},
        {"NTH-LAST-CHILD", {{"NTH_SYM", "NTH-LAST-CHILD", 1, 1}}},
        {"nth-of-type", {{"NTH_SYM", "nth-of-type", 1, 1}}},
        {"nth-last-of-type", {{"NTH_SYM", "nth-last-of-type", 1, 1}}},
        {"2n + 1",
            {{"ANY_NUMBER", "2n", 1, 1}, {"Ws", " ", 1, 3}, {"PLUS", "+", 1, 4}, {"Ws", " ", 1, 5},
                {"ANY_NUMBER", "1", 1, 6}}},
        {"-n-1", {{"identifier", "-n-1", 1, 1}}},
    });
}

// The semicolon directly after the unit shows that the unit was taken completely: for "12.5em",
// six characters, it must be at column 7. A unit taken short would leave an identifier between the
// two.
TEST(CSSLexer, EveryUnitIsPartOfTheNumber)
{
    const char* const units[] = {"em", "ex", "ch", "rem", "vw", "vh", "vmin", "vmax", "px", "cm", "mm", "in", "pt",
        "pc", "deg", "rad", "grad", "turn", "ms", "s", "hz", "khz", "dpi", "dpcm", "dppx", "%", "n"};
    for (const std::string unit : units) {
        const std::string number = "12.5" + unit;
        EXPECT_EQ(Lex(number + ";"), (std::vector<Tok>{{"ANY_NUMBER", number, 1, 1}, {"SEMI", ";", 1, static_cast<int>(number.size()) + 1}}))
            << unit;
    }
}

// What follows the digits decides between three results. Letters that start no unit are left for
// an identifier, as in "1x". A complete unit is taken even within a longer word, so "1ems" gives
// "1em" and "s". Some first letters, such as h, k and t, bind the lexer to a unit, and if the rest
// is missing the digits fall apart into single characters.
TEST(CSSLexer, NumbersAndUnits)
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
    });
}

// A sign joins what follows when that makes a number or a name, so "-1px" and "-x" are single
// tokens, while a plus does not start a name. A star directly before a name is part of the
// identifier. The blank after the escape \41 is not swallowed by it: it is a Ws token at column 9.
TEST(CSSLexer, SignsBeforeNumbersAndNames)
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
        {"_a1-b\\41 x",
            {{"identifier", "_a1-b\\41", 1, 1}, {"Ws", " ", 1, 9}, {"identifier", "x", 1, 10}}},
    });
}

// Blanks between the exclamation mark and the word stay in the token's text, so code that compares
// the text must allow for them. In "! \t IMPORTANT;" the tab at column 3 moves to column 9, the
// word starts at 10 and the semicolon is at 19.
TEST(CSSLexer, ImportantHashAndClass)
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

// Two-character operators win over their first character, which is why "~" gives TILDE before "+"
// but INCLUDES before "=". The characters "|", "^" and "$" have no token type of their own without
// the equals sign and come out as Any_Lex_Token.
TEST(CSSLexer, PunctuationAndOperators)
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

TEST(CSSLexer, StringsAndComments)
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

TEST(CSSLexer, LineBreaksAndColumns)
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
        // Tab stops every eight columns.
        {"\tx", {{"Ws", "\t", 1, 1}, {"identifier", "x", 1, 9}}},
        {"abcdefg\tx", {{"identifier", "abcdefg", 1, 1}, {"Ws", "\t", 1, 8}, {"identifier", "x", 1, 9}}},
        {"abcdefgh\t\tx", {{"identifier", "abcdefgh", 1, 1}, {"Ws", "\t\t", 1, 9}, {"identifier", "x", 1, 25}}},
        {"a /*\t*/b", {{"identifier", "a", 1, 1}, {"Ws", " ", 1, 2}, {"Comment", "/*\t*/", 1, 3}, {"identifier", "b", 1, 11}}},
    });
}

// Columns count bytes, not characters: "caf\xC3\xA9" is five bytes long, so the brace is at 6. The
// literal is split before "body" because a hexadecimal escape takes as many hex digits as follow,
// and the b would become part of \xBF.
TEST(CSSLexer, BytesAbove127AreNameCharacters)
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
    // The length is passed explicitly because construction from a plain C string would stop at the
    // zero byte and test just "a". The zero byte must come out as a token, not end the input.
    const std::vector<Tok> tokens = LexWithEof(std::string("a\0b", 3));
    EXPECT_EQ(tokens, (std::vector<Tok>{{"identifier", "a", 1, 1}, {"Any_Lex_Token", std::string(1, '\0'), 1, 2},
                          {"identifier", "b", 1, 3}, {"EOF", "", 1, 4}}));
}

// The bytes 0xFF and 0xFE arrive as they are in the file, but two things differ from the raw
// bytes: CR LF reaches the lexer as a single "\n", and 0x1A ends the input, so the semicolon after
// it gives no token.
TEST(CSSLexer, SourceFileBytesReachTheLexerUnchanged)
{
    const std::string path = std::string(CSSFORMAT_BINARY_DIR) + "/lexer-bytes-test.css";
    {
        // Binary mode keeps the C++ library from translating the line break on writing. The inner
        // scope closes the file, and so flushes it, before it is opened for reading.
        std::ofstream file(path, std::ios::binary);
        file << "\xFF\xFE{\r\n}\x1A;";
    }
    TextInputStream source;
    ASSERT_TRUE(source.Open(path));
    TextInputBuffer input(source.Text());
    CSSLexer lexer(input);
    std::vector<Tok> tokens;
    for (int i = 0; i < 5; ++i)
        tokens.push_back(Describe(lexer.nextToken()));
    EXPECT_EQ(tokens, (std::vector<Tok>{{"identifier", "\xFF\xFE", 1, 1}, {"LBRACE", "{", 1, 3}, {"Ws", "\n", 1, 4},
                          {"RBRACE", "}", 2, 1}, {"EOF", "", 2, 2}}));
    std::remove(path.c_str());
}

// The source mixes urls, escapes, a refused number ("2t"), bytes above 127, CR LF inside a comment
// and a lone CR at the end. The streams are compared with their EOF tokens, so the final line and
// column must agree too.
TEST(CSSLexer, SameTokensInPlaceAndThroughAStream)
{
    const std::string source = "@media screen{a.b>c[d~='e'],#f:nth-child(2n+1){g:-1.5em url( x.png ) \\41 \"h\\\"\"}}\n"
                               "/* c\r\n */\t// line\r\n-webkit-x:1hz 2t !important;\xFF\x80;<!-- -->\r";
    EXPECT_EQ(LexWithEof(source, true), LexWithEof(source));
}

// Letter case must be folded for ASCII letters alone. If it followed the C library's locale, a
// byte such as 0xC0 could be changed and the tokens would depend on the environment.
TEST(CSSLexer, SameTokensUnderAnotherLocale)
{
    const std::string source = "@MEDIA \xC0X IMPORTANT Nth-Child(2N) \xC9t\xE9 URL(\xC0)";
    const std::vector<Tok> inC = Lex(source);
    // A null result means the locale is not installed; the environment's own locale is then tried
    // instead.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "");
    const std::vector<Tok> inUtf8 = Lex(source);
    // The locale belongs to the whole process, so it is put back before the checks and the tests
    // that run later.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(inUtf8, inC);
    // Comparing the two runs would also pass if both were wrong in the same way, so one token is
    // checked against a fixed value.
    EXPECT_EQ(inC.front(), (Tok{"MEDIA_SYM", "@MEDIA", 1, 1}));

    // The stream is empty because the lexer is needed just for its toLower. The value -1, which
    // marks the end of input, must pass through unchanged, as must bytes above 127.
    std::istringstream stream;
    antlr::CharBuffer input(stream);
    CSSLexer lexer(input);
    EXPECT_EQ(lexer.toLower('I'), 'i');
    EXPECT_EQ(lexer.toLower('z'), 'z');
    EXPECT_EQ(lexer.toLower(0xC0), 0xC0);
    EXPECT_EQ(lexer.toLower(-1), -1);
}

// Some tokens are chosen by trying a rule first and then going back. A trial must restore the
// column as well as the input position: after a leading tab the next token is at column 9, and a
// trial that left its own count behind would shift it.
TEST(CSSLexer, TrialsLeaveNoTraceOnTheTokens)
{
    ExpectTokens({
        // Failed trials before each of these tokens: text and position are the token's own.
        {"\n12.x", {{"Ws", "\n", 1, 1}, {"Any_Lex_Token", "1", 2, 1}, {"Any_Lex_Token", "2", 2, 2},
                       {"CLASSDECL", ".x", 2, 3}}},
        {"\t-1.k", {{"Ws", "\t", 1, 1}, {"MINUS", "-", 1, 9}, {"Any_Lex_Token", "1", 1, 10}, {"CLASSDECL", ".k", 1, 11}}},
        // Successful trials, then the real match from the same place.
        {"\t-ab -12px *x", {{"Ws", "\t", 1, 1}, {"identifier", "-ab", 1, 9}, {"Ws", " ", 1, 12},
                                {"ANY_NUMBER", "-12px", 1, 13}, {"Ws", " ", 1, 18}, {"identifier", "*x", 1, 19}}},
    });
}

TEST(CSSLexer, LongTokensAfterTrials)
{
    // Trials that look through thousands of characters, then tokens that continue
    // from where they stopped.
    const std::string name = "-" + std::string(10000, 'a');
    const std::string digits(9000, '7');
    const std::vector<Tok> tokens = Lex(name + " b\n" + digits + ".5em " + digits + ". c");
    // Nine thousand of these tokens are the single digits of the second run, refused as a number
    // because no digit follows the full stop. The other nine are the name, b, the accepted number,
    // the full stop, c and four Ws. The assertion stops the test here, because the indexes below
    // would be out of range on a shorter result.
    ASSERT_EQ(tokens.size(), 9009u);
    EXPECT_EQ(tokens[0], (Tok{"identifier", name, 1, 1}));
    EXPECT_EQ(tokens[2], (Tok{"identifier", "b", 1, 10003}));
    EXPECT_EQ(tokens[4], (Tok{"ANY_NUMBER", digits + ".5em", 2, 1}));
    // The accepted number takes columns 1 to 9004 and the blank 9005, so the refused digits start
    // at 9006 and the full stop after them is at 18006.
    EXPECT_EQ(tokens[6], (Tok{"Any_Lex_Token", "7", 2, 9006}));
    EXPECT_EQ(tokens[6 + 8999], (Tok{"Any_Lex_Token", "7", 2, 9006 + 8999}));
    EXPECT_EQ(tokens[6 + 9000], (Tok{"Any_Lex_Token", ".", 2, 18006}));
    EXPECT_EQ(tokens.back(), (Tok{"identifier", "c", 2, 18008}));
}

// Asking again after the end must keep giving EOF at the same place, so a caller that looks ahead
// past the end gets a stable answer. Empty input gives EOF at 1:1.
TEST(CSSLexer, EndOfInputRepeats)
{
    std::istringstream stream("a\n");
    antlr::CharBuffer input(stream);
    CSSLexer lexer(input);
    EXPECT_EQ(Describe(lexer.nextToken()), (Tok{"identifier", "a", 1, 1}));
    EXPECT_EQ(Describe(lexer.nextToken()), (Tok{"Ws", "\n", 1, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Describe(lexer.nextToken()), (Tok{"EOF", "", 2, 1}));
    EXPECT_EQ(LexWithEof(""), (std::vector<Tok>{{"EOF", "", 1, 1}}));
}

// The position is where matching broke off, not where the token began. An unclosed string fails at
// its line break, and a line comment without a line break fails at the end of input. In "\t.*" the
// tab leads to column 9, so the end of input is at 11. The rows with -1 lex without error because
// the keyword is taken by prefix, as in "nth-childx".
TEST(CSSLexer, LexicalErrorsGiveTheOffendingCharacter)
{
    struct ErrorCase {
        std::string source;
        int line;
        int column;
    };
    const ErrorCase cases[] = {
        {"--x", 1, 2},
        {"a *1", 1, 4},
        {"*-1", 1, 3},
        {"'abc\nx'", 1, 5},
        {"x\n\"abc", 2, 5},
        {"/* never closed\n", 2, 1},
        {"a\n// last line", 2, 13},
        {"a\\", 1, 3},
        {"url(a b)", 1, 7},
        {"url(\"a\" b)", 1, 9},
        {"url(<)", 1, 5},
        {"@foo", 1, 4},
        {"@m", 1, 3},
        {"@-moz-x", 1, 7},
        {"@-wx", 1, 4},
        {"@-ms-documents", -1, -1},
        {"nth-x", 1, 5},
        {"nth-last-x", 1, 10},
        {"nth-childx", -1, -1},
        {"!ie", 1, 3},
        {"! /**/important", 1, 3},
        {"<!-", 1, 4},
        {".-1", 1, 3},
        {"\t.*", 1, 11},
    };
    for (const ErrorCase& c : cases) {
        const LexError error = LexFailure(c.source);
        EXPECT_EQ(error.line, c.line) << c.source << ": " << error.message;
        EXPECT_EQ(error.column, c.column) << c.source << ": " << error.message;
    }
}

// The lexer's own error is wrapped in a token stream error on its way out; this checks that the
// text survives. An unprintable character is given by its code, so the line break appears as 0x0A.
TEST(CSSLexer, ErrorKeepsTheMessageOfTheLexerError)
{
    EXPECT_EQ(LexFailure("'abc\n").message, "expecting ''''', found '0x0A'");
    EXPECT_EQ(LexFailure("--x").message, "unexpected char: '-'");
}

// A stream whose every read fails.
class FailingStreamBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("disk gone"); }
};

// A character buffer whose every read raises the given character-stream error.
template <class Error>
class FailingInput : public antlr::InputBuffer {
public:
    // Error must be constructible from a std::exception, which lets one template raise both the
    // runtime's input error and the test's own type.
    int getChar() override
    {
        std::runtime_error cause("disk gone");
        throw Error(cause);
    }
};

TEST(CSSLexer, InputFailuresBecomeTokenStreamErrors)
{
    FailingStreamBuffer streamBuffer;
    std::istream stream(&streamBuffer);
    // By default an istream catches what its buffer throws and merely sets badbit. With badbit in
    // the exception mask it throws the exception on, so the failure reaches the lexer instead of
    // looking like the end of the input.
    stream.exceptions(std::ios_base::badbit);
    antlr::CharBuffer streamInput(stream);
    CSSLexer streamLexer(streamInput);
    EXPECT_THROW(streamLexer.nextToken(), antlr::TokenStreamIOException);

    FailingInput<antlr::CharStreamIOException> ioInput;
    CSSLexer ioLexer(ioInput);
    EXPECT_THROW(ioLexer.nextToken(), antlr::TokenStreamIOException);

    // Derived from the general character-stream error and not from the input/output one, so the
    // lexer has to report it as a plain TokenStreamException that keeps the message.
    struct OtherStreamError : antlr::CharStreamException {
        explicit OtherStreamError(const std::exception& cause) : antlr::CharStreamException(cause.what()) {}
    };
    FailingInput<OtherStreamError> otherInput;
    CSSLexer otherLexer(otherInput);
    try {
        otherLexer.nextToken();
        ADD_FAILURE() << "no error raised";
    } catch (const antlr::TokenStreamIOException&) {
        // This handler must come before the general one: TokenStreamIOException is derived from
        // TokenStreamException and would otherwise be accepted there.
        ADD_FAILURE() << "taken for an input failure";
    } catch (const antlr::TokenStreamException& error) {
        EXPECT_EQ(error.getMessage(), "disk gone");
    }
}

// The arena's effect on the links shows which tokens the lexer registered: a link that is gone
// after Release belonged to a registered token. Whitespace and both kinds of comment must be
// registered, the identifiers must not.
TEST(CSSLexer, HiddenTokensAreRegisteredWithTheArena)
{
    NodeArena arena;
    std::istringstream stream("a /*c*/\n//d\nb");
    antlr::CharBuffer input(stream);
    CSSLexer lexer(input);
    lexer.setNodeArena(&arena);
    std::vector<antlr::RefToken> tokens;
    for (;;) {
        tokens.push_back(lexer.nextToken());
        if (tokens.back()->getType() == antlr::Token::EOF_TYPE)
            break;
    }
    // Seven tokens are a, Ws, Comment, Ws, Sl_comment, b and EOF. The line comment includes its
    // line break, so no Ws follows it. EOF has no successor, which leaves six links to look at.
    ASSERT_EQ(tokens.size(), 7u);
    // Link every token to the next one; the arena cuts the links of the tokens it holds.
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        static_cast<antlr::CommonHiddenStreamToken*>(tokens[i].get())->setHiddenAfter(tokens[i + 1]);
    arena.Release();
    std::vector<bool> linked;
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        linked.push_back(static_cast<antlr::CommonHiddenStreamToken*>(tokens[i].get())->getHiddenAfter().get() != nullptr);
    // a, Ws, Comment, Ws, Sl_comment, b
    EXPECT_EQ(linked, (std::vector<bool>{true, false, false, false, false, true}));
    // Cuts the links the arena left in place, those of a and b, so that no token still refers to
    // another when the vector is destroyed.
    for (auto& token : tokens)
        static_cast<antlr::CommonHiddenStreamToken*>(token.get())->setHiddenAfter(antlr::RefToken());
}

} // namespace
