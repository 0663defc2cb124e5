#pragma once

#include <cstddef>

namespace Testing {

/// How often this thread has called `operator new` or taken a record from the packed heap.
std::size_t AllocationCount();

/// How often this thread has given back a block of at least a mebibyte through `operator delete`. The
/// sanitizers bring an allocator of their own, under which it stays 0.
std::size_t LargeBlocksFreed();

}  // namespace Testing
