// Test helpers for the in-memory API: options for the dialects and writer choices, one
// call's outcome as plain values, and the expectations of a refusal and of a golden file.
#pragma once

#include "cssformat.h"

#include <string>

// A preset's settings with the new writer choices (source order, settled spacing, one
// selector per line) in the given dialect, the modern one unless told.
cssformat_options ModernOptions(const char* preset = "expanded", int dialect = CSSFORMAT_DIALECT_MODERN);
// A preset's settings with the classic writer choices in the given dialect.
cssformat_options ClassicOptions(const char* preset, int dialect);

struct ApiOutcome {
    int status = -1;
    std::string output;
    int line = 0;
    int column = 0;
    std::string message;
};

ApiOutcome FormatWith(const std::string& source, const cssformat_options& options);
// The output of a call that must succeed (a failure is reported with its message).
std::string Formatted(const std::string& source, const cssformat_options& options);

// A source the call refuses, with the place and the message of its refusal: a row of a
// dialect's table of refusals.
struct Refusal {
    const char* source;
    int line;
    int column;
    const char* message;
};

// Expects the source refused with the refusal's message at its line and column.
void ExpectRefused(const Refusal& refusal, const cssformat_options& options);
// Expects the source's output to be the golden file's bytes (CSSFORMAT_UPDATE_GOLDEN set:
// writes them there first) and to format to itself; golden is relative to the source tree.
void ExpectGoldenOutput(const std::string& source, const cssformat_options& options, const std::string& golden);
