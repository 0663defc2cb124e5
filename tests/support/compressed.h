#pragma once

#include <cstddef>
#include <string>

namespace Testing {

/// Gzip members, each of that many zero bytes, made by zlib: about a thousandth of their size.
std::string GzipOfZeros(std::size_t size, int members = 1);

}  // namespace Testing
