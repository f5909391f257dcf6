// Temporary files and their removal on signals, on POSIX systems. The stopping signals
// are blocked in every thread and taken by one thread of their own, which lets the
// moments that name or rename a file finish, removes the listed files and only then ends
// the process the way the signal would have; the workers see the request and start
// nothing new.
#include "TempFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> stopping{false};
std::atomic<int> openWindows{0};
std::atomic<unsigned> nameCounter{0};

// How long the signal's thread waits for the moments in progress: they are a system
// call or two, or the rewriting of one multiply linked file.
constexpr int kWindowWaitMilliseconds = 10000;

sigset_t StoppingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&set, signal);
    return set;
}

void TakeStoppingSignals(sigset_t set)
{
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    stopping.store(true);
    for (int waited = 0; waited < kWindowWaitMilliseconds && openWindows.load() != 0; ++waited)
        usleep(1000);
    RemoveListedTemporaryPaths([](const char* path) { unlink(path); });
    std::signal(signal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// A program the command starts gets the signals as usual.
extern "C" void UnblockStoppingSignalsInChild()
{
    const sigset_t set = StoppingSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

std::string ErrorText(int number)
{
    return std::strerror(number);
}

// Reads the decimal number at text[at...] up to the next '-': false when there is none.
bool ReadNumber(const std::string& text, size_t& at, unsigned long long& number)
{
    const size_t start = at;
    number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 19)
        number = number * 10 + static_cast<unsigned>(text[at++] - '0');
    return at > start && at < text.size() && text[at++] == '-';
}

} // namespace

ReplacementWindow::ReplacementWindow()
{
    openWindows.fetch_add(1);
    open_ = !stopping.load();
    if (!open_)
        openWindows.fetch_sub(1);
}

ReplacementWindow::~ReplacementWindow()
{
    if (open_)
        openWindows.fetch_sub(1);
}

bool StopRequested()
{
    return stopping.load();
}

std::string TemporaryNameFor(const std::string& folder, const std::string& targetName)
{
    char middle[80];
    std::snprintf(middle, sizeof middle, "%lu-%ld-%u-", static_cast<unsigned long>(getuid()),
        static_cast<long>(getpid()), nameCounter.fetch_add(1));
    // A long name is cut, so that the temporary one stays within the system's limit.
    return (folder.empty() ? std::string(".") : folder) + "/" + kTemporaryPrefix + middle + targetName.substr(0, 128);
}

TempFile::~TempFile()
{
    Remove();
}

bool TempFile::Create(const std::string& folder, const std::string& targetName, std::string& error)
{
    Remove();
    int failure = EEXIST;
    for (int attempt = 0; attempt < 100 && failure == EEXIST; ++attempt) {
        const std::string name = TemporaryNameFor(folder, targetName);
        const ReplacementWindow window;
        if (!window.Open()) {
            failure = EINTR;
            break;
        }
        // Listed before it exists, so that the signal's thread cannot miss it.
        const int slot = ListTemporaryPath(name);
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        failure = errno;
        if (descriptor >= 0) {
            path_ = name;
            descriptor_ = descriptor;
            slot_ = slot;
            return true;
        }
        UnlistTemporaryPath(slot);
    }
    const std::string place = folder.empty() ? std::string(".") : folder;
    error = "cannot create a temporary file in " + place + ": "
        + (failure == EINTR ? std::string("the command is stopping") : ErrorText(failure));
    return false;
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
    const ReplacementWindow window;
    if (!window.Open()) {
        error = "cannot replace " + target + ": the command is stopping";
        return false;
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + ErrorText(errno);
        return false;
    }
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

bool RemoveStaleTemporaries(const std::string& folder, std::vector<std::string>& removed, std::string& error)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = ErrorText(errno);
        return false;
    }
    const size_t prefixSize = std::strlen(kTemporaryPrefix);
    const unsigned long long user = getuid();
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefixSize, kTemporaryPrefix) != 0)
            continue;
        size_t at = prefixSize;
        unsigned long long owner = 0;
        unsigned long long process = 0;
        unsigned long long serial = 0;
        if (!ReadNumber(name, at, owner) || !ReadNumber(name, at, process) || !ReadNumber(name, at, serial)
            || at == name.size() || owner != user)
            continue;
        // Ours, a plain file with no other name, and left by a process that is gone.
        const std::string path = folder + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()
            || info.st_nlink != 1)
            continue;
        const pid_t pid = static_cast<pid_t>(process);
        if (static_cast<unsigned long long>(pid) != process || pid == getpid() || pid <= 0
            || !(kill(pid, 0) != 0 && errno == ESRCH))
            continue;
        if (unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    closedir(dir);
    return true;
}

void IgnoreClosedPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void InstallSignalCleanup()
{
    const sigset_t set = StoppingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_atfork(nullptr, nullptr, UnblockStoppingSignalsInChild);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        std::thread(TakeStoppingSignals, set).detach();
    } catch (const std::exception&) {
        // Without a thread of their own the signals take their usual effect at once.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}
