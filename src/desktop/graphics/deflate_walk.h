#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Desktop {

/// What a walk over a zlib stream found.
struct ZlibWalk {
    enum class End {
        /// The stream ended, with its checksum.
        Whole,
        /// It holds what no stream may: a code that gives no symbol or more codes than there is room for, a
        /// copy
        /// from before its start, a block of no known kind.
        Damaged,
        /// Its bytes ran out first.
        Cut,
        /// It gave more than `mostOut` bytes, or its blocks that give data held `enough` bytes.
        Stopped,
    };
    End end = End::Cut;
    /// How many bytes it read: up to the end of the checksum, to the last byte of what is damaged, or to
    /// where it stopped or ran out.
    std::uint64_t read = 0;
    /// Of those, the bytes of the blocks that give data, with the stream's header and checksum; none where no
    /// block gives any. Empty blocks, wherever they are, count for nothing.
    std::uint64_t carrying = 0;
};

/// Walks a zlib stream's codes without writing what they stand for, so that its cost goes with the bytes read
/// and not with the bytes that they would inflate to. It refuses what inflating refuses, where it refuses it,
/// but for the checksum, which it does not work out, and for a copy from further back than the window that
/// the header names, which it takes as far back as the stream has given. It stops once the stream gives more
/// than `mostOut` bytes, or once its blocks that give data hold `enough` bytes. `nextPiece` gives its next
/// bytes, and nothing once there are none.
ZlibWalk WalkZlib(const std::function<std::span<const std::uint8_t>()>& nextPiece, std::uint64_t mostOut,
                  std::uint64_t enough);

}  // namespace Desktop
