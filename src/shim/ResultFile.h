// The result file GetFormatedCssText writes: in text mode, so every LF becomes CR LF.
// The text goes into a temporary file in the result's folder, which replaces the result
// only once it is complete (with the permissions of the file it replaces), so a failed
// write leaves the old file, or none, and never a part of the new one; the source may be
// the result. A result reached through a symbolic link is replaced where the link
// points. One with other hard links is written where it is, so that all its names keep
// seeing it: the whole text is held until the commit, which writes first what goes
// beyond the old text (where that finds no room, the old text stays whole), then the
// rest over the old text, and then cuts the file to its length, so that it is never
// longer than the longer of the two (on Windows too, where the replacement would split
// the names). Devices and pipes are written where they are.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ResultFile {
public:
    ResultFile() = default;
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;
    // Removes the temporary file of a write that was not committed.
    ~ResultFile();

    // Makes the file the text goes to; false when the result cannot be written at all
    // (its folder is not there or not writable, it is a folder or a read-only file).
    bool Open(const std::string& path);
    void Write(std::string_view text);
    // Hands the text to the file and puts it in the result's place; false when any
    // write, the close or the replacement failed, with Failure() saying why.
    bool Commit();
    // The cause of the failure, as the system words it ("No space left on device").
    const std::string& Failure() const { return failure_; }

private:
    void Put(const char* bytes, size_t size);
    void Flush();
    void Fail(int error);
    void Discard();
    void RewriteInPlace();

    std::FILE* file_ = nullptr;
    std::string target_;      // the file the text replaces
    std::string temporary_;   // empty when writing in place
    int inPlace_ = -1;        // the file with other names, rewritten at the commit
    std::string held_;        // its new text
    std::unique_ptr<char[]> buffer_;
    size_t buffered_ = 0;
    bool failed_ = false;
    std::string failure_;
};
