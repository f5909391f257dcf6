// Finding the configuration that applies to a style sheet: the nearest .cssformatrc in
// the style sheet's folder or one of its parents, and whether any .editorconfig stands
// there (so that a tree without one costs no .editorconfig reading at all). Answers and
// read files are kept, so that many style sheets in one tree cost one search per folder
// and one reading per configuration file. Any number of threads may ask at once.
#pragma once

#include "ConfigFile.h"
#include "Diagnostic.h"
#include "OptionLayer.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The longest folder path the search starts from: the system's own limit.
size_t LongestSearchedPath();

// What the configuration files give one style sheet.
struct DocumentLayers {
    const ConfigFile* config = nullptr;       // the .cssformatrc that applies (kept by the finder); nullptr: none
    std::optional<OptionLayer> editorConfig;  // the .editorconfig sections that match it; none: no .editorconfig

    const OptionLayer* ConfigOptions() const { return config != nullptr ? &config->options : nullptr; }
    const OptionLayer* EditorConfigOptions() const { return editorConfig ? &*editorConfig : nullptr; }
};

class ConfigFinder {
public:
    // The configuration for a style sheet in folder (absolute), or nullptr when no
    // folder up to the root holds one. A configuration file that cannot be read or holds
    // a bad line gives false, with its report and text.
    bool ForFolder(const std::string& folder, const ConfigFile*& config, Diagnostic& error, std::string& text);

    // The configuration file at path, read once.
    bool Read(const std::string& path, const ConfigFile*& config, Diagnostic& error, std::string& text);

    // Whether folder (absolute) or one of its parents holds a .editorconfig.
    bool EditorConfigAbove(const std::string& folder);

    // The layers for the style sheet at documentPath (absolute; empty for a text with no
    // file of its own, which no .editorconfig section matches), searched from folder:
    // the configuration file at configPath when one is named, else the nearest
    // .cssformatrc, and the .editorconfig sections that match the style sheet. A file
    // that cannot be read or parsed gives false with its report and text; a report that
    // has no file of its own keeps the name error.file held at the call. A folder longer
    // than LongestSearchedPath() is refused ("the path is too long").
    bool ForDocument(const std::string& folder, const std::string& documentPath, const std::string* configPath,
        DocumentLayers& layers, Diagnostic& error, std::string& text);

private:
    struct Reading {
        bool ok = false;
        ConfigFile config;
        Diagnostic error;
        std::string text;  // kept for the code frame of a failed reading
    };
    // The answers found so far for each folder, as a tree of folder names: ancestors are
    // shared, so that what is kept grows with the length of the paths asked about, not
    // with the square of their depth.
    struct Located {
        static constexpr int kUnknown = -2;
        static constexpr int kNone = -1;
        std::map<std::pair<size_t, std::string>, size_t, std::less<>> children;  // (parent, name) -> folder
        std::vector<int> answers{kUnknown};  // per folder (0 is the root): kUnknown, kNone or an index of found
        std::vector<std::string> found;
    };

    // The path of the nearest file of that name found from a folder, empty when there
    // is none. Called with the lock held.
    std::string Locate(const std::string& folder, const char* fileName, Located& known);
    bool ReadLocked(const std::string& path, const ConfigFile*& config, Diagnostic& error, std::string& text);

    std::mutex mutex_;
    Located configFrom_;
    Located editorConfigFrom_;
    std::map<std::string, Reading> readings_;
};

constexpr const char* kEditorConfigFileName = ".editorconfig";
