// A report about a style sheet or a configuration file: which file, where (line,
// column and the length of the offending text, when known) and what is wrong. The
// command prints it as "FILE:LINE:COLUMN: error: MESSAGE" (or "warning:"); an editor
// shows it at the range.
#pragma once

#include <cstdint>
#include <string>

struct Diagnostic {
    std::string file;      // the name shown: a path as given, "<stdin>", or the command's name
    int64_t line = -1;     // counted from 1; -1 when there is no position
    int64_t column = -1;   // counted from 1, a tab advancing to the next multiple of 8 plus 1
    int64_t length = -1;   // bytes of the offending text from the position on; -1 when unknown
    std::string message;
    bool warning = false;  // a likely mistake in a style sheet that was formatted all the same
};

constexpr const char* kCommandName = "cssformat";
constexpr const char* kStandardInputName = "<stdin>";
