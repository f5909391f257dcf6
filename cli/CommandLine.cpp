// Reading the command's arguments, and the help text built from the same tables.
#include "CommandLine.h"

#include "ConfigFile.h"
#include "EditorConfig.h"
#include "OptionTable.h"
#include "Preprocessors.h"
#include "Preset.h"
#include "Suggestion.h"

#include "cssformat.h"

#include <charconv>

namespace {

// An id joins a row of Table() to its case in ApplyCommandOption, so a new option needs all three:
// the id, the row and the case. The names stay internal; what the user types comes from the row.
enum class CommandOptionId {
    help,
    version,
    output,
    inPlace,
    check,
    diff,
    compat,
    jobs,
    extensions,
    preset,
    config,
    noConfig,
    propertyGroups,
    colourNames,
    lineEndings,
    colour,
    codeFrame,
    noCodeFrame,
    stdinFilePath,
    dialect,
    fsync,
    followLinks,
    force,
    inPlaceLinks,
    printSettings,
    languageServer,
    reporter,
    staged,
    changed,
    strict,
};

// The id serves only the parsing here, while info is the part CommandOptions() copies out for
// other code. In the rows below, info reads: long name, letter (0 for none), alias, value syntax,
// help text.
struct CommandOption {
    CommandOptionId id;
    CommandOptionInfo info;
};

// The most worker threads -j accepts.
constexpr unsigned kMostJobs = 1024;

// One table drives the lookup by name and by letter, the "did you mean" list and the help text, so
// they cannot disagree. An empty value syntax means that the option takes no value, which both
// parsers act on. The order of the rows is the order in which the help lists them.
const std::vector<CommandOption>& Table()
{
    // Built on the first call and not changed afterwards, so the pointers that FindCommandOption
    // and FindShortOption return into it stay valid.
    static const std::vector<CommandOption> table = {
        {CommandOptionId::output, {"output", 'o', "", "FILE",
            "write the result to FILE (one style sheet only); FILE may be the style sheet itself"}},
        {CommandOptionId::inPlace, {"in-place", 'i', "write", "", "rewrite each style sheet with its result"}},
        {CommandOptionId::check, {"check", 0, "", "",
            "write nothing; list the style sheets whose formatting would change and exit with 1 if any would"}},
        {CommandOptionId::diff, {"diff", 0, "", "",
            "write nothing; print a unified diff of what would change and exit with 1 if anything would"}},
        {CommandOptionId::reporter, {"reporter", 0, "", "text|github|json",
            "how --check, -i and -o report the style sheets to change, errors and warnings: text for people; "
            "github as workflow annotations (file, line and message); json as one document on standard output "
            "(default: text)"}},
        {CommandOptionId::strict, {"strict", 0, "", "",
            "fail on warnings (likely mistakes such as a missed semicolon, which are formatted all the same) "
            "as on errors: exit with 2 and, with -i, leave the style sheet as it was"}},
        {CommandOptionId::staged, {"staged", 0, "", "",
            "take only the style sheets git lists as staged (under the FILE and FOLDER arguments, if any)"}},
        {CommandOptionId::changed, {"changed", 0, "", "",
            "take only the style sheets git lists as changed since the upstream branch, or since REF with "
            "--changed=REF, edits not yet committed included (under the FILE and FOLDER arguments, if any)"}},
        {CommandOptionId::compat, {"compat", 0, "", "",
            "format exactly as GetFormatedCssText does: the classic dialect and messages, statements, groups "
            "and rules in separate runs, the source's own spacing, selector lists on one line"}},
        {CommandOptionId::jobs, {"jobs", 'j', "", "N",
            "format N style sheets at a time (default: one per processor)"}},
        {CommandOptionId::extensions, {"ext", 0, "", "EXT[,EXT...]",
            "in folders, also format files with these endings (css, scss and less always)"}},
        {CommandOptionId::preset, {"preset", 0, "", PresetSyntax(), PresetsHelp()}},
        {CommandOptionId::config, {"config", 0, "", "FILE",
            "read the configuration from FILE instead of the nearest .cssformatrc"}},
        {CommandOptionId::noConfig, {"no-config", 0, "", "", "read no .cssformatrc and no .editorconfig"}},
        {CommandOptionId::lineEndings, {"line-endings", 0, "", "auto|lf|crlf",
            "line ends of the result; auto keeps CR LF for a source that uses CR LF, else LF (default: auto)"}},
        {CommandOptionId::propertyGroups, {"property-groups", 0, "", "FILE",
            "the property-group data file (default: the tables built into the library)"}},
        {CommandOptionId::colourNames, {"colour-names", 0, "", "FILE",
            "the colour-name data file (default: the tables built into the library)"}},
        {CommandOptionId::colour, {"color", 0, "colour", "auto|always|never",
            "colour in code frames and diffs: auto only at a terminal and when NO_COLOR is not set "
            "(default: auto)"}},
        {CommandOptionId::codeFrame, {"code-frame", 0, "", "",
            "show the offending lines and the token under errors (default: when standard error is a terminal)"}},
        {CommandOptionId::noCodeFrame, {"no-code-frame", 0, "", "", "never show the offending lines under errors"}},
        {CommandOptionId::stdinFilePath, {"stdin-filepath", 0, "", "PATH",
            "for standard input: the name used in messages and the place the configuration is looked for from"}},
        {CommandOptionId::dialect, {"dialect", 0, "", "css|scss|less",
            "read every style sheet as CSS, SCSS or Less, whatever its name (default: by its ending: *.scss as "
            "SCSS, *.less as Less, any other as CSS)"}},
        {CommandOptionId::fsync, {"fsync", 0, "", "",
            "with -i and -o, wait until each file is on the disk before going on"}},
        {CommandOptionId::followLinks, {"follow-links", 0, "", "",
            "with -i, also rewrite the files that symbolic links found in a folder walk lead to, when they "
            "stay inside the folder named (links named as FILE are always followed)"}},
        {CommandOptionId::force, {"force", 0, "", "",
            "with -i and -o, replace a file even when its owner, extended attributes or ACLs cannot be kept"}},
        {CommandOptionId::inPlaceLinks, {"in-place-links", 0, "", "rewrite|skip",
            "with -i and -o, what becomes of a file with several hard links: skip leaves it as it was and "
            "says so; rewrite writes the new text where the file is, so that every name keeps it, though a "
            "run killed (SIGKILL) in the middle of that can leave a mix of both texts (default: skip)"}},
        {CommandOptionId::printSettings, {"print-settings", 0, "", "",
            "print the settings that apply to the first FILE (or standard input) as a .cssformatrc, and exit"}},
        {CommandOptionId::languageServer, {"lsp", 0, "", "",
            "serve an editor as a language server (the Language Server Protocol on standard input and "
            "output): formatting, range formatting and syntax errors, each document under the "
            ".cssformatrc and .editorconfig found from its path"}},
        {CommandOptionId::help, {"help", 'h', "", "", "show this help and exit"}},
        {CommandOptionId::version, {"version", 0, "", "", "show the version and exit"}},
    };
    return table;
}

// Expects the name without its dashes and matches it whole: abbreviations are not accepted. Null
// sends ParseLongOption on to the formatting settings.
const CommandOption* FindCommandOption(std::string_view name)
{
    for (const CommandOption& option : Table()) {
        // Most rows have an empty alias. Without the test for that, the argument "--=x", whose
        // name is empty, would match the first such row and be taken for --output.
        if (option.info.name == name || (!option.info.alias.empty() && option.info.alias == name))
            return &option;
    }
    return nullptr;
}

const CommandOption* FindShortOption(char name)
{
    for (const CommandOption& option : Table()) {
        // A letter of 0 stands for "no short form" and must not count as a match, whatever
        // character is asked for.
        if (option.info.shortName != 0 && option.info.shortName == name)
            return &option;
    }
    return nullptr;
}

// Every long option name, for "did you mean".
std::vector<std::string_view> LongOptionNames()
{
    // Holds both kinds of options, command options and formatting settings, with their aliases.
    // The "no-" forms of flag settings are not in it; only names with a row of their own, such as
    // no-config, are.
    std::vector<std::string_view> names;
    for (const CommandOption& option : Table()) {
        names.push_back(option.info.name);
        if (!option.info.alias.empty())
            names.push_back(option.info.alias);
    }
    for (const SettingOption& option : SettingOptions()) {
        names.push_back(option.name);
        if (!option.alias.empty())
            names.push_back(option.alias);
    }
    return names;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Catches the value that is present but empty, as in "--output=", which takeValue lets through.
// The text in what completes the sentence and so brings its own article: "a file name", "a path".
bool NeedsText(const std::string& value, const std::string& shownName, const char* what, std::string& error)
{
    if (!value.empty())
        return true;
    error = "option " + shownName + " needs " + what;
    return false;
}

// Sets jobs only when the whole text is a number in range; on failure commandLine keeps what it
// had.
bool ReadJobs(const std::string& value, const std::string& shownName, CommandLine& commandLine, std::string& error)
{
    unsigned jobs = 0;
    const char* end = value.data() + value.size();
    const auto [stop, failure] = std::from_chars(value.data(), end, jobs);
    // std::from_chars skips no blanks and takes no sign, and it reports a number too large for
    // unsigned as a failure. The test of stop against end refuses trailing text: "4x" stops at the
    // x. "-j=4" is refused too, since its value arrives as "=4".
    if (value.empty() || failure != std::errc() || stop != end || jobs < 1 || jobs > kMostJobs) {
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected a number from 1 to "
            + std::to_string(kMostJobs);
        return false;
    }
    commandLine.jobs = jobs;
    return true;
}

// Splits the list at its commas and adds each ending without its leading dot, so "pcss,.postcss"
// adds "pcss" and "postcss". Endings add up when the option is repeated. Those before a bad one
// have already been added when this returns false.
bool ReadExtensions(const std::string& value, const std::string& shownName, CommandLine& commandLine,
    std::string& error)
{
    size_t at = 0;
    // The "<=" gives the empty piece after a last comma its own round. For "pcss," the first round
    // ends with at = 5, which equals the size, so a second round sees an empty ending and refuses
    // it. An empty value is refused in the same way. After "pcss", at is 5 with a size of 4 and
    // the loop ends.
    while (at <= value.size()) {
        size_t comma = value.find(',', at);
        if (comma == std::string::npos)
            comma = value.size();
        std::string extension = value.substr(at, comma - at);
        if (!extension.empty() && extension[0] == '.')
            extension.erase(0, 1);
        if (extension.empty() || extension.find('/') != std::string::npos) {
            error = "bad value " + Quoted(value) + " for " + shownName + ": expected file endings such as pcss,postcss";
            return false;
        }
        // A non-empty answer is the reason this ending cannot be accepted, and it becomes the end
        // of the message.
        if (const std::string refusal = PreprocessorRefusalForEnding(extension); !refusal.empty()) {
            error = "bad value " + Quoted(value) + " for " + shownName + ": " + refusal;
            return false;
        }
        commandLine.extensions.push_back(extension);
        at = comma + 1;
    }
    return true;
}

// Stores one option whose value the parser has already fetched; value is empty for an option that
// takes none. Most cases overwrite a field, so the last use on the command line wins, while --ext
// adds to a list. Combinations of options are not checked here. shownName is the spelling the user
// typed, alias included, so messages repeat it.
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
        if (!NeedsText(value, shownName, "a file name", error))
            return false;
        commandLine.outputPath = value;
        return true;
    case CommandOptionId::inPlace:
        commandLine.inPlace = true;
        return true;
    case CommandOptionId::check:
        commandLine.check = true;
        return true;
    case CommandOptionId::diff:
        commandLine.diff = true;
        return true;
    case CommandOptionId::compat:
        commandLine.compat = true;
        return true;
    case CommandOptionId::jobs:
        return ReadJobs(value, shownName, commandLine, error);
    case CommandOptionId::extensions:
        return ReadExtensions(value, shownName, commandLine, error);
    case CommandOptionId::preset:
        // The parsed result goes straight into the options, so a bad name leaves the preset unset,
        // even if an earlier --preset had set it. That does not matter as long as the caller stops
        // on false, as ParseCommandLine does.
        commandLine.options.preset = ParsePresetName(value);
        if (!commandLine.options.preset) {
            std::vector<std::string_view> names;
            for (Preset preset : Presets())
                names.push_back(PresetOptionName(preset));
            error = "bad value " + Quoted(value) + " for " + shownName + ": expected " + PresetNames()
                + DidYouMean(value, names);
            return false;
        }
        return true;
    case CommandOptionId::config:
        if (!NeedsText(value, shownName, "a file name", error))
            return false;
        commandLine.configPath = value;
        return true;
    case CommandOptionId::noConfig:
        commandLine.noConfig = true;
        return true;
    // Both data files need the same check and differ only in where the path goes: the conditional
    // below picks the field that is assigned to.
    case CommandOptionId::propertyGroups:
    case CommandOptionId::colourNames:
        if (!NeedsText(value, shownName, "a file name", error))
            return false;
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
    case CommandOptionId::colour:
        if (value == "auto" || value == "always" || value == "never") {
            commandLine.colour = value == "auto" ? ColourChoice::automatic
                : value == "always"              ? ColourChoice::always
                                                 : ColourChoice::never;
            return true;
        }
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected auto, always or never"
            + DidYouMean(value, {"auto", "always", "never"});
        return false;
    case CommandOptionId::codeFrame:
        // --code-frame and --no-code-frame write the same field, so the later of the two on the
        // command line decides.
        commandLine.codeFrame = true;
        return true;
    case CommandOptionId::noCodeFrame:
        commandLine.codeFrame = false;
        return true;
    case CommandOptionId::stdinFilePath:
        if (!NeedsText(value, shownName, "a path", error))
            return false;
        commandLine.stdinFilePath = value;
        return true;
    case CommandOptionId::fsync:
        commandLine.flushToDisk = true;
        return true;
    case CommandOptionId::followLinks:
        commandLine.followLinks = true;
        return true;
    case CommandOptionId::force:
        commandLine.force = true;
        return true;
    case CommandOptionId::inPlaceLinks:
        if (value == "rewrite" || value == "skip") {
            commandLine.rewriteLinked = value == "rewrite";
            return true;
        }
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected rewrite or skip"
            + DidYouMean(value, {"rewrite", "skip"});
        return false;
    case CommandOptionId::languageServer:
        commandLine.languageServer = true;
        return true;
    case CommandOptionId::printSettings:
        commandLine.printSettings = true;
        return true;
    case CommandOptionId::dialect:
        // scss and less become the library's dialect constants, but css is stored as -1. Code that
        // reads the field has to tell that value apart from the two constants.
        if (value == "css" || value == "scss" || value == "less") {
            commandLine.dialect = value == "less" ? CSSFORMAT_DIALECT_LESS
                : value == "scss"                 ? CSSFORMAT_DIALECT_SCSS
                                                  : -1;
            return true;
        }
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected css, scss or less"
            + DidYouMean(value, {"css", "scss", "less"});
        return false;
    case CommandOptionId::reporter:
        if (value == "text" || value == "github" || value == "json") {
            commandLine.reporter = value == "text" ? Reporter::text
                : value == "github"                ? Reporter::github
                                                   : Reporter::json;
            return true;
        }
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected text, github or json"
            + DidYouMean(value, {"text", "github", "json"});
        return false;
    case CommandOptionId::staged:
        commandLine.staged = true;
        return true;
    case CommandOptionId::strict:
        commandLine.strict = true;
        return true;
    case CommandOptionId::changed:
        // A plain --changed arrives with an empty value. ParseLongOption refuses "--changed=" with
        // nothing after it, so an empty text here can only mean that no revision was named.
        commandLine.changedSince = value;
        return true;
    }
    // Each id has its case above, so this is not reached for any of them. There is no default
    // case: an id added without a case would end up here and be accepted without any effect.
    return true;
}

