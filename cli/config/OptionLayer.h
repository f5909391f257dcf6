// One source of options: the command line, a configuration file or the .editorconfig
// sections that match a style sheet. Each names a preset or not, sets some settings, and
// may choose the line ends, the final line end and the data files.
#pragma once

#include "FormatSettings.h"
#include "LineEndings.h"
#include "Preset.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct OptionLayer {
    // Where the options come from, as --print-settings names it: a file's path or "the
    // command line"; empty: by the layer's place.
    std::string origin;
    std::optional<Preset> preset;
    // In the order given; a later value for the same setting wins.
    std::vector<std::pair<Setting, int64_t>> settings;
    std::optional<LineEndings> lineEndings;
    std::optional<bool> finalLineEnd;  // whether the text ends with a line end; unset: as formatted
    std::optional<std::string> propertyGroupsPath;
    std::optional<std::string> colourNamesPath;

    bool Sets(Setting setting) const
    {
        for (const auto& entry : settings) {
            if (entry.first == setting)
                return true;
        }
        return false;
    }
};
