#include "render/Spacing.h"

#include "support/TextHelpers.h"

namespace {

using K = TokenKind;

bool IsWordLike(TokenKind kind)
{
    return kind == K::ANY_NUMBER || kind == K::identifier;
}

bool IsQueryWord(TokenKind kind)
{
    return kind == K::identifier || kind == K::AND_SYM || kind == K::OR_SYM || kind == K::NOT_SYM
        || kind == K::ONLY_SYM;
}

bool IsAttributeOperator(TokenKind kind)
{
    switch (kind) {
    case K::EQUALSIGN:
    case K::INCLUDES:
    case K::DASHMATCH:
    case K::STARTMATCH:
    case K::ENDMATCH:
    case K::WILDMATCH:
        return true;
    default:
        return false;
    }
}

bool IsCombinator(TokenKind kind)
{
    return kind == K::PLUS || kind == K::GREATER || kind == K::TILDE;
}

bool IsSeparator(TokenKind kind)
{
    return kind == K::COMMA || kind == K::SEMI;
}

bool IsComparison(const TokenList& tokens, TokenIndex token)
{
    const TokenKind kind = tokens.Kind(token);
    return kind == K::GREATER || kind == K::EQUALSIGN || (kind == K::Any_Lex_Token && tokens.Text(token) == "<");
}

} // namespace

bool Spacing::WhitespaceBefore(TokenIndex token) const
{
    return !IsSynthetic(token) && (tokens_[token].flags & kWhitespaceBefore) != 0;
}

bool Spacing::VisibleTriviaBefore(TokenIndex token) const
{
    if (IsSynthetic(token))
        return false;
    const uint8_t flags = tokens_[token].flags;
    return ((flags & kWhitespaceBefore) != 0 && !options_.omitOptionalSpaces)
        || ((flags & kCommentBefore) != 0 && options_.keepComments);
}

bool Spacing::IsText(TokenIndex token, std::string_view text) const
{
    return tokens_.Text(token) == text;
}

bool Spacing::Touching(TokenIndex token) const
{
    return tokens_.TriviaAfter(token).empty();
}

Blank Spacing::Before(TokenIndex previous, TokenIndex next)
{
    switch (context_) {
    case SpacingContext::Value:
    case SpacingContext::ImportQuery:
        return previous == kNoToken ? Blank::None : InValue(previous, next);
    case SpacingContext::Selector:
        return InSelector(previous, next);
    case SpacingContext::GroupHead:
        return InGroupHead(previous, next);
    }
    return Blank::None;
}

