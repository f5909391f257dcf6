// The default memory resource of std::pmr containers made without one, for the libc++
// that Debian's Emscripten brings (whose run-time library lacks it): operator new and
// delete, and no way to change it.
#include <memory_resource>

#include <new>

namespace {

class NewDeleteResource final : public std::pmr::memory_resource {
    void* do_allocate(size_t size, size_t alignment) override { return ::operator new(size, std::align_val_t(alignment)); }
    void do_deallocate(void* memory, size_t size, size_t alignment) override
    {
        ::operator delete(memory, size, std::align_val_t(alignment));
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

} // namespace

namespace std::experimental {
inline namespace fundamentals_v1 {
namespace pmr {

memory_resource* new_delete_resource() noexcept
{
    static NewDeleteResource resource;
    return &resource;
}

memory_resource* get_default_resource() noexcept
{
    return new_delete_resource();
}

} // namespace pmr
} // namespace fundamentals_v1
} // namespace std::experimental
