// Resolution of the options for one style sheet.
#include "FileOptions.h"

#include "OptionTable.h"

namespace {

// Builds the options for one style sheet by laying layers over each other: the preset fills in the
// settings, then Apply writes whatever a layer names over what is there, so the layer applied last
// wins. ResolveFileOptions also tracks whether a layer, as opposed to the preset, gave an indent
// width. SettingsThatBreakCss inspects finished settings and changes nothing.
void Apply(const OptionLayer& layer, FileOptions& options)
{
    for (const auto& [setting, value] : layer.settings)
        options.settings[setting] = value;
    if (layer.lineEndings)
        options.lineEndings = *layer.lineEndings;
    if (layer.finalLineEnd)
        options.finalLineEnd = layer.finalLineEnd;
    if (layer.propertyGroupsPath)
        options.propertyGroupsPath = *layer.propertyGroupsPath;
    if (layer.colourNamesPath)
        options.colourNamesPath = *layer.colourNamesPath;
}

} // namespace

FileOptions ResolveFileOptions(const OptionLayer* editorConfig, const OptionLayer* config,
    const OptionLayer& commandLine)
{
    Preset preset = kDefaultPreset;
    if (commandLine.preset)
        preset = *commandLine.preset;
    else if (config != nullptr && config->preset)
        preset = *config->preset;

    FileOptions options;
    // This replaces the whole set of settings, so it has to come before any layer is applied.
    options.settings = PresetSettings(preset);
    bool widthGiven = commandLine.Sets(Setting::indentWidth);
    for (const OptionLayer* layer : {editorConfig, config}) {
        if (layer != nullptr) {
            Apply(*layer, options);
            widthGiven = widthGiven || layer->Sets(Setting::indentWidth);
        }
    }
    Apply(commandLine, options);
    // With tab chosen and a width of 4 from the preset, the width becomes 1; a width of 0 stays 0
    // and keeps indentation off.
    if (options.settings[Setting::indentChar] == '\t' && !widthGiven && options.settings[Setting::indentWidth] > 0)
        options.settings[Setting::indentWidth] = 1;
    return options;
}

std::string SettingsThatBreakCss(const FormatSettings& settings)
{
    if (settings[Setting::keepSourceWhitespace] != 0 && settings[Setting::omitOptionalSpaces] != 0)
        return "--keep-source-whitespace with --omit-optional-spaces fuses tokens (\"@media screen and (...)\" "
               "becomes \"@mediascreenand(...)\"); choose one of them, or use --compat";
    const int64_t indent = settings[Setting::indentChar];
    // With a width of 0 there is no indentation, so any character is accepted.
    if (settings[Setting::indentWidth] > 0 && indent != ' ' && indent != '\t')
        return "--indent-char=" + ValueText(OptionFor(Setting::indentChar), indent)
            + " indents with a character that is not a blank; use space or tab, or use --compat";
    return std::string();
}
