// Likely mistakes in a style sheet that still formats: a pass of its own that reads the
// real tokens of the call's token list, as the parse makes them, and changes nothing.
// Each mistake is a warning with its place, a code and a message in a person's words:
//   missed-semicolon   a declaration's value holds "name:" after a line break or a word
//   unknown-bang       a "!word" that is not "!important"
//   empty-selector     a "." with no class name after it, or an empty item of a list
//   unknown-property   a property name no CSS module defines, close to one that does
#pragma once

#include "syntax/Token.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LikelyMistake {
    uint32_t offset = 0;   // of the offending text in the source, in bytes
    uint32_t length = 0;
    uint32_t line = 0;     // counted from 1, as the lexer counts them
    uint32_t column = 0;
    const char* code = "";
    std::string message;
};

// Reads the tokens of one list in order, a statement at a time (the tokens up to the
// first ';' outside brackets, '{', '}' or the end), holding where one statement's
// tokens begin and how many there are only; so it can follow a parse that gives back the tokens of the
// items it has written, as long as it has read them first.
class LikelyMistakeFinder {
public:
    explicit LikelyMistakeFinder(const TokenList& tokens) : tokens_(tokens) {}

    // Reads the real tokens up to end (not included), before their texts are rewritten.
    void ReadTo(TokenIndex end);

    // The mistakes found, in the order of their places.
    std::vector<LikelyMistake> Take();

private:
    // The kind and text of a statement's token (inline: read for every token of a value).
    TokenKind Kind(size_t at) const
    {
        return at < count_ ? tokens_.Kind(first_ + static_cast<TokenIndex>(at)) : TokenKind::EndOfFile;
    }
    std::string_view Text(size_t at) const
    {
        const Token& token = tokens_[first_ + static_cast<TokenIndex>(at)];
        return tokens_.Source().substr(token.offset, token.length);
    }
    // Whether a statement's token stands inside brackets (a closing "]" too, not a
    // closing ")"), as the annotation places it.
    bool InBrackets(size_t at) const
    {
        return at < count_ && (tokens_[first_ + static_cast<TokenIndex>(at)].place & (kInParentheses | kInSquare)) != 0;
    }
    // Whether a token is the contents of a value: inside its brackets or in a custom
    // property's value.
    static bool IsContents(const Token& token)
    {
        return (token.place & (kInParentheses | kInSquare)) != 0 || token.role == Role::CustomPropertyValue;
    }
    void Statement();
    void Declaration(size_t name, size_t end);
    void Selectors(size_t at, size_t end);
    void Report(size_t at, size_t length, const char* code, std::string message);
    // The known property nearest to an unknown name, looked for once for each of the
    // first few names a sheet repeats.
    std::string_view Nearest(std::string_view name);

    static constexpr size_t kRememberedNames = 32;

    const TokenList& tokens_;
    TokenIndex next_ = 0;
    size_t depth_ = 0;
    // The statement read so far: its tokens are first_ and the count_ - 1 after it.
    TokenIndex first_ = 0;
    size_t count_ = 0;
    std::vector<std::pair<std::string, std::string_view>> nearest_;
    std::vector<LikelyMistake> found_;
};
