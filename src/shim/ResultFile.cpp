#include "ResultFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr size_t kBufferSize = 1 << 18;

// The folder part of a path, with its separator; empty for a bare name.
std::string FolderOf(const std::string& path)
{
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\:");
#else
    const size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path names once its symbolic links are followed (the path itself when it
// is none, or names no file yet).
std::string Resolved(const std::string& path)
{
#ifdef _WIN32
    return path;
#else
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
#endif
}

// Creates a new file with a name of its own beside target; -1 when the folder takes
// none.
int CreateTemporary(const std::string& target, std::string& name)
{
    std::random_device random;
    const std::string stem = FolderOf(target) + ".cssformat-result.";
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        name = stem + suffix;
#ifdef _WIN32
        const int descriptor = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        // The new file gets the permissions a new result would get (the umask's).
        const int descriptor = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
#endif
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool Replace(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// How many names the file at path has (1 when that cannot be told).
unsigned long LinkCount(const std::string& path, const struct stat& facts)
{
#ifdef _WIN32
    (void)facts;
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known ? information.nNumberOfLinks : 1;
#else
    (void)path;
    return static_cast<unsigned long>(facts.st_nlink);
#endif
}

int OpenInPlace(const std::string& path)
{
#ifdef _WIN32
    return _open(path.c_str(), _O_WRONLY | _O_BINARY);
#else
    return open(path.c_str(), O_WRONLY | O_CLOEXEC);
#endif
}

// Writes size bytes at offset at; false, with errno set, when that fails.
bool WriteAt(int descriptor, const char* bytes, size_t size, long long at)
{
#ifdef _WIN32
    if (_lseeki64(descriptor, at, SEEK_SET) < 0)
        return false;
#endif
    while (size > 0) {
        const size_t most = size < (size_t{1} << 30) ? size : (size_t{1} << 30);
#ifdef _WIN32
        const long long wrote = _write(descriptor, bytes, static_cast<unsigned>(most));
#else
        const long long wrote = pwrite(descriptor, bytes, most, static_cast<off_t>(at));
        if (wrote < 0 && errno == EINTR)
            continue;
#endif
        if (wrote <= 0) {
            if (wrote == 0)
                errno = EIO;
            return false;
        }
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
        at += wrote;
    }
    return true;
}

// Cuts or extends the file to length; false, with errno set, when that fails.
bool CutTo(int descriptor, long long length)
{
#ifdef _WIN32
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    LARGE_INTEGER at;
    at.QuadPart = length;
    if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file))
        return true;
    errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
#else
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0;
#endif
}

// The size of the open file, or -1 with errno set.
long long SizeOf(int descriptor)
{
#ifdef _WIN32
    struct _stati64 facts;
    return _fstati64(descriptor, &facts) == 0 ? static_cast<long long>(facts.st_size) : -1;
#else
    struct stat facts;
    return fstat(descriptor, &facts) == 0 ? static_cast<long long>(facts.st_size) : -1;
#endif
}

int CloseFile(int descriptor)
{
#ifdef _WIN32
    return _close(descriptor);
#else
    return close(descriptor);
#endif
}

} // namespace

ResultFile::~ResultFile()
{
    Discard();
}

void ResultFile::Discard()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    if (inPlace_ >= 0)
        CloseFile(inPlace_);
    inPlace_ = -1;
    std::string().swap(held_);
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}

void ResultFile::Fail(int error)
{
    if (!failed_)
        failure_ = std::error_code(error, std::generic_category()).message();
    failed_ = true;
}

bool ResultFile::Open(const std::string& path)
{
    Discard();
    buffered_ = 0;
    failed_ = false;
    failure_.clear();
    target_ = Resolved(path);
    struct stat existing;
    const bool exists = stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return false;
#ifndef _WIN32
    // A file the caller may not write stays as it is, as it always has.
    if (exists && access(target_.c_str(), W_OK) != 0)
        return false;
    // A device or a pipe is written where it is.
    if (exists && !S_ISREG(existing.st_mode)) {
        file_ = std::fopen(target_.c_str(), "wb");
        if (file_ == nullptr)
            return false;
    }
#endif
    // So, at the commit, is a file with other names.
    if (file_ == nullptr && exists && LinkCount(target_, existing) > 1) {
        inPlace_ = OpenInPlace(target_);
        return inPlace_ >= 0;
    }
    if (file_ == nullptr) {
        const int descriptor = CreateTemporary(target_, temporary_);
        if (descriptor < 0) {
            temporary_.clear();
            return false;
        }
#ifdef _WIN32
        file_ = _fdopen(descriptor, "wb");
#else
        // The result keeps the permissions of the file it replaces.
        if (exists)
            fchmod(descriptor, existing.st_mode & 07777);
        file_ = fdopen(descriptor, "wb");
#endif
        if (file_ == nullptr) {
            Discard();
            return false;
        }
    }
    // The file gets whole buffers only; its own buffering would copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_)
        buffer_.reset(new char[kBufferSize]);
    return true;
}

void ResultFile::Put(const char* bytes, size_t size)
{
    if (inPlace_ >= 0) {
        held_.append(bytes, size);
        return;
    }
    while (size > 0 && !failed_) {
        if (buffered_ == kBufferSize)
            Flush();
        const size_t room = kBufferSize - buffered_;
        const size_t taken = size < room ? size : room;
        std::memcpy(buffer_.get() + buffered_, bytes, taken);
        buffered_ += taken;
        bytes += taken;
        size -= taken;
    }
}

void ResultFile::Flush()
{
    if (file_ != nullptr && !failed_ && buffered_ > 0 && std::fwrite(buffer_.get(), 1, buffered_, file_) != buffered_)
        Fail(errno != 0 ? errno : EIO);
    buffered_ = 0;
}

void ResultFile::Write(std::string_view text)
{
    if ((file_ == nullptr && inPlace_ < 0) || failed_)
        return;
    const char* next = text.data();
    const char* const end = next + text.size();
    while (next != end) {
        const void* found = std::memchr(next, '\n', static_cast<size_t>(end - next));
        const char* lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
        Put(next, static_cast<size_t>(lineEnd - next));
        if (lineEnd == end)
            break;
        Put("\r\n", 2);
        next = lineEnd + 1;
    }
}

void ResultFile::RewriteInPlace()
{
    const long long old = SizeOf(inPlace_);
    if (old < 0) {
        Fail(errno);
        return;
    }
    const long long length = static_cast<long long>(held_.size());
    if (length > old && !WriteAt(inPlace_, held_.data() + old, static_cast<size_t>(length - old), old)) {
        Fail(errno);
        CutTo(inPlace_, old);
        return;
    }
    if (!WriteAt(inPlace_, held_.data(), static_cast<size_t>(length < old ? length : old), 0) || !CutTo(inPlace_, length))
        Fail(errno);
    const int descriptor = inPlace_;
    inPlace_ = -1;
    if (CloseFile(descriptor) != 0 && errno != EINTR)
        Fail(errno != 0 ? errno : EIO);
}

bool ResultFile::Commit()
{
    if (inPlace_ >= 0) {
        RewriteInPlace();
        Discard();
        return !failed_;
    }
    if (file_ == nullptr)
        return false;
    Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0)
        Fail(errno != 0 ? errno : EIO);
    if (!failed_ && !temporary_.empty()) {
        if (!Replace(temporary_, target_))
            Fail(errno != 0 ? errno : EIO);
        else
            temporary_.clear();
    }
    Discard();
    return !failed_;
}
