// The formatter: one call from a style sheet's bytes to the formatted bytes. It reads
// the source in the options' dialect, checks the data tables, rewrites, lays out and
// gives the result in memory, or says why it could not. Everything a call uses lives in
// the call: any number may run at once on different threads, sharing only the
// immutable data tables.
#pragma once

#include "data/DataTables.h"
#include "lint/LikelyMistakes.h"
#include "settings/FormatOptions.h"
#include "support/OutputText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FormatOutcome {
    enum class Status : uint8_t {
        Ok,
        SyntaxError,
        LexicalError,
        DataError,        // a data file cannot be used, or holds a value a conversion cannot use
        OutOfMemory,
        InvalidOption,
        WriteFailed,      // the layout failed part way: output holds the items written whole
        InternalError,
    };
    Status status = Status::Ok;
    OutputText output;
    int64_t errorLine = -1;
    int64_t errorColumn = -1;
    int64_t errorOffset = -1;
    int64_t errorLength = -1;   // of the offending token (1 for a lexical error's character)
    // What went wrong, in the dialect's words; empty on success.
    std::string message;
    // Syntax errors of the classic grammar as its decisions name them (for tests).
    std::string decision;
    // The likely mistakes of a modern style sheet that formatted (none in the classic
    // dialect), read from the tokens before they are rewritten.
    std::vector<LikelyMistake> warnings;
};

// The largest source the formatter reads: its offsets are 32-bit, and token indices
// keep their high bit for the tokens rewriting makes.
constexpr uint64_t kLongestSource = 0x7FFFFFF0u;

// How a call holds the style sheet. Whole: the whole tree is made before anything is
// written. Streamed: where the writer allows it, each top-level item is written as soon
// as it is read and its memory reused for the next, so a call needs little more than
// its source and its output; the outcome is the same to the byte.
enum class Holding : uint8_t { Whole, Streamed };

// Formats source. Never throws: every failure is a status. The options are used as
// given (see ValidateOptions for the checks the public API makes first).
FormatOutcome Format(std::string_view source, const FormatOptions& options, const DataTables& data,
    Holding holding = Holding::Streamed);

// Empty when the options can format; otherwise what is wrong with them. GetFormatedCssText
// passes whatever its caller gave and lets the layout fail where the classic library
// failed; the in-memory API refuses such settings before it starts.
std::string ValidateOptions(const FormatOptions& options);
