/*
 * Loads whole files in binary mode and, for text, cuts them at the first end-of-text character and
 * turns CR LF into LF; results are swapped in last, so a failed read leaves the caller's string
 * unchanged.
 */
#include "support/TextFile.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char kEndOfText = '\x1A';

} // namespace

void ApplyTextMode(std::string& bytes)
{
    if (const void* end = std::memchr(bytes.data(), kEndOfText, bytes.size()))
        bytes.resize(static_cast<size_t>(static_cast<const char*>(end) - bytes.data()));
    const char* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
    if (cr == nullptr)
        return;
    // From the first CR on, every CR LF pair loses its CR.
    const size_t n = bytes.size();
    size_t out = static_cast<size_t>(cr - bytes.data());
    for (size_t i = out; i < n; ++i) {
        const char c = bytes[i];
        // Only a CR directly before an LF goes: "a\r\r\nb" becomes "a\r\nb", and a CR as last byte
        // stays.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue; // the LF that follows is kept
        bytes[out++] = c;
    }
    bytes.resize(out);
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // One read of the size the file has, then smaller ones for whatever it has grown by.
    std::string read;
    struct stat status;
    // The size is only a hint: for a pipe, or a file reporting zero, the string stays empty and
    // the loop below reads everything.
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        try {
            read.resize(static_cast<size_t>(status.st_size));
        } catch (...) {
            // The handle has no owner that would close it when the allocation throws.
            std::fclose(file);
            throw;
        }
    }
    size_t size = std::fread(&read[0], 1, read.size(), file);
    bool ok = std::ferror(file) == 0;
    char chunk[65536];
    while (ok) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        ok = std::ferror(file) == 0;
        if (got == 0)
            break;
        // After a short first read this drops the unfilled tail, so the chunk lands right behind
        // the bytes read.
        read.resize(size);
        read.append(chunk, got);
        size = read.size();
    }
    std::fclose(file);
    if (!ok)
        return false;
    read.resize(size);
    bytes.swap(read);
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    ApplyTextMode(bytes);
    text.swap(bytes);
    return true;
}
