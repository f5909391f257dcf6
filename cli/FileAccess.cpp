// File reading and safe replacement.
#include "FileAccess.h"

#include "TempFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used only for files that did not exist before; 022 holds until RememberUmask runs.
mode_t processUmask = 022;

std::string ErrorText(int number)
{
    return std::strerror(number);
}

// Reads to the end of the descriptor straight into the text's own storage, sized for
// expected bytes (and one more, which tells the end at once) and doubled as needed.
bool ReadDescriptor(int descriptor, std::string& bytes, size_t expected, std::string& error)
{
    // Reads into a local string and swaps it in only at the end of input, so a failure leaves the
    // caller's bytes as they were.
    std::string read;
    // With 100 expected bytes the buffer holds 101, so the read that reports the end still has
    // room and nothing grows. Without an expected size it starts at 64 KiB.
    read.resize(expected > 0 ? expected + 1 : 65536);
    size_t size = 0;
    for (;;) {
        // The buffer must grow before a read when full, since a read of zero bytes returns 0 and
        // would pass for the end of input.
        if (size == read.size())
            read.resize(read.size() * 2);
        const ssize_t got = ::read(descriptor, &read[size], read.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            return false;
        }
        if (got == 0)
            break;
        size += static_cast<size_t>(got);
    }
    read.resize(size);
    bytes.swap(read);
    return true;
}

// The last part of a path, for naming the temporary file after its target.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void RememberUmask()
{
    // The umask can be read only by setting it, so it is changed for a moment and put back. It
    // belongs to the whole process, so this must run before other threads create files.
    processUmask = umask(022);
    umask(processUmask);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, bool& regular, std::string& error)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = ErrorText(errno);
        return false;
    }
    struct stat info;
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read.
    if (fstat(descriptor, &info) != 0) {
        // The error text is taken before close, which may change errno.
        error = ErrorText(errno);
        close(descriptor);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a style sheet";
        close(descriptor);
        return false;
    }
    regular = S_ISREG(info.st_mode);
    // The size is only a hint for the first buffer: a file that grows meanwhile is still read to
    // its end, and a pipe starts from the default.
    const size_t expected = regular && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    const bool ok = ReadDescriptor(descriptor, bytes, expected, error);
    close(descriptor);
    return ok;
}

bool ReadStandardInput(std::string& bytes, std::string& error)
{
    return ReadDescriptor(STDIN_FILENO, bytes, 0, error);
}

bool WriteAll(int descriptor, std::string_view bytes, std::string& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked. If 4 of 10 go out, the next turn writes the
        // remaining 6 from offset 4.
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool WriteStandardOutput(std::string_view bytes, std::string& error)
{
    if (!WriteAll(STDOUT_FILENO, bytes, error)) {
        error = "cannot write to standard output: " + error;
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& target, std::string_view bytes, std::string& error)
{
    // A symbolic link stays a link: the file it leads to is the one replaced.
    std::string destination = target;
    if (char* resolved = realpath(target.c_str(), nullptr)) {
        destination = resolved;
        std::free(resolved);
    }

    struct stat existing;
    const bool exists = stat(destination.c_str(), &existing) == 0;
    // Refuses folders, devices and pipes, which a rename would otherwise try to replace with a
    // plain file.
    if (exists && !S_ISREG(existing.st_mode)) {
        error = "cannot write " + target + ": not a regular file";
        return false;
    }

    TempFile temp;
    // The temporary file goes beside the resolved destination, not beside a link to it, because a
    // rename works only within one file system.
    if (!temp.Create(FolderOf(destination), "." + NameOf(destination) + ".cssformat", error))
        return false;
    if (!WriteAll(temp.Descriptor(), bytes, error)) {
        error = "cannot write " + temp.Path() + ": " + error;
        return false;
    }
    // A new file under umask 022 gets 0666 & ~022 = 0644.
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~processUmask);
    if (exists) {
        // Keeping the owner and group works only where the system allows it; the
        // permission bits are kept in any case.
        if (fchown(temp.Descriptor(), existing.st_uid, existing.st_gid) != 0)
            (void)!fchown(temp.Descriptor(), static_cast<uid_t>(-1), existing.st_gid);
    }
    // Must come after fchown, since changing the owner can clear the set-user-ID and set-group-ID
    // bits.
    if (fchmod(temp.Descriptor(), mode) != 0) {
        error = "cannot set the permissions of " + temp.Path() + ": " + ErrorText(errno);
        return false;
    }
    // The bytes are flushed to storage before the rename, so that a crash does not leave the
    // target's name on a partly written file.
    if (fsync(temp.Descriptor()) != 0) {
        error = "cannot write " + temp.Path() + ": " + ErrorText(errno);
        return false;
    }
    // The destination changes only here; every earlier return leaves it untouched.
    return temp.RenameOver(destination, error);
}
