#include "layout/Whitespace.h"

#include <stdexcept>

void Whitespace::BlankLines()
{
    const int32_t lines = options_.blankLinesBetweenItems;
    if (lines <= 0 || options_.keepSourceWhitespace)
        return;
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    blankLines_ += lines;
}

void Whitespace::Blank()
{
    if (lineMustEnd_)
        ++lineBreaks_;
    else
        blank_ = true;
}

void Whitespace::Flush(OutputText& out)
{
    const std::string_view lineBreak = renderer_.OptionalText("\n", true);
    if (!lineBreak.empty()) {
        for (int i = 0; i < lineBreaks_; ++i)
            out += lineBreak;
        out.AppendRepeated('\n', static_cast<size_t>(blankLines_));
    }
    if (blank_)
        out += renderer_.OptionalText(" ", false);
    const int indent = indent_;
    const bool beforeComment = beforeComment_;
    lineBreaks_ = 0;
    blankLines_ = 0;
    blank_ = false;
    indent_ = -1;
    beforeComment_ = false;
    lineMustEnd_ = false;
    if (indent >= 0)
        out += renderer_.Indent(indent);
    if (beforeComment && out.size() != 0 && out.data()[out.size() - 1] == '/')
        out += ' ';
}
