// Writing the packages' tables of the settings.
#include "PackageTables.h"

#include "OptionTable.h"
#include "Preset.h"

#include <string_view>

namespace {

// The marker lines must stand in the TypeScript file exactly like this, with the two leading
// spaces and the line break, or WithTypeScriptSettings gives up.
constexpr std::string_view kTypeScriptStart = "  // The settings, written from settings/Options.def by cssformat_docs tables.\n";
constexpr std::string_view kTypeScriptEnd = "  // The end of the settings.\n";
// The leading line break ties the match to the start of a line, so the same words inside a comment
// line are passed over.
constexpr std::string_view kTypeScriptPreset = "\nexport type Preset = ";

std::string Quoted(std::string_view text)
{
    // Escapes only quotes and backslashes. JSON strings may hold no raw line breaks or other
    // control characters, so the texts passed in must have none.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Turns a kebab-case name into another form. With capitalise the dash is dropped and the next
// letter raised, "indent-size" to "indentSize"; otherwise the dash is replaced by the separator,
// "indent_size".
std::string Joined(std::string_view name, char separator, bool capitalise)
{
    std::string out;
    bool next = false;
    for (char c : name) {
        if (c == '-') {
            if (!capitalise)
                out += separator;
            next = capitalise;
            continue;
        }
        // Only a letter from a to z is raised; a digit after a dash is copied as it is.
        out += next && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        next = false;
    }
    return out;
}

std::string CamelCase(std::string_view name)
{
    // The separator is not used when capitalising, so its value here does not matter.
    return Joined(name, 0, true);
}

std::string SnakeCase(std::string_view name)
{
    return Joined(name, '_', false);
}

// These words are written into the JSON tables as each setting's kind, so renaming one changes
// what the readers of those tables find.
const char* KindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::flag:
        return "flag";
    case ValueKind::number:
        return "number";
    case ValueKind::length:
        return "length";
    case ValueKind::choice:
        return "choice";
    case ValueKind::character:
        return "character";
    }
    return "number";
}

// The value type of a setting in TypeScript.
std::string TypeScriptType(const SettingOption& option)
{
    // Every name is followed by a bar, so the general type can be appended: "'block' | 'line' |
    // number". A flag ignores the list and uses the type Flag, which the generated block does not
    // declare; the rest of the file has to.
    std::string type;
    for (const ValueName& name : option.names)
        type += "'" + std::string(name.name) + "' | ";
    switch (option.kind) {
    case ValueKind::flag:
        return "Flag";
    case ValueKind::character:
        return type + "string | number";
    default:
        return type + "number";
    }
}

// FieldsJson pastes the store word of a row onto kFieldType, so each store word needs a constant
// here. The type must match the C member's size and sign, since these are the types published for
// the structure.
constexpr const char* kFieldTypeFlag = "int32";
constexpr const char* kFieldTypeInt = "int32";
constexpr const char* kFieldTypeChar = "int32";
constexpr const char* kFieldTypeUnsigned = "uint32";

std::string Sentence(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out + ".";
}

