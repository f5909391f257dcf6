// Test helpers for the in-memory API: options for the dialects and writer choices, and
// one call's outcome as plain values.
#pragma once

#include "cssformat.h"

#include <string>

// A preset's settings with the modern dialect and the new writer choices: source order,
// settled spacing, one selector per line.
cssformat_options ModernOptions(const char* preset = "expanded");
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
