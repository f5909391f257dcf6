#include "syntax/Token.h"

#include "syntax/Trivia.h"

const char* TokenKindName(TokenKind kind)
{
    // The one kind whose C++ name differs from the vocabulary's.
    if (kind == TokenKind::EOF_)
        return "EOF";
    switch (kind) {
#define CSS_TOKEN(name, number) \
    case TokenKind::name: \
        return #name;
#include "syntax/TokenKinds.def"
#undef CSS_TOKEN
    }
    return "?";
}

TokenList::TokenList(std::string_view source, Arena& arena)
    : source_(source), arena_(arena), chunks_(arena.Resource()), synthetic_(arena.Resource()),
      syntheticTexts_(arena.Resource()), replacedTexts_(arena.Resource())
{
}

void TokenList::AddChunk()
{
    chunks_.push_back(static_cast<Token*>(arena_.Allocate(sizeof(Token) * kChunkSize, alignof(Token))));
}

std::string_view TokenList::Text(TokenIndex index) const
{
    if (IsSynthetic(index))
        return syntheticTexts_[index & ~kSyntheticToken];
    const Token& token = (*this)[index];
    if ((token.flags & kTextReplaced) != 0)
        return replacedTexts_.find(index)->second;
    return source_.substr(token.offset, token.length);
}

std::string_view TokenList::TriviaBefore(TokenIndex index) const
{
    if (IsSynthetic(index))
        return std::string_view();
    const Token& token = (*this)[index];
    return source_.substr(token.offset - token.triviaLength, token.triviaLength);
}

std::string_view TokenList::TriviaAfter(TokenIndex index) const
{
    if (IsSynthetic(index))
        return std::string_view();
    const Token& token = (*this)[index];
    const size_t end = size_t{token.offset} + token.length;
    if (index + 1 < size_)
        return source_.substr(end, (*this)[index + 1].triviaLength);
    const std::string_view rest = source_.substr(end < source_.size() ? end : source_.size());
    return rest.substr(0, TriviaLength(rest));
}

TokenIndex TokenList::AddSynthetic(TokenKind kind, std::string_view text)
{
    const std::string_view copy = arena_.CopyText(text);
    Token token;
    token.kind = kind;
    token.length = static_cast<uint32_t>(copy.size());
    synthetic_.push_back(token);
    syntheticTexts_.push_back(copy);
    return static_cast<TokenIndex>(synthetic_.size() - 1) | kSyntheticToken;
}

void TokenList::ReplaceText(TokenIndex index, std::string_view text)
{
    if (IsSynthetic(index)) {
        syntheticTexts_[index & ~kSyntheticToken] = arena_.CopyText(text);
        return;
    }
    At(index).flags |= kTextReplaced;
    replacedTexts_[index] = arena_.CopyText(text);
}
