// The whitespace the layout generates between the texts it writes. What stands between
// two texts is asked for by what it is (a line break, the blank lines between items, a
// blank, the indentation of a line) and decided and written once, here, when the next
// text comes (Flush): a blank asked for where a line comment has ended the text so far
// becomes a line break, indentation follows the line breaks, and a blank keeps a comment
// from a "/" before it. With keepSourceWhitespace none of it is generated (the source's
// own whitespace comes with the tokens); with omitOptionalSpaces blanks are left out,
// with omitLineBreaks line breaks (except where a line comment ends).
#pragma once

#include "render/Renderer.h"
#include "settings/FormatOptions.h"
#include "support/OutputText.h"

class Whitespace {
public:
    Whitespace(const FormatOptions& options, Renderer& renderer)
        : options_(options), renderer_(renderer), linesWritten_(!renderer.OptionalText("\n", true).empty()),
          blanksWritten_(!renderer.OptionalText(" ", false).empty())
    {
    }

    // A line break before the next text.
    void BreakLine()
    {
        ++lineBreaks_;
        pending_ = true;
    }
    // The blank lines between two items (blankLinesBetweenItems). Throws
    // std::length_error for more than kLongestGeneratedRun of them.
    void BlankLines();
    // At least one blank line before the next text, where line breaks are written.
    void BlankLine()
    {
        if (blankLines_ == 0)
            blankLines_ = 1;
        pending_ = true;
    }
    // The next text stays on the line of the text so far, a blank after it: what was
    // asked for before it (line breaks, blank lines, indentation) is not written. Only
    // where no line comment has ended the line (LineMustEnd).
    void SameLine()
    {
        // (A line comment's end stays a line break.)
        lineBreaks_ = lineMustEnd_ ? 1 : 0;
        blankLines_ = 0;
        indent_ = -1;
        blankAsked_ = !lineMustEnd_;
        pending_ = true;
    }
    // The next text continues the line of the text so far after a blank, as SameLine,
    // and the indentation asked for next is not written.
    void JoinLine()
    {
        SameLine();
        lineJoined_ = true;
    }
    // A blank before the next text, or a line break where a line comment ended the text.
    void Blank()
    {
        if (lineMustEnd_)
            ++lineBreaks_;
        else
            blankAsked_ = true;
        pending_ = true;
    }
    // The next text begins a line indented to the level.
    void IndentTo(int level)
    {
        if (!lineJoined_)
            indent_ = level;
        lineJoined_ = false;
        pending_ = true;
    }
    // The next text is a comment, which a "/" before it would join.
    void BeforeComment()
    {
        beforeComment_ = true;
        pending_ = true;
    }
    // The text written last is a line comment without its line break: no text may
    // follow on its line.
    void LineCommentWritten()
    {
        lineMustEnd_ = true;
        pending_ = true;
    }
    // Whether a line comment has ended the text without its line break yet.
    bool LineMustEnd() const { return lineMustEnd_; }

    // Writes what was asked for since the last text, and forgets it. Throws
    // std::length_error for a negative or oversized indentation.
    void Flush(OutputText& out)
    {
        if (pending_)
            WritePending(out);
    }

private:
    void WritePending(OutputText& out);

    const FormatOptions& options_;
    Renderer& renderer_;
    // Whether line breaks and optional blanks are written at all (the settings may
    // generate none).
    const bool linesWritten_;
    const bool blanksWritten_;
    bool pending_ = false;
    bool blankAsked_ = false;
    bool beforeComment_ = false;
    bool lineMustEnd_ = false;
    bool lineJoined_ = false;
    int indent_ = -1;
    size_t lineBreaks_ = 0;
    size_t blankLines_ = 0;
};
