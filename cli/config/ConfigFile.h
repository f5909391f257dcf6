// A project configuration file (.cssformatrc): lines of key=value, where a key is a
// long option name without its dashes ("indent-width=2", "keep-comments=off",
// "preset=compact", "line-endings=lf", "property-groups=data/groups.ini"); blank lines
// and lines starting with "#" or ";" are skipped. Relative data-file paths are taken
// from the configuration file's folder.
#pragma once

#include "Diagnostic.h"
#include "OptionLayer.h"

#include <string>
#include <string_view>

constexpr const char* kConfigFileName = ".cssformatrc";

struct ConfigFile {
    std::string path;
    OptionLayer options;
};

// Reads the configuration file at path. On failure returns false with a report that
// names the file and, for a bad line, its line and column; text then holds the file's
// bytes for a code frame.
bool ReadConfigFile(const std::string& path, ConfigFile& config, Diagnostic& error, std::string& text);

// Reads configuration text already in memory; folder is where relative paths start.
bool ParseConfigText(std::string_view text, const std::string& folder, OptionLayer& options, Diagnostic& error);
