// Error reports on standard error, in the form editors and build tools parse:
// "FILE:LINE:COLUMN: error: MESSAGE", or "FILE: error: MESSAGE" when there is no
// position, optionally followed by a code frame: the offending source line and a caret
// under the column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Diagnostic {
    std::string file;      // the name shown: a path as given, "<stdin>", or the command's name
    int64_t line = -1;     // counted from 1; -1 when there is no position
    int64_t column = -1;   // counted from 1, a tab advancing to the next multiple of 8 plus 1
    std::string message;
};

// The report's first line, line end included.
std::string DiagnosticLine(const Diagnostic& diagnostic);

// The source line at line (lines counted as the style-sheet scanner counts them) and a
// caret line under column. Tabs before the column are repeated in the caret line so
// that the caret lines up; control characters are shown as "?", and a very long line
// is cut to a window around the column. Empty when the line is not in the source.
std::string CodeFrame(std::string_view source, int64_t line, int64_t column);

// The line and column of the byte at index, counted as the style-sheet scanner counts
// them.
void PositionOf(std::string_view source, size_t index, int64_t& line, int64_t& column);

// Prints the report, with the code frame of source when codeFrame is set.
void ReportDiagnostic(const Diagnostic& diagnostic, std::string_view source, bool codeFrame);

// A report about the command itself ("cssformat: error: MESSAGE").
void ReportCommandError(const std::string& message);

constexpr const char* kCommandName = "cssformat";
constexpr const char* kStandardInputName = "<stdin>";
