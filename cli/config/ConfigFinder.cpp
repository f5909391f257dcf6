// The search for configuration files, upwards from a style sheet's folder.
#include "ConfigFinder.h"

#include "EditorConfig.h"
#include "Folders.h"

#include <vector>

namespace {

// Climbs from a folder to the root looking for a named file, and keeps both the places found and
// the files read. The public methods ForFolder, Read and EditorConfigAbove take the lock, while
// Locate and ReadLocked expect it to be held. ForDocument calls those public methods and so must
// not hold the lock itself, since a std::mutex cannot be locked twice by one thread.
std::string ParentOf(const std::string& folder)
{
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return folder.substr(0, slash);
}

} // namespace

std::string ConfigFinder::Locate(const std::string& start, const char* fileName, Located& known)
{
    std::vector<std::string> visited;
    std::string found;
    std::string folder = start;
    for (;;) {
        // An answer known for a parent holds for the folders below it that were just searched in
        // vain.
        const auto answer = known.find(folder);
        if (answer != known.end()) {
            found = answer->second;
            break;
        }
        visited.push_back(folder);
        const std::string candidate = (folder == "/" ? std::string() : folder) + "/" + fileName;
        if (IsFile(candidate)) {
            found = candidate;
            break;
        }
        // The parent of the root is the root again, so the climb must end here.
        if (folder == "/" || folder.empty())
            break;
        folder = ParentOf(folder);
    }
    // Finding /p/.cssformatrc from /p/a records it for /p/a and /p. An empty answer is recorded as
    // well, so a vain search is not repeated.
    for (const std::string& each : visited)
        known[each] = found;
    return found;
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
    layers = DocumentLayers();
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
        // A failed reading is kept too, so later requests get the same report without opening the
        // file again.
        known = readings_.emplace(path, std::move(reading)).first;
    }
    const Reading& reading = known->second;
    if (!reading.ok) {
        error = reading.error;
        text = reading.text;
        config = nullptr;
        return false;
    }
    // Entries of a std::map do not move when others are added, so this pointer stays valid as long
    // as the finder.
    config = &reading.config;
    return true;
}
