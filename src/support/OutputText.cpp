#include "support/OutputText.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

OutputText::~OutputText()
{
    std::free(data_);
}

OutputText::OutputText(OutputText&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_)
{
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
}

OutputText& OutputText::operator=(OutputText&& other) noexcept
{
    if (this != &other) {
        std::free(data_);
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.data_ = nullptr;
        other.size_ = 0;
        other.capacity_ = 0;
    }
    return *this;
}

void OutputText::Grow(size_t more)
{
    // One byte more than asked for is always kept, for the zero byte TakeStorage puts
    // after the text.
    if (more > SIZE_MAX / 2 - size_ - 1)
        throw std::length_error("output text too long");
    size_t capacity = capacity_ < 256 ? 256 : capacity_;
    while (capacity - size_ <= more)
        capacity *= 2;
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr)
        throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

void OutputText::Reserve(size_t more)
{
    if (capacity_ - size_ <= more)
        Grow(more);
}

void OutputText::AppendRepeated(char c, size_t count)
{
    Reserve(count);
    std::memset(data_ + size_, c, count);
    size_ += count;
}

void OutputText::Release()
{
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

char* OutputText::TakeStorage()
{
    // Appending may fill the storage to the last byte; the zero byte needs one more.
    if (data_ == nullptr || size_ == capacity_)
        Grow(1);
    data_[size_] = '\0';
    char* storage = data_;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return storage;
}
