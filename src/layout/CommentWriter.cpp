#include "layout/CommentWriter.h"

#include "support/TextHelpers.h"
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

SourceGap GapBefore(std::string_view source, uint32_t offset)
{
    SourceGap gap;
    size_t at = offset < source.size() ? offset : source.size();
    while (at > 0 && IsWhitespaceByte(source[at - 1])) {
        const char byte = source[at - 1];
        // CR LF is one line break.
        if (byte == '\n' || (byte == '\r' && (at == offset || source[at] != '\n')))
            ++gap.lineBreaks;
        --at;
    }
    gap.from = static_cast<uint32_t>(at);
    return gap;
}

bool OnLineOfTextEndingAt(std::string_view source, uint32_t end, uint32_t offset)
{
    const SourceGap gap = GapBefore(source, offset);
    return gap.lineBreaks == 0 && gap.from <= end && end <= offset;
}

bool CommentWriter::Writes(const Comment& comment, bool topLevel) const
{
    if (!profile_.commentsAsItems)
        return options_.keepComments != 0 && (comment.flags & kWrittenApart) != 0;
    if (options_.keepComments != 0)
        return true;
    const std::string_view text = tokens_.Source().substr(comment.offset, comment.length);
    return (topLevel || options_.keepLicenceComments == 1 || profile_.licenceCommentsEverywhere)
        && IsLicenceComment(text);
}

bool CommentWriter::WritesAny(const CommentRun& run, bool topLevel) const
{
    bool any = false;
    ForEachComment(run, [&](const Comment& comment) { any = any || Writes(comment, topLevel); });
    return any;
}

namespace {

// The column of offset in text, counted in bytes from the line's start.
size_t ColumnIn(std::string_view text, size_t offset)
{
    const size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    return lineStart == std::string_view::npos || offset == 0 ? offset : offset - lineStart - 1;
}

} // namespace

void CommentWriter::MovedLines(OutputText& out, std::string_view text) const
{
    const std::string_view source = tokens_.Source();
    const size_t firstBreak = text.find('\n');
    const bool inSource = text.data() >= source.data() && text.data() + text.size() <= source.data() + source.size();
    if (firstBreak == std::string_view::npos || !inSource || IsLineComment(text)) {
        out += WithoutLineBreak(text);
        return;
    }
    const size_t from = ColumnIn(source, static_cast<size_t>(text.data() - source.data()));
    const size_t to = ColumnIn(out.View(), out.size());
    out += text.substr(0, firstBreak + 1);
    for (size_t at = firstBreak + 1; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(at, end - at);
        if (to > from && line.size() > 1) {
            out.AppendRepeated(' ', to - from);
        } else {
            for (size_t cut = from - to; cut > 0 && !line.empty() && (line[0] == ' ' || line[0] == '\t'); --cut)
                line.remove_prefix(1);
        }
        out += line;
        at = end;
    }
}

bool CommentWriter::TriviaText(OutputText& out, std::string_view text) const
{
    // With keepSourceWhitespace no line break is generated: a line comment keeps its own.
    if (!options_.keepSourceWhitespace) {
        if (profile_.commentLinesMoveWithFirst) {
            MovedLines(out, text);
            return IsLineComment(text);
        }
        out += WithoutLineBreak(text);
        return IsLineComment(text);
    }
    out += text;
    if (IsLineComment(text) && text.back() != '\n' && text.back() != '\r')
        out += '\n';
    return false;
}

bool CommentWriter::Text(OutputText& out, const Comment& comment) const
{
    const std::string_view source = tokens_.Source();
    const size_t end = size_t{comment.offset} + comment.length;
    const bool lineOwed = TriviaText(out, source.substr(comment.offset, comment.length));
    // A comment that is an item of its own brings the source's whitespace after it.
    if (options_.keepSourceWhitespace && profile_.commentsAsItems) {
        size_t after = end;
        while (after < source.size() && IsWhitespaceByte(source[after]))
            ++after;
        out += source.substr(end, after - end);
    }
    return lineOwed;
}