// The fields of cssformat_options after size, in its order, with their C types.
std::string FieldsJson()
{
    std::string out;
    auto add = [&out](const char* name, const char* type) {
        out += std::string(out.empty() ? "" : ",\n") + "    [" + Quoted(name) + ", " + Quoted(type) + "]";
    };
// The list follows the order of the rows, so it describes the structure only as long as the
// members of cssformat_options are declared in that order.
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...) add(#field, kFieldType##store);
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE(field, ...) add(#field, "int32");
#include "settings/Options.def"
    return out;
}

// The choices the command makes unless asked for the classic ones.
std::string CommandChoicesJson()
{
    std::string out;
// Each choice expands to an if statement of its own. A negative command value leaves the choice
// out of the object; 0 and above are written as numbers.
#define CSSFORMAT_CHOICE(field, type, last, command, what)                                                       \
    if ((command) >= 0)                                                                                          \
        out += std::string(out.empty() ? "" : ", ") + Quoted(#field) + ": " + std::to_string(command);
#include "settings/Options.def"
    return out;
}

} // namespace

std::string OptionsJson()
{
    std::string presets;
    for (Preset preset : Presets())
        presets += std::string(presets.empty() ? "" : ", ") + Quoted(PresetOptionName(preset));
    std::string out = "{\n  \"presets\": [" + presets + "],\n  \"fields\": [\n"
        + FieldsJson() + "\n  ],\n  \"commandChoices\": {" + CommandChoicesJson() + "},\n  \"settings\": [\n";
    const std::vector<SettingOption>& options = SettingOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        const SettingOption& option = options[i];
        std::string names;
        // Names become an object from word to number, such as {"block": 0, "line": 1}, and an
        // option without names gets an empty one.
        for (const ValueName& name : option.names)
            names += std::string(names.empty() ? "" : ", ") + Quoted(name.name) + ": " + std::to_string(name.value);
        // The same name is given in three spellings: as the command writes it, in camel case and
        // in snake case. A setting without an alias keeps the key with an empty string. The comma
        // is left out after the last row because JSON allows none there.
        out += "    {\"name\": " + Quoted(option.name) + ", \"key\": " + Quoted(CamelCase(option.name))
            + ", \"keyword\": " + Quoted(SnakeCase(option.name)) + ", \"alias\": " + Quoted(option.alias)
            + ", \"kind\": " + Quoted(KindName(option.kind)) + ",\n     \"minimum\": "
            + std::to_string(option.minimum) + ", \"maximum\": " + std::to_string(option.maximum) + ", \"names\": {"
            + names + "},\n     \"accepts\": " + Quoted(AcceptedValues(option)) + ",\n     \"help\": "
            + Quoted(option.help) + "}" + (i + 1 < options.size() ? "," : "") + "\n";
    }
    return out + "  ]\n}\n";
}

std::string WithTypeScriptSettings(const std::string& text)
{
    // Returns the whole file's text with the settings and the preset names replaced. An empty
    // result means that a marker is missing or that the two are in the wrong order; Tables reports
    // it instead of writing the file.
    const size_t start = text.find(kTypeScriptStart);
    const size_t end = text.find(kTypeScriptEnd);
    if (start == std::string::npos || end == std::string::npos || end < start)
        return std::string();
    const FormatSettings defaults = PresetSettings(kDefaultPreset);
    std::string presets;
    for (Preset preset : Presets())
        presets += std::string(presets.empty() ? "" : " | ") + "'" + PresetOptionName(preset) + "'";
    std::string block;
    for (const SettingOption& option : SettingOptions()) {
        const std::string shown = ValueText(option, defaults[option.setting]);
        block += "  /** " + Sentence(option.help) + " Default: " + shown + ". */\n  " + CamelCase(option.name)
            + "?: " + TypeScriptType(option) + ";\n";
        // An alias becomes a second property of the same type, as TypeScript would otherwise
        // reject the short name in an object literal.
        if (!option.alias.empty())
            block += "  /** The command's short name of " + CamelCase(option.name) + ". */\n  "
                + CamelCase(option.alias) + "?: " + TypeScriptType(option) + ";\n";
    }
    // Both marker lines are kept, so the result can be fed in again. Doing so gives the same text,
    // which is what lets check-tables compare the file with freshly made text.
    std::string out = text.substr(0, start + kTypeScriptStart.size()) + block + text.substr(end);
    // The presets' names, in the type of the preset option.
    const size_t type = out.find(kTypeScriptPreset);
    // Searched in the new text, not the old one, because the replaced block may have moved
    // everything after it.
    if (type == std::string::npos)
        return std::string();
    // Only what stands between the equals sign and the next semicolon at a line's end is replaced,
    // for instance by "'expanded' | 'compact'"; the semicolon and the rest of the file stay.
    const size_t typeEnd = out.find(";\n", type);
    return out.substr(0, type + kTypeScriptPreset.size()) + presets + out.substr(typeEnd);
}
