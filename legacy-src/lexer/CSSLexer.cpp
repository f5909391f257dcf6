// The lexer's rules and its token dispatch. Decisions look at most a few characters
// ahead, with A-Z folded to a-z; the token text keeps the letter case of the source.
// Only Ws, Comment and Sl_comment count lines, after the line break is consumed. A
// trial match runs rules at the current position without consuming anything, to see
// whether they would match.
#include "lexer/CSSLexer.h"

#include "lexer/CharSets.h"
#include "lexer/TextInputBuffer.h"
#include "parser/NodeArena.h"

#include <antlr/BitSet.hpp>
#include <antlr/CharStreamException.hpp>
#include <antlr/CharStreamIOException.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>
#include <antlr/MismatchedCharException.hpp>
#include <antlr/NoViableAltForCharException.hpp>
#include <antlr/TokenStreamException.hpp>
#include <antlr/TokenStreamIOException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include <ios>

namespace {

// The units a number may carry, in the order they are tried on the characters after the
// number; 0 matches any character. The first letter alone commits to the units of the
// first rows ("1h" must go on with "z").
struct UnitRow {
    char first;
    char second;
    char third;
    void (CSSLexer::*rule)();
};

constexpr UnitRow kUnitRows[] = {
    {'%', 0, 0, &CSSLexer::mPercstr},
    {'g', 0, 0, &CSSLexer::mGradstr},
    {'h', 0, 0, &CSSLexer::mHzdstr},
    {'i', 0, 0, &CSSLexer::mInstr},
    {'k', 0, 0, &CSSLexer::mKhzstr},
    {'n', 0, 0, &CSSLexer::mNstr},
    {'s', 0, 0, &CSSLexer::mSstr},
    {'t', 0, 0, &CSSLexer::mTurnstr},
    {'v', 'm', 'i', &CSSLexer::mVminstr},
    {'v', 'm', 'a', &CSSLexer::mVmaxstr},
    {'d', 'p', 'i', &CSSLexer::mDpistr},
    {'d', 'p', 'c', &CSSLexer::mDpcmstr},
    {'d', 'p', 'p', &CSSLexer::mDppxstr},
    {'e', 'm', 0, &CSSLexer::mEmstr},
    {'e', 'x', 0, &CSSLexer::mExstr},
    {'c', 'h', 0, &CSSLexer::mChstr},
    {'r', 'e', 0, &CSSLexer::mRemstr},
    {'v', 'w', 0, &CSSLexer::mVwstr},
    {'v', 'h', 0, &CSSLexer::mVhstr},
    {'p', 'x', 0, &CSSLexer::mPxstr},
    {'m', 'm', 0, &CSSLexer::mMmstr},
    {'c', 'm', 0, &CSSLexer::mCmstr},
    {'p', 't', 0, &CSSLexer::mPtstr},
    {'p', 'c', 0, &CSSLexer::mPcstr},
    {'d', 'e', 0, &CSSLexer::mDegstr},
    {'r', 'a', 0, &CSSLexer::mRadstr},
    {'m', 's', 0, &CSSLexer::mMsstr},
};

// For each character, the rows of kUnitRows that begin with it, in table order: rows
// with different first characters never both fit, so only these need a look.
struct UnitCandidates {
    unsigned char count = 0;
    unsigned char rows[4] = {};
};

struct UnitCandidateTable {
    UnitCandidates byFirst[256];
};

constexpr UnitCandidateTable BuildUnitCandidates()
{
    UnitCandidateTable table;
    for (unsigned char i = 0; i < sizeof kUnitRows / sizeof kUnitRows[0]; ++i) {
        UnitCandidates& candidates = table.byFirst[static_cast<unsigned char>(kUnitRows[i].first)];
        candidates.rows[candidates.count++] = i;
    }
    return table;
}

constexpr UnitCandidateTable kUnitCandidates = BuildUnitCandidates();

// At-keywords taken by their first two characters: "@" and the letter given.
struct AtKeywordRow {
    char second;
    const char* text;
    int type;
};

const AtKeywordRow kAtKeywordRows[] = {
    {'i', "@import", CSSParserTokenTypes::IMPORT_SYM},
    {'p', "@page", CSSParserTokenTypes::PAGE_SYM},
    {'m', "@media", CSSParserTokenTypes::MEDIA_SYM},
    {'s', "@supports", CSSParserTokenTypes::SUPPORTS_SYM},
    {'d', "@document", CSSParserTokenTypes::DOCUMENT_SYM},
    {'k', "@keyframes", CSSParserTokenTypes::KEYFRAMES_SYM},
    {'c', "@charset", CSSParserTokenTypes::CHARSET_SYM},
    {'f', "@font-face", CSSParserTokenTypes::FONTFACE_SYM},
};

// Two-character attribute operators: the given character followed by "=".
struct OperatorRow {
    char first;
    int type;
};

const OperatorRow kMatchOperatorRows[] = {
    {'~', CSSParserTokenTypes::INCLUDES},
    {'|', CSSParserTokenTypes::DASHMATCH},
    {'^', CSSParserTokenTypes::STARTMATCH},
    {'$', CSSParserTokenTypes::ENDMATCH},
    {'*', CSSParserTokenTypes::WILDMATCH},
};

// Punctuation that is a token of its own.
constexpr OperatorRow kPunctuationRows[] = {
    {',', CSSParserTokenTypes::COMMA},
    {';', CSSParserTokenTypes::SEMI},
    {'[', CSSParserTokenTypes::LEFTOP},
    {']', CSSParserTokenTypes::RIGHTOP},
    {'=', CSSParserTokenTypes::EQUALSIGN},
    {'(', CSSParserTokenTypes::LBRACKET},
    {')', CSSParserTokenTypes::RBRACKET},
    {':', CSSParserTokenTypes::COLON},
    {'/', CSSParserTokenTypes::DASH},
    {'{', CSSParserTokenTypes::LBRACE},
    {'}', CSSParserTokenTypes::RBRACE},
    {'>', CSSParserTokenTypes::GREATER},
    {'~', CSSParserTokenTypes::TILDE},
};

// The punctuation type of each character, 0 for none.
struct PunctuationTable {
    int type[256] = {};
};

constexpr PunctuationTable BuildPunctuationTable()
{
    PunctuationTable table;
    for (const OperatorRow& row : kPunctuationRows)
        table.type[static_cast<unsigned char>(row.first)] = row.type;
    return table;
}

constexpr PunctuationTable kPunctuation = BuildPunctuationTable();

// True when the number rule gets past its first digit: a digit, a full stop and a
// digit, or a sign before either. la(k) is the folded lookahead.
template <class Lookahead>
bool NumberBeginsWith(const Lookahead& la)
{
    const int first = la(1);
    if (IsDigit(first))
        return true;
    if (first == '.')
        return IsDigit(la(2));
    if (first == '+' || first == '-')
        return IsDigit(la(2)) || (la(2) == '.' && IsDigit(la(3)));
    return false;
}

} // namespace

