/*
 * Collects requested line breaks, blanks and indentation as pending state, then writes them
 * together and resets that state.
 */
#include "layout/Whitespace.h"

#include <stdexcept>

void Whitespace::BlankLines()
{
    const int32_t lines = options_.blankLinesBetweenItems;
    if (lines <= 0 || options_.keepSourceWhitespace)
        return;
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    blankLines_ += static_cast<size_t>(lines);
    pending_ = true;
}

void Whitespace::WritePending(OutputText& out)
{
    // Without generated line breaks, only a line comment's end is one.
    if (linesWritten_ && (options_.omitLineBreaks != 1 || lineMustEnd_)) {
        // One line break plus two blank lines gives three newlines. When this branch is skipped,
        // the counts are still cleared below, not carried over.
        const size_t lines = lineBreaks_ + blankLines_;
        if (lines == 1)
            out += '\n';
        else if (lines > 1)
            out.AppendRepeated('\n', lines);
    }
    if (blankAsked_ && blanksWritten_)
        out += ' ';
    const int indent = indent_;
    const bool beforeComment = beforeComment_;
    pending_ = false;
    blankAsked_ = false;
    beforeComment_ = false;
    lineMustEnd_ = false;
    indent_ = -1;
    lineBreaks_ = 0;
    blankLines_ = 0;
    if (indent >= 0)
        out += renderer_.Indent(indent);
    // A comment opening right after a slash would read as "//". The check follows the indentation,
    // which may already separate them.
    if (beforeComment && out.size() != 0 && out.data()[out.size() - 1] == '/')
        out += ' ';
}
