// File reading and safe replacement on POSIX systems: an unnamed file (O_TMPFILE)
// given its name only when complete where the system has it, a listed temporary name
// otherwise, and rewriting in place for a file with several hard links.
#include "FileAccess.h"

#include "TempFile.h"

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

namespace {

// The umask as RememberUmask found it, or 022 until that has run. It is kept because the system
// tells the umask only when a new one is set, and that would change it for every thread. Atomic,
// so any thread may read it.
std::atomic<unsigned> processUmask{022};
// Gives each call of CandidateName its own serial, so that two threads of one process never try
// the same name; the process id in the name keeps processes apart.
std::atomic<unsigned> nameCounter{0};

std::string ErrorText(int number)
{
    return std::strerror(number);
}

// Reads to the end of the descriptor straight into the text's own storage, sized for
// expected bytes (and one more, which tells the end at once) and doubled as needed.
bool ReadDescriptor(int descriptor, std::string& bytes, size_t expected, std::string& error)
{
    // For a file of 1000 bytes the storage is 1001: the first read can take all 1000, and the
    // second, with one byte of room, returns 0 without any doubling. An expected size of 0 means
    // unknown and starts at 64 KiB.
    bytes.resize(expected > 0 ? expected + 1 : 65536);
    size_t size = 0;
    for (;;) {
        // There must be room before each read: a read of zero bytes returns 0, which would pass
        // for the end of the input.
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(descriptor, &bytes[size], bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            // The text read so far is dropped, so a failed read never hands over part of a file.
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

// Gives the new file the target's permission bits, and its owner and group where the
// system allows it.
bool TakeOverPermissions(int descriptor, const struct stat* existing, std::string& error)
{
    // An existing file passes on all its bits, set-user-ID and the like included. A new one gets
    // what the umask leaves: 0666 with umask 022 gives 0644.
    const mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : (0666 & ~processUmask.load());
    // Giving a file to another owner usually needs privilege, so the second try changes the group
    // alone (-1 leaves the owner as it is). Failure of both is accepted. This comes before fchmod
    // because a change of owner can clear the set-user-ID and set-group-ID bits.
    if (existing != nullptr && fchown(descriptor, existing->st_uid, existing->st_gid) != 0)
        (void)!fchown(descriptor, static_cast<uid_t>(-1), existing->st_gid);
    if (fchmod(descriptor, mode) != 0) {
        error = ErrorText(errno);
        return false;
    }
    return true;
}

// Rewrites a file with several names where it is: room for the new text is taken first,
// so that running out of space cannot leave it half written.
bool RewriteInPlace(const std::string& path, const struct stat& existing, std::string_view bytes,
    const WriteChoices& choices, std::string& error)
{
    // Opened without O_TRUNC, so the old text is not thrown away before room for the new one has
    // been sought.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        return false;
    }
    const off_t length = static_cast<off_t>(bytes.size());
    bool ok = true;
    if (length > existing.st_size) {
        // posix_fallocate returns its error number instead of setting errno. EOPNOTSUPP and EINVAL
        // are taken to mean that the file system cannot reserve room, and the writing goes ahead
        // without it.
        const int failure = posix_fallocate(descriptor, 0, length);
        if (failure != 0 && failure != EOPNOTSUPP && failure != EINVAL) {
            error = "cannot write " + path + ": " + ErrorText(failure);
            ok = false;
        }
    }
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t wrote = pwrite(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0) {
            error = "cannot write " + path + ": " + ErrorText(errno);
            ok = false;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    // Cuts off what is left of a longer old text: 80 new bytes over 100 old ones would otherwise
    // keep the last 20.
    if (ok && ftruncate(descriptor, length) != 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    if (ok && choices.flushToDisk && fsync(descriptor) != 0) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    // A close that fails after an earlier error does not replace that error's message.
    if (close(descriptor) != 0 && ok && errno != EINTR) {
        error = "cannot write " + path + ": " + ErrorText(errno);
        ok = false;
    }
    return ok;
}

// A name for the complete file beside the target, not yet taken.
std::string CandidateName(const std::string& folder, const std::string& name)
{
    // In folder css, for site.css, process 4242 and serial 2, the name is
    // css/.site.css.cssformat.4242.2.
    const unsigned serial = nameCounter.fetch_add(1);
    char ending[48];
    std::snprintf(ending, sizeof ending, ".%ld.%u", static_cast<long>(getpid()), serial);
    return folder + "/." + name + ".cssformat" + ending;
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
    // The target's own folder, because a rename cannot cross from one file system to another.
    const std::string folder = FolderOf(destination);
    // Mode 0600 keeps the text private to its owner until TakeOverPermissions sets the final bits.
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT ? UnnamedOutcome::failed
                                                                                         : UnnamedOutcome::unsupported;
    // Closing is all the cleaning up needed here, as a file without a name vanishes with its last
    // descriptor. The message is built before the call, so close cannot disturb the errno it
    // reports.
    auto fail = [&](const std::string& what) {
        error = what;
        close(descriptor);
        return UnnamedOutcome::failed;
    };
    std::string reason;
    if (!WriteAll(descriptor, bytes, reason))
        return fail("cannot write " + destination + ": " + reason);
    if (!TakeOverPermissions(descriptor, existing, reason))
        return fail("cannot set the permissions of " + destination + ": " + reason);
    if (choices.flushToDisk && fsync(descriptor) != 0)
        return fail("cannot write " + destination + ": " + ErrorText(errno));

    // The entry under /proc leads to the open file, and linkat with AT_SYMLINK_FOLLOW gives that
    // file a name. Where /proc is not mounted the call fails with ENOENT, which counts as
    // unsupported below.
    const std::string procPath = "/proc/self/fd/" + std::to_string(descriptor);
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // Holds back signals on this thread from before the name appears until it is renamed or
    // removed; a handler running here in between could meet a name not yet listed.
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::string name;
    int linked = -1;
    // A name already taken (EEXIST) leads to the next serial, at most 100 times; any other failure
    // ends the search at once.
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        name = CandidateName(folder, NameOf(destination));
        linked = linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            break;
    }
    // Saved now, because the close below may change errno.
    const int linkFailure = errno;
    if (linked != 0) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        close(descriptor);
        if (linkFailure == ENOENT || linkFailure == EPERM || linkFailure == EXDEV)
            return UnnamedOutcome::unsupported;
        error = "cannot write " + destination + ": " + ErrorText(linkFailure);
        return UnnamedOutcome::failed;
    }
    // The slot may be -1 when the list is full or the name too long. The rename goes ahead all the
    // same, and UnlistTemporaryPath ignores a negative slot.
    const int slot = ListTemporaryPath(name);
    const bool renamed = std::rename(name.c_str(), destination.c_str()) == 0;
    // Saved before unlink, which may overwrite it.
    const int renameFailure = errno;
    if (!renamed)
        unlink(name.c_str());
    UnlistTemporaryPath(slot);
    // Signals that arrived meanwhile act from here on, when the temporary name is gone either way.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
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

// Takes the same steps as the unnamed way, but under a visible name from the start: write, set
// permissions, flush if asked, and only then rename. Every early return leaves the file to the
// destructor of temp, and the target has not been touched by then.
bool ReplaceThroughTemporaryName(const std::string& destination, const struct stat* existing,
    std::string_view bytes, const WriteChoices& choices, std::string& error)
{
    TempFile temp;
    if (!temp.Create(FolderOf(destination), "." + NameOf(destination) + ".cssformat", error))
        return false;
    std::string reason;
    if (!WriteAll(temp.Descriptor(), bytes, reason)) {
        error = "cannot write " + temp.Path() + ": " + reason;
        return false;
    }
    if (!TakeOverPermissions(temp.Descriptor(), existing, reason)) {
        error = "cannot set the permissions of " + temp.Path() + ": " + reason;
        return false;
    }
    if (choices.flushToDisk && fsync(temp.Descriptor()) != 0) {
        error = "cannot write " + temp.Path() + ": " + ErrorText(errno);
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

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = ErrorText(errno);
        return false;
    }
    struct stat info;
    // Asks about the open descriptor, not the path, so the facts belong to the very file that is
    // read, even if the path is replaced meanwhile.
    if (fstat(descriptor, &info) != 0) {
        error = ErrorText(errno);
        close(descriptor);
        return false;
    }
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a style sheet";
        close(descriptor);
        return false;
    }
    // The size is only a hint for the first buffer. Pipes, devices and files that report size 0
    // are read as of unknown length.
    const size_t expected = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    const bool ok = ReadDescriptor(descriptor, bytes, expected, error);
    close(descriptor);
    return ok;
}

bool ReadStandardInput(std::string& bytes, std::string& error)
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

bool ReplaceFile(const std::string& target, std::string_view bytes, const WriteChoices& choices,
    std::string& error)
{
    std::string destination = target;
    // realpath fails for a file that does not exist yet, and the path is then used as given. Its
    // result is allocated with malloc and must be freed here.
    if (char* resolved = realpath(target.c_str(), nullptr)) {
        destination = resolved;
        std::free(resolved);
    }

    struct stat existing;
    const bool exists = stat(destination.c_str(), &existing) == 0;
    // A rename would put a plain file in the place of a device such as /dev/null.
    if (exists && !S_ISREG(existing.st_mode)) {
        error = "cannot write " + target + ": not a regular file";
        return false;
    }
    // A rename would move only this name to the new file and leave the other hard links with the
    // old text.
    if (exists && existing.st_nlink > 1)
        return RewriteInPlace(destination, existing, bytes, choices, error);
    switch (ReplaceThroughUnnamedFile(destination, exists ? &existing : nullptr, bytes, choices, error)) {
    case UnnamedOutcome::done:
        return true;
    case UnnamedOutcome::failed:
        return false;
    case UnnamedOutcome::unsupported:
        break;
    }
    // Starts again from the full text; nothing of the unnamed attempt remains.
    return ReplaceThroughTemporaryName(destination, exists ? &existing : nullptr, bytes, choices, error);
}
