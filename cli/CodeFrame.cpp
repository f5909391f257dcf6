// Error reports and code frames.
#include "CodeFrame.h"

#include <algorithm>

namespace {

// Lines longer than this are shown as a window around the column.
constexpr size_t kLongLine = 200;
// Both are counted in bytes: on a line of 500 bytes with the caret at byte 300, the window runs
// from 220 to 380.
constexpr size_t kWindowBefore = 80;
constexpr size_t kWindowWidth = 160;
constexpr size_t kTabStop = 8;

const char* const kBold = "\x1b[1m";
const char* const kBoldRed = "\x1b[1;31m";
const char* const kBoldYellow = "\x1b[1;33m";
const char* const kDim = "\x1b[2m";
const char* const kReset = "\x1b[0m";

// True for the second and later bytes of a UTF-8 character. The window is not cut at such a byte,
// and the marker line gives it no cell of its own.
bool IsContinuationByte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The scanner's column after a byte at column.
int64_t NextColumn(int64_t column, char byte)
{
    // Columns start at 1 and a tab leads to the next stop: from any of columns 1 to 8 to 9, from 9
    // to 17. Any other byte counts as one column, UTF-8 continuation bytes included.
    if (byte == '\t')
        return ((column - 1) / static_cast<int64_t>(kTabStop) + 1) * static_cast<int64_t>(kTabStop) + 1;
    return column + 1;
}

// Where the line after the line break at i (a CR LF pair, a lone CR or a lone LF; CR CR LF
// is read as CR LF, as the library reads it) begins; i itself when no line break is there.
size_t AfterLineBreak(std::string_view source, size_t i)
{
    const size_t n = source.size();
    // The longest form is tried first; otherwise CR CR LF would count as two line breaks and every
    // later line number would be one too high. The caller ensures that i is inside the source.
    if (source[i] == '\r') {
        if (i + 2 < n && source[i + 1] == '\r' && source[i + 2] == '\n')
            return i + 3;
        if (i + 1 < n && source[i + 1] == '\n')
            return i + 2;
        return i + 1;
    }
    return source[i] == '\n' ? i + 1 : i;
}

// The line that begins at begin, up to its line break.
std::string_view LineFrom(std::string_view source, size_t begin)
{
    size_t end = begin;
    while (end < source.size() && source[end] != '\r' && source[end] != '\n')
        ++end;
    // With begin at the end of the source this is an empty view whose data() is the source's end,
    // which CodeFrame relies on to recognise the empty line after a final line break.
    return source.substr(begin, end - begin);
}

// The bytes of the wanted line, counted from the start of the source.
bool FindLine(std::string_view source, int64_t wanted, std::string_view& line, const LineStarts* lines)
{
    if (lines != nullptr)
        return lines->Line(source, wanted, line);
    // Without an index the source is scanned from its start on each call. A wanted line below 1
    // would give the first line here, so CodeFrame turns those away beforehand.
    int64_t current = 1;
    size_t i = 0;
    while (current < wanted && i < source.size()) {
        const size_t next = AfterLineBreak(source, i);
        if (next != i) {
            i = next;
            ++current;
        } else {
            ++i;
        }
    }
    if (current < wanted)
        return false;
    line = LineFrom(source, i);
    return true;
}

// One line shown: its bytes from begin to end, control characters as "?".
std::string Shown(std::string_view text, size_t begin, size_t end)
{
    std::string shown = begin > 0 ? "..." : "";
    for (size_t i = begin; i < end; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // Each control byte is replaced by exactly one character, which keeps the marker below
        // aligned and keeps escape sequences in a style sheet from acting on the terminal. Tabs
        // stay, as the marker repeats them.
        const bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        shown.push_back(control ? '?' : static_cast<char>(byte));
    }
    if (end < text.size())
        shown += "...";
    return shown;
}

// The window of a line that is shown, around the byte at focus.
void Window(std::string_view text, size_t focus, size_t& begin, size_t& end)
{
    begin = 0;
    end = text.size();
    if (text.size() <= kLongLine)
        return;
    begin = focus > kWindowBefore ? focus - kWindowBefore : 0;
    // Both edges move outwards to a character boundary, so the window can be a few bytes wider
    // than kWindowWidth but never splits a valid UTF-8 character.
    while (begin > 0 && begin < text.size() && IsContinuationByte(static_cast<unsigned char>(text[begin])))
        --begin;
    end = begin + kWindowWidth < text.size() ? begin + kWindowWidth : text.size();
    while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end])))
        ++end;
}

} // namespace

LineStarts::LineStarts(std::string_view source)
{
    starts_.push_back(0);
    for (size_t i = 0; i < source.size();) {
        const size_t next = AfterLineBreak(source, i);
        if (next != i)
            starts_.push_back(next);
        i = next != i ? next : i + 1;
    }
}

