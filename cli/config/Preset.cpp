// The three named setting sets, as the library's cssformat_options_init gives them.
#include "Preset.h"

#include "cssformat.h"

FormatSettings PresetSettings(Preset preset)
{
    cssformat_options options;
    cssformat_options_init(&options, PresetName(preset));
    FormatSettings settings;
#define CSSFORMAT_CLASSIC_SETTING(field, ...) settings[Setting::field] = options.field;
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    return settings;
}

std::optional<Preset> ParsePresetName(std::string_view name)
{
    for (Preset preset : {Preset::expanded, Preset::compact, Preset::compressed}) {
        if (name == PresetName(preset))
            return preset;
    }
    return std::nullopt;
}

const char* PresetName(Preset preset)
{
    switch (preset) {
    case Preset::expanded:
        return "expanded";
    case Preset::compact:
        return "compact";
    case Preset::compressed:
        return "compressed";
    }
    return "expanded";
}
