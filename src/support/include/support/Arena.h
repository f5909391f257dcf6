// Arena: the memory of one formatting call. Tokens, tree items and the texts that
// rewriting makes are carved out of a few large blocks and given back all at once when
// the call ends, so nothing is freed piece by piece and no object of a call needs a
// destructor of its own. Not thread-safe: one arena belongs to one call.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

class Arena {
public:
    Arena() : resource_(kFirstBlock, std::pmr::new_delete_resource()) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(size_t size, size_t alignment) { return resource_.allocate(size, alignment); }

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

    // Count default-made objects side by side.
    template <class T>
    T* MakeArray(size_t count)
    {
        static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
        T* objects = static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
        for (size_t i = 0; i < count; ++i)
            new (objects + i) T();
        return objects;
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

    // For arena-backed standard containers (std::pmr::vector and the like).
    std::pmr::memory_resource* Resource() { return &resource_; }

private:
    static constexpr size_t kFirstBlock = 64 * 1024;
    std::pmr::monotonic_buffer_resource resource_;
};
