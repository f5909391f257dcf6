// Formatting an open document as the command formats a file: the modern dialect, source
// order, settled spacing and one selector per line, under the .cssformatrc and
// .editorconfig found from the document's path (read anew for every request, so that an
// edited configuration file applies at once), exactly as the command would format that
// path: the editor's tab size and spaces setting play no part, so a file formatted in
// the editor passes the command's --check. Also the syntax check behind the diagnostics.
#pragma once

#include "TextPositions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a document lives: its file, or none (an unsaved buffer), and where the search for
// configuration files starts when it has none (the workspace's folder).
struct DocumentPlace {
    std::string path;            // absolute; empty when the document has no file
    std::string fallbackFolder;  // absolute
    int dialect = -1;            // CSSFORMAT_DIALECT_* of a preprocessor's sheet; -1 for CSS
};

// The formatted text, or why there is none (a configuration file that cannot be read, a
// syntax error, settings that cannot give CSS): a message naming the file and the place.
struct FormattingOutcome {
    std::optional<std::string> text;
    std::string failure;
};

// A syntax error of a document, or a likely mistake in one that formats: the range of
// the offending text and the message.
struct SyntaxProblem {
    TextPosition start;
    TextPosition end;
    std::string message;
    bool warning = false;
    std::string code;   // a warning's ("missed-semicolon", ...)
};

// The whole document formatted.
FormattingOutcome FormatDocument(std::string_view text, const DocumentPlace& place);

// The bytes [begin, end) of the document formatted as a style sheet of their own, with
// the document's line ends and no line end after the last item, to stand in their place.
FormattingOutcome FormatDocumentPart(std::string_view text, size_t begin, size_t end, const DocumentPlace& place);

// The document's syntax error, or when it parses its likely mistakes, their ranges counted
// in the encoding. Settings cannot make a style sheet parse or fail, so no configuration
// is read.
std::vector<SyntaxProblem> CheckSyntax(std::string_view text, PositionEncoding encoding, int dialect = -1);
