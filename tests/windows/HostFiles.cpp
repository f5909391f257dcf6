/*
 * Byte-exact file helpers and a scratch folder that cleans up after itself, with the Windows and
 * POSIX differences kept inside the functions. Failures come back as false or an empty string,
 * with no error code or message. ScratchFolder hands out paths and records them, the caller
 * creates the files, and the destructor deletes what was recorded.
 */
#include "HostFiles.h"

#include <cstdio>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool MakeFolder(const std::string& path)
{
#ifdef _WIN32
    return _mkdir(path.c_str()) == 0;
#else
    return mkdir(path.c_str(), 0700) == 0;
#endif
}

void RemoveFolder(const std::string& path)
{
#ifdef _WIN32
    _rmdir(path.c_str());
#else
    rmdir(path.c_str());
#endif
}

} // namespace

char Separator()
{
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder + Separator() + name;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps Windows from turning \n into \r\n, so the file holds exactly these bytes.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that a short write still releases the file; fclose also reports
    // buffered data that could not be written out.
    return std::fclose(file) == 0 && written;
}

bool MakeHardLink(const std::string& existing, const std::string& name)
{
#ifdef _WIN32
    return CreateHardLinkA(name.c_str(), existing.c_str(), nullptr) != 0;
#else
    return link(existing.c_str(), name.c_str()) == 0;
#endif
}

bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // fread returns 0 both at the end and on an error, so ferror decides, and must be asked before
    // fclose.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

bool FileExists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

bool FileExistsByWideName(const std::string& path)
{
#ifdef _WIN32
    // The -1 counts the terminating zero too: "a.css" gives 6.
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, &wide[0], length);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
    return FileExists(path);
#endif
}

ScratchFolder::ScratchFolder(const std::string& path)
    : path_(path)
    , made_(MakeFolder(path))
{
}

ScratchFolder::~ScratchFolder()
{
    // Files go before folders because a folder must be empty to be removed; paths never written
    // just fail here, unnoticed.
    for (auto file = files_.rbegin(); file != files_.rend(); ++file)
        std::remove(file->c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
        RemoveFolder(*folder);
    // A folder that already existed leaves made_ false and stays.
    if (made_)
        RemoveFolder(path_);
}

std::string ScratchFolder::File(const std::string& name)
{
    return File(path_, name);
}

std::string ScratchFolder::File(const std::string& folder, const std::string& name)
{
    // Recorded before the file exists, so even a partly written one is removed.
    files_.push_back(Join(folder, name));
    return files_.back();
}

std::string ScratchFolder::Folder(const std::string& name)
{
    const std::string path = Join(path_, name);
    if (!MakeFolder(path))
        return std::string();
    folders_.push_back(path);
    return path;
}
