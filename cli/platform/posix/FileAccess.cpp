// File reading and safe replacement on POSIX systems: an unnamed file (O_TMPFILE)
// given its name only when complete where the system has it, a listed temporary name
// otherwise, and rewriting in place for a file with several hard links.
#include "FileAccess.h"

#include "TempFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace {

std::atomic<unsigned> processUmask{022};

std::string ErrorText(int number)
{
    return std::strerror(number);
}

FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.known = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

// Whether the file at path is still the one read, unchanged (always, when nothing was
// read).
bool Unchanged(const std::string& path, const WriteChoices& choices)
{
    if (choices.unchangedSince == nullptr || !choices.unchangedSince->known)
        return true;
    struct stat info;
    return stat(path.c_str(), &info) == 0 && StampOf(info) == *choices.unchangedSince;
}

// Reads to the end of the descriptor straight into the text's own storage, sized for
// expected bytes (and one more, which tells the end at once) and doubled as needed.
template <typename Bytes>
bool ReadDescriptor(int descriptor, Bytes& bytes, size_t expected, std::string& error)
{
    bytes.resize(expected > 0 ? expected + 1 : 65536);
    size_t size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(descriptor, &bytes[size], bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        size += static_cast<size_t>(got);
    }
    bytes.resize(size);
    return true;
}

