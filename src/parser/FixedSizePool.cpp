/*
 * Hands out the most recently freed slot first, otherwise cuts the next slot from the newest
 * block, and adds a block when the space left is too short.
 */
#include "parser/FixedSizePool.h"

#include <new>

namespace {

constexpr size_t kBlockBytes = 256 * 1024;

// Slots keep pointer alignment, which is all the pooled objects need.
size_t SlotSize(size_t objectSize)
{
    // With 8-byte pointers, 20 bytes round up to (20 + 7) / 8 * 8 = 24, and 3 bytes are first
    // raised to 8 so that a freed slot can hold its link.
    const size_t size = objectSize < sizeof(void*) ? sizeof(void*) : objectSize;
    return (size + alignof(void*) - 1) / alignof(void*) * alignof(void*);
}

} // namespace

FixedSizePool::FixedSizePool(size_t objectSize) : objectSize_(SlotSize(objectSize))
{
}

void* FixedSizePool::Allocate()
{
    void* object;
    if (free_ != nullptr) {
        object = free_;
        free_ = free_->next;
    } else {
        if (next_ == nullptr || static_cast<size_t>(end_ - next_) < objectSize_)
            AddBlock();
        object = next_;
        next_ += objectSize_;
    }
    ++live_;
    return object;
}

void FixedSizePool::Free(void* object) noexcept
{
    if (object == nullptr)
        return;
    FreeSlot* slot = static_cast<FreeSlot*>(object);
    slot->next = free_;
    free_ = slot;
    if (--live_ == 0)
        ReleaseBlocks();
}

void FixedSizePool::AddBlock()
{
    // With the room reserved first, push_back cannot throw after the allocation and leak the new
    // block.
    blocks_.reserve(blocks_.size() + 1);
    char* block = static_cast<char*>(::operator new(kBlockBytes));
    blocks_.push_back(block);
    next_ = block;
    end_ = block + kBlockBytes;
}

void FixedSizePool::ReleaseBlocks() noexcept
{
    for (char* block : blocks_)
        ::operator delete(block);
    blocks_.clear();
    blocks_.shrink_to_fit();
    free_ = nullptr;
    next_ = nullptr;
    end_ = nullptr;
}
