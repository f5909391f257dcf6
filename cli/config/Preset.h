// The named setting sets the command starts from, as settings/Options.def lists them:
// expanded (the default), compact and compressed.
#pragma once

#include "FormatSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Preset {
#define CSSFORMAT_PRESET(Name, name, ...) name,
#include "settings/Options.def"
};

// Every preset, the default first.
const std::vector<Preset>& Presets();

// The full set of settings of a preset.
FormatSettings PresetSettings(Preset preset);

// "expanded", "compact" or "compressed"; nothing for any other text.
std::optional<Preset> ParsePresetName(std::string_view name);
const char* PresetOptionName(Preset preset);

// The names for messages: "expanded, compact or compressed".
std::string PresetNames();

// The names for --help ("expanded|compact|compressed"), and what each preset gives.
const std::string& PresetSyntax();
const std::string& PresetsHelp();

constexpr Preset kDefaultPreset = Preset{};
