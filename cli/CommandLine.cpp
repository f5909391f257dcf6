// Reading the command's arguments, and the help text built from the same tables.
#include "CommandLine.h"

#include "ConfigFile.h"
#include "OptionTable.h"
#include "Preset.h"

#include <string_view>

namespace {

enum class CommandOptionId {
    help,
    version,
    output,
    inPlace,
    check,
    preset,
    config,
    noConfig,
    propertyGroups,
    colourNames,
    lineEndings,
    codeFrame,
    noCodeFrame,
    stdinFilePath,
    printSettings,
};

struct CommandOption {
    CommandOptionId id;
    std::string_view name;
    char shortName;              // 0 when there is none
    std::string_view valueName;  // empty when the option takes no value
    std::string_view help;
};

const CommandOption kCommandOptions[] = {
    {CommandOptionId::output, "output", 'o', "FILE",
        "write the result to FILE (one style sheet only); FILE may be the style sheet itself"},
    {CommandOptionId::inPlace, "in-place", 'i', "", "rewrite each FILE with its result"},
    {CommandOptionId::check, "check", 0, "",
        "write nothing; list the files whose formatting would change and exit with 1 if any would"},
    {CommandOptionId::preset, "preset", 0, "expanded|compact|compressed",
        "the settings to start from (default: expanded). expanded: block layout, four blanks, "
        "comments kept, one blank line between items; compact: each rule on one line, comments kept; "
        "compressed: each rule on one line without optional blanks, comments, indentation, blank "
        "lines or last semicolons"},
    {CommandOptionId::config, "config", 0, "FILE",
        "read the configuration from FILE instead of the nearest .cssformatrc"},
    {CommandOptionId::noConfig, "no-config", 0, "", "read no configuration file"},
    {CommandOptionId::lineEndings, "line-endings", 0, "auto|lf|crlf",
        "line ends of the result; auto keeps CR LF for a source that uses CR LF, else LF (default: auto)"},
    {CommandOptionId::propertyGroups, "property-groups", 0, "FILE",
        "the property-group data file (default: the bundled property-groups.ini)"},
    {CommandOptionId::colourNames, "colour-names", 0, "FILE",
        "the colour-name data file (default: the bundled colour-names.ini)"},
    {CommandOptionId::codeFrame, "code-frame", 0, "",
        "show the offending line and a caret under errors (default: when standard error is a terminal)"},
    {CommandOptionId::noCodeFrame, "no-code-frame", 0, "", "never show the offending line under errors"},
    {CommandOptionId::stdinFilePath, "stdin-filepath", 0, "PATH",
        "for standard input: the name used in messages and the place the configuration file is looked "
        "for from"},
    {CommandOptionId::printSettings, "print-settings", 0, "",
        "print the settings that apply to the first FILE (or standard input) as a .cssformatrc, and exit"},
    {CommandOptionId::help, "help", 'h', "", "show this help and exit"},
    {CommandOptionId::version, "version", 0, "", "show the version and exit"},
};

const CommandOption* FindCommandOption(std::string_view name)
{
    for (const CommandOption& option : kCommandOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

const CommandOption* FindShortOption(char name)
{
    for (const CommandOption& option : kCommandOptions) {
        if (option.shortName != 0 && option.shortName == name)
            return &option;
    }
    return nullptr;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

bool ApplyCommandOption(const CommandOption& option, const std::string& shownName, const std::string& value,
    CommandLine& commandLine, std::string& error)
{
    switch (option.id) {
    case CommandOptionId::help:
        commandLine.help = true;
        return true;
    case CommandOptionId::version:
        commandLine.version = true;
        return true;
    case CommandOptionId::output:
        if (value.empty()) {
            error = "option " + shownName + " needs a file name";
            return false;
        }
        commandLine.outputPath = value;
        return true;
    case CommandOptionId::inPlace:
        commandLine.inPlace = true;
        return true;
    case CommandOptionId::check:
        commandLine.check = true;
        return true;
    case CommandOptionId::preset:
        commandLine.options.preset = ParsePresetName(value);
        if (!commandLine.options.preset) {
            error = "bad value " + Quoted(value) + " for " + shownName + ": expected expanded, compact or compressed";
            return false;
        }
        return true;
    case CommandOptionId::config:
        if (value.empty()) {
            error = "option " + shownName + " needs a file name";
            return false;
        }
        commandLine.configPath = value;
        return true;
    case CommandOptionId::noConfig:
        commandLine.noConfig = true;
        return true;
    case CommandOptionId::propertyGroups:
    case CommandOptionId::colourNames:
        if (value.empty()) {
            error = "option " + shownName + " needs a file name";
            return false;
        }
        (option.id == CommandOptionId::propertyGroups ? commandLine.options.propertyGroupsPath
                                                      : commandLine.options.colourNamesPath) = value;
        return true;
    case CommandOptionId::lineEndings:
        commandLine.options.lineEndings = ParseLineEndings(value);
        if (!commandLine.options.lineEndings) {
            error = "bad value " + Quoted(value) + " for " + shownName + ": expected auto, lf or crlf";
            return false;
        }
        return true;
    case CommandOptionId::codeFrame:
        commandLine.codeFrame = true;
        return true;
    case CommandOptionId::noCodeFrame:
        commandLine.codeFrame = false;
        return true;
    case CommandOptionId::stdinFilePath:
        if (value.empty()) {
            error = "option " + shownName + " needs a path";
            return false;
        }
        commandLine.stdinFilePath = value;
        return true;
    case CommandOptionId::printSettings:
        commandLine.printSettings = true;
        return true;
    }
    return true;
}

bool SetSetting(const SettingOption& option, const std::string& shownName, std::string_view value,
    CommandLine& commandLine, std::string& error)
{
    const std::optional<int64_t> parsed = ParseSettingValue(option, value);
    if (!parsed) {
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected " + AcceptedValues(option);
        return false;
    }
    commandLine.options.settings.emplace_back(option.setting, *parsed);
    return true;
}

// One "--name", "--name=value" or "--name value" argument; index moves past a value
// taken from the next argument.
bool ParseLongOption(const std::vector<std::string>& arguments, size_t& index, CommandLine& commandLine,
    std::string& error)
{
    const std::string& argument = arguments[index];
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const bool hasValue = equals != std::string::npos;
    const std::string attached = hasValue ? argument.substr(equals + 1) : std::string();
    const std::string shownName = "--" + name;

    // The value of an option that needs one: after "=", or the next argument.
    auto takeValue = [&](std::string& value) {
        if (hasValue) {
            value = attached;
            return true;
        }
        if (index + 1 >= arguments.size()) {
            error = "option " + shownName + " needs a value";
            return false;
        }
        value = arguments[++index];
        return true;
    };

    if (const CommandOption* option = FindCommandOption(name)) {
        std::string value;
        if (option->valueName.empty()) {
            if (hasValue) {
                error = "option " + shownName + " takes no value";
                return false;
            }
        } else if (!takeValue(value)) {
            return false;
        }
        return ApplyCommandOption(*option, shownName, value, commandLine, error);
    }
    if (const SettingOption* option = FindSettingOption(name)) {
        if (option->kind == ValueKind::flag && !hasValue)
            return SetSetting(*option, shownName, "on", commandLine, error);
        std::string value;
        if (!takeValue(value))
            return false;
        return SetSetting(*option, shownName, value, commandLine, error);
    }
    if (name.compare(0, 3, "no-") == 0) {
        const SettingOption* option = FindSettingOption(std::string_view(name).substr(3));
        if (option != nullptr && option->kind == ValueKind::flag) {
            if (hasValue) {
                error = "option " + shownName + " takes no value";
                return false;
            }
            return SetSetting(*option, shownName, "off", commandLine, error);
        }
    }
    error = "unknown option " + Quoted(shownName);
    return false;
}

// One "-i", "-h", "-o FILE" or "-oFILE" argument.
bool ParseShortOption(const std::vector<std::string>& arguments, size_t& index, CommandLine& commandLine,
    std::string& error)
{
    const std::string& argument = arguments[index];
    const CommandOption* option = FindShortOption(argument[1]);
    if (option == nullptr) {
        error = "unknown option " + Quoted(argument);
        return false;
    }
    const std::string shownName = argument.substr(0, 2);
    std::string value;
    if (option->valueName.empty()) {
        if (argument.size() > 2) {
            error = "unknown option " + Quoted(argument);
            return false;
        }
    } else if (argument.size() > 2) {
        value = argument.substr(2);
    } else if (index + 1 < arguments.size()) {
        value = arguments[++index];
    } else {
        error = "option " + shownName + " needs a value";
        return false;
    }
    return ApplyCommandOption(*option, shownName, value, commandLine, error);
}

// Appends text wrapped to lines of at most width characters, each starting with indent.
void AppendWrapped(std::string& out, std::string_view text, std::string_view indent, size_t width)
{
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t wordEnd = text.find(' ', at);
        if (wordEnd == std::string_view::npos)
            wordEnd = text.size();
        const std::string_view word = text.substr(at, wordEnd - at);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += "\n";
            lineLength = 0;
        }
        if (lineLength == 0) {
            out += indent;
            lineLength = indent.size();
        } else {
            out += " ";
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        at = wordEnd + 1;
    }
    out += "\n";
}

void AppendOption(std::string& out, const std::string& head, std::string_view help)
{
    out += "  " + head + "\n";
    AppendWrapped(out, help, "        ", 79);
}

} // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine, std::string& error)
{
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            commandLine.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.compare(0, 2, "--") == 0) {
            if (!ParseLongOption(arguments, index, commandLine, error))
                return false;
        } else if (!ParseShortOption(arguments, index, commandLine, error)) {
            return false;
        }
    }
    return true;
}

