// Temporary files and their removal on signals.
#include "TempFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The listed paths live in fixed storage so that the signal handler touches nothing
// but plain memory and unlink(). The command holds at most three at a time.
constexpr int kSlotCount = 8;
// Includes the closing zero, so the longest path that can be listed has 4095 characters.
constexpr size_t kSlotPathSize = 4096;
char slotPaths[kSlotCount][kSlotPathSize];
volatile sig_atomic_t slotUsed[kSlotCount];

// Gives the slot, or -1 when the path is too long or no slot is free; the file then still works
// but is not removed on a signal. The flag is set after the copy, so a used slot holds a whole
// path.
int ListPath(const std::string& path)
{
    if (path.size() >= kSlotPathSize)
        return -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slotUsed[slot] == 0) {
            std::memcpy(slotPaths[slot], path.c_str(), path.size() + 1);
            slotUsed[slot] = 1;
            return slot;
        }
    }
    return -1;
}

// Accepts -1, so callers need not ask whether their path was listed.
void UnlistPath(int slot)
{
    if (slot >= 0)
        slotUsed[slot] = 0;
}

extern "C" void RemoveListedFilesAndRaise(int signal)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slotUsed[slot] != 0)
            unlink(slotPaths[slot]);
    }
    // With the default action restored, raising the signal again ends the process by that signal,
    // which its parent can then see.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string ErrorText(int number)
{
    return std::strerror(number);
}

} // namespace

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(other.descriptor_), slot_(other.slot_)
{
    // The source is emptied so that its destructor neither deletes the file nor frees the slot
    // that now belong to this object.
    other.path_.clear();
    other.descriptor_ = -1;
    other.slot_ = -1;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    if (this != &other) {
        // The file held so far is removed first; without the self test, a move onto itself would
        // delete its own file.
        Remove();
        path_ = std::move(other.path_);
        descriptor_ = other.descriptor_;
        slot_ = other.slot_;
        other.path_.clear();
        other.descriptor_ = -1;
        other.slot_ = -1;
    }
    return *this;
}

TempFile::~TempFile()
{
    Remove();
}

bool TempFile::Create(const std::string& folder, const std::string& stem, std::string& error)
{
    Remove();
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "/" + stem + ".XXXXXX";
    // mkostemp writes the chosen name over the X characters, so it needs a writable,
    // zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Signals are held back between creating the file and listing it, so that an
    // interruption cannot leave it behind.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    // Saved at once, because the call that restores the signals may change errno.
    const int failure = errno;
    if (descriptor >= 0) {
        path_.assign(name.data());
        descriptor_ = descriptor;
        slot_ = ListPath(path_);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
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
    // Cleared whatever close returned, so the descriptor is never closed twice and a further call
    // simply succeeds.
    descriptor_ = -1;
    return result == 0 || errno == EINTR;
}

bool TempFile::RenameOver(const std::string& target, std::string& error)
{
    // Closing first lets a late write error show while the target is still untouched. After either
    // failure the object keeps its path, so Remove can still delete the file.
    if (!Close()) {
        error = "cannot write " + path_ + ": " + ErrorText(errno);
        return false;
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + ErrorText(errno);
        return false;
    }
    UnlistPath(slot_);
    slot_ = -1;
    // An empty path tells the destructor that nothing is left to delete.
    path_.clear();
    return true;
}

void TempFile::Remove()
{
    Close();
    if (!path_.empty()) {
        // Deleted before it is unlisted, so a signal arriving between the two finds the path still
        // listed.
        unlink(path_.c_str());
        path_.clear();
    }
    UnlistPath(slot_);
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
    // Writing to a closed pipe then fails with an error instead of ending the process with its
    // files left behind.
    std::signal(SIGPIPE, SIG_IGN);
}

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (folder != nullptr && folder[0] != '\0')
        return folder;
    return "/tmp";
}
