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
// The modern dialect reads the tokens of CSS Syntax Level 3 (its own scan, in
// ModernScan.cpp), named with the same kinds; it stops only at a token CSS reads with a
// parse error that formatting could not keep as it is (LexProblem).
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

// What is wrong with a token the modern dialect reads, as CSS reads it with a parse
// error: a string broken by a line break, a bad url, a string, url or comment that the
// input ends inside, a backslash at the very end.
enum class LexProblem : uint8_t {
    kNone,
    kBadString,
    kBadUrl,
    kUnclosedString,
    kUnclosedUrl,
    kUnclosedComment,
    kEscapeAtEnd,
    kUnclosedInterpolation,
    kDeepInterpolation,
};

// The modern dialect's message for a problem, in a person's words.
const char* LexProblemMessage(LexProblem problem);

// One token as the lexer reads it, hidden tokens (Ws, Comment, Sl_comment) included:
// for tests and tools that look at the token stream itself.
struct LexedToken {
    TokenKind kind;
    std::string_view text;
    uint32_t line;
    uint32_t column;
    LexProblem problem = LexProblem::kNone;
};

class Lexer {
public:
    // Reads source into tokens (whose source it must be), from where the list's tokens
    // begin (TokenList::Start).
    Lexer(std::string_view source, TokenList& tokens, Dialect dialect);

    // Reads the trivia and the next real token and appends the token. At the end of the
    // input the token is EOF_ (empty text, at the position after the last byte), and
    // every later call appends another EOF_ token. False on a lexical error, with
    // nothing appended; Error() tells where and why, and the lexer must not be used
    // again.
    bool Next();

    const LexicalError& Error() const { return error_; }

private:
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
    // The same for the long runs of a comment's or a string's body, read a word at a time:
    // the class holds neither c nor d (d may be c) nor a line break.
    void SkipBody(uint32_t charClass, unsigned char c, unsigned char d);
    // The column of the character at offset, from the last known one; offsets asked
    // for never go back.
    uint32_t ColumnAt(size_t offset);
    // A line break has just been read.
    void CountLine();
    // A modern or Less token begins at the position, with no problem yet.
    void BeginToken();
    // At a string's byte c: true when the string ends there (the end of the input, its
    // closing quote, passed, or a bare line break), its problem noted.
    bool StringEnds(int c, int quote);
    // Past c, a byte of a string's body, or past the escape c begins; an escaped line
    // break continues the string.
    void StringByteOrEscape(int c);

    // Matching: each moves past what it matches, or records the failure and answers false.
    bool Match(int c);
    bool MatchText(const char* text);
    bool MatchRange(int first, int last);
    bool MismatchedSet(const char* expected);
    bool NoViableAlternative();

    // The dispatch: the token at the position, hidden or real, and its kind.
    bool ScanToken(TokenKind& kind);
    // The most frequent tokens, which their first byte alone decides where no row of the
    // dispatch can fit: true when it is one, made then being the scan's result.
    bool ScanByFirstByte(TokenKind& kind, bool& made);
    bool ScanWordStart(int c1, int c2, TokenKind& kind, bool& made);
    bool ScanMarkStart(int c1, int c2, TokenKind& kind, bool& made);
    // Where the classic dialect stops with the error its rule met.
    bool StopAt();
    // The modern dialect's stop: the error at the token's start.
    bool StopModern(const char* message);

    // The modern dialect's scan (ModernScan.cpp): the token at the position, which it
    // always reads, and its kind; problem_ tells what CSS finds wrong with it.
    TokenKind ScanModern();
    // What a mark opens (a hash, "<!--", an at-keyword, a class or the star hack's name, a
    // priority, a variable), or else what ModernOperatorOrDelim reads.
    TokenKind ModernMarkStart(int c1, int c2);
    // A match operator ("*=", "|=", ...) or a delimiter of one code point.
    TokenKind ModernOperatorOrDelim(int c1, int c2);
    // The k-th byte from the position (k from 0), as it is; past the end, -1.
    int Byte(size_t k) const;
    // The length of the code point k bytes from the position when it may stand in a
    // name (first: begin one), else 0.
    size_t NameCodePoint(size_t k, bool first) const;
    // Whether a valid escape, a name or a number begins k bytes from the position.
    bool ValidEscape(size_t k) const;
    bool StartsName(size_t k) const;
    bool StartsNumber(size_t k) const;
    // Each moves past what it reads from the position.
    void ModernEscape();
    void ModernName();
    TokenKind ModernNumber();
    void ModernString();
    void ModernComment();
    // From a "(" after "url": the end of "(", whitespace, a string, whitespace and ")",
    // with where the string starts and ends; 0 when no such text stands there.
    size_t QuotedUrlEnd(size_t& stringStart, size_t& stringEnd) const;
    void ModernUrl();
    TokenKind ModernIdentLike();
    // Whether "!" at the position, blanks and the name "important" follow.
    bool ImportantFollows() const;

    // The preprocessor dialects' additions (PreprocessorScan.cpp), as the grammar asks
    // for them. Whether an interpolation "#{" begins k bytes from the position.
    bool InterpolationAt(size_t k) const { return grammar_.hashInterpolation && Byte(k) == '#' && Byte(k + 1) == '{'; }
    // Moves past an interpolation from its "#{" to its matching "}", past the strings and
    // the interpolations inside it.
    void SkipInterpolation();
    void SkipInterpolationBody();
    // A quoted string whose interpolations may hold strings of their own.
    void InterpolatedString();
    // From "//" to the end of the line, its line break included (as the classic
    // dialect reads a line comment).
    void LineCommentToEnd();
    // After "url": whether the text from the "(" on is no plain url, and so a function's
    // argument.
    bool UrlIsFunctionCall() const;
    // The Less dialect's scan (LessScan.cpp): the modern one, and what Less adds to it.
    TokenKind ScanLess();
    // The k-th byte from the position, as Byte reads it.
    int LessByte(size_t k) const;
    // The length of the interpolation "@{name}" k bytes from the position; 0 if none.
    size_t LessInterpolationLength(size_t k) const;
    // Moves past name characters and interpolations.
    void LessNameWithInterpolations();
    // Moves past a script in backticks, from its first backtick.
    void LessScript();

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
    // The same run, or nothing (Runs.h): whether there was any.
    bool SkipWhitespace();
    bool BlockComment();
    bool LineComment();
    bool VendorAtKeyword(const char* prefix, TokenKind& kind);
    bool NthName();
    bool Important();

    std::string_view source_;
    TokenList& tokens_;
    Dialect dialect_;
    Grammar grammar_;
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
    LexProblem problem_ = LexProblem::kNone;
    // How many interpolations the scan is inside.
    int interpolationDepth_ = 0;
    // Read on past the modern dialect's problems (for LexEveryModernToken).
    bool keepProblems_ = false;
    // When set, every token read, hidden ones included, is added to it (for LexAll).
    std::vector<LexedToken>* everyToken_ = nullptr;

    friend bool LexAll(std::string_view, Dialect, std::vector<LexedToken>&, LexicalError&);
    friend void LexEveryModernToken(std::string_view, std::vector<LexedToken>&);
};

// Every token of source, hidden ones included, up to and including the EOF_ token.
// False on a lexical error, which error then holds; tokens holds those read before it.
bool LexAll(std::string_view source, Dialect dialect, std::vector<LexedToken>& tokens, LexicalError& error);

// Every token of source as the modern dialect reads it, hidden ones and the EOF_ token
// included, where the tokens CSS reads with a parse error are kept and marked.
void LexEveryModernToken(std::string_view source, std::vector<LexedToken>& tokens);
