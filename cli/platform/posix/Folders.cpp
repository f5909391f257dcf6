// Folders and paths on POSIX systems.
#include "Folders.h"

#include "FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kind of an entry whose type the folder listing did not tell, or that is a link.
EntryKind KindAt(int folder, const char* name, bool link)
{
    struct stat info;
    // The flags of 0 make fstatat follow a link, so the kind is that of what it leads to, and a
    // broken link ends as other. The name is looked up relative to the open folder, so no path has
    // to be joined.
    if (fstatat(folder, name, &info, 0) != 0)
        return EntryKind::other;
    if (S_ISREG(info.st_mode))
        return EntryKind::file;
    if (S_ISDIR(info.st_mode))
        return link ? EntryKind::linkedFolder : EntryKind::folder;
    return EntryKind::other;
}

} // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string& error)
{
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // The descriptor belongs to dir and is closed with it by closedir, so it must not be closed
    // separately.
    const int descriptor = dirfd(dir);
    // Only readdir's own errno tells a failed listing from its end: what a look at an
    // entry (a broken link's fstatat) leaves there is cleared before each call.
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr)
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        FolderEntry item;
        item.name = name;
        switch (entry->d_type) {
        case DT_REG:
            item.kind = EntryKind::file;
            break;
        case DT_DIR:
            item.kind = EntryKind::folder;
            break;
        case DT_LNK:
            item.kind = KindAt(descriptor, name, true);
            break;
        case DT_UNKNOWN:
            item.kind = KindAt(descriptor, name, false);
            break;
        default:
            item.kind = EntryKind::other;
            break;
        }
        entries.push_back(std::move(item));
    }
    // Saved first because closedir may change errno. After a failure, entries still holds what was
    // listed up to then.
    const int failure = errno;
    closedir(dir);
    if (failure != 0) {
        error = std::strerror(failure);
        return false;
    }
    return true;
}

PathFacts Inspect(const std::string& path)
{
    PathFacts facts;
    struct stat info;
    // A failed stat of whatever cause, a denied folder as much as a missing name, returns the
    // facts as constructed.
    if (stat(path.c_str(), &info) != 0)
        return facts;
    facts.exists = true;
    facts.folder = S_ISDIR(info.st_mode);
    facts.device = static_cast<uint64_t>(info.st_dev);
    facts.inode = static_cast<uint64_t>(info.st_ino);
    return facts;
}

bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string WorkingFolder()
{
    std::string buffer(4096, '\0');
    // ERANGE means the path did not fit: the buffer doubles from 4096 bytes up to 2097152, the
    // last size tried, before "/" is returned instead.
    while (getcwd(&buffer[0], buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

std::string AbsoluteFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    // The folder is resolved, not the path itself, so the file need not exist and a link in its
    // last part is not followed.
    if (char* resolved = realpath(folder.c_str(), nullptr)) {
        const std::string absolute(resolved);
        std::free(resolved);
        return absolute;
    }
    // Reached when the folder cannot be resolved, so links and ".." stay as written. FolderOf
    // gives at least one character, which makes folder[0] valid. In /work, "new//x.css" has the
    // folder "new/", giving "/work/new/" and, once trimmed, "/work/new".
    std::string absolute = folder[0] == '/' ? folder : WorkingFolder() + "/" + folder;
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return absolute;
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat info;
    // lstat looks at the link itself, so a broken link counts too.
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool LeadsInside(const std::string& path, const std::string& folder)
{
    char* file = realpath(path.c_str(), nullptr);
    char* root = realpath(folder.c_str(), nullptr);
    bool inside = false;
    if (file != nullptr && root != nullptr) {
        const std::string rootText = root;
        const std::string fileText = file;
        // The closing slash keeps "/site-old/a.css" from passing as inside "/site". The root
        // already ends in one, and "//" would match no resolved path.
        const std::string prefix = rootText == "/" ? rootText : rootText + "/";
        inside = fileText.compare(0, prefix.size(), prefix) == 0;
    }
    std::free(file);
    std::free(root);
    return inside;
}
