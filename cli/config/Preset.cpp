// The named setting sets, as the library's cssformat_options_init gives them.
#include "Preset.h"

#include "cssformat.h"

namespace {

// The names come from the same rows, in the same order, as the enumerators of Preset, which is
// what lets PresetOptionName use the enumerator as an index.
constexpr const char* kPresetNames[] = {
#define CSSFORMAT_PRESET(Name, name, ...) #name,
#include "settings/Options.def"
};

} // namespace

const std::vector<Preset>& Presets()
{
    static const std::vector<Preset> presets = {
#define CSSFORMAT_PRESET(Name, name, ...) Preset::name,
#include "settings/Options.def"
    };
    return presets;
}

FormatSettings PresetSettings(Preset preset)
{
    cssformat_options options;
    // The library fills the whole structure from the preset's name, so this has to run before the
    // fields are copied.
    cssformat_options_init(&options, PresetOptionName(preset));
    FormatSettings settings;
// Copies by field name: each setting row needs a member of the same name both in Setting and in
// cssformat_options.
#define CSSFORMAT_CLASSIC_SETTING(field, ...) settings[Setting::field] = options.field;
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    return settings;
}

std::optional<Preset> ParsePresetName(std::string_view name)
{
    // The comparison is exact, so "Compact" is not found.
    for (Preset preset : Presets()) {
        if (name == PresetOptionName(preset))
            return preset;
    }
    return std::nullopt;
}

const char* PresetOptionName(Preset preset)
{
    return kPresetNames[static_cast<size_t>(preset)];
}

const std::string& PresetSyntax()
{
    static const std::string syntax = [] {
        std::string text;
        for (Preset preset : Presets())
            text += std::string(text.empty() ? "" : "|") + PresetOptionName(preset);
        return text;
    }();
    return syntax;
}

const std::string& PresetsHelp()
{
    // The rows expand into further terms of this one expression. The default preset starts a new
    // sentence and the others follow after semicolons: "(default: expanded). expanded: ...;
    // compact: ...".
    static const std::string help = std::string("the settings to start from (default: ")
        + PresetOptionName(kDefaultPreset) + ")"
#define CSSFORMAT_PRESET(Name, name, help) + (Preset::name == kDefaultPreset ? ". " : "; ") + #name + ": " + help
#include "settings/Options.def"
        ;
    return help;
}

std::string PresetNames()
{
    std::string names;
    const std::vector<Preset>& presets = Presets();
    // Commas between the names, with " or " before the last one.
    for (size_t i = 0; i < presets.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == presets.size() ? " or " : ", ") + PresetOptionName(presets[i]);
    return names;
}
