// Reading the modern dialect's tokens one at a time: the lexer reads a real token and the
// trivia before it, which are handed out in turn; the real tokens it keeps are let go as
// the reading goes on.
#include "lexer/Lexer.h"

ModernTokenReader::ModernTokenReader(std::string_view source)
    : list_(source, arena_), lexer_(source, list_, Dialect::Modern)
{
    lexer_.everyToken_ = &read_;
    lexer_.keepProblems_ = true;
}

const LexedToken& ModernTokenReader::Next()
{
    if (next_ < read_.size())
        return read_[next_++];
    const bool ended = !read_.empty() && read_.back().kind == TokenKind::EndOfFile;
    if (ended)
        return read_.back();
    read_.clear();
    next_ = 0;
    lexer_.Next();
    // The lexer reads on from where it is, not from the tokens before.
    if ((list_.Size() & 0xFFF) == 0)
        list_.ReleaseBefore(list_.Size() - 1);
    if (read_.empty())
        read_.push_back({TokenKind::EndOfFile, list_.Source().substr(list_.Source().size()), 0, 0});
    return read_[next_++];
}
