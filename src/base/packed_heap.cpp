#include "base/packed_heap.h"

#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PACKED_HEAP_IS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PACKED_HEAP_IS_CHECKED 1
#endif
#endif

namespace Base {

namespace {

thread_local std::size_t allocationCount = 0;

constexpr std::size_t GRAIN = alignof(std::max_align_t);
/// Larger records, and those aligned more strictly, take the ordinary heap.
constexpr std::size_t LARGEST = 512;
constexpr std::size_t MOST_ALIGNED = LARGEST;
constexpr std::size_t SLAB_BYTES = 256 * 1024;
constexpr std::size_t SIZE_CLASSES = LARGEST / GRAIN + 1;
constexpr std::size_t ALIGNMENT_CLASSES = std::countr_zero(MOST_ALIGNED / GRAIN) + 1;

#if defined(PACKED_HEAP_IS_CHECKED)
// Every record is a block of the ordinary heap, which the address sanitizer watches as any other: a leak,
// a write past its end, a use after release and a second release are all reported. Records that lie in a
// reachable slab would hide each other's leaks, and the reuse of a place would hide a late use of it.
constexpr bool SLABS_ARE_USED = false;
#else
constexpr bool SLABS_ARE_USED = true;
#endif

bool IsForSlabs(std::size_t size, std::size_t alignment) {
    return SLABS_ARE_USED && size != 0 && size <= LARGEST && alignment <= MOST_ALIGNED;
}

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN;
}

std::size_t AlignmentClassOf(std::size_t alignment) {
    return alignment <= GRAIN ? 0 : std::countr_zero(alignment / GRAIN);
}

class Slabs {
public:
    void* Take(std::size_t size, std::size_t alignment) {
        const std::size_t sizeClass = ClassOf(size);
        const std::lock_guard lock(_mutex);
        Free*& free = _free[AlignmentClassOf(alignment)][sizeClass];
        return free ? std::exchange(free, free->next) : Carve(sizeClass * GRAIN, alignment);
    }

    void Give(void* memory, std::size_t size, std::size_t alignment) {
        const std::lock_guard lock(_mutex);
        Push(_free[AlignmentClassOf(alignment)][ClassOf(size)], memory);
    }

private:
    struct Free {
        Free* next;
    };

    static void Push(Free*& list, void* memory) { list = new (memory) Free{list}; }

    void* Carve(std::size_t bytes, std::size_t alignment) {
        std::size_t gap = GapBefore(alignment);
        if (_left < gap + bytes) {
            // The rest of the old slab stays unused: it is smaller than the largest record.
            StartSlab();
            gap = GapBefore(alignment);
        }
        if (gap != 0) {
            // A place for a record of the ordinary alignment.
            Push(_free[0][gap / GRAIN], _next);
        }
        _left -= gap + bytes;
        std::byte* const record = _next + gap;
        _next = record + bytes;
        return record;
    }

    std::size_t GapBefore(std::size_t alignment) const {
        return alignment <= GRAIN ? 0 : -reinterpret_cast<std::uintptr_t>(_next) & (alignment - 1);
    }

    void StartSlab() {
        _next = static_cast<std::byte*>(::operator new(SLAB_BYTES));
        _left = SLAB_BYTES;
    }

    std::mutex _mutex;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
    std::array<std::array<Free*, SIZE_CLASSES>, ALIGNMENT_CLASSES> _free{};
};

Slabs& TheSlabs() {
    // Never destroyed: records may be given back after every static has gone.
    static Slabs* const slabs = new Slabs();
    return *slabs;
}

}  // namespace

void* PackedHeap::Allocate(std::size_t size, std::size_t alignment) {
    if (IsForSlabs(size, alignment)) {
        ++allocationCount;
        return TheSlabs().Take(size, alignment);
    }
    if (alignment > alignof(std::max_align_t)) {
        return ::operator new(size, std::align_val_t(alignment));
    }
    return ::operator new(size);
}

void PackedHeap::Release(void* memory, std::size_t size, std::size_t alignment) noexcept {
    if (!memory) {
        return;
    }
    if (IsForSlabs(size, alignment)) {
        TheSlabs().Give(memory, size, alignment);
        return;
    }
    if (alignment > alignof(std::max_align_t)) {
        ::operator delete(memory, size, std::align_val_t(alignment));
        return;
    }
    ::operator delete(memory, size);
}

std::size_t PackedHeap::AllocationCount() {
    return allocationCount;
}

}  // namespace Base