CSSLexer::CSSLexer(antlr::InputBuffer& input) : antlr::CharScanner(input, false), state_(inputState.get())
{
    setTokenObjectFactory(&antlr::CommonHiddenStreamToken::factory);
    if (auto* text = dynamic_cast<TextInputBuffer*>(&input)) {
        text_ = reinterpret_cast<const unsigned char*>(text->Text().data());
        size_ = text->Text().size();
        inputRead_ = true;
    }
}

CSSLexer::~CSSLexer() = default;

bool CSSLexer::getCaseSensitiveLiterals() const
{
    return true;
}

void CSSLexer::ReadInput()
{
    antlr::InputBuffer& input = inputState->getInput();
    for (int c = input.LA(1); c != EOF_CHAR; c = input.LA(1)) {
        readInput_.push_back(static_cast<char>(c));
        input.consume();
    }
    text_ = reinterpret_cast<const unsigned char*>(readInput_.data());
    size_ = readInput_.size();
    inputRead_ = true;
}

void CSSLexer::setTokenObjectFactory(factory_type factory)
{
    antlr::CharScanner::setTokenObjectFactory(factory);
    pooledTokens_ = factory == &MakeArenaToken;
}

void CSSLexer::setNodeArena(NodeArena* arena)
{
    arena_ = arena;
}

