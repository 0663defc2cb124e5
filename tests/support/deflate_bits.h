#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "desktop/graphics/deflate_walk.h"

/// Deflate streams made bit by bit for the tests, and what the library that inflates them makes of them.
namespace Testing {

/// Writes a stream as its blocks lay it out: values with their lowest bit first, codes their highest.
class DeflateBits {
public:
    void Bits(std::uint64_t value, int count);
    void Code(std::uint32_t code, int length);
    void ToByte();

    /// Deflate, a window of 32 KB, no dictionary.
    void ZlibHeader();
    void EmptyStored(bool isLast);
    void EmptyFixed(bool isLast);
    /// The header of a block of its own codes: 257 to 286 lengths of literals and lengths and 1 to 30 of
    /// distances, each written in 4 bits, by a code of code lengths that gives all 16 lengths 4 bits.
    void OwnCodes(bool isLast, std::span<const std::uint8_t> literalLengths,
                  std::span<const std::uint8_t> distanceLengths);
    /// The symbol's code in the canonical code of those lengths.
    void Symbol(std::span<const std::uint8_t> lengths, int symbol);
    /// A block of its own codes that gives nothing: its end alone, in a code of one bit.
    void EmptyOwnCodes(bool isLast);
    /// A block of its own codes that gives `count` zeros, at least one, in 2 bits for each 258.
    void Zeros(std::uint64_t count, bool isLast);

    /// How many whole bytes are written.
    std::size_t Size() const { return _bytes.size(); }
    /// What is written, with the last byte filled up with zeros.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::vector<std::uint8_t> _bytes;
    std::uint32_t _buffer = 0;
    int _count = 0;
};

/// What inflating a zlib stream came to, fed a byte at a time, in the terms of a walk.
struct Inflated {
    Desktop::ZlibWalk::End end = Desktop::ZlibWalk::End::Cut;
    /// The bytes that it took before it ended or refused the stream, or all of them.
    std::uint64_t read = 0;
    /// What it gave.
    std::uint64_t out = 0;
};

/// A wrong checksum counts as the stream's end: a walk does not work it out.
Inflated Inflate(std::span<const std::uint8_t> stream);

/// A walk over the stream in pieces of so many bytes.
Desktop::ZlibWalk Walk(std::span<const std::uint8_t> stream, std::uint64_t mostOut = UINT64_MAX,
                       std::uint64_t enough = UINT64_MAX, std::size_t piece = 1000);

}  // namespace Testing
