// The command's arguments: what to do (format to standard output, into one file, in
// place, only check, or show a diff), which style sheets (files, folders, globs), how
// (classic compatibility, jobs, colour), and the options given on the command line,
// which weigh more than a configuration file, an .editorconfig and a preset.
#pragma once

#include "OptionLayer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ColourChoice { automatic, always, never };

// How the style sheets to change, the errors and the warnings are reported.
enum class Reporter { text, github, json };

struct CommandLine {
    bool help = false;
    bool version = false;
    bool languageServer = false;   // --lsp
    bool printSettings = false;
    bool inPlace = false;
    bool check = false;
    bool diff = false;
    bool compat = false;           // GetFormatedCssText's dialect, order, spacing and messages
    bool flushToDisk = false;      // --fsync
    bool followLinks = false;      // --follow-links: write through links a folder walk finds
    bool force = false;            // --force: replace even where owner or attributes are lost
    bool rewriteLinked = false;    // --in-place-links=rewrite: -i and -o rewrite multiply linked files where they are
    std::optional<std::string> outputPath;
    std::vector<std::string> paths;  // files, folders, globs; "-" is standard input; none also means it
    OptionLayer options;
    std::optional<std::string> configPath;
    bool noConfig = false;
    std::optional<bool> codeFrame;   // unset: only when standard error is a terminal
    ColourChoice colour = ColourChoice::automatic;
    std::optional<std::string> stdinFilePath;
    std::optional<int> dialect;      // --dialect: CSSFORMAT_DIALECT_* of every sheet, -1 for CSS; unset: by ending
    std::optional<unsigned> jobs;    // unset: one per processor
    std::vector<std::string> extensions = {"css", "scss", "less"};  // what a folder walk formats
    Reporter reporter = Reporter::text;
    bool strict = false;                        // warnings fail as errors do
    bool staged = false;                        // --staged: what git has staged
    std::optional<std::string> changedSince;    // --changed[=REF]: "" for the upstream branch
};

// Reads the arguments after the command's name. On a usage error returns false with a
// message naming the offending option or value.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine, std::string& error);

// The command's own options (not the formatting settings), for --help, the manual page
// and the shell completions.
struct CommandOptionInfo {
    std::string_view name;       // long name, without dashes
    char shortName;              // 0 when there is none
    std::string_view alias;      // a second long name, or empty
    std::string_view valueName;  // empty when the option takes no value
    std::string_view help;
};
const std::vector<CommandOptionInfo>& CommandOptions();

// The text of --help: every option with its values and its default.
std::string HelpText();

// The short usage shown when the command is started at a terminal with nothing to read.
std::string UsageText();
