// The storage a style sheet is read into whole: bytes the reading writes once, never
// zeroed before (as a std::string's would be), kept from one reading to the next. Its
// owner may change the bytes in place and shorten them.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class ReadBuffer {
public:
    size_t size() const { return size_; }
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    char& operator[](size_t at) { return bytes_[at]; }
    std::string_view View() const { return std::string_view(bytes_.get(), size_); }
    operator std::string_view() const { return View(); }

    // The bytes up to size stay; those after them are whatever the storage held.
    void resize(size_t size)
    {
        if (size > capacity_) {
            std::unique_ptr<char[]> grown(new char[size]);
            if (size_ > 0)
                std::memcpy(grown.get(), bytes_.get(), size_);
            bytes_ = std::move(grown);
            capacity_ = size;
        }
        size_ = size;
    }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