std::string HelpText()
{
    std::string out =
        "Usage: cssformat [OPTIONS] [FILE...]\n"
        "\n"
        "Formats CSS style sheets. Without FILE, or with FILE \"-\", reads standard input and\n"
        "writes standard output. Settings come from the preset, then from the nearest\n"
        ".cssformatrc (keys are the long option names, as in indent-width=2), then from the\n"
        "command line. Exit status: 0 done, 1 --check found files to change, 2 errors.\n"
        "\n"
        "Options:\n";
    for (const CommandOption& option : kCommandOptions) {
        std::string head;
        if (option.shortName != 0)
            head += std::string("-") + option.shortName + ", ";
        head += "--" + std::string(option.name);
        if (!option.valueName.empty())
            head += "=" + std::string(option.valueName);
        AppendOption(out, head, option.help);
    }

    out += "\nFormatting settings (defaults are those of the expanded preset; a flag is set\n"
           "with --NAME or --NAME=on and cleared with --no-NAME or --NAME=off):\n";
    const FormatSettings defaults = PresetSettings(kDefaultPreset);
    for (const SettingOption& option : SettingOptions()) {
        std::string head = "--" + std::string(option.name);
        head += option.kind == ValueKind::flag ? "[=" + ValueSyntax(option) + "]" : "=" + ValueSyntax(option);
        head += "  (default: " + ValueText(option, defaults[option.setting]) + ")";
        std::string help(option.help);
        if (!option.alias.empty())
            help += "; also --" + std::string(option.alias);
        AppendOption(out, head, help);
    }
    return out;
}
