/*
 * Pairs the brackets of a token run into a flat table of blocks, each holding the index of its
 * parent. The innermost open block does the work of a stack: an opening bracket appends a block
 * and makes it innermost, and the matching closing bracket moves innermost back to the parent.
 * Blocks therefore stand in the order in which they open.
 */
#include "syntax/ComponentValues.h"

namespace {

using K = TokenKind;

bool IsFunctionName(TokenKind kind)
{
    return kind == K::Ident || kind == K::NthName || kind == K::NotKeyword || kind == K::AndKeyword
        || kind == K::OrKeyword || kind == K::OnlyKeyword;
}

TokenKind ClosingOf(BlockKind kind)
{
    switch (kind) {
    case BlockKind::SquareBrackets:
        return K::CloseSquare;
    case BlockKind::CurlyBraces:
        return K::CloseCurly;
    default:
        return K::CloseParen;
    }
}

} // namespace

void ComponentValues::Clear()
{
    blocks_.clear();
    innermost_ = kNoBlock;
    previous_ = kNoToken;
}

Consumed ComponentValues::ConsumeBracket(const TokenList& tokens, TokenIndex token, TokenKind kind, TokenIndex previous)
{
    BlockKind opens = BlockKind::Parentheses;
    switch (kind) {
    case K::OpenParen:
        // A name written against the parenthesis makes a function token of the two.
        opens = previous != kNoToken && !IsSynthetic(token) && tokens[token].triviaLength == 0
                && IsFunctionName(tokens.Kind(previous))
            ? BlockKind::Function
            : BlockKind::Parentheses;
        break;
    case K::OpenSquare:
        opens = BlockKind::SquareBrackets;
        break;
    case K::OpenCurly:
        opens = BlockKind::CurlyBraces;
        break;
    case K::CloseParen:
    case K::CloseSquare:
    case K::CloseCurly:
        if (innermost_ == kNoBlock)
            return Consumed::Preserved;
        // The block stays open after a mismatch: in "( ] )" the "]" is reported and the ")" still
        // closes the parenthesis.
        if (ClosingOf(blocks_[innermost_].kind) != kind)
            return Consumed::Mismatched;
        blocks_[innermost_].close = token;
        innermost_ = blocks_[innermost_].parent;
        return Consumed::Closed;
    default:
        return Consumed::Preserved;
    }
    ComponentBlock block;
    block.open = token;
    block.parent = innermost_;
    block.kind = opens;
    // Taken before the push, so that it is the new block's own index: in "([" the parenthesis is
    // block 0 and the square bracket block 1, with parent 0.
    innermost_ = static_cast<uint32_t>(blocks_.size());
    blocks_.push_back(block);
    return Consumed::Opened;
}

void ConsumeComponentValues(const TokenList& tokens, TokenRange range, ComponentValues& values)
{
    values.Clear();
    for (TokenIndex token = range.first; token != range.end(); ++token)
        values.Consume(tokens, token);
}
