// File reading and safe replacement on Windows, through the narrow ("A") functions, so
// that paths are those of the ANSI code page. Bytes are read and written as they are:
// line ends are the command's choice, never the C runtime's text mode. A result replaces
// its target as a complete new file written beside it under a listed temporary name and
// moved over it (MoveFileExA); a file with several hard links is rewritten in place.
#include "FileAccess.h"

#include "SystemError.h"
#include "TempFile.h"

#include <algorithm>
#include <io.h>
#include <windows.h>

// The system's ReplaceFile (ReplaceFileA) is not the one defined here.
#undef ReplaceFile

namespace {

// One read or write asks for at most this much: well inside a DWORD for files and
// pipes, and what every console takes at once.
constexpr DWORD kMostPerCall = 1u << 20;
constexpr DWORD kMostPerConsoleCall = 16384;

// The largest file read whole: the text must fit the 32-bit address space with room for
// its result.
constexpr ULONGLONG kLargestFile = 0x3fffffff;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (Valid())
            CloseHandle(handle_);
    }

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Reads to the end straight into the text's own storage, sized for expected bytes (and
// one more, which tells the end at once) and doubled as needed. A pipe whose writer has
// gone is at its end.
DWORD MostPerCall(HANDLE handle)
{
    return GetFileType(handle) == FILE_TYPE_CHAR ? kMostPerConsoleCall : kMostPerCall;
}

template <typename Bytes>
bool ReadHandle(HANDLE handle, Bytes& bytes, size_t expected, std::string& error)
{
    const DWORD most = MostPerCall(handle);
    bytes.resize(expected > 0 ? expected + 1 : 65536);
    size_t size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - size, most));
        if (!ReadFile(handle, &bytes[size], wanted, &got, nullptr)) {
            const DWORD failure = GetLastError();
            if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF)
                break;
            error = SystemErrorText(failure);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        size += got;
    }
    bytes.resize(size);
    return true;
}

bool WriteAll(HANDLE handle, std::string_view bytes, std::string& error)
{
    const DWORD most = MostPerCall(handle);
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, most));
        if (!WriteFile(handle, bytes.data() + done, wanted, &wrote, nullptr)) {
            error = SystemErrorText(GetLastError());
            return false;
        }
        if (wrote == 0) {
            error = "nothing could be written";
            return false;
        }
        done += wrote;
    }
    return true;
}

HANDLE StandardHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr ? INVALID_HANDLE_VALUE : handle;
}

// The last part of a path, for naming the temporary file after its target.
std::string NameOf(const std::string& path)
{
    const size_t end = path.find_last_of("/\\:");
    return end == std::string::npos ? path : path.substr(end + 1);
}

// What stands at a path that is to be replaced: opened without access, so that only its
// facts are read, and without following a link, so that a link can be told apart.
struct TargetFacts {
    bool exists = false;
    bool regular = false;
    bool link = false;
    DWORD attributes = 0;
    DWORD links = 0;
};

TargetFacts FactsOf(const std::string& path, bool followLink)
{
    TargetFacts facts;
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    FileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, flags, nullptr));
    if (!file.Valid())
        return facts;
    facts.exists = true;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &information))
        return facts;
    facts.attributes = information.dwFileAttributes;
    facts.link = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    facts.regular = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.links = information.nNumberOfLinks;
    return facts;
}

FileStamp StampOf(HANDLE handle)
{
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information))
        return stamp;
    stamp.known = true;
    stamp.device = information.dwVolumeSerialNumber;
    stamp.inode = (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    stamp.size = (static_cast<uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    stamp.modifiedSeconds = static_cast<int64_t>(
        (static_cast<uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32)
        | information.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

// Whether the file at path is still the one read, unchanged (always, when nothing was
// read).
bool Unchanged(const std::string& path, const WriteChoices& choices)
{
    if (choices.unchangedSince == nullptr || !choices.unchangedSince->known)
        return true;
    FileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.Valid() && StampOf(file.Get()) == *choices.unchangedSince;
}

// The file a symbolic link leads to, or the path itself.
std::string LinkedFile(const std::string& path)
{
    FileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return path;
    char buffer[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleA(file.Get(), buffer, sizeof buffer, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= sizeof buffer)
        return path;
    std::string resolved(buffer, length);
    if (resolved.compare(0, 4, "\\\\?\\") == 0 && resolved.compare(4, 4, "UNC\\") != 0)
        resolved.erase(0, 4);
    return resolved;
}

// Rewrites a file with several names where it is: first what goes beyond the old text
// (where that finds no room, the file is cut back and the old text stays whole), then the
// rest over the old text, then the file cut to its length, so that it is never longer
// than the longer of the two.
bool RewriteInPlace(const std::string& path, std::string_view bytes, const WriteChoices& choices, std::string& error)
{
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr));
    auto fail = [&](const std::string& reason) {
        error = "cannot write " + path + ": " + reason;
        return false;
    };
    if (!file.Valid())
        return fail(SystemErrorText(GetLastError()));
    if (!Unchanged(path, choices)) {
        error = kChangedMeanwhile;
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size))
        return fail(SystemErrorText(GetLastError()));
    const size_t old = static_cast<size_t>(size.QuadPart);
    const auto writeAt = [&](size_t from, size_t to, std::string& reason) {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(from);
        return SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN)
            && WriteAll(file.Get(), bytes.substr(from, to - from), reason);
    };
    std::string reason;
    if (bytes.size() > old && !writeAt(old, bytes.size(), reason)) {
        const std::string failure = reason.empty() ? SystemErrorText(GetLastError()) : reason;
        LARGE_INTEGER back;
        back.QuadPart = static_cast<LONGLONG>(old);
        if (SetFilePointerEx(file.Get(), back, nullptr, FILE_BEGIN))
            SetEndOfFile(file.Get());
        return fail(failure);
    }
    if (!writeAt(0, std::min(old, bytes.size()), reason))
        return fail(reason.empty() ? SystemErrorText(GetLastError()) : reason);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(bytes.size());
    if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get()))
        return fail(SystemErrorText(GetLastError()));
    if (choices.flushToDisk && !FlushFileBuffers(file.Get()))
        return fail(SystemErrorText(GetLastError()));
    return true;
}