// Writes until nothing is left, since one write may take fewer bytes than it was given (a pipe,
// for example). Empty bytes succeed without a call. On failure the bytes already written stay
// written, and error holds the bare system reason for the caller to complete.
bool WriteAll(int descriptor, std::string_view bytes, std::string& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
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

// The last part of a path, for naming the temporary file after its target.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies the extended attributes of the file at source (its ACLs among them) to the new
// file. A name the new file cannot take fails, unless forced.
bool CopyExtendedAttributes(const std::string& source, int descriptor, bool force, std::string& error)
{
#ifdef __linux__
    std::vector<char> names;
    for (;;) {
        const ssize_t size = listxattr(source.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP || errno == ENOENT || force ? true : (error = ErrorText(errno), false);
        if (size == 0)
            return true;
        names.resize(static_cast<size_t>(size));
        const ssize_t got = listxattr(source.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE)
            return force ? true : (error = ErrorText(errno), false);
    }
    std::vector<char> value;
    for (size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        ssize_t size = getxattr(source.c_str(), name, nullptr, 0);
        if (size >= 0) {
            value.resize(static_cast<size_t>(size));
            size = getxattr(source.c_str(), name, value.data(), value.size());
        }
        if (size < 0 || fsetxattr(descriptor, name, value.data(), static_cast<size_t>(size), 0) != 0) {
            if (force)
                continue;
            error = "cannot keep its extended attribute " + std::string(name) + ": " + ErrorText(errno)
                + " (--force replaces it all the same)";
            return false;
        }
    }
#else
    (void)source;
    (void)descriptor;
    (void)force;
    (void)error;
#endif
    return true;
}

// Gives the new file the target's owner and group where the system allows it, its
// permission bits, then its extended attributes and ACLs (which set the group's bits of
// a file with an ACL). A file that would change owner is refused unless forced.
bool TakeOverPermissions(int descriptor, const std::string& target, const struct stat* existing, bool force,
    std::string& error)
{
    const mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : (0666 & ~processUmask.load());
    if (existing != nullptr && fchown(descriptor, existing->st_uid, existing->st_gid) != 0) {
        if (existing->st_uid != geteuid() && !force) {
            error = "it belongs to another user and the rewritten file would be yours (--force rewrites it all the "
                    "same)";
            return false;
        }
        (void)!fchown(descriptor, static_cast<uid_t>(-1), existing->st_gid);
    }
    if (fchmod(descriptor, mode) != 0) {
        error = ErrorText(errno);
        return false;
    }
    return existing == nullptr || CopyExtendedAttributes(target, descriptor, force, error);
}

// Rewrites a file with several names where it is: first what goes beyond the old text
// (where that finds no room, the file is cut back and the old text stays whole), then the
// rest over the old text, then the file cut to its length, so that it is never longer
// than the longer of the two (room taken ahead would leave zeros after an interruption).
// A stopping signal lets the rewriting finish.
bool RewriteInPlace(const std::string& path, std::string_view bytes, const WriteChoices& choices,
    std::string& error)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        return false;
    }
    const ReplacementWindow window;
    bool ok = window.Open();
    if (!ok)
        error = "cannot write " + path + ": the command is stopping";
    if (ok && !Unchanged(path, choices)) {
        error = kChangedMeanwhile;
        ok = false;
    }
    const off_t length = static_cast<off_t>(bytes.size());
    const auto writeAll = [&](size_t from, size_t to) {
        while (from < to) {
            const ssize_t wrote = pwrite(descriptor, bytes.data() + from, to - from, static_cast<off_t>(from));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                error = "cannot write " + path + ": " + ErrorText(wrote < 0 ? errno : EIO);
                return false;
            }
            from += static_cast<size_t>(wrote);
        }
        return true;
    };
    struct stat now;
    if (ok && fstat(descriptor, &now) != 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    const size_t old = ok ? static_cast<size_t>(now.st_size) : 0;
    if (ok && bytes.size() > old && !writeAll(old, bytes.size())) {
        (void)!ftruncate(descriptor, static_cast<off_t>(old));
        ok = false;
    }
    ok = ok && writeAll(0, std::min(old, bytes.size()));
    if (ok && ftruncate(descriptor, length) != 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    if (ok && choices.flushToDisk && fsync(descriptor) != 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    if (close(descriptor) != 0 && ok && errno != EINTR) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    return ok;
}

// Tells ReplaceFile how to go on: done and failed end the replacement, while unsupported sends it
// to ReplaceThroughTemporaryName.
enum class UnnamedOutcome { done, failed, unsupported };

// Writes the new text into an unnamed file in the target's folder, names it only once
// it is complete and renames it over the target at once: a process killed at any other
// moment leaves no file behind.
UnnamedOutcome ReplaceThroughUnnamedFile(const std::string& destination, const struct stat* existing,
    std::string_view bytes, const WriteChoices& choices, std::string& error)
{
#ifdef O_TMPFILE
    const std::string folder = FolderOf(destination);
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int failure = errno;
        if (failure != EACCES && failure != EROFS && failure != ENOSPC && failure != EDQUOT && failure != EMFILE
            && failure != ENFILE && failure != ENOMEM)
            return UnnamedOutcome::unsupported;
        error = "cannot create a temporary file in " + folder + ": " + ErrorText(failure);
        return UnnamedOutcome::failed;
    }
    auto fail = [&](const std::string& what) {
        error = what;
        close(descriptor);
        return UnnamedOutcome::failed;
    };
    std::string reason;
    if (!WriteAll(descriptor, bytes, reason))
        return fail("cannot write " + destination + ": " + reason);
    if (!TakeOverPermissions(descriptor, destination, existing, choices.force, reason))
        return fail("cannot rewrite " + destination + ": " + reason);
    if (choices.flushToDisk && fsync(descriptor) != 0)
        return fail("cannot write " + destination + ": " + ErrorText(errno));

    // Named, renamed and unlisted in one moment that a stopping signal lets finish.
    const std::string procPath = "/proc/self/fd/" + std::to_string(descriptor);
    const ReplacementWindow window;
    if (!window.Open())
        return fail("cannot replace " + destination + ": the command is stopping");
    if (!Unchanged(destination, choices))
        return fail(kChangedMeanwhile);
    std::string name;
    int slot = -1;
    int linked = -1;
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        name = TemporaryNameFor(folder, NameOf(destination));
        UnlistTemporaryPath(slot);
        slot = ListTemporaryPath(name);
        linked = linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            break;
    }
    const int linkFailure = errno;
    if (linked != 0) {
        UnlistTemporaryPath(slot);
        close(descriptor);
        if (linkFailure == ENOENT || linkFailure == EPERM || linkFailure == EXDEV)
            return UnnamedOutcome::unsupported;
        error = "cannot write " + destination + ": " + ErrorText(linkFailure);
        return UnnamedOutcome::failed;
    }
    const bool renamed = std::rename(name.c_str(), destination.c_str()) == 0;
    const int renameFailure = errno;
    if (!renamed)
        unlink(name.c_str());
    UnlistTemporaryPath(slot);
    const bool closed = close(descriptor) == 0 || errno == EINTR;
    if (!renamed) {
        error = "cannot replace " + destination + ": " + ErrorText(renameFailure);
        return UnnamedOutcome::failed;
    }
    if (!closed) {
        error = "cannot write " + destination + ": " + ErrorText(errno);
        return UnnamedOutcome::failed;
    }
    return UnnamedOutcome::done;
#else
    (void)destination;
    (void)existing;
    (void)bytes;
    (void)choices;
    (void)error;
    return UnnamedOutcome::unsupported;
#endif
}

