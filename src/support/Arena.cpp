// Arena: the blocks behind the bump allocation, and the marks a streamed call rewinds to.
#include "support/Arena.h"

#include <cstdlib>

Arena::~Arena()
{
    for (const MemoryBlock& block : blocks_)
        std::free(block.start);
}

void Arena::Enter(size_t block, size_t used)
{
    current_ = block;
    cursor_ = blocks_[block].start + used;
    limit_ = blocks_[block].start + blocks_[block].size;
}

void* Arena::AllocateInNextBlock(size_t size, size_t alignment)
{
    // malloc's blocks are aligned for every fundamental type; a larger alignment takes
    // room at the block's start.
    if (size > SIZE_MAX / 4 || alignment > SIZE_MAX / 4)
        throw std::bad_alloc();
    const size_t needed = size + (alignment > alignof(std::max_align_t) ? alignment : 0);
    const size_t next = blocks_.empty() ? 0 : current_ + 1;
    if (next < blocks_.size() && blocks_[next].size >= needed) {
        Enter(next, 0);
        return Allocate(size, alignment);
    }
    // Each new block is twice as large as the one before, so a call makes only a few.
    size_t blockSize = blocks_.empty() ? kFirstBlock : blocks_[current_].size * 2;
    if (blockSize < needed)
        blockSize = needed;
    void* start = std::malloc(blockSize);
    if (start == nullptr)
        throw std::bad_alloc();
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(next), MemoryBlock{static_cast<char*>(start), blockSize});
    Enter(next, 0);
    return Allocate(size, alignment);
}

Arena::Mark Arena::Here() const
{
    if (blocks_.empty())
        return Mark();
    return Mark{current_, static_cast<size_t>(cursor_ - blocks_[current_].start)};
}

void Arena::Rewind(const Mark& mark)
{
    if (blocks_.empty())
        return;
    Enter(mark.block, mark.used);
}
