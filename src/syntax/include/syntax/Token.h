// Tokens: what the lexer makes of the source and everything after it works on. A token
// is a kind and a place: where its text lies in the source, and how much whitespace and
// how many comments (the trivia) stand between it and the token before it; the line and
// column it starts at come from the list's table of line starts, when asked for. Its text is never copied: it is read from the source when
// needed. Tokens that rewriting makes (a merged value, a separator) are synthetic: their
// text lives in the call's arena and no trivia surrounds them.
#pragma once

#include "support/Arena.h"
#include "syntax/Roles.h"

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <string_view>
#include <vector>

enum class TokenKind : uint8_t {
#define CSS_TOKEN(name, number, printed) name = number,
#include "syntax/TokenKinds.def"
#undef CSS_TOKEN
};

// The kind's name as messages and dumps write it: the classic grammar's ("identifier",
// "LBRACE", "EOF").
const char* TokenKindName(TokenKind kind);

// "=", "~=", "|=", "^=", "$=" or "*=": what an attribute selector compares with.
constexpr bool IsAttributeOperator(TokenKind kind)
{
    return kind == TokenKind::EqualsSign || kind == TokenKind::IncludeMatch || kind == TokenKind::DashMatch
        || kind == TokenKind::PrefixMatch || kind == TokenKind::SuffixMatch || kind == TokenKind::SubstringMatch;
}

// A number, a percentage or a dimension: the one kind of the classic grammar.
constexpr bool IsNumeric(TokenKind kind)
{
    return kind == TokenKind::Number || kind == TokenKind::Percentage || kind == TokenKind::Dimension;
}

// What stood in the trivia directly before a token.
enum TokenFlag : uint8_t {
    kWhitespaceBefore = 1 << 0,   // a run of blanks, tabs, form feeds or line breaks
    kLineBreakBefore = 1 << 1,    // a line feed or carriage return, in whitespace or a comment
    kCommentBefore = 1 << 2,      // a block or line comment
    kTextReplaced = 1 << 3,       // rewriting gave the token another text (see TokenList)
};

struct Token {
    uint32_t offset = 0;         // where the text begins: in the source, or in the synthetic texts
    uint32_t length = 0;
    uint32_t triviaLength = 0;   // bytes of whitespace and comments directly before the text
    TokenKind kind = TokenKind::EndOfFile;
    uint8_t flags = 0;
    // What the token is where it stands, and the component values it stands in: given
    // once after the parse by AnnotateRoles (nothing for a synthetic token).
    Role role = Role::None;
    uint8_t place = 0;   // Place bits
};
static_assert(sizeof(Token) == 16, "a token is 16 bytes");

// A token's place in its list. Synthetic tokens have the high bit set.
using TokenIndex = uint32_t;
constexpr TokenIndex kNoToken = 0xFFFFFFFFu;
constexpr TokenIndex kSyntheticToken = 0x80000000u;

inline bool IsSynthetic(TokenIndex index)
{
    return index != kNoToken && (index & kSyntheticToken) != 0;
}

// Tokens first to first + count - 1, in source order.
struct TokenRange {
    TokenIndex first = 0;
    uint32_t count = 0;

    bool empty() const { return count == 0; }
    TokenIndex end() const { return first + count; }
    TokenIndex last() const { return first + count - 1; }
};

// Where the tokens of a list begin in its source: at its first byte, or, for a part of
// a style sheet read on its own, at the part's first byte, with the lines before it (as
// the lexer counts them) and the offset its first line begins at, so that places count
// from the start of the whole source.
struct SourceStart {
    uint32_t offset = 0;
    uint32_t linesBefore = 0;
    uint32_t lineStart = 0;
};

// Every token of one call: the real ones in source order (the end-of-input token last),
// and the synthetic ones rewriting made. Real tokens are stored in fixed-size chunks,
// so appending never moves a token; a call that writes each top-level item as soon as
// it is read gives back the chunks of the items it has written, and the chunks of
// later tokens reuse them. Texts live in the call's arena.
class TokenList {
public:
    TokenList(std::string_view source, Arena& arena, const SourceStart& start = SourceStart());
    ~TokenList();
    TokenList(const TokenList&) = delete;
    TokenList& operator=(const TokenList&) = delete;

    std::string_view Source() const { return source_; }
    const SourceStart& Start() const { return start_; }
    Arena& GetArena() const { return arena_; }

    // The number of real tokens so far.
    uint32_t Size() const { return size_; }

    TokenIndex Append(const Token& token)
    {
        if ((size_ & kChunkMask) == 0)
            AddChunk();
        chunks_[size_ >> kChunkShift][size_ & kChunkMask] = token;
        return size_++;
    }

