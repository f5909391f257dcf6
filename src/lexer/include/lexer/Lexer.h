// The lexer: turns the bytes of a style sheet into tokens, without regard to letter
// case. Each call reads the whitespace and comments before the next real token (they
// become that token's trivia: its length and flags) and the real token itself, which it
// appends to the call's TokenList. Decisions look at most a few characters ahead, with
// A-Z folded to a-z; a token's text keeps the letter case of the source.
//
// Lines and columns count from 1. Only whitespace and comments count lines, after the
// line break is read (a CR LF pair once, a lone CR or LF once); a line break taken by a
// backslash escape is not counted. A tab moves the column to the next multiple of 8,
// plus 1; any other byte moves it by one.
//
// The classic dialect reads exactly the token vocabulary of the classic grammar, and a
// lexical error there carries the message text the classic library has always given.
// The modern dialect reads the same tokens wherever the classic one reads any, and goes
// on where the classic one stops with an error (identifiers that start with "--",
// at-keywords the classic vocabulary does not know, and the like).
#pragma once

#include "settings/Dialect.h"
#include "syntax/Token.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where and why the lexer stopped.
struct LexicalError {
    uint32_t line = 0;     // of the offending character
    uint32_t column = 0;
    uint32_t offset = 0;
    // The classic dialect: the classic message text, as "TokenStreamRecognitionException. "
    // is followed by: "expecting ''\"'', found '0x0A'", "unexpected char: EOF", ... A
    // character the message quotes is named as the classic library named it ('"', 0x0A,
    // EOF) and then quoted once more, except after "unexpected char: ". The modern
    // dialect: what is wrong in a person's words ("unclosed string"), the position then
    // that of the token that cannot be read.
    std::string message;
};

// One token as the lexer reads it, hidden tokens (Ws, Comment, Sl_comment) included:
// for tests and tools that look at the token stream itself.
struct LexedToken {
    TokenKind kind;
    std::string_view text;
    uint32_t line;
    uint32_t column;
};

class Lexer {
public:
    // Reads source into tokens (whose source it must be).
    Lexer(std::string_view source, TokenList& tokens, Dialect dialect);

    // Reads the trivia and the next real token and appends the token. At the end of the
    // input the token is EOF_ (empty text, at the position after the last byte), and
    // every later call appends another EOF_ token. False on a lexical error, with
    // nothing appended; Error() tells where and why, and the lexer must not be used
    // again.
    bool Next();

    const LexicalError& Error() const { return error_; }

private:
    // Where a token the dispatch has committed to can fail to finish: the rule it is in.
    enum class ErrorSite : uint8_t {
        kUrl,              // "url(" and no well-formed body and ")"
        kVendorAtKeyword,  // a vendor prefix not followed by "document" or "keyframes"
        kAtKeyword,        // "@" and an at-keyword's first letter, not its whole rest
        kNthName,          // "nth-" and none of the four nth names
        kComment,          // "/*" never closed
        kLineComment,      // "//" without a line break after it
        kString,           // a string not closed on its line
        kImportant,        // "!" and blanks or "i", and no "important"
        kHash,             // "#" and a name that ends the input with a backslash
        kClassSelector,    // "." and no identifier after it
        kCdo,              // "<!" not followed by "--"
        kIdentifier,       // two leading hyphens, "*" and a digit, a final backslash
    };

    // What a rule met where it failed. The message is made only when the failure ends
    // the scan; inside a trial it just means no.
    struct Failure {
        enum Kind : uint8_t { kMismatchedChar, kMismatchedRange, kMismatchedSet, kNoViableAlternative };
        Kind kind = kNoViableAlternative;
        int expected = 0;                   // the character, or the first of the range
        int last = 0;                       // the last of the range
        const char* expectedSet = nullptr;  // the characters of the set, ascending
        size_t offset = 0;                  // of the character found there
    };

    // Looking ahead: the k-th character from the position (k from 1), A-Z folded to
    // a-z; past the end, -1.
    int La(size_t k) const;
    bool StartsWith(const char* text, size_t count) const;
    // Moves past the run of characters of the class; the class holds no line break.
    void SkipRun(uint32_t charClass);
    // The column of the character at offset, from the last known one; offsets asked
    // for never go back.
    uint32_t ColumnAt(size_t offset);
    // A line break has just been read.
    void CountLine();

    // Matching: each moves past what it matches, or records the failure and answers false.
    bool Match(int c);
    bool MatchText(const char* text);
    bool MatchRange(int first, int last);
    bool MismatchedSet(const char* expected);
    bool NoViableAlternative();

    // The dispatch: the token at the position, hidden or real, and its kind.
    bool ScanToken(TokenKind& kind);
    // Where the classic dialect stops with the error its rule met; the modern dialect
    // reads some sites on as a token of its own (kind), and stops at the others with a
    // message in a person's words.
    bool StopAt(ErrorSite site, TokenKind& kind);
    // The modern dialect's stop: the error at the token's start.
    bool StopModern(const char* message);
    // The modern dialect's identifier: "--" and name characters, or a classic one.
    bool ModernIdentifier();

    // The rules, each matching one piece of text from the position.
    // A backslash escape. In a name, a hex escape also takes one whitespace character
    // after it (a CR LF pair as one), which ends it and is no blank between tokens.
    bool Escape(bool inName = false);
    bool NameStart();
    bool NameChar();
    bool Name();
    bool Identifier();
    bool Digits();
    bool Number();
    bool NumberWithUnit();
    bool QuotedString();
    bool UrlBody();
    bool Url();
    bool WhitespaceRun();
    bool BlockComment();
    bool LineComment();
    bool VendorAtKeyword(const char* prefix, TokenKind& kind);
    bool NthName();
    bool Important();

    std::string_view source_;
    TokenList& tokens_;
    Dialect dialect_;
    LexicalError error_;
    size_t position_ = 0;
    uint32_t line_ = 1;
    // The column is brought up to date only when asked for: it is column_ at columnOffset_.
    size_t columnOffset_ = 0;
    uint32_t column_ = 1;
    // The trial for a number failed at a digit whose run of digits goes on: starting
    // anywhere later in the same run the number ends at the same place and fails alike.
    bool digitRunRejected_ = false;
    bool stopped_ = false;
    // Where the token being read began, and its line.
    size_t tokenStart_ = 0;
    uint32_t tokenLine_ = 1;
    Failure failure_;
    // When set, every token read, hidden ones included, is added to it (for LexAll).
    std::vector<LexedToken>* everyToken_ = nullptr;

    friend bool LexAll(std::string_view, Dialect, std::vector<LexedToken>&, LexicalError&);
};

// Every token of source, hidden ones included, up to and including the EOF_ token.
// False on a lexical error, which error then holds; tokens holds those read before it.
bool LexAll(std::string_view source, Dialect dialect, std::vector<LexedToken>& tokens, LexicalError& error);
