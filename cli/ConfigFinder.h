// Finding the configuration file that applies to a style sheet: the nearest
// .cssformatrc in the style sheet's folder or one of its parents. Answers and read
// files are kept, so that many style sheets in one tree cost one search per folder
// and one reading per configuration file.
#pragma once

#include "ConfigFile.h"
#include "Diagnostic.h"

#include <map>
#include <string>

class ConfigFinder {
public:
    // The configuration for a style sheet in folder, or nullptr when no folder up to the
    // root holds one. A configuration file that cannot be read or holds a bad line
    // gives false, with its report and text.
    bool ForFolder(const std::string& folder, const ConfigFile*& config, Diagnostic& error, std::string& text);

    // The configuration file at path, read once.
    bool Read(const std::string& path, const ConfigFile*& config, Diagnostic& error, std::string& text);

private:
    struct Reading {
        bool ok = false;
        ConfigFile config;
        Diagnostic error;
        std::string text;  // kept for the code frame of a failed reading
    };

    // The configuration file's path found from a folder, empty when there is none.
    std::string Locate(const std::string& folder);

    std::map<std::string, std::string> locatedFrom_;
    std::map<std::string, Reading> readings_;
};

// The absolute folder of a path: symbolic links resolved where the folder exists,
// otherwise made absolute against the working folder.
std::string AbsoluteFolderOf(const std::string& path);
