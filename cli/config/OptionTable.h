// The command's long option for each formatting setting (settings/Options.def): its name, the
// values it takes (readable names and raw numbers), and how a value is shown back.
// Command line, configuration files, --help and --print-settings all read this table.
#pragma once

#include "FormatSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ValueKind {
    flag,       // on/off (also true/false, yes/no); --no-NAME turns it off
    number,     // a decimal number within the row's range
    length,     // an unsigned 32-bit number, or "unlimited"
    choice,     // one of the row's value names
    character,  // "tab", "space" or a single character
};

struct ValueName {
    std::string_view name;
    int64_t value;
};

struct SettingOption {
    std::string_view name;      // kebab case, without the leading dashes
    std::string_view alias;     // a second accepted name, or empty
    Setting setting;
    ValueKind kind;
    std::vector<ValueName> names;
    int64_t minimum;            // the raw numbers accepted besides the names
    int64_t maximum;
    std::string_view help;
};

// Every setting's row, in the order of the entry point's parameters.
const std::vector<SettingOption>& SettingOptions();

// The row named name (or by its alias); nullptr when there is none.
const SettingOption* FindSettingOption(std::string_view name);

// The row of a setting.
const SettingOption& OptionFor(Setting setting);

// Reads a value written for the option; nothing when the text is not one of its values.
std::optional<int64_t> ParseSettingValue(const SettingOption& option, std::string_view text);

// What the option accepts, for error messages: "block, line or auto".
std::string AcceptedValues(const SettingOption& option);

// The value as the option's readable name where it has one ("on", "block", "tab"),
// otherwise as a number. Reading the text back gives the same value.
std::string ValueText(const SettingOption& option, int64_t value);

// The value form shown by --help: "block|line|auto|N".
std::string ValueSyntax(const SettingOption& option);

// The readable words a flag takes.
std::optional<bool> ParseSwitchWord(std::string_view text);
