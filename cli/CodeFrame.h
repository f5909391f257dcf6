// Error reports as text, in the form editors and build tools parse:
// "FILE:LINE:COLUMN: error: MESSAGE", or "FILE: error: MESSAGE" when there is no
// position, optionally followed by a code frame: the offending line with the line before
// and after it, numbered, and the offending token underlined; in colour when asked to.
#pragma once

#include "Diagnostic.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ReportStyle {
    bool codeFrame = false;
    bool colour = false;
};

// The report's first line and, with the style's code frame, the frame of source.
std::string ReportText(const Diagnostic& diagnostic, std::string_view source, const ReportStyle& style);

// The code frame alone: the lines around line (counted as the style-sheet scanner counts
// them), the token of length bytes at column underlined ("^" and "~"). Tabs before the
// column are repeated under it so that the marks line up; control characters are shown
// as "?", and a very long line is cut to a window around the column. Empty when the line
// is not in the source.
std::string CodeFrame(std::string_view source, int64_t line, int64_t column, int64_t length, bool colour);

// The line and column of the byte at index, counted as the style-sheet scanner counts
// them.
void PositionOf(std::string_view source, size_t index, int64_t& line, int64_t& column);
