#include "syntax/Trivia.h"

namespace {

// The length of the hidden token at the start of text (which is not empty).
size_t HiddenTokenLength(std::string_view text, TokenKind& kind)
{
    if (text.size() >= 2 && text[0] == '/' && text[1] == '*') {
        kind = TokenKind::Comment;
        const size_t close = text.find("*/", 2);
        return close == std::string_view::npos ? text.size() : close + 2;
    }
    if (text.size() >= 2 && text[0] == '/' && text[1] == '/') {
        kind = TokenKind::LineComment;
        const size_t lineBreak = text.find_first_of("\n\r", 2);
        if (lineBreak == std::string_view::npos)
            return text.size();
        if (text[lineBreak] == '\r' && lineBreak + 1 < text.size() && text[lineBreak + 1] == '\n')
            return lineBreak + 2;
        return lineBreak + 1;
    }
    kind = TokenKind::Whitespace;
    size_t length = 0;
    while (length < text.size() && IsWhitespaceByte(text[length]))
        ++length;
    // Trivia holds nothing else; should it all the same, the byte is taken on its own.
    return length == 0 ? 1 : length;
}

} // namespace

bool TriviaReader::Next(HiddenToken& token)
{
    if (rest_.empty())
        return false;
    const size_t length = HiddenTokenLength(rest_, token.kind);
    token.text = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return true;
}

size_t TriviaLength(std::string_view text)
{
    size_t length = 0;
    while (length < text.size()) {
        const std::string_view rest = text.substr(length);
        const char c = rest[0];
        const bool comment = c == '/' && rest.size() >= 2 && (rest[1] == '*' || rest[1] == '/');
        if (!comment && !IsWhitespaceByte(c))
            break;
        TokenKind kind;
        length += HiddenTokenLength(rest, kind);
    }
    return length;
}
