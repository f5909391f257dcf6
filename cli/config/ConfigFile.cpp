// Reading configuration files.
#include "ConfigFile.h"

#include "FileAccess.h"
#include "Folders.h"
#include "OptionTable.h"
#include "Suggestion.h"

namespace {

// The carriage return counts as blank because lines are split at "\n" alone; a file with CR LF
// line ends would otherwise keep a "\r" at the end of every value.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The piece of line between begin and end without blanks at its two ends; begin is
// moved to the first kept character.
std::string_view Trimmed(std::string_view line, size_t& begin, size_t end)
{
    // For a piece of blanks only, this loop takes begin up to end, the second loop does nothing
    // and the result is empty. The result is a view into line, not a copy.
    while (begin < end && IsBlank(line[begin]))
        ++begin;
    while (end > begin && IsBlank(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// The column of the byte at index, counted as in style-sheet reports: from 1, a tab
// advancing to the next multiple of 8 plus 1.
int64_t ColumnOf(std::string_view line, size_t index)
{
    // Counts bytes, so a character of several bytes advances the column by as many. A tab at
    // column 1 leads to column 9, and so does one at column 8; a tab at column 9 leads to 17.
    int64_t column = 1;
    for (size_t i = 0; i < index && i < line.size(); ++i)
        column = line[i] == '\t' ? ((column - 1) / 8 + 1) * 8 + 1 : column + 1;
    return column;
}

// Every key a configuration file knows, for "did you mean".
std::vector<std::string_view> ConfigKeys()
{
    // These four are the keys that ApplyEntry handles itself; the others come from the settings
    // table. A key added there by hand belongs here too, or it is never suggested.
    std::vector<std::string_view> keys = {"preset", "line-endings", "property-groups", "colour-names"};
    for (const SettingOption& option : SettingOptions()) {
        keys.push_back(option.name);
        if (!option.alias.empty())
            keys.push_back(option.alias);
    }
    return keys;
}

// A relative path is taken from the configuration file's folder, so its meaning does not depend on
// where the command runs.
std::string InFolder(const std::string& folder, const std::string& path)
{
    if (path.empty() || IsAbsolutePath(path))
        return path;
    return folder + "/" + path;
}

// Applies one key=value line. On failure fills the message and which of the two
// (key or value) it is about.
bool ApplyEntry(std::string_view key, std::string_view value, const std::string& folder, OptionLayer& options,
    std::string& message, bool& aboutValue)
{
    // Every failure but the unknown key is about the value, so only that one sets this to false.
    aboutValue = true;
    const std::string quotedValue = "\"" + std::string(value) + "\"";
    if (key == "preset") {
        // A repeated key overwrites the earlier choice, here as for the line ends and the two
        // paths. Settings are appended instead, and their order decides.
        options.preset = ParsePresetName(value);
        if (!options.preset) {
            message = "bad value " + quotedValue + " for preset: expected " + PresetNames();
            return false;
        }
        return true;
    }
    if (key == "line-endings") {
        options.lineEndings = ParseLineEndings(value);
        if (!options.lineEndings) {
            message = "bad value " + quotedValue + " for line-endings: expected auto, lf or crlf";
            return false;
        }
        return true;
    }
    if (key == "property-groups" || key == "colour-names") {
        // Refused before InFolder, which would hand an empty path back as it is.
        if (value.empty()) {
            message = "bad value \"\" for " + std::string(key) + ": expected a file path";
            return false;
        }
        (key == "property-groups" ? options.propertyGroupsPath : options.colourNamesPath)
            = InFolder(folder, std::string(value));
        return true;
    }
    const SettingOption* option = FindSettingOption(key);
    if (option == nullptr) {
        aboutValue = false;
        message = "unknown key \"" + std::string(key) + "\"" + DidYouMean(key, ConfigKeys());
        return false;
    }
    const std::optional<int64_t> parsed = ParseSettingValue(*option, value);
    if (!parsed) {
        message = "bad value " + quotedValue + " for " + std::string(key) + ": expected " + AcceptedValues(*option);
        return false;
    }
    options.settings.emplace_back(option->setting, *parsed);
    return true;
}

} // namespace

// Stops at the first bad line. Entries applied before it stay in options, so after false the
// caller holds a partly filled layer.
bool ParseConfigText(std::string_view text, const std::string& folder, OptionLayer& options, Diagnostic& error)
{
    int64_t lineNumber = 0;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        ++lineNumber;
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before the line is looked at, so that the continue below cannot repeat it.
        // After a last line without a line feed this is one past the size, which ends the loop.
        lineStart = lineEnd + 1;

        size_t begin = 0;
        const std::string_view content = Trimmed(line, begin, line.size());
        // A comment mark counts only as the first character that is not blank; a "#" after a value
        // is part of the value.
        if (content.empty() || content[0] == '#' || content[0] == ';')
            continue;
        error.line = lineNumber;
        // The first "=" splits the line, so a value may itself hold one.
        const size_t equals = line.find('=', begin);
        if (equals == std::string_view::npos) {
            error.column = ColumnOf(line, begin);
            error.message = "expected key=value";
            return false;
        }
        size_t keyBegin = begin;
        const std::string_view key = Trimmed(line, keyBegin, equals);
        // Trimmed moves this to the value's first character, for the error column: in "preset = x"
        // the "=" is at index 7, the value at index 9, and a bad value is reported at column 10.
        size_t valueBegin = equals + 1;
        const std::string_view value = Trimmed(line, valueBegin, line.size());
        bool aboutValue = false;
        if (!ApplyEntry(key, value, folder, options, error.message, aboutValue)) {
            error.column = ColumnOf(line, aboutValue ? valueBegin : keyBegin);
            return false;
        }
    }
    // The loop has set the line for each entry it tried, so success clears the position again.
    error.line = -1;
    error.column = -1;
    return true;
}

bool ReadConfigFile(const std::string& path, ConfigFile& config, Diagnostic& error, std::string& text)
{
    error = Diagnostic();
    error.file = path;
    std::string reason;
    // Checked before reading, so that a folder gets a message naming a likely file: both "styles"
    // and "styles/" suggest "styles/.cssformatrc".
    if (Inspect(path).folder) {
        error.message = "is a folder, not a configuration file: name a file such as "
            + (path.empty() || path.back() == '/' ? path : path + "/") + ".cssformatrc";
        return false;
    }
    if (!ReadWholeFile(path, text, reason)) {
        error.message = "cannot read the configuration file: " + reason;
        return false;
    }
    // Reached only once the file has been read, so an earlier failure leaves config as it was. The
    // options start afresh, and nothing from a previous file mixes in.
    config.path = path;
    config.options = OptionLayer();
    config.options.origin = path;
    return ParseConfigText(text, FolderOf(path), config.options, error);
}
