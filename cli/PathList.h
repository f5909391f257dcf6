// The style sheets named by the command's path arguments, in a stable order: each
// argument in turn; a folder walked for files with the chosen endings, entries sorted by
// name, skipping node_modules, hidden entries, linked folders and what the ignore files
// name: in a git repository, its info/exclude and the .gitignore and .cssformatignore
// files from the repository's root down (those above the folder named included), as
// git applies them; elsewhere those inside the walked tree and on the way down to it from
// the working folder; and the .cssformatignore of the working folder. A glob
// ("src/**/*.css") is walked from its folder part in the same way; a file is always
// taken as named. A file reached twice is taken once.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SourceItem {
    enum class Kind { standardInput, file, failure };
    SourceItem() = default;
    SourceItem(Kind kind_, std::string path_, std::string message_ = {}, std::string walkRoot_ = {})
        : kind(kind_), path(std::move(path_)), message(std::move(message_)), walkRoot(std::move(walkRoot_))
    {
    }

    Kind kind = Kind::file;
    std::string path;     // the file (as shown in messages), or the argument that failed
    std::string message;  // for a failure: what is wrong
    std::string walkRoot; // for a file a folder walk found: the folder named; else empty
};

constexpr const char* kIgnoreFileName = ".cssformatignore";
constexpr const char* kGitIgnoreFileName = ".gitignore";

std::vector<SourceItem> ExpandPaths(const std::vector<std::string>& arguments,
    const std::vector<std::string>& extensions);

// The files of a list (git's) that a walk would take: those with the chosen endings that
// the working folder's .cssformatignore does not name.
std::vector<SourceItem> FilterListedPaths(const std::vector<std::string>& files,
    const std::vector<std::string>& extensions);