    const Token& operator[](TokenIndex index) const
    {
        if (IsSynthetic(index))
            return synthetic_[index & ~kSyntheticToken];
        return chunks_[index >> kChunkShift][index & kChunkMask];
    }
    Token& At(TokenIndex index)
    {
        if (IsSynthetic(index))
            return synthetic_[index & ~kSyntheticToken];
        return chunks_[index >> kChunkShift][index & kChunkMask];
    }
    TokenKind Kind(TokenIndex index) const { return (*this)[index].kind; }

    // The token's text: its bytes in the source, or the text rewriting gave it.
    std::string_view Text(TokenIndex index) const
    {
        if (!IsSynthetic(index)) {
            const Token& token = chunks_[index >> kChunkShift][index & kChunkMask];
            if ((token.flags & kTextReplaced) == 0)
                return std::string_view(source_.data() + token.offset, token.length);
        }
        return RewrittenText(index);
    }
    // The whitespace and comments directly before a real token, as the source has them;
    // empty for a synthetic token.
    std::string_view TriviaBefore(TokenIndex index) const;
    // The whitespace and comments directly after a real token, up to the next real
    // token (or the end of the source); empty for a synthetic token. Inline: the writer
    // asks it for every token it writes.
    std::string_view TriviaAfter(TokenIndex index) const
    {
        if (IsSynthetic(index))
            return std::string_view();
        if (index + 1 < size_) {
            const Token& token = chunks_[index >> kChunkShift][index & kChunkMask];
            const Token& next = chunks_[(index + 1) >> kChunkShift][(index + 1) & kChunkMask];
            return source_.substr(size_t{token.offset} + token.length, next.triviaLength);
        }
        return TriviaAfterLast(index);
    }

    // Whether TriviaAfter(index) is empty, without making it.
    bool NothingAfter(TokenIndex index) const
    {
        if (IsSynthetic(index))
            return true;
        if (index + 1 < size_)
            return chunks_[(index + 1) >> kChunkShift][(index + 1) & kChunkMask].triviaLength == 0;
        return TriviaAfterLast(index).empty();
    }

    // A new token of the given kind whose text is a copy of text; it has no trivia and
    // no place in the source.
    TokenIndex AddSynthetic(TokenKind kind, std::string_view text);
    // Gives a real token another text; its place and trivia stay.
    void ReplaceText(TokenIndex index, std::string_view text);

    // Lines as the lexer counts them: it tells the list where each line after the first
    // begins, in source order.
    void LineBegins(uint32_t offset) { lineStarts_.push_back(offset); }
    // The line and the column a real token begins at, counted from 1 (a tab moves the
    // column to the next multiple of 8, plus 1). For messages: the column is counted
    // from the start of the line.
    uint32_t Line(TokenIndex index) const;
    uint32_t Column(TokenIndex index) const;

    // Forgets the synthetic tokens and the replaced texts, whose storage may then be
    // given back to the arena: no token index rewriting made, and no text it gave a real
    // token, may be used again.
    void ForgetRewrites();
    // Gives back the storage of real tokens before first, which must not be looked at
    // again (nor their lines); tokens in the chunk of first stay. A few chunks are kept
    // for the tokens appended later, the others freed.
    void ReleaseBefore(TokenIndex first);

private:
    static constexpr uint32_t kChunkShift = 14;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;

    void AddChunk();
    // The text of a synthetic token or of a real one rewriting gave another text.
    // TriviaAfter for the last real token: the trivia up to the end of the source.
    std::string_view TriviaAfterLast(TokenIndex index) const;
    std::string_view RewrittenText(TokenIndex index) const;

    std::string_view source_;
    SourceStart start_;
    Arena& arena_;
    // Chunk by chunk number; none for a chunk given back.
    std::vector<Token*> chunks_;
    // Chunks given back, for the next ones to reuse.
    std::vector<Token*> spareChunks_;
    // Chunks 0 to releasedChunks_ - 1 are given back.
    size_t releasedChunks_ = 0;
    // Where lines 2 + releasedLines_ and after begin; the starts of those before are
    // given back, the last of them kept in releasedLineStart_ (0: the first line's).
    std::vector<uint32_t> lineStarts_;
    uint32_t releasedLines_ = 0;
    uint32_t releasedLineStart_ = 0;

    // The number of counted lines that begin at or before offset.
    uint32_t LinesBefore(uint32_t offset) const;
    uint32_t size_ = 0;
    // The synthetic tokens and their texts (which live in the arena). On the heap: a
    // vector grown in the arena would leave each of its earlier buffers behind there.
    std::vector<Token> synthetic_;
    std::vector<std::string_view> syntheticTexts_;
    // Texts given to real tokens, by token.
    std::pmr::unordered_map<TokenIndex, std::string_view> replacedTexts_;
};
