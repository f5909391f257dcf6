// The command's arguments: what to do (format to standard output, into one file, in
// place, or only check), which style sheets, and the options given on the command
// line, which weigh more than a configuration file and a preset.
#pragma once

#include "OptionLayer.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool printSettings = false;
    bool inPlace = false;
    bool check = false;
    std::optional<std::string> outputPath;
    std::vector<std::string> files;  // "-" is standard input; none also means standard input
    OptionLayer options;
    std::optional<std::string> configPath;
    bool noConfig = false;
    std::optional<bool> codeFrame;   // unset: only when standard error is a terminal
    std::optional<std::string> stdinFilePath;
};

// Reads the arguments after the command's name. On a usage error returns false with a
// message naming the offending option or value.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine, std::string& error);

// The text of --help: every option with its values and its default.
std::string HelpText();
