// The named setting sets the in-memory API and its callers start from. The first three
// differ only in layout and comment settings; minified adds the rewrites that keep what
// the page means (no preset converts colours into one notation, sorts or changes letter
// case).
#pragma once

#include "settings/FormatOptions.h"

#include <optional>
#include <string_view>

// The presets of settings/Options.def: Expanded (block layout, four blanks, comments
// kept, one blank line between items), Compact (each rule on one line, comments kept,
// no blank lines), Compressed (no optional blanks, comments, indentation, blank lines or
// last semicolons), Minified (Compressed with the rewrites that keep what the page
// means, and the command's dialect and writer choices).
enum class Preset {
#define CSSFORMAT_PRESET(Name, name, ...) Name,
#include "settings/Options.def"
};

FormatOptions PresetOptions(Preset preset);
std::optional<Preset> PresetNamed(std::string_view name);
const char* PresetName(Preset preset);
