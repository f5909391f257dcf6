// Temporary files and their removal on signals, on POSIX systems.
#include "TempFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Deletes the listed files, then restores the default action and raises the signal again, so that
// the process still ends as killed by that signal. The raised signal stays pending until this
// handler returns.
extern "C" void RemoveListedFilesAndRaise(int signal)
{
    RemoveListedTemporaryPaths([](const char* path) { unlink(path); });
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string ErrorText(int number)
{
    return std::strerror(number);
}

} // namespace

TempFile::~TempFile()
{
    Remove();
}

bool TempFile::Create(const std::string& folder, const std::string& stem, std::string& error)
{
    Remove();
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "/" + stem + ".XXXXXX";
    // mkostemp writes the chosen name over the six X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Signals are held back between creating the file and listing it, so that an
    // interruption cannot leave it behind.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    // Kept at once, as the calls that follow may change errno before the message is built.
    const int failure = errno;
    if (descriptor >= 0) {
        path_.assign(name.data());
        descriptor_ = descriptor;
        slot_ = ListTemporaryPath(path_);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0) {
        error = "cannot create a temporary file in " + (folder.empty() ? std::string(".") : folder) + ": "
            + ErrorText(failure);
        return false;
    }
    return true;
}

bool TempFile::Close()
{
    if (descriptor_ < 0)
        return true;
    const int result = close(descriptor_);
    // Cleared even on failure, so that a later Close() or Remove() cannot close a number since
    // given to another file.
    descriptor_ = -1;
    return result == 0 || errno == EINTR;
}

bool TempFile::RenameOver(const std::string& target, std::string& error)
{
    if (!Close()) {
        error = "cannot write " + path_ + ": " + ErrorText(errno);
        return false;
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + ErrorText(errno);
        return false;
    }
    // Unlisted only after the rename, so that a signal before it still removes the file. After a
    // failed rename the path stays set, for Remove() to delete.
    UnlistTemporaryPath(slot_);
    slot_ = -1;
    path_.clear();
    return true;
}

void TempFile::Remove()
{
    Close();
    if (!path_.empty()) {
        unlink(path_.c_str());
        path_.clear();
    }
    UnlistTemporaryPath(slot_);
    slot_ = -1;
}

void InstallSignalCleanup()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveListedFilesAndRaise;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
    // A write to a closed pipe then fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}