bool ReplaceThroughTemporaryName(const std::string& destination, const struct stat* existing,
    std::string_view bytes, const WriteChoices& choices, std::string& error)
{
    TempFile temp;
    if (!temp.Create(FolderOf(destination), NameOf(destination), error))
        return false;
    std::string reason;
    if (!WriteAll(temp.Descriptor(), bytes, reason)) {
        error = "cannot write " + temp.Path() + ": " + reason;
        return false;
    }
    if (!TakeOverPermissions(temp.Descriptor(), destination, existing, choices.force, reason)) {
        error = "cannot rewrite " + destination + ": " + reason;
        return false;
    }
    if (choices.flushToDisk && fsync(temp.Descriptor()) != 0) {
        error = "cannot write " + temp.Path() + ": " + ErrorText(errno);
        return false;
    }
    if (!Unchanged(destination, choices)) {
        error = kChangedMeanwhile;
        return false;
    }
    return temp.RenameOver(destination, error);
}

} // namespace

// "css/site.css" gives "css", "site.css" gives "." and "/site.css" gives "/". The result is never
// empty, which AbsoluteFolderOf relies on when it looks at the first character.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool IsAbsolutePath(std::string_view path)
{
    return !path.empty() && path[0] == '/';
}

void RememberUmask()
{
    // umask returns the old mask only while setting a new one, so a second call puts it back.
    // Files created by another thread between the two would get 022, hence the call at start-up.
    const mode_t mask = umask(022);
    umask(mask);
    processUmask.store(mask);
}

namespace {

template <typename Bytes>
bool ReadWholeFileInto(const std::string& path, Bytes& bytes, std::string& error, ReadFacts* facts)
{
    // Opened without waiting, so that a FIFO without a writer is refused, not waited for.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        error = ErrorText(errno);
        return false;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0) {
        error = ErrorText(errno);
        close(descriptor);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder, not a style sheet" : "not a regular file";
        close(descriptor);
        return false;
    }
    if (facts != nullptr) {
        facts->stamp = StampOf(info);
        if (static_cast<uint64_t>(info.st_size) > facts->largest) {
            facts->tooLarge = true;
            error = "the file is too large";
            close(descriptor);
            return false;
        }
    }
    const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    const bool ok = ReadDescriptor(descriptor, bytes, expected, error);
    close(descriptor);
    return ok;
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
    return ReadDescriptor(STDIN_FILENO, bytes, 0, error);
}

bool ReadStandardInput(ReadBuffer& bytes, std::string& error)
{
    return ReadDescriptor(STDIN_FILENO, bytes, 0, error);
}

int64_t ReadStandardInputSome(char* buffer, size_t size)
{
    for (;;) {
        // Returns as soon as some bytes are there, often fewer than size. A size of 0 would return
        // 0 and look like the end of the input.
        const ssize_t count = read(STDIN_FILENO, buffer, size);
        if (count >= 0)
            return count;
        if (errno != EINTR)
            return -1;
    }
}

bool WriteStandardOutput(std::string_view bytes, std::string& error)
{
    if (!WriteAll(STDOUT_FILENO, bytes, error)) {
        error = "cannot write to standard output: " + error;
        return false;
    }
    return true;
}

void WriteStandardError(std::string_view bytes)
{
    // A failure to write to standard error has nowhere left to be reported.
    std::string ignored;
    WriteAll(STDERR_FILENO, bytes, ignored);
}

bool MayRewrite(const std::string& path, std::string& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = ErrorText(errno);
        return false;
    }
    // Permission bits that let nobody write are the owner's wish, even where the user
    // (root) could write all the same.
    if ((info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) {
        error = "the file is read-only";
        return false;
    }
    return true;
}

uint64_t HardLinkCount(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_nlink) : 0;
}

bool ReplaceFile(const std::string& target, std::string_view bytes, const WriteChoices& choices,
    std::string& error)
{
    std::string destination = target;
    if (char* resolved = realpath(target.c_str(), nullptr)) {
        destination = resolved;
        std::free(resolved);
    }

    struct stat existing;
    const bool exists = stat(destination.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        error = "cannot write " + target + ": not a regular file";
        return false;
    }
    if (exists && existing.st_nlink > 1)
        return RewriteInPlace(destination, bytes, choices, error);
    switch (ReplaceThroughUnnamedFile(destination, exists ? &existing : nullptr, bytes, choices, error)) {
    case UnnamedOutcome::done:
        return true;
    case UnnamedOutcome::failed:
        return false;
    case UnnamedOutcome::unsupported:
        break;
    }
    return ReplaceThroughTemporaryName(destination, exists ? &existing : nullptr, bytes, choices, error);
}
