// Reading style sheets whole and writing results: standard output and standard error,
// or a file replaced safely. The functions are the command's platform layer for files:
// this header says what they do, and each system has its own implementation
// (platform/posix/ and platform/windows/).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a whole file into bytes, reusing their storage (a folder is refused). On
// failure returns false and says why.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Reads standard input to its end.
bool ReadStandardInput(std::string& bytes, std::string& error);

// Reads what standard input has, at most size bytes, waiting until there is at least
// one: the count, 0 at its end, -1 when it cannot be read.
int64_t ReadStandardInputSome(char* buffer, size_t size);

// Writes all bytes to standard output, or to standard error.
bool WriteStandardOutput(std::string_view bytes, std::string& error);
void WriteStandardError(std::string_view bytes);

struct WriteChoices {
    bool flushToDisk = false;  // wait until the system has the bytes on the disk (fsync)
};

// Puts bytes in place of the file at target. A symbolic link stays a link: the file it
// leads to is the one replaced. A file with other hard links is rewritten where it is,
// so that every name keeps the new text; any other file is replaced by a complete new
// one (written unnamed in the same folder where the system allows it, else under a
// temporary name there) renamed over it, so that the target is always either the old
// or the new text. The target keeps its permission bits (and, where allowed, its owner
// and group); a new file gets the permissions the umask allows. On any failure the
// target is left as it was and no temporary file remains.
bool ReplaceFile(const std::string& target, std::string_view bytes, const WriteChoices& choices,
    std::string& error);

// Whether the file at path may be rewritten: false, with the reason, when the user
// cannot write it or when its permissions let nobody write it.
bool MayRewrite(const std::string& path, std::string& error);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// Whether a path starts from a root of the system's own (not from the working folder).
bool IsAbsolutePath(std::string_view path);

// Records the process's umask, for the permissions of newly created results. Called
// once at start-up.
void RememberUmask();
