#include "layout/CommentWriter.h"

#include "syntax/Trivia.h"

bool IsLineComment(std::string_view text)
{
    return text.size() >= 2 && text[0] == '/' && text[1] == '/';
}

std::string_view WithoutLineBreak(std::string_view text)
{
    if (IsLineComment(text)) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
    }
    return text;
}

bool CommentWriter::Writes(const Comment& comment, bool topLevel) const
{
    if (!profile_.commentsAsItems)
        return options_.keepComments != 0 && (comment.flags & kWrittenApart) != 0;
    if (options_.keepComments != 0)
        return true;
    const std::string_view text = tokens_.Source().substr(comment.offset, comment.length);
    return topLevel && text.size() >= 3 && text.compare(0, 3, "/*!") == 0;
}

bool CommentWriter::WritesAny(const CommentRun& run, bool topLevel) const
{
    bool any = false;
    ForEachComment(run, [&](const Comment& comment) { any = any || Writes(comment, topLevel); });
    return any;
}

void CommentWriter::Text(OutputText& out, const Comment& comment) const
{
    const std::string_view source = tokens_.Source();
    const std::string_view text = source.substr(comment.offset, comment.length);
    if (!options_.keepSourceWhitespace) {
        out += WithoutLineBreak(text);
        return;
    }
    out += text;
    if (IsLineComment(text) && text.back() != '\n' && text.back() != '\r')
        out += '\n';
    if (!profile_.commentsAsItems)
        return;
    size_t end = size_t{comment.offset} + comment.length;
    while (end < source.size() && IsWhitespaceByte(source[end]))
        ++end;
    out += source.substr(size_t{comment.offset} + comment.length, end - comment.offset - comment.length);
}
