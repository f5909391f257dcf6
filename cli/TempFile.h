// A temporary file that is removed when it goes out of scope, unless it was put in
// place of another file. Every temporary file of the command is also listed where the
// handler of an interrupting signal (Ctrl-C, a kill, a lost terminal) finds it, so
// that no temporary file outlives the command on any path.
#pragma once

#include <string>

class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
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

// Installs the handlers that remove the listed temporary files on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT before the signal takes its usual effect, and ignores SIGPIPE so
// that a closed output pipe is reported as a write error, not a silent death.
void InstallSignalCleanup();

// The folder for temporary files that belong to no particular target: $TMPDIR or /tmp.
std::string TemporaryFolder();
