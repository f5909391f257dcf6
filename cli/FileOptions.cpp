// Resolution of the options for one style sheet.
#include "FileOptions.h"

namespace {

// Copies over only what the layer names, so an absent choice leaves the value of a weaker layer
// standing; that is why ResolveFileOptions must call it for the weakest layer first.
void Apply(const OptionLayer& layer, FileOptions& options)
{
    for (const auto& [setting, value] : layer.settings)
        options.settings[setting] = value;
    if (layer.lineEndings)
        options.lineEndings = *layer.lineEndings;
    if (layer.propertyGroupsPath)
        options.propertyGroupsPath = *layer.propertyGroupsPath;
    if (layer.colourNamesPath)
        options.colourNamesPath = *layer.colourNamesPath;
}

} // namespace

FileOptions ResolveFileOptions(const OptionLayer* config, const OptionLayer& commandLine, const DataFiles& bundled)
{
    // Naming a preset on the command line drops only the configuration's preset: its single
    // settings are still applied further down, on top of the chosen one.
    Preset preset = kDefaultPreset;
    if (commandLine.preset)
        preset = *commandLine.preset;
    else if (config != nullptr && config->preset)
        preset = *config->preset;

    FileOptions options;
    options.settings = PresetSettings(preset);
    options.propertyGroupsPath = bundled.propertyGroupsPath;
    options.colourNamesPath = bundled.colourNamesPath;
    if (config != nullptr)
        Apply(*config, options);
    Apply(commandLine, options);
    return options;
}
