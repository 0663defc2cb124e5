#pragma once

#include <cstddef>
#include <string>

namespace Testing {

/// One gzip member of that many zero bytes, made by zlib: about a thousandth of their size.
std::string GzipOfZeros(std::size_t size);

}  // namespace Testing
