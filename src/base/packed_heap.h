#pragma once

#include <cstddef>
#include <new>

namespace Base {

/// Memory for small records that are made together and read together: one after another from large
/// slabs, whatever their sizes, so that the records of a thing made in one go share a page, and a walk
/// over thousands of such things needs few of the processor's page entries. Given-back places are reused,
/// newest first, by records of the same size class and alignment. Safe from any thread; slabs last as long
/// as the process.
///
/// Under the address sanitizer there are no slabs: each record is a block of the ordinary heap, aligned as
/// asked, so that a leaked record and what it holds, a write past the size asked for, a use after release and
/// a second release are reported as for any other block.
class PackedHeap {
public:
    /// `alignment` is a power of two.
    static void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
    /// `size` and `alignment` as they were asked for.
    static void Release(void* memory, std::size_t size,
                        std::size_t alignment = alignof(std::max_align_t)) noexcept;

    /// How many records the calling thread has taken from the slabs, for those who count allocations: the
    /// ordinary heap's own, and so every record under the address sanitizer, are not included.
    static std::size_t AllocationCount();
};

/// For the standard containers and `std::allocate_shared`.
template <class T>
struct PackedAllocator {
    using value_type = T;

    PackedAllocator() = default;
    template <class U>
    PackedAllocator(const PackedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(PackedHeap::Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        PackedHeap::Release(memory, count * sizeof(T), alignof(T));
    }

    template <class U>
    bool operator==(const PackedAllocator<U>&) const {
        return true;
    }
};

}  // namespace Base
