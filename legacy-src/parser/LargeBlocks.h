// The large blocks an arena carves its objects from. A call on a sheet of a few
// megabytes fills hundreds of megabytes of them; faulting that in 4 KB pages costs more
// than filling it, so blocks after a call's first are backed by huge pages where the
// system grants them.
#pragma once

#include <cstddef>

// The size of every block.
constexpr size_t kLargeBlockBytes = 2 * 1024 * 1024;

// A new block of kLargeBlockBytes, aligned to its size; hugePages asks the system to
// back it with huge pages. Throws std::bad_alloc when there is no memory for it.
void* AllocateLargeBlock(bool hugePages);

// Gives a block back to the system.
void FreeLargeBlock(void* block) noexcept;
