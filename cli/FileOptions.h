// Everything that decides how one style sheet is formatted and written: the settings,
// the line ends and the two data files, resolved from the preset, the configuration
// file and the command line, in that order of increasing weight.
#pragma once

#include "DataFiles.h"
#include "FormatSettings.h"
#include "LineEndings.h"
#include "OptionLayer.h"

#include <string>

struct FileOptions {
    FormatSettings settings;
    LineEndings lineEndings = LineEndings::automatic;
    std::string propertyGroupsPath;
    std::string colourNamesPath;
};

// The preset is the command line's, else the configuration's, else expanded; the
// configuration's settings then override it, and the command line's override both.
// config may be null (no configuration file applies).
FileOptions ResolveFileOptions(const OptionLayer* config, const OptionLayer& commandLine, const DataFiles& bundled);
