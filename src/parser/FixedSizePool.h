// Storage for the many small objects of one size that a call makes (tree nodes, hidden
// tokens): carved from large blocks without a per-object header, reused through a free
// list, and handed back to the system as soon as no object of the pool is alive.
#pragma once

#include <cstddef>
#include <vector>

class FixedSizePool {
public:
    explicit FixedSizePool(size_t objectSize);
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    void* Allocate();
    void Free(void* object) noexcept;

    size_t LiveObjects() const { return live_; }

private:
    void AddBlock();
    void ReleaseBlocks() noexcept;

    struct FreeSlot {
        FreeSlot* next;
    };

    size_t objectSize_;
    std::vector<char*> blocks_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;   // unused space of the newest block
    char* end_ = nullptr;
    size_t live_ = 0;
};
