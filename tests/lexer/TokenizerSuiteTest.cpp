// The modern dialect's lexer over the CSS Syntax Level 3 tokenizer cases of the npm
// package @rmenke/css-tokenizer-tests (fetched by scripts/fetch-syntax-suites.sh into a
// cache folder; the test skips when npm cannot fetch it). Each case's input, read with
// the tokens CSS reads with a parse error kept, gives the case's token list: the same
// types at the same byte ranges, once our tokens are written as the standard's.
//
// Our kinds as the standard's tokens:
//   Ws                                whitespace-token
//   Comment                           comment
//   STRING                            string-token (bad-string-token when broken by a line break)
//   URI, unquoted                     url-token (bad-url-token when bad)
//   URI, "url(" and a string          function-token "url(", [whitespace-token], string-token,
//                                     [whitespace-token], )-token
//   identifier and the name kinds     ident-token; with the "(" right after it, function-token
//   (NOT_SYM AND_SYM OR_SYM ONLY_SYM NTH_SYM)
//   identifier "*" name               delim-token "*", then the name as above
//   CLASSDECL                         delim-token ".", ident-token
//   IMPORTANT_SYM                     delim-token "!", [whitespace-token], ident-token
//   INCLUDES DASHMATCH STARTMATCH     delim-token, delim-token "="
//   ENDMATCH WILDMATCH
//   AT_KEYWORD and the at-rule kinds  at-keyword-token
//   HASH                              hash-token
//   Number Percentage Dimension       number-token percentage-token dimension-token
//   COLON SEMI COMMA                  colon-token, semicolon-token, comma-token
//   LBRACKET RBRACKET LEFTOP RIGHTOP  (-token )-token [-token ]-token
//   LBRACE RBRACE CDO CDC             {-token }-token CDO-token CDC-token
//   any other kind                    delim-token
// The standard's function-token "url(" also holds the blanks after "(" but the last
// before a quote; we read them as whitespace, so the expected list moves them there.
#include "lexer/Lexer.h"

#include "support/SyntaxSuites.h"
#include "syntax/Token.h"

#include <gtest/gtest.h>

#include <iostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SuiteToken {
    std::string type;
    size_t start;
    size_t end;
};

bool operator==(const SuiteToken& a, const SuiteToken& b)
{
    return a.type == b.type && a.start == b.start && a.end == b.end;
}

std::string Show(const std::vector<SuiteToken>& tokens, const std::string& css)
{
    std::string text;
    for (const SuiteToken& t : tokens)
        text += t.type + " [" + std::to_string(t.start) + "," + std::to_string(t.end) + ") \""
            + css.substr(t.start, t.end - t.start) + "\"\n";
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameKind(TokenKind kind)
{
    return kind == TokenKind::Ident || kind == TokenKind::NotKeyword || kind == TokenKind::AndKeyword
        || kind == TokenKind::OrKeyword || kind == TokenKind::OnlyKeyword || kind == TokenKind::NthName;
}

const char* FixedType(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Whitespace: return "whitespace-token";
    case TokenKind::Comment: return "comment";
    case TokenKind::Hash: return "hash-token";
    case TokenKind::Number: return "number-token";
    case TokenKind::Percentage: return "percentage-token";
    case TokenKind::Dimension: return "dimension-token";
    case TokenKind::Colon: return "colon-token";
    case TokenKind::Semicolon: return "semicolon-token";
    case TokenKind::Comma: return "comma-token";
    case TokenKind::OpenParen: return "(-token";
    case TokenKind::CloseParen: return ")-token";
    case TokenKind::OpenSquare: return "[-token";
    case TokenKind::CloseSquare: return "]-token";
    case TokenKind::OpenCurly: return "{-token";
    case TokenKind::CloseCurly: return "}-token";
    case TokenKind::Cdo: return "CDO-token";
    case TokenKind::Cdc: return "CDC-token";
    case TokenKind::AtKeyword:
    case TokenKind::AtCharset:
    case TokenKind::AtImport:
    case TokenKind::AtMedia:
    case TokenKind::AtPage:
    case TokenKind::AtFontFace:
    case TokenKind::AtDocument:
    case TokenKind::AtKeyframes:
    case TokenKind::AtSupports:
        return "at-keyword-token";
    default:
        return nullptr;
    }
}

