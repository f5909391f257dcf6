#include "api/Presets.h"

namespace {

// The value of a row of settings/Options.def in the preset.
template <typename Value>
Value PresetValue(Preset preset, long long expanded, long long compact, long long compressed)
{
    switch (preset) {
    case Preset::Compact:
        return static_cast<Value>(compact);
    case Preset::Compressed:
        return static_cast<Value>(compressed);
    case Preset::Expanded:
        break;
    }
    return static_cast<Value>(expanded);
}

} // namespace

// The presets are columns of settings/Options.def; the choices after the settings keep
// their first values.
FormatOptions PresetOptions(Preset preset)
{
    FormatOptions options;
#define CSSFORMAT_CLASSIC_SETTING(field, store, kind, name, alias, minimum, maximum, values, expanded, compact,     \
    compressed, help)                                                                                            \
    options.field = PresetValue<option_store::store>(preset, expanded, compact, compressed);
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    return options;
}

std::optional<Preset> PresetNamed(std::string_view name)
{
    for (Preset preset : {Preset::Expanded, Preset::Compact, Preset::Compressed}) {
        if (name == PresetName(preset))
            return preset;
    }
    return std::nullopt;
}

const char* PresetName(Preset preset)
{
    switch (preset) {
    case Preset::Expanded:
        return "expanded";
    case Preset::Compact:
        return "compact";
    case Preset::Compressed:
        return "compressed";
    }
    return "expanded";
}
