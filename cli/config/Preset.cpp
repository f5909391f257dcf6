// The three named setting sets. They differ only in layout and comment settings; no
// preset merges shorthands, converts colours, sorts or changes letter case.
#include "Preset.h"

namespace {

// What all presets share: every flag off, four blanks per level, rules laid out in
// blocks, and rules of up to 80 characters on one line when the layout is automatic.
FormatSettings CommonBase()
{
    FormatSettings settings;
    settings[Setting::indentWidth] = 4;
    settings[Setting::indentChar] = ' ';
    settings[Setting::maxSingleLineLength] = 80;
    return settings;
}

} // namespace

FormatSettings PresetSettings(Preset preset)
{
    FormatSettings settings = CommonBase();
    switch (preset) {
    case Preset::expanded:
        settings[Setting::ruleLayout] = 0;
        settings[Setting::keepComments] = 1;
        settings[Setting::blankLinesBetweenItems] = 1;
        break;
    case Preset::compact:
        settings[Setting::ruleLayout] = 1;
        settings[Setting::keepComments] = 1;
        settings[Setting::blankLinesBetweenItems] = 0;
        break;
    case Preset::compressed:
        settings[Setting::ruleLayout] = 1;
        settings[Setting::keepComments] = 0;
        settings[Setting::blankLinesBetweenItems] = 0;
        settings[Setting::omitOptionalSpaces] = 1;
        settings[Setting::indentWidth] = 0;
        settings[Setting::omitLastSemicolon] = 1;
        break;
    }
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
