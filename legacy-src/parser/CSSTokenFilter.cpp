#include "parser/CSSTokenFilter.h"

#include "lexer/CSSLexer.h"
#include "parser/NodeArena.h"

namespace {

// Every token of a call is made by MakeArenaToken.
PooledToken& Pooled(const antlr::RefToken& token)
{
    return *static_cast<PooledToken*>(token.get());
}

} // namespace

CSSTokenFilter::CSSTokenFilter(CSSLexer& lexer) : antlr::TokenStreamHiddenTokenFilter(lexer), lexer_(lexer) {}

uint8_t CSSTokenFilter::Kind(int type) const
{
    if (type >= 0 && type < CSSParserTokenTypes::NUM_TOKEN_TYPES)
        return kinds_[type];
    // Types outside the vocabulary: asked of the masks themselves.
    const unsigned member = static_cast<unsigned>(type);
    if (hideMask.member(member))
        return kHidden;
    return discardMask.member(member) ? kDiscarded : kPassed;
}

void CSSTokenFilter::ReadNext()
{
    next_ = lexer_.nextToken();
    nextType_ = next_->getType();
}

void CSSTokenFilter::ReadFirst()
{
    for (int type = 0; type < CSSParserTokenTypes::NUM_TOKEN_TYPES; ++type) {
        const unsigned member = static_cast<unsigned>(type);
        kinds_[type] = hideMask.member(member) ? kHidden : discardMask.member(member) ? kDiscarded : kPassed;
    }
    ReadNext();
    // The hidden run before the first real token: chained both ways, its first token
    // kept as the initial hidden token and its last one for the first real token.
    PooledToken* previous = nullptr;
    for (uint8_t kind; (kind = Kind(nextType_)) != kPassed; ReadNext()) {
        if (kind != kHidden)
            continue;
        if (previous != nullptr) {
            previous->LinkHiddenAfter(next_);
            Pooled(next_).LinkHiddenBefore(lastHiddenToken);
        }
        previous = &Pooled(next_);
        lastHiddenToken = next_;
        if (!firstHidden)
            firstHidden = next_;
    }
}

antlr::RefToken CSSTokenFilter::nextToken()
{
    if (!next_)
        ReadFirst();
    antlr::RefToken monitored = next_;
    PooledToken& real = Pooled(monitored);
    real.LinkHiddenBefore(lastHiddenToken);
    lastHiddenToken = antlr::nullToken;
    ReadNext();
    // The run after the real token: the real token points to its first hidden token,
    // which does not point back; each further one is linked with the one before it.
    PooledToken* previous = &real;
    for (uint8_t kind; (kind = Kind(nextType_)) != kPassed; ReadNext()) {
        if (kind != kHidden)
            continue;
        previous->LinkHiddenAfter(next_);
        if (previous != &real)
            Pooled(next_).LinkHiddenBefore(lastHiddenToken);
        previous = &Pooled(next_);
        lastHiddenToken = next_;
    }
    return monitored;
}
