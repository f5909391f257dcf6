#include "api/Presets.h"

#include <initializer_list>

namespace {

constexpr Preset kPresets[] = {
#define CSSFORMAT_PRESET(Name, name, ...) Preset::Name,
#include "settings/Options.def"
};
constexpr const char* kPresetNames[] = {
#define CSSFORMAT_PRESET(Name, name, ...) #name,
#include "settings/Options.def"
};

// The value of a row of settings/Options.def in the preset: its column.
template <typename Value>
Value PresetValue(Preset preset, std::initializer_list<long long> columns)
{
    return static_cast<Value>(columns.begin()[static_cast<size_t>(preset)]);
}

} // namespace

// The presets are columns of settings/Options.def; the choices after the settings keep
// their first values, except in the minified preset.
FormatOptions PresetOptions(Preset preset)
{
    FormatOptions options;
#define CSSFORMAT_CLASSIC_SETTING(field, store, kind, name, alias, minimum, maximum, values, expanded, compact,     \
    compressed, minified, help)                                                                                  \
    options.field = PresetValue<option_store::store>(preset, {expanded, compact, compressed, minified});
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    // Its rewrites keep what the page means only with the command's dialect and writer
    // choices: the minified preset takes them.
    if (preset == Preset::Minified) {
#define CSSFORMAT_CHOICE(field, type, last, command, what)                                                       \
    if ((command) >= 0)                                                                                          \
        options.field = static_cast<type>(command);
#include "settings/Options.def"
    }
    return options;
}

std::optional<Preset> PresetNamed(std::string_view name)
{
    for (Preset preset : kPresets) {
        if (name == PresetName(preset))
            return preset;
    }
    return std::nullopt;
}

const char* PresetName(Preset preset)
{
    return kPresetNames[static_cast<size_t>(preset)];
}
