/*
 * Owns the heap block behind the text and enlarges it by doubling.
 */
#include "format/OutputText.h"

#include <new>
#include <stdexcept>

OutputText::~OutputText()
{
    delete[] data_;
}

void OutputText::Grow(size_t more)
{
    if (more > SIZE_MAX / 2 - size_)
        throw std::length_error("output text too long");
    size_t capacity = capacity_ < 256 ? 256 : capacity_;
    while (capacity - size_ < more)
        capacity *= 2;
    // Allocating before the old block is freed means a failed allocation leaves the text as it
    // was.
    char* grown = new char[capacity];
    if (size_ > 0)
        std::memcpy(grown, data_, size_);
    delete[] data_;
    data_ = grown;
    capacity_ = capacity;
}

void OutputText::Release()
{
    delete[] data_;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}
