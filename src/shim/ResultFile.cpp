#include "ResultFile.h"

#include <cstring>

namespace {

constexpr size_t kBufferSize = 1 << 18;

} // namespace

ResultFile::~ResultFile()
{
    Close();
}

bool ResultFile::Open(const std::string& path)
{
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    buffered_ = 0;
    failed_ = file_ == nullptr;
    if (file_ == nullptr)
        return false;
    // The file gets whole buffers only; its own buffering would copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_)
        buffer_.reset(new char[kBufferSize]);
    return true;
}

void ResultFile::Put(const char* bytes, size_t size)
{
    while (size > 0 && !failed_) {
        if (buffered_ == kBufferSize)
            Flush();
        const size_t room = kBufferSize - buffered_;
        const size_t taken = size < room ? size : room;
        std::memcpy(buffer_.get() + buffered_, bytes, taken);
        buffered_ += taken;
        bytes += taken;
        size -= taken;
    }
}

void ResultFile::Flush()
{
    if (file_ != nullptr && !failed_ && buffered_ > 0 && std::fwrite(buffer_.get(), 1, buffered_, file_) != buffered_)
        failed_ = true;
    buffered_ = 0;
}

void ResultFile::Write(std::string_view text)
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
}

bool ResultFile::Close()
{
    if (file_ == nullptr)
        return !failed_;
    Flush();
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}