bool ReplaceThroughTemporaryName(const std::string& destination, const TargetFacts& existing, std::string_view bytes,
    const WriteChoices& choices, std::string& error)
{
    TempFile temp;
    if (!temp.Create(FolderOf(destination), NameOf(destination), error))
        return false;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(temp.Descriptor()));
    std::string reason;
    if (!WriteAll(file, bytes, reason)) {
        error = "cannot write " + temp.Path() + ": " + reason;
        return false;
    }
    if (choices.flushToDisk && !FlushFileBuffers(file)) {
        error = "cannot write " + temp.Path() + ": " + SystemErrorText(GetLastError());
        return false;
    }
    // The target's attributes (hidden, not indexed...) stay; the new file is no longer
    // one just created for the archive.
    if (existing.exists) {
        const DWORD kept = existing.attributes
            & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (!temp.Close()) {
            error = "cannot write " + temp.Path() + ": " + SystemErrorText(GetLastError());
            return false;
        }
        SetFileAttributesA(temp.Path().c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    }
    if (!Unchanged(destination, choices)) {
        error = kChangedMeanwhile;
        return false;
    }
    return temp.RenameOver(destination, error);
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (slash == std::string::npos)
        return drive ? path.substr(0, 2) : ".";
    if (slash == 0 || (slash == 2 && drive))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

bool IsAbsolutePath(std::string_view path)
{
    // "\\server\share", "\folder" (on the working drive), "C:\folder", and "C:name"
    // too, which no folder can be put in front of.
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    return (!path.empty() && separator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

void RememberUmask()
{
    // New files get the folder's inherited permissions: nothing to remember.
}

namespace {

template <typename Bytes>
bool ReadWholeFileInto(const std::string& path, Bytes& bytes, std::string& error, ReadFacts* facts)
{
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid()) {
        const DWORD failure = GetLastError();
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            error = "is a folder, not a style sheet";
        else
            error = SystemErrorText(failure);
        return false;
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = "not a regular file";
        return false;
    }
    size_t expected = 0;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file.Get(), &size)) {
        if (facts != nullptr) {
            facts->stamp = StampOf(file.Get());
            if (static_cast<uint64_t>(size.QuadPart) > facts->largest) {
                facts->tooLarge = true;
                error = "the file is too large";
                return false;
            }
        }
        if (static_cast<ULONGLONG>(size.QuadPart) > kLargestFile) {
            error = "the file is too large";
            return false;
        }
        expected = static_cast<size_t>(size.QuadPart);
    }
    return ReadHandle(file.Get(), bytes, expected, error);
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, ReadFacts* facts)
{
    return ReadWholeFileInto(path, bytes, error, facts);
}

bool ReadWholeFile(const std::string& path, ReadBuffer& bytes, std::string& error, ReadFacts* facts)
{
    return ReadWholeFileInto(path, bytes, error, facts);
}

bool ReadStandardInput(std::string& bytes, std::string& error)
{
    return ReadHandle(StandardHandle(STD_INPUT_HANDLE), bytes, 0, error);
}

bool ReadStandardInput(ReadBuffer& bytes, std::string& error)
{
    return ReadHandle(StandardHandle(STD_INPUT_HANDLE), bytes, 0, error);
}

bool WriteStandardOutput(std::string_view bytes, std::string& error)
{
    if (!WriteAll(StandardHandle(STD_OUTPUT_HANDLE), bytes, error)) {
        error = "cannot write to standard output: " + error;
        return false;
    }
    return true;
}

void WriteStandardError(std::string_view bytes)
{
    std::string ignored;
    WriteAll(StandardHandle(STD_ERROR_HANDLE), bytes, ignored);
}

bool MayRewrite(const std::string& path, std::string& error)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = SystemErrorText(GetLastError());
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        error = "the file is read-only";
        return false;
    }
    return true;
}

uint64_t HardLinkCount(const std::string& path)
{
    return FactsOf(path, true).links;
}

bool ReplaceFile(const std::string& target, std::string_view bytes, const WriteChoices& choices, std::string& error)
{
    TargetFacts existing = FactsOf(target, false);
    std::string destination = target;
    if (existing.link) {
        destination = LinkedFile(target);
        existing = FactsOf(destination, true);
    }
    if (existing.exists && !existing.regular) {
        error = "cannot write " + target + ": not a regular file";
        return false;
    }
    if (existing.exists && existing.links > 1)
        return RewriteInPlace(destination, bytes, choices, error);
    return ReplaceThroughTemporaryName(destination, existing, bytes, choices, error);
}
