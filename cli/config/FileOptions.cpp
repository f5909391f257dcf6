// Resolution of the options for one style sheet.
#include "FileOptions.h"

#include "OptionTable.h"

namespace {

// Settles the options of one style sheet by laying layers over a preset, and words the complaint
// when the outcome would damage the CSS. ResolveFileOptions calls Apply once per layer, weakest
// first, so a later layer wins for whatever it sets and leaves the rest alone. Beside each value
// it records the origin, which SettingsThatBreakCss later uses to name an option where the user
// gave it.
void Apply(const OptionLayer& layer, const char* place, FileOptions& options)
{
    for (const auto& [setting, value] : layer.settings) {
        options.settings[setting] = value;
        options.origins[static_cast<size_t>(setting)] = layer.origin.empty() ? place : layer.origin;
    }
    if (layer.lineEndings)
        options.lineEndings = *layer.lineEndings;
    // The optional itself is copied, so "not given" stays distinct from an explicit false.
    if (layer.finalLineEnd)
        options.finalLineEnd = layer.finalLineEnd;
    if (layer.propertyGroupsPath)
        options.propertyGroupsPath = *layer.propertyGroupsPath;
    if (layer.colourNamesPath)
        options.colourNamesPath = *layer.colourNamesPath;
}

} // namespace

FileOptions ResolveFileOptions(const OptionLayer* editorConfig, const OptionLayer* config,
    const OptionLayer& commandLine, Behaviour behaviour)
{
    // The preset is chosen before any layer is applied because it fills every setting; applied
    // later, it would wipe out what the layers set.
    Preset preset = kDefaultPreset;
    if (commandLine.preset)
        preset = *commandLine.preset;
    else if (config != nullptr && config->preset)
        preset = *config->preset;

    FileOptions options;
    options.settings = PresetSettings(preset);
    // Tracks whether a layer named the width, as one that comes from the preset does not count. In
    // classic behaviour a given width of 4 with tabs stays 4, while a preset's 4 becomes 1.
    bool widthGiven = commandLine.Sets(Setting::indentWidth);
    if (editorConfig != nullptr)
        Apply(*editorConfig, ".editorconfig", options);
    if (config != nullptr)
        Apply(*config, "the configuration file", options);
    for (const OptionLayer* layer : {editorConfig, config})
        widthGiven = widthGiven || (layer != nullptr && layer->Sets(Setting::indentWidth));
    Apply(commandLine, "the command line", options);
    int64_t& width = options.settings[Setting::indentWidth];
    const int64_t level = LevelIndentWidth(options.settings[Setting::indentChar], width, widthGiven, behaviour);
    // With a tab and a width of 4 from a file, modern behaviour gives level 1, and the origin then
    // explains what became of the 4. That text has to be built before width, a reference into the
    // settings, is overwritten.
    if (level != width) {
        std::string& origin = options.origins[static_cast<size_t>(Setting::indentWidth)];
        origin = "indent-char=tab, which makes each level one tab"
            + (origin.empty() ? std::string() : " (the width " + std::to_string(width) + " from " + origin + " is how wide "
                                                "an editor shows a tab)");
        width = level;
    }
    return options;
}

namespace {

// An option as the user gave it, for a message: "--NAME" (with "=VALUE" when asked) on
// the command line or from the preset, "NAME[=VALUE] in FILE" from a file.
std::string AsGiven(const FileOptions& options, Setting setting, bool withValue)
{
    const SettingOption& option = OptionFor(setting);
    const std::string value = withValue ? "=" + ValueText(option, options.settings[setting]) : std::string();
    const std::string& origin = options.origins[static_cast<size_t>(setting)];
    if (origin.empty() || origin == "the command line")
        return "--" + std::string(option.name) + value;
    return std::string(option.name) + value + " in " + origin;
}

} // namespace

// Takes the verdict from the overload below and swaps its opening for the options as given, such
// as "indent-char=x in FILE". The cut is made at " fuses" or " indents", so those words must stay
// in the other overload's messages, and the two conditions must be tested in the same order;
// substr throws if the word is not found.
std::string SettingsThatBreakCss(const FileOptions& options)
{
    const std::string broken = SettingsThatBreakCss(options.settings);
    if (broken.empty())
        return broken;
    const FormatSettings& settings = options.settings;
    if (settings[Setting::keepSourceWhitespace] != 0 && settings[Setting::omitOptionalSpaces] != 0)
        return AsGiven(options, Setting::keepSourceWhitespace, false) + " with "
            + AsGiven(options, Setting::omitOptionalSpaces, false) + broken.substr(broken.find(" fuses"));
    return AsGiven(options, Setting::indentChar, true) + broken.substr(broken.find(" indents"));
}

std::string SettingsThatBreakCss(const FormatSettings& settings, Spelling spelling)
{
    const bool command = spelling == Spelling::command;
    if (settings[Setting::keepSourceWhitespace] != 0 && settings[Setting::omitOptionalSpaces] != 0)
        return std::string(command ? "--keep-source-whitespace with --omit-optional-spaces"
                                   : "keepSourceWhitespace with omitOptionalSpaces")
            + " fuses tokens (\"@media screen and (...)\" becomes \"@mediascreenand(...)\"); choose one of them, or "
            + (command ? "use --compat" : "compat: true");
    const int64_t indent = settings[Setting::indentChar];
    // A width of 0 writes no indentation, so then any indent character passes.
    if (settings[Setting::indentWidth] > 0 && indent != ' ' && indent != '\t') {
        const std::string value = ValueText(OptionFor(Setting::indentChar), indent);
        return (command ? "--indent-char=" + value : "indentChar \"" + value + "\"")
            + " indents with a character that is not a blank; use " + (command ? "space or tab, or use --compat"
                                                                               : "\"space\" or \"tab\", or compat: true");
    }
    return std::string();
}
