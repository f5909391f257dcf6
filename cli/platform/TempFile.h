// Temporary files beside a target, and their removal on signals. Every named temporary
// file of the command is listed where the handler of an interrupting signal (Ctrl-C, a
// kill, a lost terminal) finds it, so that none outlives the command on any path the
// process can still act on. Part of the platform layer; platform/posix/ and
// platform/windows/ implement it.
#pragma once

#include <string>

class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // Creates a new, empty file, readable and writable by its owner only, in folder,
    // named after stem with a unique ending. On failure returns false and says why.
    bool Create(const std::string& folder, const std::string& stem, std::string& error);

    const std::string& Path() const { return path_; }
    // The open descriptor of the file, or -1 once closed.
    int Descriptor() const { return descriptor_; }
    // Closes the descriptor; false when the close reports a failed write.
    bool Close();
    // Renames the file over target. On success the file is no longer temporary.
    bool RenameOver(const std::string& target, std::string& error);
    // Closes and removes the file now.
    void Remove();

private:
    std::string path_;
    int descriptor_ = -1;
    int slot_ = -1;
};

// Lists a path for removal on a signal; returns its slot, or -1 when none is free.
// Safe to call from any thread.
int ListTemporaryPath(const std::string& path);
void UnlistTemporaryPath(int slot);

// Calls remove on every listed path; safe in a signal handler when remove is
// (platform/TemporaryPaths.cpp, for every system).
void RemoveListedTemporaryPaths(void (*remove)(const char* path));

// Installs the handlers that remove the listed temporary files on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT before the signal takes its usual effect, and ignores SIGPIPE so
// that a closed output pipe is reported as a write error, not a silent death. On Windows
// the console's stop events (Ctrl-C, Ctrl-Break, a closed window) take their place.
void InstallSignalCleanup();
