/*
 * Loads a whole file into memory and rewrites its line ends there; on the way out, line ends are
 * expanded in a buffer before they reach the file. ReadTextFile gathers the raw bytes and runs
 * ApplyTextMode over them. TextInputStream keeps that text and points its stream buffer straight
 * into it, so the pointers must be set again whenever the text changes. TextOutputFile passes text
 * from Write through Put to Flush, and a failure stays set until the next Open.
 */
#include "support/TextFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char kEndOfText = '\x1A';

} // namespace

void ApplyTextMode(std::string& bytes)
{
    if (const void* end = std::memchr(bytes.data(), kEndOfText, bytes.size()))
        bytes.resize(static_cast<const char*>(end) - bytes.data());
    // Text without a CR needs no further work. Otherwise out trails i over the same storage: for
    // "a\r\nb\r" both start at 1, the first CR is skipped, LF moves to 1 and b to 2, and the final
    // CR is kept at 3, leaving four bytes.
    const char* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
    if (cr == nullptr)
        return;
    // From the first CR on, every CR LF pair loses its CR.
    const size_t n = bytes.size();
    size_t out = static_cast<size_t>(cr - bytes.data());
    for (size_t i = out; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue; // the LF that follows is kept
        bytes[out++] = c;
    }
    bytes.resize(out);
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // One read of the size the file has, then smaller ones for whatever it has grown by.
    std::string bytes;
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes.resize(static_cast<size_t>(status.st_size));
    size_t size = std::fread(&bytes[0], 1, bytes.size(), file);
    bool ok = std::ferror(file) == 0;
    char chunk[65536];
    while (ok) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        ok = std::ferror(file) == 0;
        if (got == 0)
            break;
        // Cuts off what the first read did not fill, so that the chunk follows the bytes really
        // read. When no chunk comes, the resize after the loop does this.
        bytes.resize(size);
        bytes.append(chunk, got);
        size = bytes.size();
    }
    std::fclose(file);
    if (!ok)
        return false;
    bytes.resize(size);
    ApplyTextMode(bytes);
    text.swap(bytes);
    return true;
}

void TextInputStream::Buffer::Reset(std::string& text)
{
    char* begin = text.empty() ? nullptr : &text[0];
    setg(begin, begin, begin ? begin + text.size() : nullptr);
}

TextInputStream::TextInputStream() : std::istream(nullptr)
{
    // buffer_ is built after the istream base, so it can only be attached here. rdbuf also clears
    // the bad state set by the null buffer.
    rdbuf(&buffer_);
}

bool TextInputStream::Open(const std::string& path)
{
    Close();
    if (!ReadTextFile(path, text_))
        return false;
    buffer_.Reset(text_);
    // End-of-file or failure bits left from an earlier file would block reading of the new one.
    clear();
    open_ = true;
    return true;
}

void TextInputStream::Close()
{
    text_.clear();
    text_.shrink_to_fit();
    buffer_.Reset(text_);
    open_ = false;
}

namespace {

constexpr size_t kOutputBufferSize = 1 << 18;

} // namespace

TextOutputFile::~TextOutputFile()
{
    Close();
}

bool TextOutputFile::Open(const std::string& path)
{
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    written_ = 0;
    buffered_ = 0;
    failed_ = file_ == nullptr;
    if (file_ == nullptr)
        return false;
    // The file gets whole buffers only; its own buffering would copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_)
        buffer_.reset(new char[kOutputBufferSize]);
    return true;
}

void TextOutputFile::Put(const char* bytes, size_t size)
{
    while (size > 0 && !failed_) {
        // A buffer filled exactly waits here until another byte comes, or until Close.
        if (buffered_ == kOutputBufferSize)
            Flush();
        const size_t room = kOutputBufferSize - buffered_;
        const size_t taken = size < room ? size : room;
        std::memcpy(buffer_.get() + buffered_, bytes, taken);
        buffered_ += taken;
        bytes += taken;
        size -= taken;
    }
}

void TextOutputFile::Flush()
{
    if (file_ != nullptr && !failed_ && buffered_ > 0
        && std::fwrite(buffer_.get(), 1, buffered_, file_) != buffered_)
        failed_ = true;
    buffered_ = 0;
}

void TextOutputFile::Write(std::string_view text)
{
    if (file_ == nullptr || failed_)
        return;
    const char* next = text.data();
    const char* const end = next + text.size();
    while (next != end) {
        const void* found = std::memchr(next, '\n', static_cast<size_t>(end - next));
        const char* lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
        Put(next, static_cast<size_t>(lineEnd - next));
        if (lineEnd == end)
            break;
        Put("\r\n", 2);
        next = lineEnd + 1;
    }
    // Counts the bytes given, not those stored: "a\nb" adds 3 although 4 go to the buffer.
    written_ += text.size();
}

bool TextOutputFile::Close()
{
    // After a failed Open there is no file but failed_ is set, so this gives false; a repeated
    // Close gives the same answer as the first.
    if (file_ == nullptr)
        return !failed_;
    Flush();
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}
