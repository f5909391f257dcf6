// The search for configuration files, upwards from a style sheet's folder.
#include "ConfigFinder.h"

#include "FileAccess.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives the fallback base for relative paths. Since getcwd fails when the path does not fit, the
// buffer doubles from 4096 bytes until a failure at more than 1 MiB gives up with "/".
std::string WorkingFolder()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string ParentOf(const std::string& folder)
{
    // Expects an absolute path: "/a/b" gives "/a", and "/a" gives "/", where the upward walk ends.
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return folder.substr(0, slash);
}

bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string AbsoluteFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    if (char* resolved = realpath(folder.c_str(), nullptr)) {
        const std::string absolute(resolved);
        std::free(resolved);
        return absolute;
    }
    // Reached when realpath fails, for example because the folder does not exist. FolderOf never
    // returns an empty string, so reading folder[0] is valid.
    std::string absolute = folder[0] == '/' ? folder : WorkingFolder() + "/" + folder;
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return absolute;
}

std::string ConfigFinder::Locate(const std::string& start)
{
    std::vector<std::string> visited;
    std::string found;
    std::string folder = start;
    for (;;) {
        const auto known = locatedFrom_.find(folder);
        if (known != locatedFrom_.end()) {
            found = known->second;
            break;
        }
        // Each folder passed on the way up shares the final answer, even an empty one. With a file
        // only in /a, starting at /a/b/c stores its path for /a/b/c, /a/b and /a. The map has no
        // lock here, so calls must not overlap.
        visited.push_back(folder);
        const std::string candidate = (folder == "/" ? std::string() : folder) + "/" + kConfigFileName;
        if (IsFile(candidate)) {
            found = candidate;
            break;
        }
        if (folder == "/")
            break;
        folder = ParentOf(folder);
    }
    for (const std::string& each : visited)
        locatedFrom_[each] = found;
    return found;
}

bool ConfigFinder::ForFolder(const std::string& folder, const ConfigFile*& config, Diagnostic& error,
    std::string& text)
{
    config = nullptr;
    const std::string path = Locate(folder);
    // No configuration is a success with a null config, unlike a failed reading.
    if (path.empty())
        return true;
    return Read(path, config, error, text);
}

bool ConfigFinder::Read(const std::string& path, const ConfigFile*& config, Diagnostic& error, std::string& text)
{
    auto known = readings_.find(path);
    if (known == readings_.end()) {
        Reading reading;
        reading.ok = ReadConfigFile(path, reading.config, reading.error, reading.text);
        if (reading.ok)
            reading.text.clear();
        // Failures are stored too, so later style sheets get the same report without another
        // reading. Map entries do not move on insertion, so the config pointers handed out stay
        // valid while this finder lives.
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
