/*
 * Writes deflate streams by hand, then reads such streams with zlib and with the walk so that
 * their verdicts can be compared. Every write goes through Bits, which gathers bits in a one-byte
 * buffer and moves it to the list when full, so blocks follow each other at any bit position. A
 * caller writes the zlib header first, then the blocks, the last of them marked as last. No
 * checksum is added here.
 */
#include "support/deflate_bits.h"

#include <zlib.h>

#include <cstring>

namespace Testing {

void DeflateBits::Bits(std::uint64_t value, int count) {
    for (int bit = 0; bit < count; ++bit) {
        // Bits fill the byte from its lowest place: Bits(1, 1) and then Bits(2, 2) leave 0b101 in
        // the buffer.
        _buffer |= static_cast<std::uint32_t>(value >> bit & 1u) << _count;
        if (++_count == 8) {
            _bytes.push_back(static_cast<std::uint8_t>(_buffer));
            _buffer = 0;
            _count = 0;
        }
    }
}

void DeflateBits::Code(std::uint32_t code, int length) {
    // Huffman codes go in with their highest bit first, so each bit is handed over alone.
    for (int bit = length - 1; bit >= 0; --bit) {
        Bits(code >> bit & 1u, 1);
    }
}

void DeflateBits::ToByte() {
    if (_count > 0) {
        Bits(0, 8 - _count);
    }
}

void DeflateBits::ZlibHeader() {
    // The two header bytes, read as 0x7801 or 30721, must be a multiple of 31, and are: 31 times
    // 991.
    Bits(0x78, 8);
    Bits(0x01, 8);
}

void DeflateBits::EmptyStored(bool isLast) {
    Bits(isLast ? 1 : 0, 1);
    Bits(0, 2);
    // The length of a stored block starts on a byte boundary. It is 0 here, followed by its
    // complement, 0xFFFF.
    ToByte();
    Bits(0, 16);
    Bits(0xFFFF, 16);
}

void DeflateBits::EmptyFixed(bool isLast) {
    Bits(isLast ? 1 : 0, 1);
    Bits(1, 2);
    // The end of the block: 7 bits of 0.
    Code(0, 7);
}

void DeflateBits::OwnCodes(bool isLast, std::span<const std::uint8_t> literalLengths,
                           std::span<const std::uint8_t> distanceLengths) {
    constexpr int LENGTH_CODES = 19, LENGTH_CODE_BITS = 4;
    Bits(isLast ? 1 : 0, 1);
    Bits(2, 2);
    // The counts are stored less their minimum: 257 lengths are written as 0, and 286 as 29.
    Bits(static_cast<std::uint32_t>(literalLengths.size() - 257), 5);
    Bits(static_cast<std::uint32_t>(distanceLengths.size() - 1), 5);
    Bits(LENGTH_CODES - 4, 4);
    // In their order, the code lengths 16, 17 and 18 come first, and have no code here.
    const int order[LENGTH_CODES] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (const int length : order) {
        Bits(length < 16 ? LENGTH_CODE_BITS : 0, 3);
    }
    // Sixteen codes of 4 bits, in the order of the lengths that they stand for: each is its length.
    for (const std::uint8_t length : literalLengths) {
        Code(length, LENGTH_CODE_BITS);
    }
    for (const std::uint8_t length : distanceLengths) {
        Code(length, LENGTH_CODE_BITS);
    }
}

void DeflateBits::Symbol(std::span<const std::uint8_t> lengths, int symbol) {
    // Codes of each length follow those of the length before, in the order of their symbols.
    std::uint32_t code = 0;
    // With lengths of 2 for symbols 0 and 256 and 1 for 285, symbol 285 gets 0, then the code is
    // shifted and 0 gets 10 and 256 gets 11. A symbol whose length is 0 has no code, and nothing
    // is written.
    for (int length = 1; length <= 15; ++length, code <<= 1) {
        for (std::size_t other = 0; other < lengths.size(); ++other) {
            if (lengths[other] != length) {
                continue;
            }
            if (static_cast<int>(other) == symbol) {
                Code(code, length);
                return;
            }
            ++code;
        }
    }
}

void DeflateBits::EmptyOwnCodes(bool isLast) {
    std::vector<std::uint8_t> literals(257);
    literals[256] = 1;
    OwnCodes(isLast, literals, std::vector<std::uint8_t>{0});
    Symbol(literals, 256);
}

void DeflateBits::Zeros(std::uint64_t count, bool isLast) {
    // 0 and the end in 2 bits, a copy of 258 in 1, and a distance of 1 in 1.
    std::vector<std::uint8_t> literals(286);
    literals[0] = literals[256] = 2;
    literals[285] = 1;
    const std::vector<std::uint8_t> distances{1};
    OwnCodes(isLast, literals, distances);
    // The first zero is a literal, since a copy from a distance of 1 needs a byte before it. Of
    // 600 zeros, 599 remain: two copies of 258 and 83 more literals.
    Symbol(literals, 0);
    for (--count; count >= 258; count -= 258) {
        Symbol(literals, 285);
        Symbol(distances, 0);
    }
    for (; count > 0; --count) {
        Symbol(literals, 0);
    }
    Symbol(literals, 256);
}

std::vector<std::uint8_t> DeflateBits::Bytes() const {
    std::vector<std::uint8_t> bytes = _bytes;
    if (_count > 0) {
        bytes.push_back(static_cast<std::uint8_t>(_buffer));
    }
    return bytes;
}

Inflated Inflate(std::span<const std::uint8_t> stream) {
    using End = Desktop::ZlibWalk::End;
    z_stream inflating{};
    inflateInit(&inflating);
    std::vector<std::uint8_t> out(1 << 16);
    Inflated inflated;
    int result = Z_OK;
    // Counted here: the library's count leaves out the call that asks for a dictionary.
    std::size_t at = 0;
    while (at < stream.size() && result == Z_OK) {
        inflating.next_in = const_cast<std::uint8_t*>(&stream[at]);
        inflating.avail_in = 1;
        inflating.next_out = out.data();
        inflating.avail_out = static_cast<uInt>(out.size());
        result = inflate(&inflating, Z_NO_FLUSH);
        // Moves on only if zlib took the byte.
        at += 1 - inflating.avail_in;
        // This result means that the call could make no progress, not that the stream is bad, so
        // the loop goes on.
        if (result == Z_BUF_ERROR) {
            result = Z_OK;
        }
    }
    const bool isWrongChecksum =
        result == Z_DATA_ERROR && inflating.msg && std::strcmp(inflating.msg, "incorrect data check") == 0;
    // Z_OK here means that the input ran out before the stream ended. Any other result, a request
    // for a dictionary included, counts as damage.
    inflated.end = result == Z_STREAM_END || isWrongChecksum ? End::Whole
                   : result == Z_OK                          ? End::Cut
                                                             : End::Damaged;
    inflated.read = at;
    inflated.out = inflating.total_out;
    inflateEnd(&inflating);
    return inflated;
}

Desktop::ZlibWalk Walk(std::span<const std::uint8_t> stream, std::uint64_t mostOut, std::uint64_t enough,
                       std::size_t piece) {
    std::size_t at = 0;
    return Desktop::WalkZlib(
        [&] {
            // The last piece may be shorter, and after it each call gives an empty one.
            const std::size_t size = std::min(piece, stream.size() - at);
            at += size;
            return stream.subspan(at - size, size);
        },
        mostOut, enough);
}

}  // namespace Testing
