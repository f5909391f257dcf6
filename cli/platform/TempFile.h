// Temporary files beside a target, and their removal on signals. Every named temporary
// file of the command is listed where the handler of an interrupting signal (Ctrl-C, a
// kill, a lost terminal) finds it, so that none outlives the command on any path the
// process can still act on. Part of the platform layer; platform/posix/ and
// platform/windows/ implement it.
#pragma once

#include <string>
#include <vector>

// Every named temporary file of the command is called kTemporaryPrefix, the user's id,
// the process's id, a serial number and the target's name, joined by '-': hidden from
// folder walks, and recognisable as a stale one of the same user's when the process is
// gone.
constexpr const char* kTemporaryPrefix = ".cssformat-";

// The name of a new temporary file beside a target in folder.
std::string TemporaryNameFor(const std::string& folder, const std::string& targetName);

class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // Creates a new, empty file, readable and writable by its owner only, in folder,
    // named for the target as TemporaryNameFor says. On failure returns false and says
    // why.
    bool Create(const std::string& folder, const std::string& targetName, std::string& error);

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

// A moment in which a file is named, renamed or rewritten where it is, which a stopping
// signal lets finish before it removes the listed files and ends the process. Open() is
// false once a stop has been asked for: the moment must then not begin.
class ReplacementWindow {
public:
    ReplacementWindow();
    ReplacementWindow(const ReplacementWindow&) = delete;
    ReplacementWindow& operator=(const ReplacementWindow&) = delete;
    ~ReplacementWindow();
    bool Open() const { return open_; }

private:
    bool open_ = false;
};

// Whether a stopping signal (or the console's stop) has come: workers start no new file.
bool StopRequested();

// Removes from folder the temporary files that the same user's runs of the command left
// when they were killed (their process is gone), adding each one's path to removed.
// False, with the reason, when the folder cannot be read.
bool RemoveStaleTemporaries(const std::string& folder, std::vector<std::string>& removed, std::string& error);

// Installs the handling that removes the listed temporary files on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT before the signal takes its usual effect (on POSIX systems one
// thread takes them, blocked in all others: call this before starting any thread), and ignores SIGPIPE so
// that a closed output pipe is reported as a write error, not a silent death. On Windows
// the console's stop events (Ctrl-C, Ctrl-Break, a closed window) take their place.
void InstallSignalCleanup();
// Only the second half of that, for a run that writes no file (no thread is started):
// SIGPIPE ignored on POSIX systems; nothing on Windows.
void IgnoreClosedPipes();
