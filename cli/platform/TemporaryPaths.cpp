// The list of named temporary files that an interrupted command removes, common to the
// systems' implementations of TempFile. The paths live in fixed storage, so that a
// signal handler (or a console's stop handler) touches nothing but plain memory and the
// call that removes a file. Each worker thread holds at most one at a time.
#include "TempFile.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int kSlotCount = 256;
constexpr size_t kSlotPathSize = 4096;
constexpr int kSlotFree = 0;
constexpr int kSlotFilling = 1;
constexpr int kSlotListed = 2;
char slotPaths[kSlotCount][kSlotPathSize];
std::atomic<int> slotState[kSlotCount];

} // namespace

int ListTemporaryPath(const std::string& path)
{
    if (path.size() >= kSlotPathSize)
        return -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int expected = kSlotFree;
        if (slotState[slot].compare_exchange_strong(expected, kSlotFilling)) {
            std::memcpy(slotPaths[slot], path.c_str(), path.size() + 1);
            slotState[slot].store(kSlotListed);
            return slot;
        }
    }
    return -1;
}

void UnlistTemporaryPath(int slot)
{
    if (slot >= 0)
        slotState[slot].store(kSlotFree);
}

void RemoveListedTemporaryPaths(void (*remove)(const char* path))
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slotState[slot].load() == kSlotListed)
            remove(slotPaths[slot]);
    }
}
