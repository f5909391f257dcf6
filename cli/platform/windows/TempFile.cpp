// Temporary files and their removal when the console asks the command to stop (Ctrl-C,
// Ctrl-Break, a closed console window, a log-off or a shutdown), on Windows. The file is
// created and listed under one lock, which the console's handler takes and keeps, so that
// no new temporary file appears once it has removed the listed ones.
#include "TempFile.h"

#include "SystemError.h"

#include <atomic>
#include <cstdio>
#include <io.h>
#include <mutex>
#include <windows.h>

namespace {

std::atomic<unsigned> nameCounter{0};
std::atomic<bool> stopping{false};
std::mutex creating;

BOOL WINAPI RemoveListedFilesAndStop(DWORD)
{
    stopping.store(true);
    creating.lock();  // kept: the process ends once the handlers have run
    RemoveListedTemporaryPaths([](const char* path) { DeleteFileA(path); });
    return FALSE;  // the default handler ends the process
}

} // namespace

TempFile::~TempFile()
{
    Remove();
}

// Windows' moments need no waiting: the console's handler holds the creation lock.
ReplacementWindow::ReplacementWindow() : open_(!stopping.load()) {}

ReplacementWindow::~ReplacementWindow() = default;

bool StopRequested()
{
    return stopping.load();
}

std::string TemporaryNameFor(const std::string& folder, const std::string& targetName)
{
    const std::string place = folder.empty() ? std::string(".") : folder;
    const bool ended = place.back() == '/' || place.back() == '\\' || place.back() == ':';
    char middle[48];
    std::snprintf(middle, sizeof middle, "0-%lu-%u-", GetCurrentProcessId(), nameCounter.fetch_add(1));
    return place + (ended ? "" : "/") + kTemporaryPrefix + middle + targetName.substr(0, 128);
}

bool RemoveStaleTemporaries(const std::string&, std::vector<std::string>&, std::string&)
{
    return true;  // the console's handler leaves none
}

bool TempFile::Create(const std::string& folder, const std::string& targetName, std::string& error)
{
    Remove();
    const std::string place = folder.empty() ? std::string(".") : folder;
    std::lock_guard<std::mutex> lock(creating);
    DWORD failure = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && failure == ERROR_FILE_EXISTS; ++attempt) {
        const std::string name = TemporaryNameFor(folder, targetName);
        const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            failure = GetLastError();
            continue;
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
        if (descriptor < 0) {
            CloseHandle(file);
            DeleteFileA(name.c_str());
            error = "cannot create a temporary file in " + place + ": too many open files";
            return false;
        }
        path_ = name;
        descriptor_ = descriptor;
        slot_ = ListTemporaryPath(path_);
        return true;
    }
    error = "cannot create a temporary file in " + place + ": " + SystemErrorText(failure);
    return false;
}

bool TempFile::Close()
{
    if (descriptor_ < 0)
        return true;
    const int result = _close(descriptor_);
    descriptor_ = -1;
    return result == 0;
}

bool TempFile::RenameOver(const std::string& target, std::string& error)
{
    if (!Close()) {
        error = "cannot write " + path_ + ": " + SystemErrorText(GetLastError());
        return false;
    }
    if (!MoveFileExA(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = "cannot replace " + target + ": " + SystemErrorText(GetLastError());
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
        DeleteFileA(path_.c_str());
        path_.clear();
    }
    UnlistTemporaryPath(slot_);
    slot_ = -1;
}

void IgnoreClosedPipes()
{
}

void InstallSignalCleanup()
{
    // A closed output pipe makes a write fail with an error code, never ends the process
    // silently: nothing more to ask for.
    SetConsoleCtrlHandler(RemoveListedFilesAndStop, TRUE);
}
