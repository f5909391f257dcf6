// Error reports as text, in the form editors and build tools parse:
// "FILE:LINE:COLUMN: error: MESSAGE", or "FILE: error: MESSAGE" when there is no
// position, optionally followed by a code frame: the offending line with the line before
// and after it, numbered, and the offending token underlined; in colour when asked to.
#pragma once

#include "Diagnostic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ReportStyle {
    bool codeFrame = false;
    bool colour = false;
};

// Where each line of a source begins, found in one pass: the frames of many reports on one
// source find their lines here instead of counting lines from the start each time.
class LineStarts {
public:
    explicit LineStarts(std::string_view source);
    // The bytes of line (counted from 1) without its line break; false when the source
    // has no such line.
    bool Line(std::string_view source, int64_t line, std::string_view& text) const;

private:
    std::vector<size_t> starts_;   // of line 1, 2, ...
};

// The report's first line and, with the style's code frame, the frame of source (its
// lines found in lines when given).
std::string ReportText(const Diagnostic& diagnostic, std::string_view source, const ReportStyle& style,
    const LineStarts* lines = nullptr);

// The code frame alone: the lines around line (counted as the style-sheet scanner counts
// them), the token of length bytes at column underlined ("^" and "~"). Tabs before the
// column are repeated under it so that the marks line up; control characters are shown
// as "?", and a very long line is cut to a window around the column. Empty when the line
// is not in the source. The source's lines are found in lines when given.
std::string CodeFrame(std::string_view source, int64_t line, int64_t column, int64_t length, bool colour,
    const LineStarts* lines = nullptr);

// The line and column of the byte at index, counted as the style-sheet scanner counts
// them.
void PositionOf(std::string_view source, size_t index, int64_t& line, int64_t& column);
