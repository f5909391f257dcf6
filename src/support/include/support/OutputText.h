// OutputText: the growing byte buffer the formatter writes into. Appends are inlined,
// so putting a token's few bytes at the end costs a handful of instructions. Its storage
// comes from malloc, so that a finished text can be handed to a C caller, who frees it
// with free(), without a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class OutputText {
public:
    OutputText() = default;
    ~OutputText();
    OutputText(const OutputText&) = delete;
    OutputText& operator=(const OutputText&) = delete;
    OutputText(OutputText&& other) noexcept;
    OutputText& operator=(OutputText&& other) noexcept;

    void Append(const char* bytes, size_t count)
    {
        if (capacity_ - size_ < count)
            Grow(count);
        CopyBytes(data_ + size_, bytes, count);
        size_ += count;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    void Append(char c)
    {
        if (size_ == capacity_)
            Grow(1);
        data_[size_++] = c;
    }
    // count copies of c.
    void AppendRepeated(char c, size_t count);
    OutputText& operator+=(std::string_view text)
    {
        Append(text);
        return *this;
    }
    OutputText& operator+=(char c)
    {
        Append(c);
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char* data() { return data_; }
    const char* data() const { return data_; }
    std::string_view View() const { return std::string_view(data_, size_); }
    std::string ToString() const { return std::string(data_, size_); }
    char Back() const { return data_[size_ - 1]; }

    // Cuts the text back to its first size bytes; never lengthens it.
    void Truncate(size_t size)
    {
        if (size < size_)
            size_ = size;
    }
    void clear() { size_ = 0; }
    // Makes room for more bytes without writing them.
    void Reserve(size_t more);
    // Empties the text and gives its storage back.
    void Release();
    // Hands the storage over: the caller owns the returned bytes (size() of them, plus
    // a zero byte after them) and frees them with free(). The text is empty afterwards.
    char* TakeStorage();

private:
    // Small copies as a few fixed-size moves, which the compiler writes inline.
    static void CopyBytes(char* to, const char* from, size_t count)
    {
        if (count > 16) {
            std::memcpy(to, from, count);
        } else if (count >= 8) {
            uint64_t head;
            uint64_t tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + count - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + count - 8, &tail, 8);
        } else if (count >= 4) {
            uint32_t head;
            uint32_t tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + count - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + count - 4, &tail, 4);
        } else if (count > 0) {
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
    }

    void Grow(size_t more);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
