#include "support/allocations.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "base/packed_heap.h"

namespace {

thread_local std::size_t allocationCount = 0;
thread_local std::size_t largeBlocksFreed = 0;

[[maybe_unused]] void Free(void* memory) {
    constexpr std::size_t LARGE_BLOCK = 1 << 20;
    if (memory && malloc_usable_size(memory) >= LARGE_BLOCK) {
        ++largeBlocksFreed;
    }
    std::free(memory);
}

}  // namespace

std::size_t Testing::LargeBlocksFreed() {
    return largeBlocksFreed;
}

std::size_t Testing::AllocationCount() {
    // Small records that the game keeps side by side come from slabs of its own.
    return allocationCount + Base::PackedHeap::AllocationCount();
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitizers bring their own allocator, which reports to this hook.
extern "C" void __sanitizer_malloc_hook(const volatile void* /*memory*/, std::size_t /*size*/) {
    ++allocationCount;
}

#else

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    Free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    Free(memory);
}

#endif
