// One source of options: the command line or a configuration file. Each names a preset
// or not, sets some settings, and may choose the line ends and the data files.
#pragma once

#include "FormatSettings.h"
#include "LineEndings.h"
#include "Preset.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct OptionLayer {
    std::optional<Preset> preset;
    // In the order given; a later value for the same setting wins.
    std::vector<std::pair<Setting, int64_t>> settings;
    std::optional<LineEndings> lineEndings;
    std::optional<std::string> propertyGroupsPath;
    std::optional<std::string> colourNamesPath;
};
