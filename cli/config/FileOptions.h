// Everything that decides how one style sheet is formatted and written: the settings,
// the line ends, the final line end and the two data files, resolved from the preset,
// the .editorconfig, the .cssformatrc and the command line, in that order of increasing
// weight.
#pragma once

#include "FormatSettings.h"
#include "LibraryOptions.h"
#include "LineEndings.h"
#include "OptionLayer.h"

#include <optional>
#include <string>

struct FileOptions {
    FormatSettings settings;
    LineEndings lineEndings = LineEndings::automatic;
    std::optional<bool> finalLineEnd;
    std::string propertyGroupsPath;  // empty: the tables bundled with the library
    std::string colourNamesPath;
    // Where each setting came from: the layer's origin, or empty for the preset.
    std::array<std::string, kSettingCount> origins;
};

// The preset is the command line's, else the configuration's, else expanded; the
// .editorconfig's options then override it, the configuration's override those, and the
// command line's override all. A tab indentation is one tab per level (LevelIndentWidth).
// editorConfig and config may be null (none applies).
FileOptions ResolveFileOptions(const OptionLayer* editorConfig, const OptionLayer* config,
    const OptionLayer& commandLine, Behaviour behaviour = Behaviour::modern);

// How a message names a setting and the classic behaviour: as the command's options
// (--indent-char=x, --compat) or as the Node package's (indentChar "x", compat: true).
enum class Spelling { command, node };

// Why these settings cannot give CSS that reads back as the same style sheet, naming the
// options; empty when they can. The classic behaviour allows them all the same.
std::string SettingsThatBreakCss(const FormatSettings& settings, Spelling spelling = Spelling::command);
// The same for the command, naming each option where it was given: "--indent-char=x"
// on the command line or from the preset, "indent-char=x in FILE" from a file.
std::string SettingsThatBreakCss(const FileOptions& options);
