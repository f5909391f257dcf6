// Reading style sheets whole and writing results: standard output and standard error,
// or a file replaced safely. The functions are the command's platform layer for files:
// this header says what they do, and each system has its own implementation
// (platform/posix/ and platform/windows/).
#pragma once

#include "ReadBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>

// What tells that a file changed after it was read: which file it is, its size and
// its modification time.
struct FileStamp {
    bool known = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp& other) const
    {
        return known == other.known && device == other.device && inode == other.inode && size == other.size
            && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// What a reading may take and what it found.
struct ReadFacts {
    uint64_t largest = UINT64_MAX;  // a larger file is not read: tooLarge
    bool tooLarge = false;
    FileStamp stamp;                // the file as it was read
};

// Reads a whole regular file into bytes, reusing their storage; a folder, a FIFO, a
// device or a socket is refused ("not a regular file"), without waiting for a writer.
// On failure returns false and says why.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, ReadFacts* facts = nullptr);

// Reads standard input to its end.
bool ReadStandardInput(std::string& bytes, std::string& error);

// The same into storage that is not zeroed first: a style sheet's bytes are written once.
bool ReadWholeFile(const std::string& path, ReadBuffer& bytes, std::string& error, ReadFacts* facts = nullptr);
bool ReadStandardInput(ReadBuffer& bytes, std::string& error);

// Reads what standard input has, at most size bytes, waiting until there is at least
// one: the count, 0 at its end, -1 when it cannot be read.
int64_t ReadStandardInputSome(char* buffer, size_t size);

// Writes all bytes to standard output, or to standard error.
bool WriteStandardOutput(std::string_view bytes, std::string& error);
void WriteStandardError(std::string_view bytes);

struct WriteChoices {
    bool flushToDisk = false;  // wait until the system has the bytes on the disk (fsync)
    // When given: the file as it was read. A target that is no longer that file, or has
    // changed since, is left alone (the failure says so), so that nothing written to it
    // meanwhile is lost.
    const FileStamp* unchangedSince = nullptr;
    // Replace the file even where its owner, extended attributes or ACLs cannot be kept.
    bool force = false;
};

// The failure ReplaceFile reports for a target that changed after it was read.
constexpr const char* kChangedMeanwhile = "the file changed after it was read; it was not rewritten";

// Puts bytes in place of the file at target. A symbolic link stays a link: the file it
// leads to is the one replaced. A file with other hard links is rewritten where it is
// (the new text first, then cut to its length), so that every name keeps the new text
// and the file is never longer than the longer of the two; any other file is replaced
// by a complete new one (written unnamed in the same folder where the system allows it,
// else under a temporary name there) renamed over it, so that the target is always
// either the old or the new text. The target keeps its permission bits, its extended
// attributes and ACLs, and its owner and group where the process may set them; where it
// may not, a file of another owner is refused unless choices.force. A new file gets the
// permissions the umask allows. On any failure the target is left as it was and no
// temporary file remains.
bool ReplaceFile(const std::string& target, std::string_view bytes, const WriteChoices& choices,
    std::string& error);

// Whether the file at path may be rewritten: false, with the reason, when the user
// cannot write it or when its permissions let nobody write it.
bool MayRewrite(const std::string& path, std::string& error);

// How many names (hard links) the file at path has, following a symbolic link; 0 when
// it cannot be told.
uint64_t HardLinkCount(const std::string& path);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// Whether a path starts from a root of the system's own (not from the working folder).
bool IsAbsolutePath(std::string_view path);

// Records the process's umask, for the permissions of newly created results. Called
// once at start-up.
void RememberUmask();
