// Reading style sheets whole and writing results: standard output, or a file replaced
// safely (a temporary file in the same folder, renamed over the target only once the
// whole result is written, keeping the target's permissions).
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// Reads a whole file (a folder is refused). regular tells whether it is a regular file,
// which can be read again by its path. On failure returns false and says why.
bool ReadWholeFile(const std::string& path, std::string& bytes, bool& regular, std::string& error);

// Reads standard input to its end.
bool ReadStandardInput(std::string& bytes, std::string& error);

// Writes all bytes to a descriptor, retrying short writes.
bool WriteAll(int descriptor, std::string_view bytes, std::string& error);

// Writes all bytes to standard output.
bool WriteStandardOutput(std::string_view bytes, std::string& error);

// Puts bytes in place of the file at target (following a symbolic link to the file it
// names). The target keeps its permission bits (and, where allowed, its owner and
// group); a new file gets the permissions the umask allows. On any failure the target
// is left as it was and no temporary file remains.
bool ReplaceFile(const std::string& target, std::string_view bytes, std::string& error);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// Records the process's umask, for the permissions of newly created results. Called
// once at start-up.
void RememberUmask();
