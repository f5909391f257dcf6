// The search for configuration files, upwards from a style sheet's folder.
#include "ConfigFinder.h"

#include "EditorConfig.h"
#include "Folders.h"

#include <algorithm>
#include <climits>
#include <vector>

// Answers which configuration file governs a folder by walking from that folder towards the root
// and remembering the result for each folder passed. Locate does the walk over a tree of folder
// names, one tree per file name searched, and ReadLocked keeps each file's reading, good or bad.
// ForDocument joins both into the layers for one style sheet. The maps are shared by threads, so
// the public calls take the mutex before they reach Locate or ReadLocked, which rely on it being
// held.
size_t LongestSearchedPath()
{
#ifdef PATH_MAX
    return PATH_MAX;
#else
    return 4096;
#endif
}

std::string ConfigFinder::Locate(const std::string& start, const char* fileName, Located& known)
{
    if (start.size() >= LongestSearchedPath())
        return std::string();
    // The folders from the root down to start, and where each one's path ends.
    std::vector<size_t> folders = {0};
    std::vector<size_t> ends = {0};
    for (size_t at = 0; at < start.size();) {
        // With no further slash, find gives npos and min turns it into the path's end. For "/a/b"
        // the ends become 0, 2 and 4; empty names are skipped, so "/a//b" reaches the same tree
        // node.
        const size_t slash = std::min(start.find('/', at), start.size());
        if (slash > at) {
            auto key = std::make_pair(folders.back(), start.substr(at, slash - at));
            auto child = known.children.find(key);
            if (child == known.children.end()) {
                child = known.children.emplace(std::move(key), known.answers.size()).first;
                known.answers.push_back(Located::kUnknown);
            }
            folders.push_back(child->second);
            ends.push_back(slash);
        }
        at = slash + 1;
    }
    int answer = Located::kNone;
    size_t level = folders.size();
    std::string candidate;
    while (level > 0) {
        --level;
        // A kept answer already covers everything above that folder, so the walk can stop without
        // touching the disk.
        if (known.answers[folders[level]] != Located::kUnknown) {
            answer = known.answers[folders[level]];
            break;
        }
        candidate.assign(start, 0, ends[level]);
        candidate += '/';
        candidate += fileName;
        if (IsFile(candidate)) {
            answer = static_cast<int>(known.found.size());
            known.found.push_back(candidate);
            break;
        }
    }
    // Here level is the folder that settled the answer, or 0 when none did. Only folders from
    // there down take it; those above a found file were not looked at and stay unknown.
    for (size_t each = level; each < folders.size(); ++each) {
        if (known.answers[folders[each]] == Located::kUnknown)
            known.answers[folders[each]] = answer;
    }
    return answer >= 0 ? known.found[static_cast<size_t>(answer)] : std::string();
}

bool ConfigFinder::ForFolder(const std::string& folder, const ConfigFile*& config, Diagnostic& error,
    std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config = nullptr;
    const std::string path = Locate(folder, kConfigFileName, configFrom_);
    if (path.empty())
        return true;
    return ReadLocked(path, config, error, text);
}

bool ConfigFinder::Read(const std::string& path, const ConfigFile*& config, Diagnostic& error, std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ReadLocked(path, config, error, text);
}

bool ConfigFinder::EditorConfigAbove(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !Locate(folder, kEditorConfigFileName, editorConfigFrom_).empty();
}

bool ConfigFinder::ForDocument(const std::string& folder, const std::string& documentPath,
    const std::string* configPath, DocumentLayers& layers, Diagnostic& error, std::string& text)
{
    // No lock is taken here: the calls below each lock the mutex, which is not recursive.
    layers = DocumentLayers();
    // Locate returns an empty path for such a folder, which would pass for "no configuration", so
    // it is refused first.
    if (folder.size() >= LongestSearchedPath()) {
        error.message = "the path is too long (" + std::to_string(LongestSearchedPath()) + " bytes or more)";
        return false;
    }
    const bool ok = configPath != nullptr ? Read(*configPath, layers.config, error, text)
                                          : ForFolder(folder, layers.config, error, text);
    if (!ok)
        return false;
    if (documentPath.empty() || !EditorConfigAbove(folder))
        return true;
    layers.editorConfig.emplace();
    return ReadEditorConfig(documentPath, *layers.editorConfig, error);
}

bool ConfigFinder::ReadLocked(const std::string& path, const ConfigFile*& config, Diagnostic& error,
    std::string& text)
{
    auto known = readings_.find(path);
    if (known == readings_.end()) {
        Reading reading;
        reading.ok = ReadConfigFile(path, reading.config, reading.error, reading.text);
        if (reading.ok)
            reading.text.clear();
        // Failures are kept too, so a bad file gives the same report each time. Map nodes do not
        // move on insertion, so the pointers handed out outlive the lock.
        known = readings_.emplace(path, std::move(reading)).first;
    }
    const Reading& reading = known->second;
    if (!reading.ok) {
        error = reading.error;
        text = reading.text;
        config = nullptr;
        return false;
    }
    config = &reading.config;
    return true;
}
