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
    while (ok && size == bytes.size()) {
        bytes.resize(bytes.size() + 65536);
        const size_t got = std::fread(&bytes[size], 1, bytes.size() - size, file);
        size += got;
        ok = std::ferror(file) == 0;
        if (got == 0)
            break;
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
    rdbuf(&buffer_);
}

bool TextInputStream::Open(const std::string& path)
{
    Close();
    if (!ReadTextFile(path, text_))
        return false;
    buffer_.Reset(text_);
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

TextOutputFile::~TextOutputFile()
{
    Close();
}

bool TextOutputFile::Open(const std::string& path)
{
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    written_ = 0;
    failed_ = file_ == nullptr;
    return file_ != nullptr;
}

void TextOutputFile::Write(const std::string& text)
{
    if (file_ == nullptr || failed_)
        return;
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes.push_back('\r');
        bytes.push_back(c);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    written_ += bytes.size();
}

bool TextOutputFile::Close()
{
    if (file_ == nullptr)
        return !failed_;
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}
