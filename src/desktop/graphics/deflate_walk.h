#pragma once

#include <cstdint>
#include <functional>

namespace Desktop {

/// How many bytes of a zlib stream, from its start, carry data: those up to the end of its last block and
/// its checksum, or up to where it gives more than `mostOut` bytes, whichever comes first, or where it is
/// damaged or runs out. It reads the codes without writing what they stand for, so that its cost goes with
/// the bytes read and not with the bytes that they would inflate to; it stops once it has read `enough`
/// bytes. `next` gives the stream's next byte, or a negative number once there is none.
std::uint64_t ZlibBytesThatCarryData(const std::function<int()>& next, std::uint64_t mostOut,
                                     std::uint64_t enough);

}  // namespace Desktop