antlr::RefToken CSSLexer::nextToken()
{
    try {
        try {
            if (!inputRead_)
                ReadInput();
            resetText();
            tokenStart_ = position_;
            int type = Any_Lex_Token;
            const int first = LA(1);
            if (IsCharacter(first)) {
                mAny_Lex_Token();
                type = tokenType_;
            } else if (first == EOF_CHAR) {
                uponEOF();
                type = EOF_;
            } else {
                NoViableAlternative();
            }
            const char* tokenText = reinterpret_cast<const char*>(text_) + tokenStart_;
            const size_t length = position_ - tokenStart_;
            antlr::RefToken token;
            if (pooledTokens_) {
                token = tokenFactory();
                static_cast<PooledToken*>(token.get())
                    ->Fill(testLiteralsTable(type), state_->tokenStartLine, state_->tokenStartColumn, tokenText, length);
            } else {
                token = makeToken(type);
                token->setText(std::string(tokenText, length));
                token->setType(testLiteralsTable(type));
            }
            // A token the arena made itself is the arena's already; others are handed to it.
            const bool madeByArena = pooledTokens_ && arena_ == CurrentNodeArena();
            if (arena_ != nullptr && !madeByArena && (type == Ws || type == Comment || type == Sl_comment))
                arena_->AddHiddenToken(token);
            return token;
        } catch (antlr::RecognitionException& error) {
            throw antlr::TokenStreamRecognitionException(error);
        }
    } catch (antlr::CharStreamIOException& error) {
        throw antlr::TokenStreamIOException(error.io);
    } catch (antlr::CharStreamException& error) {
        throw antlr::TokenStreamException(error.getMessage());
    } catch (std::ios_base::failure& error) {
        // The character buffer passes the stream's own read failures on unchanged.
        throw antlr::TokenStreamIOException(error);
    }
}

void CSSLexer::ConsumeTo(size_t end)
{
    if (state_->guessing == 0) {
        int column = state_->column;
        for (size_t at = position_; at < end; ++at)
            column = text_[at] == '\t' ? ((column - 1) / tabsize + 1) * tabsize + 1 : column + 1;
        state_->column = column;
    }
    position_ = end;
}

template <class Steps>
bool CSSLexer::Trial(Steps steps, size_t* end)
{
    const size_t start = position_;
    ++state_->guessing;
    bool matched = true;
    try {
        steps();
    } catch (antlr::RecognitionException&) {
        matched = false;
    } catch (...) {
        position_ = start;
        --state_->guessing;
        throw;
    }
    if (matched && end != nullptr)
        *end = position_;
    position_ = start;
    --state_->guessing;
    return matched;
}

void CSSLexer::ConsumeRun(uint32_t charClass)
{
    size_t end = position_;
    while (end < size_ && charsets::InClass(text_[end], charClass))
        ++end;
    ConsumeTo(end);
}

void CSSLexer::MatchDigits()
{
    if (!IsDigit(LA(1)))
        NoViableAlternative();
    ConsumeRun(charsets::kDigit);
}

void CSSLexer::CountLine()
{
    if (state_->guessing == 0)
        newline();
}

void CSSLexer::NoViableAlternative()
{
    throw antlr::NoViableAltForCharException(LA(1), getFilename(), getLine(), getColumn());
}

void CSSLexer::SetTokenType(int type)
{
    if (state_->guessing == 0)
        tokenType_ = type;
}

