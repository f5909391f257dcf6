// Line ends of the written result: CR LF when asked to, or (automatically) when the
// source itself uses CR LF, and otherwise LF; and the source's own CR LF pairs, which are
// read as one line end each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The same in place, without a copy: the text's first bytes become the LF text, whose
// length is returned. removedCrs (when given) gets, for each CR left out, in order, the
// offset in the LF text of the byte it stood before, so that the source can be told
// again from the LF text.
size_t UseLfLineEndsInPlace(char* text, size_t size, std::vector<uint32_t>* removedCrs);
// Whether text is the source that UseLfLineEndsInPlace made lf of with those CRs left
// out; and that source.
bool IsSourceOf(std::string_view text, std::string_view lf, const std::vector<uint32_t>& removedCrs);
std::string SourceOf(std::string_view lf, const std::vector<uint32_t>& removedCrs);

// Makes text end with one line end (or with none), line ends of the given kind.
void SetFinalLineEnd(std::string& text, bool wanted, bool crLf);
