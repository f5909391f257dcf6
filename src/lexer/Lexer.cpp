// The lexer's rules and its dispatch, over the source bytes in place. Each rule matches
// one piece of text from the position and answers whether it did; a rule that fails
// records what it found where (the failure) and answers false, wherever it stopped.
// The dispatch tries its rows in order; three of them first run a trial (rules run to
// see whether they would match, the position put back afterwards): a hyphen-led
// identifier, a number and a star-led identifier. No trial holds whitespace or a
// comment, the only rules that count lines, so a trial leaves the line as it was; the
// column is worked out from the bytes only where a token begins or an error stands.
#include "lexer/Lexer.h"

#include "CharClasses.h"
#include "LexicalMessages.h"
#include "Runs.h"
#include "TokenTables.h"

#include "support/Arena.h"

using namespace charclasses;
using namespace tokentables;

namespace {

constexpr uint32_t kTabSize = 8;

// A number read whole, told by its last character: a digit (or the full stop of "1."),
// "%", or the end of a unit.
TokenKind NumericKind(char last)
{
    if (last == '%')
        return TokenKind::Percentage;
    return (last >= '0' && last <= '9') || last == '.' ? TokenKind::Number : TokenKind::Dimension;
}

// What the first byte of a token decides in the dispatch before its rows are tried.
enum ClassicStart : uint8_t {
    kClassicRows,       // a row of the dispatch may take it: try them in order
    kClassicWhitespace, // whitespace
    kClassicName,       // a name start that opens no row: an identifier
    kClassicAlone,      // a character that opens no row: a token of its own
};

struct ClassicStartTable {
    ClassicStart start[256] = {};
};

constexpr ClassicStartTable BuildClassicStarts()
{
    ClassicStartTable table;
    // The characters the rows before the identifier's look at first: the words' first
    // letters, the marks, the attribute operators, the numbers' and the star's.
    const char* const rowStarts = "uUnNoOaA@-/\"'!#.<~|^$*+0123456789";
    for (int c = 0; c < 256; ++c) {
        bool opensRow = false;
        for (const char* r = rowStarts; *r != '\0'; ++r)
            opensRow = opensRow || static_cast<unsigned char>(*r) == c;
        if (opensRow)
            table.start[c] = kClassicRows;
        else if (IsWhitespace(c))
            table.start[c] = kClassicWhitespace;
        else if (IsNameStart(c))
            table.start[c] = kClassicName;
        else
            table.start[c] = kClassicAlone;
    }
    return table;
}

inline constexpr ClassicStartTable kClassicStarts = BuildClassicStarts();

} // namespace

Lexer::Lexer(std::string_view source, TokenList& tokens, Dialect dialect)
    : source_(source), tokens_(tokens), dialect_(dialect), grammar_(GrammarOf(dialect)),
      position_(tokens.Start().offset), line_(1 + tokens.Start().linesBefore), columnOffset_(tokens.Start().lineStart)
{
}

bool Lexer::StartsWith(const char* text, size_t count) const
{
    for (size_t k = 1; k <= count; ++k)
        if (La(k) != static_cast<unsigned char>(text[k - 1]))
            return false;
    return true;
}

uint32_t Lexer::ColumnAt(size_t offset)
{
    uint32_t column = column_;
    for (size_t at = columnOffset_; at < offset; ++at)
        column = source_[at] == '\t' ? ((column - 1) / kTabSize + 1) * kTabSize + 1 : column + 1;
    column_ = column;
    columnOffset_ = offset;
    return column;
}

bool Lexer::Match(int c)
{
    if (La(1) != c) {
        failure_ = {Failure::kMismatchedChar, c, 0, nullptr, position_};
        return false;
    }
    ++position_;
    return true;
}