// The dispatch. The rows are tried in order; the first that fits makes the token.
void CSSLexer::mAny_Lex_Token()
{
    tokenType_ = Any_Lex_Token;
    // The folded lookahead, read once per position and only as far as a row needs it.
    constexpr int kNotRead = -2;
    int ahead[5] = {LA(1), LA(2), kNotRead, kNotRead, kNotRead};
    const auto la = [this, &ahead](int k) {
        if (ahead[k - 1] == kNotRead)
            ahead[k - 1] = LA(k);
        return ahead[k - 1];
    };
    const auto startsWith = [&la](const char* text, int count) {
        for (int k = 1; k <= count; ++k)
            if (la(k) != static_cast<unsigned char>(text[k - 1]))
                return false;
        return true;
    };
    const bool continuesRejectedDigitRun = digitRunRejected_ && IsDigit(la(1));
    digitRunRejected_ = false;

    // The rows that one first character opens come first, in their order; a switch on
    // that character skips the rows that cannot fit.
    switch (la(1)) {
    case 'u':
        if (startsWith("url", 3) && la(4) == '(') {
            mURL();
            SetTokenType(URI);
            return;
        }
        break;
    case '@':
        if (startsWith("@-moz-", 4)) {
            mAT_MOZ();
            mVendorAtRuleName();
            return;
        }
        if (startsWith("@-ms-", 4)) {
            mAT_MS();
            mVendorAtRuleName();
            return;
        }
        if (startsWith("@-webkit-", 3)) {
            mAT_WEBKIT();
            mVendorAtRuleName();
            return;
        }
        if (startsWith("@-o-", 3)) {
            mAT_O();
            mVendorAtRuleName();
            return;
        }
        for (const AtKeywordRow& row : kAtKeywordRows) {
            if (la(2) == row.second) {
                match(row.text);
                SetTokenType(row.type);
                return;
            }
        }
        break;
    case 'o':
        if (startsWith("only", 4) && !IsNameChar(la(5))) {
            mOnlyKeyword();
            SetTokenType(ONLY_SYM);
            return;
        }
        if (startsWith("or", 2) && !IsNameChar(la(3))) {
            mOrKeyword();
            SetTokenType(OR_SYM);
            return;
        }
        break;
    case 'n':
        if (startsWith("nth-child", 4)) {
            mNthName();
            SetTokenType(NTH_SYM);
            return;
        }
        if (startsWith("not", 3) && !IsNameChar(la(4))) {
            mNotKeyword();
            SetTokenType(NOT_SYM);
            return;
        }
        break;
    case 'a':
        if (startsWith("and", 3) && !IsNameChar(la(4))) {
            mAndKeyword();
            SetTokenType(AND_SYM);
            return;
        }
        break;
    case '-':
        if (startsWith("-->", 3)) {
            match("-->");
            SetTokenType(CDC);
            return;
        }
        break;
    case '/':
        if (startsWith("/*", 2)) {
            mComment();
            SetTokenType(Comment);
            return;
        }
        if (startsWith("//", 2)) {
            mSl_comment();
            SetTokenType(Sl_comment);
            return;
        }
        break;
    case '"':
    case '\'':
        if (IsNonLineBreak(la(2))) {
            mString();
            SetTokenType(STRING);
            return;
        }
        break;
    case '!':
        if (IsWhitespaceOrI(la(2))) {
            mImportant();
            SetTokenType(IMPORTANT_SYM);
            return;
        }
        break;
    case '#':
        if (IsNameChar(la(2))) {
            mHash();
            SetTokenType(HASH);
            return;
        }
        break;
    case '.':
        if (IsIdentifierStart(la(2))) {
            mClassSelector();
            SetTokenType(CLASSDECL);
            return;
        }
        break;
    case '<':
        if (startsWith("<!", 2)) {
            match("<!--");
            SetTokenType(CDO);
            return;
        }
        break;
    default:
        break;
    }
    if (la(2) == '=') {
        for (const OperatorRow& row : kMatchOperatorRows) {
            if (la(1) == row.first) {
                match(la(1));
                match('=');
                SetTokenType(row.type);
                return;
            }
        }
    }
    if (IsWhitespace(la(1))) {
        mWs();
        SetTokenType(Ws);
        return;
    }
    // A hyphen that begins an identifier belongs to it. The trial cannot match without
    // the hyphen, nor unless an identifier can begin after it (a star, a hyphen or a
    // name start), so it is only run then: a failed trial costs an exception, and a
    // hyphen before a digit is common.
    if (IsIdentifierStart(la(1)) && la(1) == '-' && (la(2) == '*' || IsNameStartOrDash(la(2))) && Trial([this] {
            match('-');
            mIdentifier();
        })) {
        mIdentifier();
        SetTokenType(identifier);
        return;
    }
    // A number only when all of it, unit included, matches; otherwise its first
    // character falls through to a token of its own.
    if (IsNumberStart(la(1))) {
        size_t numberEnd = 0;
        const bool isNumber = !continuesRejectedDigitRun && NumberBeginsWith(la)
            && Trial([this] { mNumberWithUnit(); }, &numberEnd);
        if (isNumber) {
            // The number rule consumes the same characters again and counts nothing but
            // columns: what the trial matched is taken as it stands.
            ConsumeTo(numberEnd);
            SetTokenType(ANY_NUMBER);
            return;
        }
        digitRunRejected_ = IsDigit(la(1));
    }
    // A star directly followed by a name character begins an identifier.
    if (IsIdentifierStart(la(1)) && la(1) == '*' && IsNameChar(la(2)) && Trial([this] {
            match('*');
            mNmchar();
        })) {
        mIdentifier();
        SetTokenType(identifier);
        return;
    }
    if (la(1) == '-') {
        match('-');
        SetTokenType(MINUS);
        return;
    }
    if (la(1) == '+') {
        match('+');
        SetTokenType(PLUS);
        return;
    }
    if (la(1) == '*') {
        match('*');
        SetTokenType(STAR);
        return;
    }
    if (IsIdentifierStart(la(1))) {
        mIdentifier();
        SetTokenType(identifier);
        return;
    }
    if (IsCharacter(la(1)) && kPunctuation.type[la(1)] != 0) {
        const int type = kPunctuation.type[la(1)];
        match(la(1));
        SetTokenType(type);
        return;
    }
    // Any other character is a token of its own, of the type the dispatch started with.
    consume();
}

