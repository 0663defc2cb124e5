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

#if defined(PACKED_HEAP_IS_CHECKED)
#include <sanitizer/asan_interface.h>

#include <cstdio>
#include <cstdlib>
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

bool IsForSlabs(std::size_t size, std::size_t alignment) {
    return size != 0 && size <= LARGEST && alignment <= MOST_ALIGNED;
}

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN;
}

std::size_t AlignmentClassOf(std::size_t alignment) {
    return alignment <= GRAIN ? 0 : std::countr_zero(alignment / GRAIN);
}

#if defined(PACKED_HEAP_IS_CHECKED)

void Poison(const void* memory, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(memory, size);
}

void Unpoison(const void* memory, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
}

/// A record that no one holds starts poisoned, since what is handed out is unpoisoned.
void RefuseIfNotHeld(void* memory, std::size_t size) {
    if (__asan_address_is_poisoned(memory)) {
        std::fprintf(stderr,
                     "Base::PackedHeap: the record of %zu bytes at %p is released twice, or was never "
                     "handed out.\n",
                     size, memory);
        __sanitizer_print_stack_trace();
        std::abort();
    }
}

#else

void Poison(const void*, std::size_t) {}
void Unpoison(const void*, std::size_t) {}
void RefuseIfNotHeld(void*, std::size_t) {}

#endif

class Slabs {
public:
    void* Take(std::size_t size, std::size_t alignment) {
        const std::size_t sizeClass = ClassOf(size);
        const std::lock_guard lock(_mutex);
        Free*& free = _free[AlignmentClassOf(alignment)][sizeClass];
        void* record = free ? Pop(free) : Carve(sizeClass * GRAIN, alignment);
        Unpoison(record, size);
        return record;
    }

    void Give(void* memory, std::size_t size, std::size_t alignment) {
        const std::lock_guard lock(_mutex);
        RefuseIfNotHeld(memory, size);
        Poison(memory, ClassOf(size) * GRAIN);
#if defined(PACKED_HEAP_IS_CHECKED)
        const Held due = std::exchange(_held[_heldCount++ % _held.size()], {memory, size, alignment});
        if (!due.memory) {
            return;
        }
        memory = due.memory;
        size = due.size;
        alignment = due.alignment;
#endif
        Push(_free[AlignmentClassOf(alignment)][ClassOf(size)], memory);
    }

private:
    struct Free {
        Free* next;
    };

    /// At the start of every slab, so that the slabs can be found, by the leak checker too.
    struct alignas(GRAIN) Slab {
        Slab* previous;
    };

    static Free* Pop(Free*& list) {
        Free* const record = list;
        Unpoison(record, sizeof(Free));
        list = record->next;
        Poison(record, sizeof(Free));
        return record;
    }

    static void Push(Free*& list, void* memory) {
        Unpoison(memory, sizeof(Free));
        list = new (memory) Free{list};
        Poison(memory, sizeof(Free));
    }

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
        auto* const slab = static_cast<std::byte*>(::operator new(SLAB_BYTES));
        _slabs = new (slab) Slab{_slabs};
        _next = slab + sizeof(Slab);
        _left = SLAB_BYTES - sizeof(Slab);
        // The leak checker passes over what is poisoned, so the chain of slabs stays readable.
        Poison(_next, _left);
    }

    std::mutex _mutex;
    Slab* _slabs = nullptr;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
    std::array<std::array<Free*, SIZE_CLASSES>, ALIGNMENT_CLASSES> _free{};

#if defined(PACKED_HEAP_IS_CHECKED)
    struct Held {
        void* memory = nullptr;
        std::size_t size = 0;
        std::size_t alignment = 0;
    };

    /// The records given back last, which are not reused yet.
    std::array<Held, 1024> _held{};
    std::size_t _heldCount = 0;
#endif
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
