// Error reports and code frames.
#include "Diagnostic.h"

#include <cstdio>

namespace {

// Lines longer than this are shown as a window around the column.
constexpr size_t kLongLine = 200;
constexpr size_t kWindowBefore = 80;
constexpr size_t kWindowWidth = 160;
constexpr size_t kTabStop = 8;

// UTF-8 continuation bytes lie in this range. They count as columns but take no width of their own
// on screen.
bool IsContinuationByte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The scanner's column after a byte at column.
int64_t NextColumn(int64_t column, char byte)
{
    // Tab stops are at columns 1, 9, 17 and so on. A tab at column 3 gives (2 / 8 + 1) * 8 + 1 =
    // 9, and one at column 9 gives 17.
    if (byte == '\t')
        return ((column - 1) / static_cast<int64_t>(kTabStop) + 1) * static_cast<int64_t>(kTabStop) + 1;
    return column + 1;
}

// The bytes of the wanted line as the scanner saw them: the library reads a CR LF pair
// as one LF, and the scanner then counts a CR LF pair, a lone CR and a lone LF as one
// line break each.
bool FindLine(std::string_view source, int64_t wanted, std::string& line)
{
    int64_t current = 1;
    const size_t n = source.size();
    size_t i = 0;
    // Skips to the start of the wanted line, reading CR CR LF as CR LF.
    while (current < wanted && i < n) {
        const char c = source[i++];
        if (c == '\r') {
            if (i + 1 < n && source[i] == '\r' && source[i + 1] == '\n')
                i += 2;
            else if (i < n && source[i] == '\n')
                i += 1;
            ++current;
        } else if (c == '\n') {
            ++current;
        }
    }
    if (current < wanted)
        return false;
    size_t end = i;
    while (end < n && source[end] != '\r' && source[end] != '\n')
        ++end;
    line.assign(source.data() + i, end - i);
    return true;
}

} // namespace

void PositionOf(std::string_view source, size_t index, int64_t& line, int64_t& column)
{
    line = 1;
    column = 1;
    const size_t end = index < source.size() ? index : source.size();
    size_t i = 0;
    while (i < end) {
        const char c = source[i++];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < end && source[i] == '\r' && source[i + 1] == '\n')
                i += 2;
            else if (c == '\r' && i < end && source[i] == '\n')
                i += 1;
            ++line;
            column = 1;
        } else {
            column = NextColumn(column, c);
        }
    }
}

std::string DiagnosticLine(const Diagnostic& diagnostic)
{
    std::string text = diagnostic.file;
    // A column is shown only together with a line, so a diagnostic without a line prints just the
    // file and message.
    if (diagnostic.line >= 0) {
        text += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column >= 0)
            text += ":" + std::to_string(diagnostic.column);
    }
    text += ": error: " + diagnostic.message + "\n";
    return text;
}

std::string CodeFrame(std::string_view source, int64_t line, int64_t column)
{
    std::string text;
    if (line < 1 || !FindLine(source, line, text))
        return std::string();

    // Turns the column into a byte index by replaying the tab steps. After a leading tab, column 9
    // gives index 1; a column inside the tab's span stays on the tab, and one past the line's end
    // gives the end.
    size_t caret = 0;
    for (int64_t at = 1; caret < text.size(); ++caret) {
        const int64_t next = NextColumn(at, text[caret]);
        if (next > column)
            break;
        at = next;
    }

    size_t begin = 0;
    size_t end = text.size();
    if (text.size() > kLongLine) {
        // For a 500-byte line with the caret at byte 300, the window runs from 220 to 380. Near
        // the start of the line it begins at 0.
        begin = caret > kWindowBefore ? caret - kWindowBefore : 0;
        // Both edges move outwards to a character boundary, so that no UTF-8 character is cut in
        // half.
        while (begin > 0 && begin < text.size() && IsContinuationByte(static_cast<unsigned char>(text[begin])))
            --begin;
        end = begin + kWindowWidth < text.size() ? begin + kWindowWidth : text.size();
        while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end])))
            ++end;
        if (caret > end)
            caret = end;
    }

    std::string shown = begin > 0 ? "..." : "";
    // Three spaces match the width of the leading "...", which keeps the caret aligned.
    std::string marker = begin > 0 ? "   " : "";
    for (size_t i = begin; i < end; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        shown.push_back(control ? '?' : static_cast<char>(byte));
        // The marker gets one space per character, not per byte, so a two-byte character before
        // the caret shifts it by one place. Tabs are copied so the terminal expands both lines
        // alike.
        if (i < caret && !IsContinuationByte(byte))
            marker.push_back(byte == '\t' ? '\t' : ' ');
    }
    if (end < text.size())
        shown += "...";
    return shown + "\n" + marker + "^\n";
}

void ReportDiagnostic(const Diagnostic& diagnostic, std::string_view source, bool codeFrame)
{
    // The whole report is built first and written in one call, which keeps its line and code frame
    // together.
    std::string report = DiagnosticLine(diagnostic);
    if (codeFrame && diagnostic.line >= 1 && diagnostic.column >= 1)
        report += CodeFrame(source, diagnostic.line, diagnostic.column);
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}

void ReportCommandError(const std::string& message)
{
    Diagnostic diagnostic;
    diagnostic.file = kCommandName;
    diagnostic.message = message;
    ReportDiagnostic(diagnostic, std::string_view(), false);
}
