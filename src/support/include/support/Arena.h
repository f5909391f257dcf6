// Arena: the memory of one formatting call. Tokens, tree items and the texts that
// rewriting makes are carved out of a few large blocks and given back all at once when
// the call ends, so nothing is freed piece by piece and no object of a call needs a
// destructor of its own. A call that writes each top-level item as soon as it is read
// marks the arena before the item and rewinds to the mark once the item is written:
// the blocks stay, and the next item is carved out of the same, already touched,
// memory. Not thread-safe: one arena belongs to one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Arena : public std::pmr::memory_resource {
public:
    // A place in the arena: everything allocated after it is given back by Rewind.
    struct Mark {
        size_t block = 0;
        size_t used = 0;
    };

    Arena() = default;
    ~Arena() override;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(size_t size, size_t alignment)
    {
        const uintptr_t cursor = reinterpret_cast<uintptr_t>(cursor_);
        const uintptr_t aligned = (cursor + alignment - 1) & ~(uintptr_t{alignment} - 1);
        if (cursor_ != nullptr && aligned - cursor <= static_cast<size_t>(limit_ - cursor_)
            && size <= static_cast<size_t>(limit_ - cursor_) - (aligned - cursor)) {
            cursor_ = reinterpret_cast<char*>(aligned + size);
            return reinterpret_cast<void*>(aligned);
        }
        return AllocateInNextBlock(size, alignment);
    }

    // A new object in the arena. Its destructor never runs, so it may hold nothing that
    // needs one (arena containers and views into the arena are fine).
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // A new object whose members hold only memory of this arena (arena containers):
    // its destructor would free nothing the arena does not free anyway, so it need not
    // run.
    template <class T, class... Args>
    T* MakeHoldingArenaMemory(Args&&... args)
    {
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // A copy of the text that lives as long as the arena.
    std::string_view CopyText(std::string_view text)
    {
        if (text.empty())
            return std::string_view();
        char* copy = static_cast<char*>(Allocate(text.size(), 1));
        std::memcpy(copy, text.data(), text.size());
        return std::string_view(copy, text.size());
    }

    // Where the next allocation would go.
    Mark Here() const;
    // Gives back everything allocated since the mark (which must be one of this arena's,
    // not before an earlier rewind's mark): no object made since then may be used again,
    // and no container made before it may still hold memory allocated after it. The
    // blocks stay for what comes next.
    void Rewind(const Mark& mark);

    // For arena-backed standard containers (std::pmr::vector and the like).
    std::pmr::memory_resource* Resource() { return this; }

private:
    struct MemoryBlock {
        char* start;
        size_t size;
    };

    static constexpr size_t kFirstBlock = 64 * 1024;

    void* AllocateInNextBlock(size_t size, size_t alignment);
    void Enter(size_t block, size_t used);

    void* do_allocate(size_t size, size_t alignment) override { return Allocate(size, alignment); }
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // The blocks in the order they are filled; those after current_ are empty, kept from
    // before a rewind.
    std::vector<MemoryBlock> blocks_;
    size_t current_ = 0;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};
