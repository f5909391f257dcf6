// Line ends of the written result: CR LF when asked to, or (automatically) when the
// source itself uses CR LF, and otherwise LF; and the source's own CR LF pairs, which are
// read as one line end each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class LineEndings { automatic, lf, crlf };

// "auto", "lf" or "crlf".
std::optional<LineEndings> ParseLineEndings(std::string_view text);
const char* LineEndingsName(LineEndings endings);

// Whether the source's first line feed is part of a CR LF pair. A source without any
// line feed does not use CR LF.
bool UsesCrLf(std::string_view source);

// Whether the result for this source is written with CR LF line ends.
bool WritesCrLf(LineEndings endings, std::string_view source);

// Copies source into text with every CR LF pair, and every run of CRs before an LF, read
// as one LF, reusing text's storage: the text holds no CR LF pair.
void CopyWithLfLineEnds(std::string_view source, std::string& text);

// Makes text end with one line end (or with none), line ends of the given kind.
void SetFinalLineEnd(std::string& text, bool wanted, bool crLf);
