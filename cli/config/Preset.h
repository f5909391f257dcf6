// The three named setting sets the command starts from: expanded (the default),
// compact and compressed. Every other setting starts off.
#pragma once

#include "FormatSettings.h"

#include <optional>
#include <string_view>

enum class Preset { expanded, compact, compressed };

// The full set of settings of a preset.
FormatSettings PresetSettings(Preset preset);

// "expanded", "compact" or "compressed"; nothing for any other text.
std::optional<Preset> ParsePresetName(std::string_view name);
const char* PresetName(Preset preset);

constexpr Preset kDefaultPreset = Preset::expanded;
