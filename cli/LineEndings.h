// Line ends of the written result. The library writes every line end as CR LF; the
// command keeps that only when asked to, or (automatically) when the source itself
// uses CR LF, and otherwise writes LF.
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

// Turns the library's CR LF line ends into LF, in place.
void ConvertCrLfToLf(std::string& text);