// Handles an option from the settings table, for which ParseSettingValue decides what is valid.
// The value is appended as a pair with its setting, not merged, so repeated settings stay in the
// list in the order they were typed.
bool SetSetting(const SettingOption& option, const std::string& shownName, std::string_view value,
    CommandLine& commandLine, std::string& error)
{
    const std::optional<int64_t> parsed = ParseSettingValue(option, value);
    if (!parsed) {
        // The names are gathered for the suggestion only; AcceptedValues words the expected values
        // itself.
        std::vector<std::string_view> names;
        for (const ValueName& name : option.names)
            names.push_back(name.name);
        error = "bad value " + Quoted(value) + " for " + shownName + ": expected " + AcceptedValues(option)
            + DidYouMean(value, names);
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
    // A reference to the element, not to the position: it still means this option after takeValue
    // has moved index on.
    const std::string& argument = arguments[index];
    // The first "=" splits the argument, so a value may contain more of them: "--config=a=b" gives
    // the name config and the value a=b. The dashes take up two characters, hence equals - 2
    // below: in "--jobs=4" the "=" is at 6, and four characters from position 2 make "jobs".
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    // Kept apart from the text itself, because "--output=" has an empty value while "--output" has
    // none yet and takes the next argument.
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
        // The next argument is taken whatever it looks like, so "--output --check" names a file
        // "--check". Moving index keeps ParseCommandLine from reading the value again as a path or
        // an option.
        value = arguments[++index];
        return true;
    };

    // Command options are looked up first, then settings, then the "no-" forms. This order lets
    // no-config and no-code-frame be found as options of their own before the "no-" rule is tried,
    // and it gives a command option precedence over a setting of the same name.
    if (const CommandOption* option = FindCommandOption(name)) {
        std::string value;
        // The row for --changed has no value syntax, so without this branch "--changed=main" would
        // be refused as taking no value. The next argument is left alone: in "--changed src", src
        // remains a path.
        if (option->id == CommandOptionId::changed) {
            // The one value that is optional, so only ever after "=".
            if (hasValue && attached.empty()) {
                error = "option " + shownName + "= needs a git revision, such as main or HEAD~3";
                return false;
            }
            value = attached;
        } else if (option->info.valueName.empty()) {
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
        // A bare flag means "on" and does not consume the next argument, so a file name after it
        // stays a path. With "=", a flag goes through takeValue like any other setting.
        if (option->kind == ValueKind::flag && !hasValue)
            return SetSetting(*option, shownName, "on", commandLine, error);
        std::string value;
        if (!takeValue(value))
            return false;
        return SetSetting(*option, shownName, value, commandLine, error);
    }
    // Only flags can be negated. For any other setting, "--no-NAME" falls through to the
    // unknown-option message below. A value is refused here, since the "no-" already says "off".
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
    error = "unknown option " + Quoted(shownName) + DidYouMean(name, LongOptionNames(), "--");
    return false;
}

// One "-i", "-h", "-j4", "-j 4", "-o FILE" or "-oFILE" argument.
bool ParseShortOption(const std::vector<std::string>& arguments, size_t& index, CommandLine& commandLine,
    std::string& error)
{
    const std::string& argument = arguments[index];
    // There is a second character to read, because ParseCommandLine treats a lone "-" as a path
    // and does not send it here.
    const CommandOption* option = FindShortOption(argument[1]);
    if (option == nullptr) {
        error = "unknown option " + Quoted(argument);
        return false;
    }
    // Just the dash and the letter, so that a bad "-j4x" is reported as value "4x" for -j.
    const std::string shownName = argument.substr(0, 2);
    std::string value;
    if (option->info.valueName.empty()) {
        // Letters cannot be combined: "-ih" is an unknown option, not -i followed by -h. The
        // message therefore quotes the whole argument.
        if (argument.size() > 2) {
            error = "unknown option " + Quoted(argument);
            return false;
        }
    } else if (argument.size() > 2) {
        // Everything after the letter is the value, an "=" included: "-o=x" names the file "=x".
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
    // Counts the indent as well as the words, so width is the full width of the line. Zero means
    // that nothing has been written on the current line yet.
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t wordEnd = text.find(' ', at);
        if (wordEnd == std::string_view::npos)
            wordEnd = text.size();
        const std::string_view word = text.substr(at, wordEnd - at);
        // The 1 is the space before the word. With a width of 79 and 70 characters on the line, a
        // word of 8 still fits (70 + 1 + 8 = 79) and one of 9 moves to the next line. A word too
        // long for any line is written whole; the test for zero keeps an empty line from appearing
        // before it at the start.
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
        // Steps over one space only. A second space in a row is read as an empty word, so it is
        // kept within a line instead of being folded away.
        at = wordEnd + 1;
    }
    out += "\n";
}

// The head stays on one line however long it is; only the help text under it is wrapped, which
// leaves 71 of the 79 columns for words after the indent of 8.
void AppendOption(std::string& out, const std::string& head, std::string_view help)
{
    out += "  " + head + "\n";
    AppendWrapped(out, help, "        ", 79);
}

} // namespace

