// The lexer: turns the bytes of a style sheet into tokens of the shared vocabulary,
// whitespace and comments included, without regard to letter case. Every rule of the
// scanner is one operation, m<Rule>(); mAny_Lex_Token() is the ordered dispatch that
// makes one token per call of nextToken().
#pragma once

#include "lexer/CSSParserTokenTypes.h"

#include <antlr/CharScanner.hpp>
#include <antlr/InputBuffer.hpp>
#include <antlr/MismatchedCharException.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

class NodeArena;

class CSSLexer final : public antlr::CharScanner, public CSSParserTokenTypes {
public:
    // Matches case-insensitively over input; tokens are made as
    // antlr::CommonHiddenStreamToken. Over a TextInputBuffer the lexer reads the text
    // in place; any other buffer is read to its end at the first token.
    explicit CSSLexer(antlr::InputBuffer& input);
    ~CSSLexer() override;

    // The next token of the source; EOF at the end of input and on every call after it.
    // A lexical error is raised as antlr::TokenStreamRecognitionException.
    antlr::RefToken nextToken() override;

    bool getCaseSensitiveLiterals() const override;

    // The literals table is empty: every type stands as it is, without a look in it.
    int testLiteralsTable(int type) const override
    {
        return literals.empty() ? type : antlr::CharScanner::testLiteralsTable(type);
    }

    // Folds A-Z to a-z and leaves every other value alone, whatever the process locale.
    int toLower(int c) const override { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

    // The runtime's lookahead, consumption, matching and rewind, over the text in
    // memory. Lookahead past the end is EOF_CHAR.
    int LA(unsigned int i) override
    {
        const size_t at = position_ + i - 1;
        if (at >= size_)
            return EOF_CHAR;
        const int c = text_[at];
        return caseSensitive ? c : toLower(c);
    }
    // The runtime's reset before each token, without its assignment of an empty text.
    void resetText() override
    {
        text.clear();
        state_->tokenStartColumn = state_->column;
        state_->tokenStartLine = state_->line;
    }
    void consume() override
    {
        if (position_ >= size_)
            return;
        if (state_->guessing == 0) {
            if (text_[position_] == '\t')
                tab();
            else
                ++state_->column;
        }
        ++position_;
    }
    void match(int c) override
    {
        const int next = LA(1);
        if (next != c)
            throw antlr::MismatchedCharException(next, c, false, this);
        consume();
    }
    void match(const char* s) override
    {
        for (; *s != '\0'; ++s)
            match(*s & 0xFF);
    }
    void matchRange(int first, int last) override
    {
        const int next = LA(1);
        if (next < first || next > last)
            throw antlr::MismatchedCharException(next, first, last, false, this);
        consume();
    }
    unsigned int mark() override { return static_cast<unsigned int>(position_); }
    void rewind(unsigned int position) override { position_ = position; }

    // Notes whether tokens come from the call's arena, which the lexer then fills in
    // one step.
    void setTokenObjectFactory(factory_type factory) override;

    // When set, every delivered Ws, Comment and Sl_comment token that the arena did not
    // make itself is registered with it, so that it cuts the links between hidden tokens
    // at the end of the call.
    void setNodeArena(NodeArena* arena);

    // The dispatch: one token of any kind, its type left in tokenType_.
    void mAny_Lex_Token();

    // Names.
    void mNonascii();
    void mEscape();
    void mNmstart();
    void mIntlit();
    void mNmchar();
    void mName();
    void mIdentifier();
    void mClassSelector();
    void mHash();

    // Numbers and units.
    void mDot();
    void mUnary_op();
    void mNumber();
    void mNumberWithUnit();
    void mEmstr();
    void mExstr();
    void mChstr();
    void mRemstr();
    void mVwstr();
    void mVhstr();
    void mVminstr();
    void mVmaxstr();
    void mPxstr();
    void mCmstr();
    void mMmstr();
    void mInstr();
    void mPtstr();
    void mPcstr();
    void mDegstr();
    void mRadstr();
    void mGradstr();
    void mTurnstr();
    void mMsstr();
    void mSstr();
    void mHzdstr();
    void mKhzstr();
    void mDpistr();
    void mDpcmstr();
    void mDppxstr();
    void mPercstr();
    void mNstr();

    // Strings and urls.
    void mString();
    void mURLSTRING();
    void mURL();

    // Whitespace and comments.
    void mWs();
    void mComment();
    void mSl_comment();

    // Fixed texts.
    void mOnlyKeyword();
    void mNotKeyword();
    void mAndKeyword();
    void mOrKeyword();
    void mAT_MOZ();
    void mAT_MS();
    void mAT_O();
    void mAT_WEBKIT();
    void mVendorAtRuleName();
    void mNthName();
    void mImportant();

private:
    // Reads a buffer other than a TextInputBuffer to its end, once.
    void ReadInput();

    // Runs the steps as a trial match: true when they match at the current position,
    // and then *end, when given, is where they stop. Nothing is consumed or counted
    // either way.
    template <class Steps>
    bool Trial(Steps steps, size_t* end = nullptr);

    // Consumes the run of characters of the class at the current position, as consume()
    // would one by one; the class holds no line break.
    void ConsumeRun(uint32_t charClass);
    // Consumes everything up to end, as consume() would one by one; there is no line
    // break before end.
    void ConsumeTo(size_t end);
    // One or more decimal digits.
    void MatchDigits();
    // A line break was consumed: count it, outside trial matches only.
    void CountLine();
    // Sets the type of the token being made; trial matches make no token.
    void SetTokenType(int type);
    [[noreturn]] void NoViableAlternative();

    NodeArena* arena_ = nullptr;
    // The text being scanned, and the position of the next character in it.
    const unsigned char* text_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;
    // Where the token being made begins: its text is the text from there on.
    size_t tokenStart_ = 0;
    // The text of an input that is not a TextInputBuffer, once read.
    std::string readInput_;
    bool inputRead_ = false;
    // Tokens are the arena's PooledToken.
    bool pooledTokens_ = false;
    // The runtime's shared input state (line, column, guessing), at hand.
    antlr::LexerInputState* state_;
    int tokenType_ = Any_Lex_Token;
    // The trial for a number failed at a digit whose run of digits goes on: starting
    // anywhere later in the same run the number ends at the same place and fails alike.
    bool digitRunRejected_ = false;
};
