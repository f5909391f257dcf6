#include "api/Presets.h"

FormatOptions PresetOptions(Preset preset)
{
    // What all presets share: every flag off, four blanks per level, rules laid out in
    // blocks, and rules of up to 80 characters on one line when the layout is automatic.
    FormatOptions options;
    options.indentWidth = 4;
    options.indentChar = ' ';
    options.maxSingleLineLength = 80;
    switch (preset) {
    case Preset::Expanded:
        options.ruleLayout = 0;
        options.keepComments = 1;
        options.blankLinesBetweenItems = 1;
        break;
    case Preset::Compact:
        options.ruleLayout = 1;
        options.keepComments = 1;
        options.blankLinesBetweenItems = 0;
        break;
    case Preset::Compressed:
        options.ruleLayout = 1;
        options.keepComments = 0;
        options.blankLinesBetweenItems = 0;
        options.omitOptionalSpaces = 1;
        options.indentWidth = 0;
        options.omitLastSemicolon = 1;
        break;
    }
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
