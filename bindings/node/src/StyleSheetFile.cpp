// Reading a style sheet file with the system's calls, keeping errno for the caller.
#include "StyleSheetFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ErrorName(int error)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    const char* name = strerrorname_np(error);
    return name != nullptr ? name : "";
#else
    (void)error;
    return "";
#endif
}

FileReadOutcome Failure(const std::string& path, const char* call, int error)
{
    FileReadOutcome outcome;
    outcome.error = error;
    outcome.code = ErrorName(error);
    outcome.call = call;
    outcome.message = "cannot read " + path + ": " + std::strerror(error);
    return outcome;
}

// Closes the descriptor however the reading ends.
struct Descriptor {
    int value;
    ~Descriptor()
    {
        if (value >= 0)
            close(value);
    }
};

} // namespace

FileReadOutcome ReadStyleSheetFile(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        return Failure(path, "open", EINVAL);
    // Not blocking on open keeps a named pipe from holding the thread; a regular file
    // reads as usual.
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.value < 0)
        return Failure(path, "open", errno);
    struct stat status;
    if (fstat(file.value, &status) != 0)
        return Failure(path, "fstat", errno);
    if (S_ISDIR(status.st_mode))
        return Failure(path, "read", EISDIR);
    if (!S_ISREG(status.st_mode)) {
        FileReadOutcome outcome = Failure(path, "read", EINVAL);
        outcome.message = "cannot read " + path + ": not a regular file";
        return outcome;
    }
    FileReadOutcome outcome;
    outcome.bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = read(file.value, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Failure(path, "read", errno);
        if (count == 0)
            break;
        outcome.bytes.append(buffer, static_cast<size_t>(count));
    }
    outcome.read = true;
    return outcome;
}