void CSSLexer::mNonascii()
{
    matchRange(128, 255);
}

// A backslash and then one character that is not a hex digit (a line break included),
// or one to four hex digits.
void CSSLexer::mEscape()
{
    match('\\');
    const int c = LA(1);
    if (IsNonHex(c)) {
        consume();
    } else if (IsHexDigit(c)) {
        consume();
        for (int more = 0; more < 3 && IsHexDigit(LA(1)); ++more)
            consume();
    } else {
        NoViableAlternative();
    }
}

void CSSLexer::mNmstart()
{
    const int c = LA(1);
    if (c == '\\')
        mEscape();
    else if (c == '_' || (c >= 'a' && c <= 'z'))
        consume();
    else if (c >= 128 && c <= 255)
        mNonascii();
    else
        NoViableAlternative();
}

void CSSLexer::mIntlit()
{
    matchRange('0', '9');
}

void CSSLexer::mNmchar()
{
    const int c = LA(1);
    if (c == '-')
        consume();
    else if (IsDigit(c))
        mIntlit();
    else if (IsNameStart(c))
        mNmstart();
    else
        NoViableAlternative();
}

void CSSLexer::mName()
{
    if (!IsNameChar(LA(1)))
        NoViableAlternative();
    do {
        ConsumeRun(charsets::kPlainNameChar);
        if (IsNameChar(LA(1)))
            mNmchar();
    } while (IsNameChar(LA(1)));
}

// An optional "*", at most one "-", a name start and any number of name characters.
void CSSLexer::mIdentifier()
{
    int c = LA(1);
    if (c == '*')
        consume();
    else if (!IsNameStartOrDash(c))
        NoViableAlternative();

    c = LA(1);
    if (c == '-') {
        consume();
        mNmstart();
    } else if (IsNameStart(c)) {
        mNmstart();
    } else {
        NoViableAlternative();
    }

    for (;;) {
        ConsumeRun(charsets::kPlainNameChar);
        if (!IsNameChar(LA(1)))
            break;
        mNmchar();
    }
}

void CSSLexer::mClassSelector()
{
    mDot();
    mIdentifier();
}

