#pragma once

#include <cstddef>

namespace Testing {

/// How often this thread has called `operator new` or taken a record from the packed heap.
std::size_t AllocationCount();

}  // namespace Testing
