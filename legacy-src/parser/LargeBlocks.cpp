/*
 * Maps arena blocks straight from the kernel, each starting at a multiple of its own size, and
 * unmaps them whole.
 */
#include "parser/LargeBlocks.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

void* AllocateLargeBlock(bool hugePages)
{
    // Twice the size is mapped, so that an aligned block lies inside; the rest goes back.
    const size_t mapped = 2 * kLargeBlockBytes;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(area);
    // Rounds up to a multiple of 2 MB: a mapping at 3 MB gives a block at 4 MB, with 1 MB to unmap
    // on either side.
    const uintptr_t block = (start + kLargeBlockBytes - 1) & ~static_cast<uintptr_t>(kLargeBlockBytes - 1);
    if (block > start)
        munmap(area, block - start);
    const uintptr_t end = start + mapped;
    if (block + kLargeBlockBytes < end)
        munmap(reinterpret_cast<void*>(block + kLargeBlockBytes), end - (block + kLargeBlockBytes));
    // Only a hint: the result is ignored, since a refusal leaves the block usable.
    if (hugePages)
        madvise(reinterpret_cast<void*>(block), kLargeBlockBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(block);
}

void FreeLargeBlock(void* block) noexcept
{
    if (block != nullptr)
        munmap(block, kLargeBlockBytes);
}
