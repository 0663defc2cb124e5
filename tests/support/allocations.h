#pragma once

#include <cstddef>

namespace Testing {

/// How often this thread has called `operator new`.
std::size_t AllocationCount();

}  // namespace Testing
