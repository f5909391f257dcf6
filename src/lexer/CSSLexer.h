// The lexer: turns the bytes of a style sheet into tokens of the shared vocabulary,
// whitespace and comments included, without regard to letter case. Every rule of the
// scanner is one operation, m<Rule>(); mAny_Lex_Token() is the ordered dispatch that
// makes one token per call of nextToken().
#pragma once

#include "lexer/CSSParserTokenTypes.h"

#include <antlr/CharScanner.hpp>
#include <antlr/InputBuffer.hpp>

#include <cstddef>

class NodeArena;

class CSSLexer final : public antlr::CharScanner, public CSSParserTokenTypes {
public:
    // Matches case-insensitively over input; tokens are made as
    // antlr::CommonHiddenStreamToken.
    explicit CSSLexer(antlr::InputBuffer& input);
    ~CSSLexer() override;

    // The next token of the source; EOF at the end of input and on every call after it.
    // A lexical error is raised as antlr::TokenStreamRecognitionException.
    antlr::RefToken nextToken() override;

    bool getCaseSensitiveLiterals() const override;

    // Folds A-Z to a-z and leaves every other value alone, whatever the process locale.
    int toLower(int c) const override { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

    // The runtime's lookahead, consumption and rewind, with the character at the
    // current position kept at hand: decisions and matching ask for it several times.
    int LA(unsigned int i) override
    {
        if (i == 1 && next_ != kNotRead)
            return caseSensitive ? next_ : toLower(next_);
        return ReadAhead(i);
    }
    void consume() override;
    void rewind(unsigned int position) override;

    // When set, every delivered Ws, Comment and Sl_comment token is registered with
    // the arena, which cuts the links between hidden tokens at the end of the call.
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
    // Lookahead from the input itself; keeps the character at the current position.
    int ReadAhead(unsigned int i);

    // Runs the steps as a trial match: true when they match at the current position.
    // Nothing is consumed, appended or counted either way.
    template <class Steps>
    bool Trial(Steps steps);

    // One or more decimal digits.
    void MatchDigits();
    // A line break was consumed: count it, outside trial matches only.
    void CountLine();
    // Sets the type of the token being made; trial matches make no token.
    void SetTokenType(int type);
    [[noreturn]] void NoViableAlternative();
    // Lets the input drop the characters consumed since the last time, once they
    // outnumber those it holds ahead of the current position.
    void DropConsumedInput();
    // Takes the lexer's mark off the input, leaving it at the current position.
    void UnmarkInput();

    static constexpr int kNotRead = -2;
    static constexpr size_t kDropCheckInterval = 4096;

    NodeArena* arena_ = nullptr;
    // The character at the current position as the input holds it, or kNotRead.
    int next_ = kNotRead;
    // The runtime's input drops consumed characters from the front of its store every
    // few thousand characters and moves everything it holds ahead each time; after a
    // trial has looked far ahead that would be quadratic. So the lexer keeps the input
    // marked and lets it drop what was consumed in one step, now and then.
    unsigned int consumedMark_ = 0;
    size_t consumedSinceMark_ = 0;
    int tokenType_ = Any_Lex_Token;
    // The trial for a number failed at a digit whose run of digits goes on: starting
    // anywhere later in the same run the number ends at the same place and fails alike.
    bool digitRunRejected_ = false;
};
