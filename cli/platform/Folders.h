// Folders and paths: listing a folder's entries, what a path names, and absolute
// folders. Part of the command's platform layer; platform/posix/ and platform/windows/
// implement it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class EntryKind {
    file,          // a regular file, or a symbolic link to one
    folder,        // a folder (not a link to one)
    linkedFolder,  // a symbolic link to a folder: never walked into
    other,         // anything else (devices, sockets, broken links)
};

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::other;
};

// The entries of a folder, "." and ".." left out, in no particular order. On failure
// returns false and says why.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string& error);

struct PathFacts {
    bool exists = false;
    bool folder = false;
    uint64_t device = 0;
    uint64_t inode = 0;   // with device: the file itself, whatever name it is reached by
};

// What path names, links followed.
PathFacts Inspect(const std::string& path);

// Whether a regular file (or a link to one) stands at path.
bool IsFile(const std::string& path);

// The working folder, absolute.
std::string WorkingFolder();

// The absolute folder of a path: symbolic links resolved where the folder exists,
// otherwise made absolute against the working folder.
std::string AbsoluteFolderOf(const std::string& path);

// Whether path itself is a symbolic link (or, on Windows, another reparse point).
bool IsSymbolicLink(const std::string& path);

// Whether the file path leads to, every link followed, lies inside folder (itself
// resolved the same way). False when either cannot be resolved.
bool LeadsInside(const std::string& path, const std::string& folder);
