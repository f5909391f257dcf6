// Formatting a style sheet file under the settings that apply to it, weighed as the
// command weighs them for a file on its command line: the preset, the .editorconfig
// sections that match the file, the nearest .cssformatrc found from the file's folder
// upwards, and the settings the caller gave, which win over all of them.
#pragma once

#include "FormatCall.h"

#include <string>
#include <string_view>

// Formats source, the bytes of the file at path, as the request asks on top of the
// configuration files found from path (none when the request says not to read them).
// Runs on the thread pool: it reads the configuration files and any data files they
// name on each call, so that edits to them take effect on the next call. Throws
// std::bad_alloc only when not even a result could be made.
CallOutcome FormatFileSource(const std::string& path, std::string_view source, const FormatRequest& request);