void CSSLexer::mHash()
{
    match('#');
    mName();
}

void CSSLexer::mDot()
{
    match('.');
}

void CSSLexer::mUnary_op()
{
    const int c = LA(1);
    if (c == '+' || c == '-')
        consume();
    else
        NoViableAlternative();
}

// Digits with an optional fraction, or a fraction alone; a full stop needs a digit after it.
void CSSLexer::mNumber()
{
    const int c = LA(1);
    if (c == '.') {
        consume();
        MatchDigits();
    } else if (IsDigit(c)) {
        MatchDigits();
        if (LA(1) == '.') {
            mDot();
            MatchDigits();
        }
    } else {
        NoViableAlternative();
    }
}

void CSSLexer::mNumberWithUnit()
{
    const int c = LA(1);
    if (c == '+' || c == '-') {
        mUnary_op();
        mNumber();
    } else if (c == '.' || IsDigit(c)) {
        mNumber();
    } else {
        NoViableAlternative();
    }

    const int first = LA(1);
    if (first != '%' && (first < 'a' || first > 'z'))
        return;
    const UnitCandidates& candidates = kUnitCandidates.byFirst[first];
    for (unsigned k = 0; k < candidates.count; ++k) {
        const UnitRow& row = kUnitRows[candidates.rows[k]];
        if ((row.second == 0 || LA(2) == row.second) && (row.third == 0 || LA(3) == row.third)) {
            (this->*row.rule)();
            return;
        }
    }
}

void CSSLexer::mEmstr() { match("em"); }
void CSSLexer::mExstr() { match("ex"); }
void CSSLexer::mChstr() { match("ch"); }
void CSSLexer::mRemstr() { match("rem"); }
void CSSLexer::mVwstr() { match("vw"); }
void CSSLexer::mVhstr() { match("vh"); }
void CSSLexer::mVminstr() { match("vmin"); }
void CSSLexer::mVmaxstr() { match("vmax"); }
void CSSLexer::mPxstr() { match("px"); }
void CSSLexer::mCmstr() { match("cm"); }
void CSSLexer::mMmstr() { match("mm"); }
void CSSLexer::mInstr() { match("in"); }
void CSSLexer::mPtstr() { match("pt"); }
void CSSLexer::mPcstr() { match("pc"); }
void CSSLexer::mDegstr() { match("deg"); }
void CSSLexer::mRadstr() { match("rad"); }
void CSSLexer::mGradstr() { match("grad"); }
void CSSLexer::mTurnstr() { match("turn"); }
void CSSLexer::mMsstr() { match("ms"); }
void CSSLexer::mSstr() { match("s"); }
void CSSLexer::mHzdstr() { match("hz"); }
void CSSLexer::mKhzstr() { match("khz"); }
void CSSLexer::mDpistr() { match("dpi"); }
void CSSLexer::mDpcmstr() { match("dpcm"); }
void CSSLexer::mDppxstr() { match("dppx"); }
void CSSLexer::mPercstr() { match('%'); }
void CSSLexer::mNstr() { match('n'); }

// A quoted string that closes on the same line; escapes may hide a quote or a line break.
void CSSLexer::mString()
{
    const int quote = LA(1);
    if (quote != '"' && quote != '\'')
        NoViableAlternative();
    const uint32_t content = quote == '"' ? charsets::kDoubleQuotedContent : charsets::kSingleQuotedContent;
    consume();
    for (;;) {
        ConsumeRun(content);
        if (LA(1) != '\\')
            break;
        mEscape();
    }
    match(quote);
}

// The unquoted body of a url: may be empty; blanks, parentheses and quotes end it.
void CSSLexer::mURLSTRING()
{
    for (;;) {
        ConsumeRun(charsets::kUrlStringChar);
        const int c = LA(1);
        if (c == '\\')
            mEscape();
        else if (c >= 128 && c <= 255)
            mNonascii();
        else
            break;
    }
}

