#include "base/packed_heap.h"

#include <array>
#include <mutex>
#include <utility>

namespace Base {

namespace {

thread_local std::size_t allocationCount = 0;

#if !defined(__SANITIZE_ADDRESS__)

constexpr std::size_t GRAIN = alignof(std::max_align_t);
/// Larger records take the ordinary heap.
constexpr std::size_t LARGEST = 512;
constexpr std::size_t SLAB_BYTES = 256 * 1024;

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN;
}

class Slabs {
public:
    void* Take(std::size_t size) {
        const std::size_t sizeClass = ClassOf(size);
        const std::lock_guard lock(_mutex);
        if (Free*& free = _free[sizeClass]) {
            return std::exchange(free, free->next);
        }
        const std::size_t bytes = sizeClass * GRAIN;
        if (_left < bytes) {
            // The rest of the old slab stays unused: it is smaller than the largest record.
            _next = static_cast<std::byte*>(::operator new(SLAB_BYTES));
            _left = SLAB_BYTES;
        }
        _left -= bytes;
        return std::exchange(_next, _next + bytes);
    }

    void Give(void* memory, std::size_t size) {
        const std::lock_guard lock(_mutex);
        Free*& free = _free[ClassOf(size)];
        free = new (memory) Free{free};
    }

private:
    struct Free {
        Free* next;
    };

    std::mutex _mutex;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
    std::array<Free*, LARGEST / GRAIN + 1> _free{};
};

Slabs& TheSlabs() {
    // Never destroyed: records may be given back after every static has gone.
    static Slabs* const slabs = new Slabs();
    return *slabs;
}

#endif

}  // namespace

void* PackedHeap::Allocate(std::size_t size) {
#if !defined(__SANITIZE_ADDRESS__)
    if (size != 0 && size <= LARGEST) {
        ++allocationCount;
        return TheSlabs().Take(size);
    }
#endif
    return ::operator new(size);
}

void PackedHeap::Release(void* memory, std::size_t size) noexcept {
    if (!memory) {
        return;
    }
#if !defined(__SANITIZE_ADDRESS__)
    if (size != 0 && size <= LARGEST) {
        TheSlabs().Give(memory, size);
        return;
    }
#endif
    ::operator delete(memory, size);
}

std::size_t PackedHeap::AllocationCount() {
    return allocationCount;
}

}  // namespace Base
