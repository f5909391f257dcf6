// The public options struct read into the options of a call, for the in-memory API and
// for tools that hold both (the fuzz targets).
#pragma once

#include "cssformat.h"
#include "settings/FormatOptions.h"

#include <string>

// Reads the caller's options over to (which holds the defaults for the fields the
// caller's struct is too small to hold). Empty when they can format; otherwise what is
// wrong with them.
std::string FromPublic(const cssformat_options& from, FormatOptions& to);