// "url(", blanks, a quoted or unquoted body, blanks, ")".
void CSSLexer::mURL()
{
    match("url");
    match('(');
    while (IsWhitespace(LA(1)) && IsUrlContentOrQuote(LA(2)))
        mWs();
    const int c = LA(1);
    if (c == '"' || c == '\'')
        mString();
    else if (IsUrlContentStart(c))
        mURLSTRING();
    else
        NoViableAlternative();
    while (IsWhitespace(LA(1)))
        mWs();
    match(')');
}

// A run of blanks and line breaks; a CR LF pair is one line.
void CSSLexer::mWs()
{
    bool matchedAny = false;
    for (;;) {
        const int c = LA(1);
        if (c == ' ' || c == '\t' || c == '\f') {
            ConsumeRun(charsets::kBlank);
        } else if (c == '\r') {
            consume();
            if (LA(1) == '\n')
                consume();
            CountLine();
        } else if (c == '\n') {
            consume();
            CountLine();
        } else {
            break;
        }
        matchedAny = true;
    }
    if (!matchedAny)
        NoViableAlternative();
}

// "/*" to the first "*/"; comments do not nest.
void CSSLexer::mComment()
{
    match("/*");
    for (;;) {
        ConsumeRun(charsets::kCommentContent);
        const int c = LA(1);
        if (c == '\r' && LA(2) == '\n' && IsCharacter(LA(3)) && IsCharacter(LA(4))) {
            consume();
            consume();
            CountLine();
        } else if (c == '*' && IsCharacter(LA(2)) && IsCharacter(LA(3)) && LA(2) != '/') {
            consume();
        } else if (c == '\r' && IsCharacter(LA(2)) && IsCharacter(LA(3))) {
            consume();
            CountLine();
        } else if (c == '\n') {
            consume();
            CountLine();
        } else if (IsCommentContent(c)) {
            consume();
        } else {
            break;
        }
    }
    match("*/");
}

// "//" to the end of the line, the line break included.
void CSSLexer::mSl_comment()
{
    match("//");
    ConsumeRun(charsets::kNonLineBreak);
    const int c = LA(1);
    if (c == '\n') {
        consume();
    } else if (c == '\r') {
        consume();
        if (LA(1) == '\n')
            consume();
    } else {
        NoViableAlternative();
    }
    CountLine();
}

void CSSLexer::mOnlyKeyword() { match("only"); }
void CSSLexer::mNotKeyword() { match("not"); }
void CSSLexer::mAndKeyword() { match("and"); }
void CSSLexer::mOrKeyword() { match("or"); }

void CSSLexer::mAT_MOZ() { match("@-moz-"); }
void CSSLexer::mAT_MS() { match("@-ms-"); }
void CSSLexer::mAT_O() { match("@-o-"); }
void CSSLexer::mAT_WEBKIT() { match("@-webkit-"); }

// "document" or "keyframes" after a vendor prefix.
void CSSLexer::mVendorAtRuleName()
{
    const int c = LA(1);
    if (c == 'd') {
        match("document");
        SetTokenType(DOCUMENT_SYM);
    } else if (c == 'k') {
        match("keyframes");
        SetTokenType(KEYFRAMES_SYM);
    } else {
        NoViableAlternative();
    }
}

// "nth-child", "nth-last-child", "nth-of-type" or "nth-last-of-type".
void CSSLexer::mNthName()
{
    match("nth-");
    int c = LA(1);
    if (c == 'l') {
        match("last-");
        c = LA(1);
    } else if (c != 'c' && c != 'o') {
        antlr::BitSet expected(256);
        expected.add('c');
        expected.add('l');
        expected.add('o');
        throw antlr::MismatchedCharException(c, expected, false, this);
    }
    if (c == 'c') {
        match("child");
    } else if (c == 'o') {
        match("of-type");
    } else {
        antlr::BitSet expected(256);
        expected.add('c');
        expected.add('o');
        throw antlr::MismatchedCharException(c, expected, false, this);
    }
}

// "!", optional blanks, "important".
void CSSLexer::mImportant()
{
    match('!');
    while (IsWhitespace(LA(1)))
        mWs();
    match("important");
}
