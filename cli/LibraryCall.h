// The one call into the library: formats the style sheet at one path into a result
// file at another, with the resolved settings and data files.
#pragma once

#include "FileOptions.h"

#include <cstdint>
#include <string>

struct LibraryOutcome {
    bool written = false;
    std::string message;   // the library's message; empty when it named none
    int32_t line = -1;     // the error position, -1 when there is none
    int32_t column = -1;
};

LibraryOutcome FormatWithLibrary(const std::string& sourcePath, const std::string& resultPath,
    const FileOptions& options);