bool Lexer::MatchText(const char* text)
{
    for (; *text != '\0'; ++text)
        if (!Match(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

bool Lexer::MatchRange(int first, int last)
{
    const int c = La(1);
    if (c < first || c > last) {
        failure_ = {Failure::kMismatchedRange, first, last, nullptr, position_};
        return false;
    }
    ++position_;
    return true;
}

bool Lexer::MismatchedSet(const char* expected)
{
    failure_ = {Failure::kMismatchedSet, 0, 0, expected, position_};
    return false;
}

bool Lexer::NoViableAlternative()
{
    failure_ = {Failure::kNoViableAlternative, 0, 0, nullptr, position_};
    return false;
}

// ---------------------------------------------------------------------------------------
// Names.
// ---------------------------------------------------------------------------------------

// A backslash and then one character that is not a hex digit (a line break included,
// which counts no line), or one to six hex digits. Hex digits after the sixth are name,
// string or url characters of the token all the same. In a name, one whitespace
// character after the hex digits (a CR LF pair as one) ends the escape and belongs to
// it, as CSS reads it: ".\\31 a" is one class, ".\\31  a" a class and a descendant.
bool Lexer::Escape(bool inName)
{
    if (!Match('\\'))
        return false;
    const int c = La(1);
    if (IsNonHex(c)) {
        // An escaped line break is one, written CR LF as well as LF.
        position_ += c == '\r' && La(2) == '\n' ? 2 : 1;
        return true;
    }
    if (!IsHexDigit(c))
        return NoViableAlternative();
    ++position_;
    for (int more = 0; more < 5 && IsHexDigit(La(1)); ++more)
        ++position_;
    if (inName && IsWhitespace(La(1)))
        position_ += La(1) == '\r' && La(2) == '\n' ? 2 : 1;
    return true;
}

bool Lexer::NameStart()
{
    const int c = La(1);
    if (c == '\\')
        return Escape(true);
    if (c == '_' || (c >= 'a' && c <= 'z')) {
        ++position_;
        return true;
    }
    if (IsNonAscii(c))
        return MatchRange(128, 255);
    return NoViableAlternative();
}

bool Lexer::NameChar()
{
    const int c = La(1);
    if (c == '-') {
        ++position_;
        return true;
    }
    if (IsDigit(c))
        return MatchRange('0', '9');
    if (IsNameStart(c))
        return NameStart();
    return NoViableAlternative();
}

// One or more name characters.
bool Lexer::Name()
{
    if (!IsNameChar(La(1)))
        return NoViableAlternative();
    do {
        SkipRun(kPlainNameChar);
        if (IsNameChar(La(1)) && !NameChar())
            return false;
    } while (IsNameChar(La(1)));
    return true;
}

// An optional "*", at most one "-", a name start and any number of name characters.
bool Lexer::Identifier()
{
    int c = La(1);
    if (c == '*')
        ++position_;
    else if (!IsNameStartOrDash(c))
        return NoViableAlternative();

    c = La(1);
    if (c == '-') {
        ++position_;
        if (!NameStart())
            return false;
    } else if (IsNameStart(c)) {
        if (!NameStart())
            return false;
    } else {
        return NoViableAlternative();
    }

    for (;;) {
        SkipRun(kPlainNameChar);
        if (!IsNameChar(La(1)))
            return true;
        if (!NameChar())
            return false;
    }
}

// ---------------------------------------------------------------------------------------
// Numbers.
// ---------------------------------------------------------------------------------------

bool Lexer::Digits()
{
    if (!IsDigit(La(1)))
        return NoViableAlternative();
    SkipRun(kDigit);
    return true;
}

// Digits with an optional fraction, or a fraction alone; a full stop needs a digit after it.
bool Lexer::Number()
{
    const int c = La(1);
    if (c == '.') {
        ++position_;
        return Digits();
    }
    if (!IsDigit(c))
        return NoViableAlternative();
    if (!Digits())
        return false;
    if (La(1) != '.')
        return true;
    return Match('.') && Digits();
}

// An optional sign, a number, and the unit the characters after it commit to, if any.
bool Lexer::NumberWithUnit()
{
    const int c = La(1);
    if (c == '+' || c == '-') {
        ++position_;
        if (!Number())
            return false;
    } else if (c == '.' || IsDigit(c)) {
        if (!Number())
            return false;
    } else {
        return NoViableAlternative();
    }

    const int first = La(1);
    if (!IsCharacter(first))
        return true;
    const UnitCandidates& candidates = kUnitCandidates.byFirst[first];
    for (unsigned k = 0; k < candidates.count; ++k) {
        const CommittedText& unit = kUnits[candidates.rows[k]];
        if (StartsWith(unit.text, unit.decisive))
            return MatchText(unit.text);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Strings and urls.
// ---------------------------------------------------------------------------------------

// A quoted string that closes on its line; escapes may hide a quote or a line break.
bool Lexer::QuotedString()
{
    const int quote = La(1);
    if (quote != '"' && quote != '\'')
        return NoViableAlternative();
    const uint32_t content = quote == '"' ? kDoubleQuotedContent : kSingleQuotedContent;
    ++position_;
    for (;;) {
        SkipRun(content);
        if (La(1) != '\\')
            break;
        if (!Escape())
            return false;
    }
    return Match(quote);
}

// The unquoted body of a url: may be empty; whitespace, parentheses and quotes end it.
bool Lexer::UrlBody()
{
    for (;;) {
        SkipRun(kUrlStringChar);
        const int c = La(1);
        if (c == '\\') {
            if (!Escape())
                return false;
        } else if (IsNonAscii(c)) {
            if (!MatchRange(128, 255))
                return false;
        } else {
            return true;
        }
    }
}

// "url(", whitespace, a quoted or unquoted body, whitespace, ")". The whitespace counts
// lines as whitespace between tokens does.
bool Lexer::Url()
{
    if (!MatchText("url") || !Match('('))
        return false;
    while (IsWhitespace(La(1)) && IsUrlContentOrQuote(La(2)))
        WhitespaceRun();
    const int c = La(1);
    if (c == '"' || c == '\'') {
        if (!QuotedString())
            return false;
    } else if (IsUrlContentStart(c)) {
        if (!UrlBody())
            return false;
    } else {
        return NoViableAlternative();
    }
    while (IsWhitespace(La(1)))
        WhitespaceRun();
    return Match(')');
}

// ---------------------------------------------------------------------------------------
// Whitespace and comments: the only rules that count lines.
// ---------------------------------------------------------------------------------------

// A run of blanks and line breaks; a CR LF pair is one line.
bool Lexer::WhitespaceRun()
{
    return SkipWhitespace() || NoViableAlternative();
}

// "/*" to the first "*/"; comments do not nest. A line break, a star or a CR needs
// characters after it to be taken inside the comment, as many as the comment's close
// would need at the least.
bool Lexer::BlockComment()
{
    if (!MatchText("/*"))
        return false;
    for (;;) {
        SkipRun(kCommentContent);
        const int c = La(1);
        if (c == '\r' && La(2) == '\n' && IsCharacter(La(3)) && IsCharacter(La(4))) {
            position_ += 2;
            CountLine();
        } else if (c == '*' && IsCharacter(La(2)) && IsCharacter(La(3)) && La(2) != '/') {
            ++position_;
        } else if (c == '\r' && IsCharacter(La(2)) && IsCharacter(La(3))) {
            ++position_;
            CountLine();
        } else if (c == '\n') {
            ++position_;
            CountLine();
        } else {
            break;
        }
    }
    return MatchText("*/");
}

// "//" to the end of the line, the line break included.
bool Lexer::LineComment()
{
    if (!MatchText("//"))
        return false;
    SkipRun(kNonLineBreak);
    const int c = La(1);
    if (c == '\n') {
        ++position_;
    } else if (c == '\r') {
        ++position_;
        if (La(1) == '\n')
            ++position_;
    } else {
        return NoViableAlternative();
    }
    CountLine();
    return true;
}

// ---------------------------------------------------------------------------------------
// Fixed texts.
// ---------------------------------------------------------------------------------------

// A vendor prefix and "document" or "keyframes".
bool Lexer::VendorAtKeyword(const char* prefix, TokenKind& kind)
{
    if (!MatchText(prefix))
        return false;
    const int c = La(1);
    if (c == 'd') {
        kind = TokenKind::AtDocument;
        return MatchText("document");
    }
    if (c == 'k') {
        kind = TokenKind::AtKeyframes;
        return MatchText("keyframes");
    }
    return NoViableAlternative();
}

// "nth-child", "nth-last-child", "nth-of-type" or "nth-last-of-type".
bool Lexer::NthName()
{
    if (!MatchText("nth-"))
        return false;
    int c = La(1);
    if (c == 'l') {
        if (!MatchText("last-"))
            return false;
        c = La(1);
    } else if (c != 'c' && c != 'o') {
        return MismatchedSet("clo");
    }
    if (c == 'c')
        return MatchText("child");
    if (c == 'o')
        return MatchText("of-type");
    return MismatchedSet("co");
}

// "!", optional whitespace, "important".
bool Lexer::Important()
{
    if (!Match('!'))
        return false;
    while (IsWhitespace(La(1)))
        WhitespaceRun();
    return MatchText("important");
}

// ---------------------------------------------------------------------------------------
// The dispatch.
// ---------------------------------------------------------------------------------------

// The rows a name's first letter opens: url(, at-keywords, nth- and the query words.
// True when one fits, made then being the scan's result.
bool Lexer::ScanWordStart(int c1, int c2, TokenKind& kind, bool& made)
{
    switch (c1) {
    case 'u':
        if (StartsWith("url(", 4)) {
            kind = TokenKind::Url;
            made = Url() || StopAt();
            return true;
        }
        break;
    case '@':
        for (const CommittedText& prefix : kVendorPrefixes) {
            if (StartsWith(prefix.text, prefix.decisive)) {
                made = VendorAtKeyword(prefix.text, kind) || StopAt();
                return true;
            }
        }
        for (const AtKeyword& keyword : kAtKeywords) {
            if (c2 == keyword.text[1]) {
                kind = keyword.kind;
                made = MatchText(keyword.text) || StopAt();
                return true;
            }
        }
        break;
    case 'n':
        if (StartsWith("nth-", 4)) {
            kind = TokenKind::NthName;
            made = NthName() || StopAt();
            return true;
        }
        [[fallthrough]];
    case 'o':
    case 'a':
        for (const WordKeyword& keyword : kWordKeywords) {
            if (StartsWith(keyword.text, keyword.length) && !IsNameChar(La(keyword.length + 1u))) {
                kind = keyword.kind;
                position_ += keyword.length;
                made = true;
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// The rows a mark opens: "-->", comments, strings, priorities, ids, classes, "<!--".
// True when one fits, made then being the scan's result.
bool Lexer::ScanMarkStart(int c1, int c2, TokenKind& kind, bool& made)
{
    switch (c1) {
    case '-':
        if (StartsWith("-->", 3)) {
            kind = TokenKind::Cdc;
            position_ += 3;
            made = true;
            return true;
        }
        break;
    case '/':
        if (c2 == '*') {
            kind = TokenKind::Comment;
            made = BlockComment() || StopAt();
            return true;
        }
        if (c2 == '/') {
            kind = TokenKind::LineComment;
            made = LineComment() || StopAt();
            return true;
        }
        break;
    case '"':
    case '\'':
        if (IsNonLineBreak(c2)) {
            kind = TokenKind::String;
            made = QuotedString() || StopAt();
            return true;
        }
        break;
    case '!':
        if (IsWhitespaceOrI(c2)) {
            kind = TokenKind::Important;
            made = Important() || StopAt();
            return true;
        }
        break;
    case '#':
        if (IsNameChar(c2)) {
            kind = TokenKind::Hash;
            made = (Match('#') && Name()) || StopAt();
            return true;
        }
        break;
    case '.':
        if (IsIdentifierStart(c2)) {
            kind = TokenKind::ClassName;
            made = (Match('.') && Identifier()) || StopAt();
            return true;
        }
        break;
    case '<':
        if (c2 == '!') {
            kind = TokenKind::Cdo;
            made = MatchText("<!--") || StopAt();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The rows are tried in order; the first that fits makes the token. The rows that one
// first character opens come first (ScanWordStart, ScanMarkStart); a switch on that
// character skips those that cannot fit.
bool Lexer::ScanByFirstByte(TokenKind& kind, bool& made)
{
    const unsigned char first = static_cast<unsigned char>(source_[position_]);
    switch (kClassicStarts.start[first]) {
    case kClassicWhitespace:
        kind = TokenKind::Whitespace;
        made = WhitespaceRun();
        break;
    case kClassicName:
        kind = TokenKind::Ident;
        made = Identifier() || StopAt();
        break;
    case kClassicAlone:
        kind = kSingleCharacters.kind[first];
        ++position_;
        made = true;
        break;
    default:
        return false;
    }
    digitRunRejected_ = false;
    return true;
}

bool Lexer::ScanToken(TokenKind& kind)
{
    const size_t start = position_;
    tokenStart_ = start;
    bool made = false;
    if (ScanByFirstByte(kind, made))
        return made;
    const int c1 = La(1);
    const int c2 = La(2);
    const bool continuesRejectedDigitRun = digitRunRejected_ && IsDigit(c1);
    digitRunRejected_ = false;

    if (ScanWordStart(c1, c2, kind, made) || ScanMarkStart(c1, c2, kind, made))
        return made;

    if (c2 == '=') {
        for (const CharacterKind& row : kMatchOperators) {
            if (c1 == row.character) {
                kind = row.kind;
                position_ += 2;
                return true;
            }
        }
    }
    if (IsWhitespace(c1)) {
        kind = TokenKind::Whitespace;
        return WhitespaceRun();
    }
    // A hyphen that begins an identifier belongs to it: the trial is a hyphen and then an
    // identifier, which cannot match unless a star, a hyphen or a name start follows.
    if (c1 == '-' && (c2 == '*' || IsNameStartOrDash(c2))) {
        position_ = start + 1;
        if (Identifier()) {
            kind = TokenKind::Ident;
            // Run from the hyphen, the identifier rule takes the trial's path when a name
            // start follows the hyphen, and ends where the trial ended; before a second
            // hyphen or a star it fails there.
            if (IsNameStart(c2))
                return true;
            position_ = start;
            return Identifier() || StopAt();
        }
        position_ = start;
    }
    // A number only when all of it, unit included, matches; otherwise its first
    // character falls through to a token of its own. The trial gets past its first
    // character only before a digit, or a full stop and a digit.
    if (IsNumberStart(c1)) {
        const bool begins = IsDigit(c1) || (c1 == '.' && IsDigit(c2))
            || ((c1 == '+' || c1 == '-') && (IsDigit(c2) || (c2 == '.' && IsDigit(La(3)))));
        if (begins && !continuesRejectedDigitRun) {
            if (NumberWithUnit()) {
                kind = NumericKind(source_[position_ - 1]);
                return true;
            }
            position_ = start;
        }
        digitRunRejected_ = IsDigit(c1);
    }
    // A star directly followed by a name character begins an identifier.
    if (c1 == '*' && IsNameChar(c2)) {
        position_ = start + 1;
        const bool nameCharFollows = NameChar();
        position_ = start;
        if (nameCharFollows) {
            kind = TokenKind::Ident;
            return Identifier() || StopAt();
        }
    }
    if (IsNameStart(c1)) {
        kind = TokenKind::Ident;
        return Identifier() || StopAt();
    }
    // Any other character is a token of its own.
    kind = kSingleCharacters.kind[c1];
    ++position_;
    return true;
}

// The one place where a token the dispatch has committed to and cannot finish ends the
// scan, with the error its rule met.
bool Lexer::StopAt()
{
    stopped_ = true;
    const size_t offset = failure_.offset;
    const int found = offset < source_.size() ? Fold(static_cast<unsigned char>(source_[offset])) : kEndOfInput;
    error_.line = line_;
    error_.column = ColumnAt(offset);
    error_.offset = static_cast<uint32_t>(offset);
    switch (failure_.kind) {
    case Failure::kMismatchedChar:
        error_.message = MismatchedCharMessage(failure_.expected, found);
        break;
    case Failure::kMismatchedRange:
        error_.message = MismatchedRangeMessage(failure_.expected, failure_.last, found);
        break;
    case Failure::kMismatchedSet:
        error_.message = MismatchedSetMessage(failure_.expectedSet, found);
        break;
    case Failure::kNoViableAlternative:
        error_.message = NoViableAlternativeMessage(found);
        break;
    }
    return false;
}

bool Lexer::StopModern(const char* message)
{
    stopped_ = true;
    error_.line = tokenLine_;
    error_.column = ColumnAt(tokenStart_);
    error_.offset = static_cast<uint32_t>(tokenStart_);
    error_.message = message;
    return false;
}

bool Lexer::Next()
{
    if (stopped_)
        return false;
    const size_t triviaStart = position_;
    const uint32_t triviaLine = line_;
    uint8_t flags = 0;
    for (;;) {
        // Whitespace, the most frequent trivia, read here directly where no one asks for
        // the hidden tokens.
        if (everyToken_ == nullptr && position_ < source_.size()
            && IsWhitespace(static_cast<unsigned char>(source_[position_]))) {
            SkipWhitespace();
            digitRunRejected_ = false;
            flags |= kWhitespaceBefore;
            continue;
        }
        const size_t start = position_;
        const uint32_t line = line_;
        // The column is counted only where it is reported; the tokens' columns come from
        // the line starts.
        const uint32_t column = everyToken_ != nullptr ? ColumnAt(start) : 0;
        tokenLine_ = line;
        TokenKind kind = TokenKind::EndOfFile;
        problem_ = LexProblem::kNone;
        if (start < source_.size()) {
            if (dialect_ == Dialect::Less)
                kind = ScanLess();
            else if (!grammar_.classic)
                kind = ScanModern();
            else if (!ScanToken(kind))
                return false;
        }
        if (problem_ != LexProblem::kNone && !keepProblems_)
            return StopModern(LexProblemMessage(problem_));
        if (everyToken_ != nullptr)
            everyToken_->push_back({kind, source_.substr(start, position_ - start), line, column, problem_});
        if (kind == TokenKind::Whitespace) {
            flags |= kWhitespaceBefore;
            continue;
        }
        if (kind == TokenKind::Comment || kind == TokenKind::LineComment) {
            flags |= kCommentBefore;
            continue;
        }
        // Whitespace counts every line break it holds, a block comment that closes every
        // one inside it, a line comment its own: the line has moved on exactly when the
        // trivia holds a line break.
        if (line != triviaLine)
            flags |= kLineBreakBefore;
        Token token;
        token.offset = static_cast<uint32_t>(start);
        token.length = static_cast<uint32_t>(position_ - start);
        token.triviaLength = static_cast<uint32_t>(start - triviaStart);
        token.kind = kind;
        token.flags = flags;
        tokens_.Append(token);
        return true;
    }
}

bool LexAll(std::string_view source, Dialect dialect, std::vector<LexedToken>& tokens, LexicalError& error)
{
    tokens.clear();
    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, dialect);
    lexer.everyToken_ = &tokens;
    do {
        if (!lexer.Next()) {
            error = lexer.Error();
            return false;
        }
    } while (list.Kind(list.Size() - 1) != TokenKind::EndOfFile);
    return true;
}

void LexEveryModernToken(std::string_view source, std::vector<LexedToken>& tokens)
{
    tokens.clear();
    Arena arena;
    TokenList list(source, arena);
    Lexer lexer(source, list, Dialect::Modern);
    lexer.everyToken_ = &tokens;
    lexer.keepProblems_ = true;
    do
        lexer.Next();
    while (list.Kind(list.Size() - 1) != TokenKind::EndOfFile);
}