// Reads from element 0, so arguments must not include the program's name. Stops at the first
// mistake with error set; commandLine then holds whatever was read before it and should not be
// acted on. Options and paths may be mixed in any order.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine, std::string& error)
{
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // optionsEnded is tested first so that after "--" everything is a path, even a second "--"
        // or a name such as "-x.css". An empty argument is also kept as a path, and the test for
        // it comes before the look at its first character.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            commandLine.paths.push_back(argument);
        } else if (argument == "--") {
            // Has to come before the test for the "--" prefix, which this argument would also
            // pass, and would then be read as an option with an empty name.
            optionsEnded = true;
        } else if (argument.compare(0, 2, "--") == 0) {
            // index is passed by reference: when the option takes its value from the next
            // argument, the loop goes on after that value.
            if (!ParseLongOption(arguments, index, commandLine, error))
                return false;
        } else if (!ParseShortOption(arguments, index, commandLine, error)) {
            return false;
        }
    }
    return true;
}

const std::vector<CommandOptionInfo>& CommandOptions()
{
    // Filled once from Table(), in the same order and without the ids; later calls return the same
    // list.
    static const std::vector<CommandOptionInfo> options = [] {
        std::vector<CommandOptionInfo> list;
        for (const CommandOption& option : Table())
            list.push_back(option.info);
        return list;
    }();
    return options;
}

