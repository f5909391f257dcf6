/*
 * Keeps tokens in chunks of mapped pages and answers for their text, trivia, line and column.
 * Chunks at the front can be let go while later tokens stay in use; the line starts dropped with
 * them are folded into a count and one last start, which line and column lookups then build on.
 * Synthetic tokens live in lists of their own, told apart by a bit in the index, and the texts
 * given to tokens are copied into the arena.
 */
#include "syntax/Token.h"

#include "syntax/Trivia.h"

#include <algorithm>
#include <new>

#ifdef _WIN32
// Lean: the full header names a dialog function ReplaceText by a macro.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// Chunks are pages of their own, mapped and unmapped one by one, so that a chunk let go
// of goes back to the system at once, wherever the allocator's heap stands.
Token* MapChunk(size_t bytes)
{
#ifdef _WIN32
    return static_cast<Token*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<Token*>(pages);
#endif
}

void UnmapChunk(Token* chunk, size_t bytes)
{
#ifdef _WIN32
    (void)bytes;
    // MEM_RELEASE takes a size of 0 and frees the whole reservation.
    VirtualFree(chunk, 0, MEM_RELEASE);
#else
    munmap(chunk, bytes);
#endif
}

} // namespace

const char* TokenKindName(TokenKind kind)
{
    switch (kind) {
#define CSS_TOKEN(name, number, printed) \
    case TokenKind::name: \
        return printed;
#include "syntax/TokenKinds.def"
#undef CSS_TOKEN
    }
    return "?";
}

TokenList::TokenList(std::string_view source, Arena& arena, const SourceStart& start)
    : source_(source), start_(start), arena_(arena), releasedLines_(start.linesBefore),
      releasedLineStart_(start.lineStart), replacedTexts_(arena.Resource())
{
}

TokenList::~TokenList()
{
    for (Token* chunk : chunks_) {
        // ReleaseBefore leaves null in the slots it empties; those chunks are already unmapped or
        // wait among the spare ones.
        if (chunk != nullptr)
            UnmapChunk(chunk, sizeof(Token) * kChunkSize);
    }
    for (Token* chunk : spareChunks_)
        UnmapChunk(chunk, sizeof(Token) * kChunkSize);
}

void TokenList::AddChunk()
{
    // The tokens are written as they are appended: the chunk is not cleared first.
    chunks_.reserve(chunks_.size() + 1);
    // With room reserved above, the push_back at the end cannot throw and lose a chunk that no
    // list holds.
    Token* chunk = nullptr;
    if (!spareChunks_.empty()) {
        chunk = spareChunks_.back();
        spareChunks_.pop_back();
    } else {
        chunk = MapChunk(sizeof(Token) * kChunkSize);
        if (chunk == nullptr)
            throw std::bad_alloc();
    }
    chunks_.push_back(chunk);
}

// Indexes handed out by AddSynthetic are void after this, as the next synthetic token starts again
// from position 0.
void TokenList::ForgetRewrites()
{
    synthetic_.clear();
    syntheticTexts_.clear();
    // Swapping with an empty map gives up the bucket table too, which clear() would keep. Both
    // maps use the same resource, as swapping pmr containers requires.
    std::pmr::unordered_map<TokenIndex, std::string_view>(arena_.Resource()).swap(replacedTexts_);
}

void TokenList::ReleaseBefore(TokenIndex first)
{
    // Only chunks wholly before the token go. If a chunk held 1024 tokens, 2500 would give 2 here,
    // and tokens 2048 to 2499 would stay.
    const size_t whole = first >> kChunkShift;
    if (first >= size_ || releasedChunks_ >= whole)
        return;
    // The line starts before the first kept token's line go with the chunks, a few at a
    // time, so that the table's front is not moved for every item.
    const uint32_t kept = (*this)[static_cast<TokenIndex>(whole << kChunkShift)].offset;
    // With line starts 10, 20, 30 and a kept offset of 25, this points at 30: 20 is remembered as
    // the start of the current line, two lines are added to the count, and only 30 remains in the
    // table.
    const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), kept);
    if (line != lineStarts_.begin()) {
        releasedLineStart_ = *(line - 1);
        releasedLines_ += static_cast<uint32_t>(line - lineStarts_.begin());
        lineStarts_.erase(lineStarts_.begin(), line);
    }
    // Enough for the items of a batch, which are mostly far smaller than a chunk.
    constexpr size_t kSpareChunks = 4;
    for (; releasedChunks_ < whole && releasedChunks_ < chunks_.size(); ++releasedChunks_) {
        if (spareChunks_.size() < kSpareChunks)
            spareChunks_.push_back(chunks_[releasedChunks_]);
        else
            UnmapChunk(chunks_[releasedChunks_], sizeof(Token) * kChunkSize);
        // The slot itself stays, so that the chunk numbers of later tokens do not shift.
        chunks_[releasedChunks_] = nullptr;
    }
}

uint32_t TokenList::LinesBefore(uint32_t offset) const
{
    // A start equal to the offset is counted, so the first byte of a line belongs to that line.
    return releasedLines_
        + static_cast<uint32_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
}

uint32_t TokenList::Line(TokenIndex index) const
{
    return 1 + LinesBefore((*this)[index].offset);
}

uint32_t TokenList::Column(TokenIndex index) const
{
    constexpr uint32_t kTabSize = 8;
    const uint32_t offset = (*this)[index].offset;
    const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    // Without a start left in the table at or before the offset, the line is the one that the last
    // release, or the list's own start, left behind.
    size_t at = line == lineStarts_.begin() ? releasedLineStart_ : *(line - 1);
    uint32_t column = 1;
    // Columns count bytes from 1, and a tab moves on to the next stop: from column 3 to 9, from
    // column 9 to 17.
    for (; at < offset && at < source_.size(); ++at)
        column = source_[at] == '\t' ? ((column - 1) / kTabSize + 1) * kTabSize + 1 : column + 1;
    return column;
}

// Only for a synthetic token or one with an entry from ReplaceText: the lookup takes the entry as
// present.
std::string_view TokenList::RewrittenText(TokenIndex index) const
{
    if (IsSynthetic(index))
        return syntheticTexts_[index & ~kSyntheticToken];
    return replacedTexts_.find(index)->second;
}

std::string_view TokenList::TriviaBefore(TokenIndex index) const
{
    if (IsSynthetic(index))
        return std::string_view();
    const Token& token = (*this)[index];
    return source_.substr(token.offset - token.triviaLength, token.triviaLength);
}

std::string_view TokenList::TriviaAfterLast(TokenIndex index) const
{
    const Token& token = (*this)[index];
    const size_t end = size_t{token.offset} + token.length;
    // Clamped because substr throws when it starts past the end.
    const std::string_view rest = source_.substr(end < source_.size() ? end : source_.size());
    return rest.substr(0, TriviaLength(rest));
}

TokenIndex TokenList::AddSynthetic(TokenKind kind, std::string_view text)
{
    const std::string_view copy = arena_.CopyText(text);
    Token token;
    token.kind = kind;
    token.length = static_cast<uint32_t>(copy.size());
    // The two lists grow together, since one position serves both.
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
    // The token's offset and length go on describing the source, so its line, column and trivia
    // are unaffected by the new text.
    At(index).flags |= kTextReplaced;
    replacedTexts_[index] = arena_.CopyText(text);
}