Blank Spacing::InValue(TokenIndex previous, TokenIndex next) const
{
    const TokenKind kind = tokens_.Kind(previous);
    const TokenKind nextKind = tokens_.Kind(next);
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    const bool importQuery = context_ == SpacingContext::ImportQuery;
    if (kind == K::DASH || kind == K::SEMI || kind == K::LBRACKET)
        return Blank::None;   // none after a slash, a semicolon or an opening parenthesis
    if (nextKind == K::LBRACKET)
        return importQuery && IsQueryWord(kind) && WhitespaceBefore(next) ? Blank::Kept : Blank::None;
    if (nextKind == K::COMMA || nextKind == K::DASH || nextKind == K::SEMI || nextKind == K::RBRACKET
        || (importQuery && nextKind == K::COLON))
        return Blank::None;   // none before these (nor before the colon of a media feature)
    if ((kind == K::ANY_NUMBER || nextKind == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(nextKind)
        && Touching(previous))
        return Blank::None;   // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
    return kind == K::COLON || kind == K::COMMA ? Blank::Optional : Blank::Kept;
}

Blank Spacing::InSelector(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    const bool first = previousToken == kNoToken;
    const TokenKind previous = first ? K::EOF_ : tokens_.Kind(previousToken);
    if (previous == K::LEFTOP)
        inAttribute_ = true;
    else if (previous == K::RIGHTOP)
        inAttribute_ = false;

    const bool whitespaceBefore = !first && WhitespaceBefore(next);
    // A namespace's bar stays between its namespace and its name: svg|a, *|*, |a.
    const bool namespaceBar = (kind == K::Any_Lex_Token && IsText(next, "|"))
        || (previous == K::Any_Lex_Token && IsText(previousToken, "|"));
    // Inside an nth argument whitespace is no combinator.
    const bool inNthArgument = nthParentheses_ >= 0;
    const bool descendant = !first && whitespaceBefore && !inAttribute_ && !inNthArgument && !IsCombinator(kind)
        && !IsSeparator(kind) && kind != K::LBRACKET && kind != K::RBRACKET && !IsCombinator(previous)
        && !IsSeparator(previous) && previous != K::LEFTOP && previous != K::LBRACKET && previous != K::COLON
        && previous != K::PAGE_SYM;
    // In an nth argument a sign stays on the name it was written against: +n+2.
    const bool nthSignGlued = nthParentheses_ >= 0 && (previous == K::PLUS || previous == K::MINUS) && !whitespaceBefore;

    Blank blank;
    if (namespaceBar && !descendant) {
        blank = Blank::None;
    } else if (descendant) {
        blank = Blank::Kept;
    } else if (first || kind == K::LEFTOP || kind == K::RIGHTOP || previous == K::LEFTOP
        || (previous == K::RIGHTOP && kind != K::CLASSDECL)
        || (inAttribute_ && (IsAttributeOperator(kind) || IsAttributeOperator(previous))) || previous == K::LBRACKET
        || previous == K::COLON || kind == K::COMMA || kind == K::COLON || kind == K::LBRACKET || kind == K::RBRACKET
        || kind == K::SEMI || nthSignGlued) {
        blank = Blank::None;   // written directly after the previous token
    } else if ((kind == K::CLASSDECL || kind == K::HASH) && !whitespaceBefore) {
        blank = Blank::None;   // a class or id written directly after the previous token
    } else {
        blank = IsSeparator(previous) || IsCombinator(previous) || IsCombinator(kind) ? Blank::Optional : Blank::Kept;
    }

    if (kind == K::LBRACKET) {
        if (previous == K::NTH_SYM && nthParentheses_ < 0)
            nthParentheses_ = parentheses_;
        ++parentheses_;
    } else if (kind == K::RBRACKET && parentheses_ > 0) {
        --parentheses_;
        if (parentheses_ == nthParentheses_)
            nthParentheses_ = -1;
    }
    return blank;
}

Blank Spacing::InGroupHead(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    // A selector() function's argument is spaced as a selector, from the token after its
    // opening parenthesis up to the parenthesis that closes it.
    if (selectorFunction_ != nullptr) {
        if (kind == K::RBRACKET && headDepth_ == selectorFunctionDepth_) {
            selectorFunction_.reset();
        } else {
            if (kind == K::LBRACKET)
                ++headDepth_;
            else if (kind == K::RBRACKET)
                --headDepth_;
            const bool firstOfArgument = selectorFunctionFirst_;
            selectorFunctionFirst_ = false;
            return selectorFunction_->Before(firstOfArgument ? kNoToken : previousToken, next);
        }
    }
    if (kind == K::LBRACKET) {
        ++brackets_;
        ++headDepth_;
        colonInParentheses_ = false;
    } else if (kind == K::RBRACKET) {
        --headDepth_;
    } else if (kind == K::COLON) {
        colonInParentheses_ = true;
    }
    if (previousToken == kNoToken)
        return Blank::None;
    const TokenKind previous = tokens_.Kind(previousToken);
    if (kind == K::LBRACKET && previous == K::identifier && CompareNoCase(tokens_.Text(previousToken), "selector") == 0
        && !WhitespaceBefore(next)) {
        selectorFunction_ = std::make_unique<Spacing>(tokens_, options_, SpacingContext::Selector);
        selectorFunctionDepth_ = headDepth_;
        selectorFunctionFirst_ = true;
        return Blank::None;
    }
    // A range's comparisons (width >= 600px, 400px <= width): "<=" and ">=" stay whole,
    // with optional blanks around. A comparison in a feature's value is a plain token.
    if (headDepth_ > 0 && !colonInParentheses_) {
        const bool glued = IsComparison(tokens_, previousToken) && kind == K::EQUALSIGN && Touching(previousToken)
            && previous != K::EQUALSIGN;
        if (glued)
            return Blank::None;
        if (IsComparison(tokens_, next) || IsComparison(tokens_, previousToken))
            return Blank::Optional;
    }
    const bool whitespaceBefore = WhitespaceBefore(next);
    if (kind == K::COMMA || kind == K::COLON || kind == K::RBRACKET || kind == K::SEMI || kind == K::LBRACE
        || (previous == K::COLON && brackets_ == 0) || previous == K::LBRACKET || previous == K::RBRACKET
        || (kind == K::CLASSDECL && !VisibleTriviaBefore(next)))
        return Blank::None;   // written directly after the previous token
    if (kind == K::LBRACKET && previous == K::identifier && !whitespaceBefore)
        return Blank::None;   // a function call, such as url-prefix() or blur(0)
    if (kind == K::LBRACKET && IsQueryWord(previous) && whitespaceBefore)
        return Blank::Kept;   // "and (" must not become "and(", which would read as a function
    // A number and the unit or name it touched are one token in CSS: 100dvh, 2x, 0\0.
    if ((kind == K::ANY_NUMBER || previous == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(previous)
        && Touching(previousToken))
        return Blank::None;
    return previous == K::COMMA || previous == K::SEMI || previous == K::COLON || kind == K::LBRACKET ? Blank::Optional
                                                                                                       : Blank::Kept;
}