std::string UsageText()
{
    return "Usage: cssformat [OPTIONS] [FILE|FOLDER|GLOB...]\n"
           "\n"
           "Formats CSS style sheets: cssformat -i src/ rewrites every style sheet under src/,\n"
           "cssformat --check 'src/**/*.css' lists those that would change, and\n"
           "cssformat < in.css > out.css formats standard input. See cssformat --help.\n";
}

// The introduction is fixed text and has to be changed by hand along with the behaviour it
// describes, such as the order of the settings and the exit statuses. The two lists after it come
// from the option tables, so a new row appears in them by itself.
std::string HelpText()
{
    std::string out =
        "Usage: cssformat [OPTIONS] [FILE|FOLDER|GLOB...]\n"
        "\n"
        "Formats CSS, SCSS and Less style sheets. Without FILE, or with FILE \"-\", reads\n"
        "standard input and writes standard output. A FOLDER is searched for *.css, *.scss\n"
        "and *.less files (skipping node_modules, hidden folders and what .gitignore and\n"
        ".cssformatignore files name); a quoted GLOB such as 'src/**/*.css' is expanded by\n"
        "the command. Settings come from the preset, then from .editorconfig, then from the\n"
        "nearest .cssformatrc (keys are the long option names, as in indent-width=2), then\n"
        "from the command line. Exit status: 0 done, 1 --check or --diff found style sheets\n"
        "to change, 2 errors.\n"
        "\n"
        "Options:\n";
    for (const CommandOptionInfo& option : CommandOptions()) {
        std::string head;
        // The std::string is needed: adding a char to the bare literal "-" would move a pointer
        // instead of joining text. For the output option the finished head is "-o, --output=FILE".
        if (option.shortName != 0)
            head += std::string("-") + option.shortName + ", ";
        head += "--" + std::string(option.name);
        if (!option.valueName.empty())
            head += "=" + std::string(option.valueName);
        std::string help(option.help);
        if (!option.alias.empty())
            help += "; also --" + std::string(option.alias);
        AppendOption(out, head, help);
    }

    out += "\nFormatting settings (defaults are those of the expanded preset; a flag is set\n"
           "with --NAME or --NAME=on and cleared with --no-NAME or --NAME=off):\n";
    // The defaults shown are those of the default preset alone; no configuration file or other
    // argument affects them.
    const FormatSettings defaults = PresetSettings(kDefaultPreset);
    for (const SettingOption& option : SettingOptions()) {
        std::string head = "--" + std::string(option.name);
        // The brackets around a flag's value tell the reader that it may be left out; other
        // settings need theirs.
        head += option.kind == ValueKind::flag ? "[=" + ValueSyntax(option) + "]" : "=" + ValueSyntax(option);
        head += "  (default: " + ValueText(option, defaults[option.setting]) + ")";
        std::string help(option.help);
        if (!option.alias.empty())
            help += "; also --" + std::string(option.alias);
        AppendOption(out, head, help);
    }
    if (!EditorConfigSupported())
        out += "\nThis build reads no .editorconfig files.\n";
    return out;
}
