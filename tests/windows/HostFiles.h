// Files and folders as the host programs make and read them, with 8-bit paths through
// the platform's narrow functions (on Windows those of the ANSI code page), and a
// scratch folder that takes everything a run makes and is removed with it.
#pragma once

#include <string>
#include <vector>

// The platform's folder separator, as its hosts write paths.
char Separator();
std::string Join(const std::string& folder, const std::string& name);

bool WriteBytes(const std::string& path, const std::string& bytes);
// Gives the existing file a second name.
bool MakeHardLink(const std::string& existing, const std::string& name);
// The whole file; false when it cannot be read.
bool ReadBytes(const std::string& path, std::string& bytes);
bool FileExists(const std::string& path);
// Whether the file is found under the name that the ANSI code page gives the path's
// bytes, through the wide-character functions (elsewhere: FileExists).
bool FileExistsByWideName(const std::string& path);

// A folder made at construction; every file and folder made through it is removed,
// last first, when it goes, whatever the run's outcome.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& path);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    // The path of a file in the folder, or in a folder made in it, which is removed at
    // the end if it was made.
    std::string File(const std::string& name);
    std::string File(const std::string& folder, const std::string& name);
    // Makes a folder in the folder; its path, or an empty text when it cannot be made.
    std::string Folder(const std::string& name);

private:
    std::string path_;
    bool made_ = false;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
};