// The starts are offsets into the text the constructor scanned, so source must be that same text.
bool LineStarts::Line(std::string_view source, int64_t line, std::string_view& text) const
{
    if (line < 1 || static_cast<uint64_t>(line) > starts_.size())
        return false;
    text = LineFrom(source, starts_[static_cast<size_t>(line - 1)]);
    return true;
}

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

std::string CodeFrame(std::string_view source, int64_t line, int64_t column, int64_t length, bool colour,
    const LineStarts* lines)
{
    std::string_view text;
    if (line < 1 || !FindLine(source, line, text, lines))
        return std::string();

    // The byte the column falls on, and the bytes the token covers on this line.
    size_t caret = 0;
    // Stops at the byte whose columns include the wanted one: in "\tab" column 5 falls on the tab
    // and column 9 on the "a". A column past the line's end leaves the caret just after its last
    // byte.
    for (int64_t at = 1; caret < text.size(); ++caret) {
        const int64_t next = NextColumn(at, text[caret]);
        if (next > column)
            break;
        at = next;
    }
    // A length of zero or less still marks one byte, and a token that goes on over later lines is
    // cut at the end of this one.
    size_t tokenEnd = caret + static_cast<size_t>(std::max<int64_t>(length, 1));
    tokenEnd = std::min(tokenEnd, text.size());

    size_t begin = 0;
    size_t end = 0;
    Window(text, caret, begin, end);
    caret = std::min(caret, end);
    tokenEnd = std::min(std::max(tokenEnd, caret), end);

    // The three spaces stand under the "..." that Shown puts before a line cut at the left.
    std::string marker = begin > 0 ? "   " : "";
    for (size_t i = begin; i < caret; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // A tab is repeated as a tab so that the terminal moves both lines to the same stop.
        if (!IsContinuationByte(byte))
            marker.push_back(byte == '\t' ? '\t' : ' ');
    }
    std::string underline = "^";
    // The caret's own byte already has its "^": a token from byte 4 up to 7 gives "^~~".
    for (size_t i = caret + 1; i < tokenEnd; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[i])))
            underline.push_back('~');
    }

    const int64_t first = line > 1 ? line - 1 : line;
    std::string_view after;
    // The empty "line" after a final line end is no line to show.
    const bool hasAfter = FindLine(source, line + 1, after, lines) && after.data() != source.data() + source.size();
    const int64_t last = hasAfter ? line + 1 : line;
    const size_t width = std::to_string(last).size();
    auto gutter = [&](int64_t number, bool focus) {
        // Number 0 stands for the marker row: its label is blank but just as wide.
        std::string label = number > 0 ? std::to_string(number) : std::string();
        label.insert(0, width - label.size(), ' ');
        std::string text = std::string(focus ? "> " : "  ") + label + " | ";
        if (!colour)
            return text;
        return focus ? std::string(kBoldRed) + ">" + kReset + kDim + text.substr(1) + kReset
                     : std::string(kDim) + text + kReset;
    };

    std::string frame;
    for (int64_t number = first; number <= last; ++number) {
        std::string_view shownLine = text;
        if (number != line && !FindLine(source, number, shownLine, lines))
            continue;
        size_t lineBegin = begin;
        size_t lineEnd = end;
        // A neighbouring line has its own length, so it gets its own window around the same byte
        // offset, or around its end when it is shorter.
        if (number != line)
            Window(shownLine, std::min(caret, shownLine.size()), lineBegin, lineEnd);
        frame += gutter(number, number == line) + Shown(shownLine, lineBegin, lineEnd) + "\n";
        if (number == line) {
            frame += gutter(0, false) + marker;
            frame += colour ? std::string(kBoldRed) + underline + kReset : underline;
            frame += "\n";
        }
    }
    return frame;
}

std::string ReportText(const Diagnostic& diagnostic, std::string_view source, const ReportStyle& style,
    const LineStarts* lines)
{
    std::string place = diagnostic.file;
    // A negative line means no position and leaves the file name alone; a negative column leaves
    // out just the column. The code frame below needs both to be at least 1.
    if (diagnostic.line >= 0) {
        place += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column >= 0)
            place += ":" + std::to_string(diagnostic.column);
    }
    const char* const label = diagnostic.warning ? "warning:" : "error:";
    std::string text;
    if (style.colour)
        text = std::string(kBold) + place + ":" + kReset + " " + (diagnostic.warning ? kBoldYellow : kBoldRed) + label
            + kReset + " " + kBold + diagnostic.message + kReset + "\n";
    else
        text = place + ": " + label + " " + diagnostic.message + "\n";
    if (style.codeFrame && diagnostic.line >= 1 && diagnostic.column >= 1)
        text += CodeFrame(source, diagnostic.line, diagnostic.column, diagnostic.length, style.colour, lines);
    return text;
}
