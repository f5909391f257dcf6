// Folders and paths on Windows, through the narrow ("A") functions: names are in the
// ANSI code page. Absolute folders are given with forward slashes, as the command joins
// paths with them, and a file's identity is its volume's serial number and its file
// index.
#include "Folders.h"

#include "FileAccess.h"
#include "SystemError.h"

#include <cstring>
#include <windows.h>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string WithForwardSlashes(std::string path)
{
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

// The kind of a found entry. A link (a reparse point) to a folder is never walked into;
// a link to a file counts as the file when it leads to one.
EntryKind KindOf(const WIN32_FIND_DATAA& found, const std::string& path)
{
    const DWORD attributes = found.dwFileAttributes;
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return link ? EntryKind::linkedFolder : EntryKind::folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return EntryKind::other;
    if (link) {
        const PathFacts target = Inspect(path);
        return target.exists && !target.folder ? EntryKind::file : EntryKind::other;
    }
    return EntryKind::file;
}

} // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string& error)
{
    entries.clear();
    const bool ended = !folder.empty() && (IsSeparator(folder.back()) || folder.back() == ':');
    const std::string prefix = folder.empty() ? std::string() : ended ? folder : folder + "\\";
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        // The root of a drive may have no entry at all, not even "." and "..".
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        if (failure == ERROR_FILE_NOT_FOUND && attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return true;
        error = SystemErrorText(failure);
        return false;
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        FolderEntry item;
        item.kind = KindOf(found, prefix + name);
        item.name = name;
        entries.push_back(std::move(item));
    } while (FindNextFileA(search, &found));
    const DWORD failure = GetLastError();
    FindClose(search);
    if (failure != ERROR_NO_MORE_FILES) {
        error = SystemErrorText(failure);
        return false;
    }
    return true;
}

PathFacts Inspect(const std::string& path)
{
    PathFacts facts;
    // No access asked for: only the file's facts, whoever has it open.
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return facts;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information)) {
        facts.exists = true;
        facts.folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        facts.device = information.dwVolumeSerialNumber;
        facts.inode = (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    }
    CloseHandle(file);
    return facts;
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

std::string WorkingFolder()
{
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0)
        return "/";
    std::string buffer(needed, '\0');
    const DWORD length = GetCurrentDirectoryA(needed, &buffer[0]);
    if (length == 0 || length >= needed)
        return "/";
    buffer.resize(length);
    return WithForwardSlashes(std::move(buffer));
}

std::string AbsoluteFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const DWORD needed = GetFullPathNameA(folder.c_str(), 0, nullptr, nullptr);
    std::string absolute;
    if (needed > 0) {
        absolute.resize(needed);
        const DWORD length = GetFullPathNameA(folder.c_str(), needed, &absolute[0], nullptr);
        absolute.resize(length < needed ? length : 0);
    }
    if (absolute.empty())
        absolute = WorkingFolder() + "/" + folder;
    absolute = WithForwardSlashes(std::move(absolute));
    // "C:/" is the folder "C:", as "/" is, so that joining a name with a slash works.
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return absolute;
}

bool IsSymbolicLink(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

namespace {

// The path with every link resolved, or empty.
std::string FinalPath(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    char buffer[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleA(file, buffer, sizeof buffer, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= sizeof buffer)
        return std::string();
    return WithForwardSlashes(std::string(buffer, length));
}

} // namespace

bool LeadsInside(const std::string& path, const std::string& folder)
{
    const std::string file = FinalPath(path);
    std::string root = FinalPath(folder);
    if (file.empty() || root.empty())
        return false;
    if (root.back() != '/')
        root += '/';
    return file.size() > root.size() && _strnicmp(file.c_str(), root.c_str(), root.size()) == 0;
}