// Our tokens of source as the standard's, by the table above.
std::vector<SuiteToken> AsSuiteTokens(const std::string& source)
{
    std::vector<LexedToken> lexed;
    LexEveryModernToken(source, lexed);
    std::vector<SuiteToken> out;
    for (size_t i = 0; i < lexed.size(); ++i) {
        const LexedToken& token = lexed[i];
        const size_t start = static_cast<size_t>(token.text.data() - source.data());
        const size_t end = start + token.text.size();
        const std::string_view text = token.text;
        const bool callFollows = i + 1 < lexed.size() && lexed[i + 1].kind == TokenKind::OpenParen
            && lexed[i + 1].text.data() == text.data() + text.size();
        switch (token.kind) {
        case TokenKind::EndOfFile:
            continue;
        case TokenKind::String:
            out.push_back({token.problem == LexProblem::kBadString ? "bad-string-token" : "string-token", start, end});
            continue;
        case TokenKind::Url: {
            size_t at = 4;
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                out.push_back({"function-token", start, start + 4});
                if (at > 4)
                    out.push_back({"whitespace-token", start + 4, start + at});
                size_t close = text.size() - 1;
                size_t stringEnd = close;
                while (IsBlank(text[stringEnd - 1]))
                    --stringEnd;
                out.push_back({"string-token", start + at, start + stringEnd});
                if (stringEnd < close)
                    out.push_back({"whitespace-token", start + stringEnd, start + close});
                out.push_back({")-token", start + close, end});
            } else {
                out.push_back({token.problem == LexProblem::kBadUrl ? "bad-url-token" : "url-token", start, end});
            }
            continue;
        }
        case TokenKind::ClassName:
            out.push_back({"delim-token", start, start + 1});
            out.push_back({"ident-token", start + 1, end});
            continue;
        case TokenKind::Important: {
            out.push_back({"delim-token", start, start + 1});
            const size_t name = end - 9;
            if (name > start + 1)
                out.push_back({"whitespace-token", start + 1, name});
            out.push_back({"ident-token", name, end});
            continue;
        }
        case TokenKind::IncludeMatch:
        case TokenKind::DashMatch:
        case TokenKind::PrefixMatch:
        case TokenKind::SuffixMatch:
        case TokenKind::SubstringMatch:
            out.push_back({"delim-token", start, start + 1});
            out.push_back({"delim-token", start + 1, end});
            continue;
        default:
            break;
        }
        if (IsNameKind(token.kind)) {
            size_t name = start;
            if (text[0] == '*') {
                out.push_back({"delim-token", start, start + 1});
                ++name;
            }
            if (callFollows) {
                out.push_back({"function-token", name, end + 1});
                ++i;
            } else {
                out.push_back({"ident-token", name, end});
            }
            continue;
        }
        const char* fixed = FixedType(token.kind);
        out.push_back({fixed != nullptr ? fixed : "delim-token", start, end});
    }
    return out;
}

// The case's tokens, with the blanks a function-token "url(" holds moved to the
// whitespace after it.
std::vector<SuiteToken> ExpectedTokens(const std::string& list, const std::string& css)
{
    std::vector<SuiteToken> tokens;
    std::istringstream in(list);
    std::string item;
    while (in >> item) {
        const size_t comma = item.rfind(',');
        const size_t first = item.rfind(',', comma - 1);
        tokens.push_back({item.substr(0, first), std::stoul(item.substr(first + 1, comma - first - 1)),
            std::stoul(item.substr(comma + 1))});
    }
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        SuiteToken& t = tokens[i];
        if (t.type != "function-token" || t.end - t.start <= 4 || !IsBlank(css[t.end - 1]))
            continue;
        const size_t paren = t.start + 4;
        if (tokens[i + 1].type == "whitespace-token")
            tokens[i + 1].start = paren;
        else
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, SuiteToken{"whitespace-token", paren, t.end});
        t.end = paren;
    }
    return tokens;
}

std::string Unhex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(TokenizerSuite, TheModernLexerReadsEveryCaseAsCssSyntax3Does)
{
    const std::string folder = SyntaxSuitesFolder("tokenizer");
    if (folder.empty())
        GTEST_SKIP() << "npm could not fetch @rmenke/css-tokenizer-tests; the tokenizer cases are not run";
    std::ifstream cases(folder + "/tokenizer-cases.txt");
    ASSERT_TRUE(cases) << "no tokenizer cases in " << folder;
    size_t total = 0;
    size_t passed = 0;
    std::string line;
    while (std::getline(cases, line)) {
        const size_t tab = line.find('\t');
        const size_t tab2 = line.find('\t', tab + 1);
        const std::string name = line.substr(0, tab);
        const std::string css = Unhex(line.substr(tab + 1, tab2 - tab - 1));
        const std::vector<SuiteToken> expected = ExpectedTokens(line.substr(tab2 + 1), css);
        const std::vector<SuiteToken> actual = AsSuiteTokens(css);
        ++total;
        if (actual == expected)
            ++passed;
        else
            ADD_FAILURE() << name << ": input \"" << css << "\"\nexpected:\n" << Show(expected, css) << "ours:\n"
                          << Show(actual, css);
    }
    EXPECT_GT(total, 250u);
    std::cout << "tokenizer cases passed: " << passed << " of " << total << "\n";
}

} // namespace
