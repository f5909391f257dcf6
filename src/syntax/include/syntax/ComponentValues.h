// Component values: a prelude, a selector list or a value as CSS Syntax Level 3 reads
// it (its section 5, "consume a component value", "consume a simple block", "consume a
// function"). Its tokens are the preserved tokens; a name touching a "(" opens a
// function, and "(", "[" and "{" open simple blocks, each ended by its own closing
// bracket only (another closing bracket inside it is a preserved token) or by the end
// of the run. The functions and blocks are listed in the order they open, each with the
// one it stands in, so the tree is walked with no recursion and no bracket is matched
// twice; no token's text is copied.
#pragma once

#include "syntax/Token.h"

#include <cstdint>
#include <vector>

enum class BlockKind : uint8_t {
    Function,         // a name and "(" ... ")"
    Parentheses,      // "(" ... ")"
    SquareBrackets,   // "[" ... "]"
    CurlyBraces,      // "{" ... "}"
};

constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

struct ComponentBlock {
    TokenIndex open = kNoToken;    // the opening bracket; a function's name is the token before it
    TokenIndex close = kNoToken;   // the bracket that ends it, or kNoToken when the run ends first
    uint32_t parent = kNoBlock;    // the block it stands in
    BlockKind kind = BlockKind::Parentheses;
    // The place bits of the tokens inside it, given by AnnotateRoles.
    uint8_t inside = 0;

    bool IsParentheses() const { return kind == BlockKind::Function || kind == BlockKind::Parentheses; }
};

// What one token did to the component values being consumed.
enum class Consumed : uint8_t {
    Preserved,    // a token of its own in the innermost block
    Opened,       // it opened a function or a simple block
    Closed,       // it closed the innermost block
    Mismatched,   // a closing bracket of another kind than the innermost block's: preserved
};

// The component values of one run of tokens, consumed token by token in source order.
// The list is kept from one run to the next, so that its storage is reused.
class ComponentValues {
public:
    // Forgets the last run's values: the next token consumed begins a run.
    void Clear();

    // Consumes the run's next token, of the given kind: "consume a component value" for
    // the innermost open block.
    Consumed Consume(const TokenList& tokens, TokenIndex token, TokenKind kind)
    {
        const TokenIndex previous = previous_;
        previous_ = token;
        if (kind != TokenKind::OpenParen && kind != TokenKind::OpenSquare && kind != TokenKind::OpenCurly
            && kind != TokenKind::CloseParen && kind != TokenKind::CloseSquare && kind != TokenKind::CloseCurly)
            return Consumed::Preserved;
        return ConsumeBracket(tokens, token, kind, previous);
    }
    Consumed Consume(const TokenList& tokens, TokenIndex token) { return Consume(tokens, token, tokens.Kind(token)); }

    bool AnyOpen() const { return innermost_ != kNoBlock; }
    // The innermost block still open; only when AnyOpen.
    const ComponentBlock& Innermost() const { return blocks_[innermost_]; }

    uint32_t Count() const { return static_cast<uint32_t>(blocks_.size()); }
    const ComponentBlock& operator[](uint32_t block) const { return blocks_[block]; }
    ComponentBlock& operator[](uint32_t block) { return blocks_[block]; }

private:
    // A bracket: "consume a simple block" or "consume a function" for an opening one,
    // the end of the innermost block for its closing one.
    Consumed ConsumeBracket(const TokenList& tokens, TokenIndex token, TokenKind kind, TokenIndex previous);

    std::vector<ComponentBlock> blocks_;
    uint32_t innermost_ = kNoBlock;
    TokenIndex previous_ = kNoToken;
};

// Consumes every token of range into values (cleared first): "consume a list of
// component values".
void ConsumeComponentValues(const TokenList& tokens, TokenRange range, ComponentValues& values);
