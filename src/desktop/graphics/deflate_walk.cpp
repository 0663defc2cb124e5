#include "desktop/graphics/deflate_walk.h"

#include <array>
#include <span>

namespace Desktop {

namespace {

constexpr int LONGEST_CODE = 15;
constexpr int LITERALS_AND_LENGTHS = 288, DISTANCES = 30, LENGTH_CODES = 19;
constexpr int END_OF_BLOCK = 256, FIRST_LENGTH = 257, LAST_LENGTH = 285;
constexpr int ZLIB_CHECKSUM = 4;
constexpr int DEFLATE = 8, PRESET_DICTIONARY = 0x20;
constexpr std::array<std::uint16_t, 29> LENGTH_BASE{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LENGTH_EXTRA{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, DISTANCES> DISTANCE_BASE{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, DISTANCES> DISTANCE_EXTRA{
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
/// The order in which a block's own code gives the lengths of the codes of code lengths.
constexpr std::array<std::uint8_t, LENGTH_CODES> LENGTH_CODE_ORDER{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};

/// The stream's bits, the lowest of each byte first; once it runs out, every read fails.
class Bits {
public:
    explicit Bits(const std::function<int()>& next) : _next(next) {}

    /// The next `count` bits, the first the lowest; negative once the stream has run out.
    int Take(int count) {
        while (_count < count) {
            const int byte = _next();
            if (byte < 0) {
                return -1;
            }
            _buffer |= static_cast<std::uint32_t>(byte) << _count;
            _count += 8;
            ++_bytes;
        }
        const auto value = static_cast<int>(_buffer & ((1u << count) - 1));
        _buffer >>= count;
        _count -= count;
        return value;
    }

    /// The rest of the byte under way is left unread.
    void DropToByte() {
        _buffer = 0;
        _count = 0;
    }

    std::uint64_t Bytes() const { return _bytes; }

private:
    const std::function<int()>& _next;
    std::uint32_t _buffer = 0;
    int _count = 0;
    std::uint64_t _bytes = 0;
};

/// A canonical prefix code: how many codes each length has, and the symbols in the order of their codes.
struct Code {
    std::array<std::uint16_t, LONGEST_CODE + 1> counts{};
    std::array<std::uint16_t, LITERALS_AND_LENGTHS> symbols{};
};

/// False for lengths that give more codes than there is room for.
bool Build(Code& code, std::span<const std::uint8_t> lengths) {
    code.counts.fill(0);
    for (const std::uint8_t length : lengths) {
        ++code.counts[length];
    }
    int left = 1;
    for (int length = 1; length <= LONGEST_CODE; ++length) {
        left = (left << 1) - code.counts[length];
        if (left < 0) {
            return false;
        }
    }
    std::array<std::uint16_t, LONGEST_CODE + 1> next{};
    for (int length = 1; length < LONGEST_CODE; ++length) {
        next[length + 1] = static_cast<std::uint16_t>(next[length] + code.counts[length]);
    }
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) {
            code.symbols[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }
    }
    return true;
}

/// The next symbol, read a bit at a time; negative where the stream runs out or holds no such code.
int Decode(Bits& bits, const Code& code) {
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= LONGEST_CODE; ++length) {
        const int bit = bits.Take(1);
        if (bit < 0) {
            return -1;
        }
        value |= bit;
        const int count = code.counts[length];
        if (value - first < count) {
            return code.symbols[index + value - first];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

/// The codes of a block of fixed codes.
void BuildFixed(Code& literals, Code& distances) {
    std::array<std::uint8_t, LITERALS_AND_LENGTHS> lengths{};
    for (int symbol = 0; symbol < LITERALS_AND_LENGTHS; ++symbol) {
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    Build(literals, lengths);
    const std::array<std::uint8_t, DISTANCES> distanceLengths = [] {
        std::array<std::uint8_t, DISTANCES> all{};
        all.fill(5);
        return all;
    }();
    Build(distances, distanceLengths);
}

/// Reads the codes of a block of its own codes; false where they are damaged or the stream runs out.
bool ReadCodes(Bits& bits, Code& literals, Code& distances) {
    const int literalCount = bits.Take(5), distanceCount = bits.Take(5), lengthCodeCount = bits.Take(4);
    if (literalCount < 0 || distanceCount < 0 || lengthCodeCount < 0 || literalCount + FIRST_LENGTH > 286 ||
        distanceCount + 1 > DISTANCES) {
        return false;
    }
    std::array<std::uint8_t, LENGTH_CODES> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount + 4; ++i) {
        const int length = bits.Take(3);
        if (length < 0) {
            return false;
        }
        lengthCodeLengths[LENGTH_CODE_ORDER[i]] = static_cast<std::uint8_t>(length);
    }
    Code lengthCode;
    if (!Build(lengthCode, lengthCodeLengths)) {
        return false;
    }
    const int literalTotal = literalCount + FIRST_LENGTH, total = literalTotal + distanceCount + 1;
    std::array<std::uint8_t, 286 + DISTANCES> lengths{};
    for (int at = 0; at < total;) {
        const int symbol = Decode(bits, lengthCode);
        if (symbol < 0) {
            return false;
        }
        if (symbol < 16) {
            lengths[at++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // 16 repeats the length before it 3 to 6 times; 17 and 18 give 3 to 10 and 11 to 138 zeros.
        const int extra = symbol == 16 ? bits.Take(2) : symbol == 17 ? bits.Take(3) : bits.Take(7);
        if (extra < 0 || (symbol == 16 && at == 0)) {
            return false;
        }
        const int repeat = extra + (symbol == 18 ? 11 : 3);
        if (at + repeat > total) {
            return false;
        }
        const std::uint8_t length = symbol == 16 ? lengths[at - 1] : 0;
        for (int i = 0; i < repeat; ++i) {
            lengths[at++] = length;
        }
    }
    if (lengths[END_OF_BLOCK] == 0) {
        return false;
    }
    const std::span<const std::uint8_t> all(lengths.data(), static_cast<std::size_t>(total));
    return Build(literals, all.first(static_cast<std::size_t>(literalTotal))) &&
           Build(distances, all.subspan(static_cast<std::size_t>(literalTotal)));
}

}  // namespace

std::uint64_t ZlibBytesThatCarryData(const std::function<int()>& next, std::uint64_t mostOut,
                                     std::uint64_t enough) {
    Bits bits(next);
    const int method = bits.Take(8), flags = bits.Take(8);
    if (method < 0 || flags < 0 || (method & 0x0F) != DEFLATE || (method << 8 | flags) % 31 != 0 ||
        (flags & PRESET_DICTIONARY) != 0) {
        return 0;
    }
    std::uint64_t out = 0;
    Code literals, distances;
    for (bool isLast = false; !isLast;) {
        if (bits.Bytes() >= enough) {
            return bits.Bytes();
        }
        const int last = bits.Take(1), type = bits.Take(2);
        if (last < 0 || type < 0) {
            return bits.Bytes();
        }
        isLast = last == 1;
        if (type == 0) {
            // Stored: a length, its complement, and that many bytes as they are.
            bits.DropToByte();
            const int low = bits.Take(16), complement = bits.Take(16);
            if (low < 0 || complement < 0 || (low ^ complement) != 0xFFFF) {
                return bits.Bytes();
            }
            for (int i = 0; i < low; ++i, ++out) {
                if (out >= mostOut || bits.Bytes() >= enough || bits.Take(8) < 0) {
                    return bits.Bytes();
                }
            }
            continue;
        }
        if (type == 1) {
            BuildFixed(literals, distances);
        } else if (type != 2 || !ReadCodes(bits, literals, distances)) {
            return bits.Bytes();
        }
        for (;;) {
            // A stream that gives its rows whole still ends its block and gives its checksum.
            if (out > mostOut || bits.Bytes() >= enough) {
                return bits.Bytes();
            }
            const int symbol = Decode(bits, literals);
            if (symbol < 0 || symbol > LAST_LENGTH) {
                return bits.Bytes();
            }
            if (symbol < END_OF_BLOCK) {
                ++out;
                continue;
            }
            if (symbol == END_OF_BLOCK) {
                break;
            }
            const int lengthExtra = bits.Take(LENGTH_EXTRA[symbol - FIRST_LENGTH]);
            const int distance = Decode(bits, distances);
            if (lengthExtra < 0 || distance < 0 || distance >= DISTANCES) {
                return bits.Bytes();
            }
            const int distanceExtra = bits.Take(DISTANCE_EXTRA[distance]);
            if (distanceExtra < 0 ||
                DISTANCE_BASE[distance] + static_cast<std::uint64_t>(distanceExtra) > out) {
                return bits.Bytes();
            }
            out += LENGTH_BASE[symbol - FIRST_LENGTH] + static_cast<std::uint64_t>(lengthExtra);
        }
    }
    bits.DropToByte();
    for (int i = 0; i < ZLIB_CHECKSUM && bits.Take(8) >= 0; ++i) {
    }
    return bits.Bytes();
}

}  // namespace Desktop
