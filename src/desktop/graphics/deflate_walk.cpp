#include "desktop/graphics/deflate_walk.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Desktop {

namespace {

using End = ZlibWalk::End;

constexpr int LONGEST_CODE = 15;
constexpr int LITERALS_AND_LENGTHS = 288, DISTANCES = 30, FIXED_DISTANCES = 32, LENGTH_CODES = 19;
/// A block of its own codes gives lengths to no more literals and lengths than there are.
constexpr int MOST_LITERALS_AND_LENGTHS = 286;
constexpr int END_OF_BLOCK = 256, FIRST_LENGTH = 257, LAST_LENGTH = 285;
constexpr int REPEAT_LENGTH = 16, REPEAT_ZERO = 17, REPEAT_ZEROS = 18;
constexpr std::uint64_t HEADER = 2, CHECKSUM = 4;
constexpr int DEFLATE = 8, LARGEST_WINDOW = 7, PRESET_DICTIONARY = 0x20;
constexpr int STORED = 0, FIXED = 1, OWN_CODES = 2;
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

using Pieces = std::function<std::span<const std::uint8_t>()>;

/// The stream's bits, the lowest of each byte first.
class Bits {
public:
    /// The most that `Fill` may ask for.
    static constexpr int MOST_HELD = 56;

    explicit Bits(const Pieces& nextPiece) : _nextPiece(nextPiece) {}

    /// Holds the next `count` bits, up to `MOST_HELD`, where the stream has them; gives how many it holds.
    int Fill(int count) {
        if (_count >= count) {
            return _count;
        }
        // As many as there is room for, so that the next few reads need not fill.
        while (_count <= MOST_HELD - 8 && (_at < _piece.size() || NextPiece())) {
            _buffer |= std::uint64_t{_piece[_at++]} << _count;
            _count += 8;
        }
        return _count;
    }

    /// The next `count` bits, the first the lowest, with zeros past what is held; left unread.
    std::uint32_t Peek(int count) const {
        return static_cast<std::uint32_t>(_buffer & ((std::uint64_t{1} << count) - 1));
    }

    void Drop(int count) {
        _buffer >>= count;
        _count -= count;
        _used += static_cast<std::uint64_t>(count);
    }

    /// The next `count` bits, at most 32; negative where the stream runs out first.
    std::int64_t Take(int count) {
        if (Fill(count) < count) {
            return -1;
        }
        const std::uint32_t value = Peek(count);
        Drop(count);
        return value;
    }

    /// The rest of the byte under way is left unread.
    void DropToByte() { Drop(_count % 8); }

    /// Passes over `count` bytes, from the start of a byte; gives how many the stream held.
    std::uint64_t Skip(std::uint64_t count) {
        std::uint64_t skipped = 0;
        for (; skipped < count && _count > 0; ++skipped) {
            Drop(8);
        }
        while (skipped < count && (_at < _piece.size() || NextPiece())) {
            const std::uint64_t step = std::min<std::uint64_t>(count - skipped, _piece.size() - _at);
            _at += step;
            skipped += step;
            _used += step * 8;
        }
        return skipped;
    }

    /// How many bits have been read.
    std::uint64_t Used() const { return _used; }
    /// The bytes that hold them.
    std::uint64_t Bytes() const { return (_used + 7) / 8; }
    /// The bytes taken from the stream, some of them held and not yet read.
    std::uint64_t Taken() const { return (_used + static_cast<std::uint64_t>(_count)) / 8; }

private:
    bool NextPiece() {
        if (_isOver) {
            return false;
        }
        _piece = _nextPiece();
        _at = 0;
        _isOver = _piece.empty();
        return !_isOver;
    }

    const Pieces& _nextPiece;
    std::span<const std::uint8_t> _piece;
    std::size_t _at = 0;
    bool _isOver = false;
    std::uint64_t _buffer = 0;
    int _count = 0;
    std::uint64_t _used = 0;
};

/// Given for a code that the stream holds no symbol for.
constexpr std::uint16_t NO_SYMBOL = 0xFFFF;
/// Given where the stream runs out within a code.
constexpr int RAN_OUT = -1;

/// A canonical prefix code. Its codes of up to `TABLE_BITS` bits are read through a table, the longer ones a
/// bit at a time.
struct Code {
    static constexpr int TABLE_BITS = 9;

    struct Entry {
        std::uint16_t symbol = 0;
        /// 0 where the code is longer than the table's bits.
        std::uint8_t length = 0;
    };
    /// Read by the stream's next `tableBits` bits, the first the lowest: only its first `1 << tableBits`.
    std::array<Entry, 1 << TABLE_BITS> table{};
    int tableBits = 1;
    int longest = 0;
    std::array<std::uint16_t, LONGEST_CODE + 1> counts{};
    /// In the order of their codes.
    std::array<std::uint16_t, LITERALS_AND_LENGTHS> symbols{};
};

/// The code whose symbols have those lengths; false for lengths that inflating refuses. It refuses more codes
/// than there is room for, and codes that leave room, but for a code of none or of one bit, which it takes:
/// what is missing is read as a bit that stands for nothing. A code of code lengths must leave no room, but
/// one of none is read as a bit that gives a length of 0.
bool Build(Code& code, std::span<const std::uint8_t> lengths, bool isForCodeLengths) {
    code.counts.fill(0);
    // Most lengths are often 0: they are passed over rather than counted one after another in one place.
    for (const std::uint8_t length : lengths) {
        if (length != 0) {
            ++code.counts[length];
        }
    }
    code.longest = 0;
    int left = 1;
    for (int length = 1; length <= LONGEST_CODE; ++length) {
        left = (left << 1) - code.counts[length];
        if (left < 0) {
            return false;
        }
        if (code.counts[length] > 0) {
            code.longest = length;
        }
    }
    if (left > 0 && code.longest > 0 && (isForCodeLengths || code.longest > 1)) {
        return false;
    }
    std::array<std::uint16_t, LONGEST_CODE + 2> next{};
    for (int length = 1; length <= LONGEST_CODE; ++length) {
        next[length + 1] = static_cast<std::uint16_t>(next[length] + code.counts[length]);
    }
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) {
            code.symbols[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }
    }
    code.tableBits = std::clamp(code.longest, 1, Code::TABLE_BITS);
    const std::size_t entries = std::size_t{1} << code.tableBits;
    const Code::Entry missing = code.longest > 1                        ? Code::Entry{}
                                : code.longest == 0 && isForCodeLengths ? Code::Entry{0, 1}
                                                                        : Code::Entry{NO_SYMBOL, 1};
    std::fill_n(code.table.begin(), entries, missing);
    unsigned value = 0;
    for (int length = 1, index = 0; length <= code.tableBits; ++length, value <<= 1) {
        for (int i = 0; i < code.counts[length]; ++i, ++value) {
            // The stream gives a code's first bit first, in the lowest bit of what the table is read by.
            unsigned reversed = 0;
            for (int bit = 0; bit < length; ++bit) {
                reversed |= (value >> bit & 1u) << (length - 1 - bit);
            }
            const Code::Entry entry{code.symbols[index++], static_cast<std::uint8_t>(length)};
            for (std::size_t at = reversed; at < entries; at += std::size_t{1} << length) {
                code.table[at] = entry;
            }
        }
    }
    return true;
}

/// The next symbol: `NO_SYMBOL` for a code that stands for none, `RAN_OUT` where the stream ends within it.
int Decode(Bits& bits, const Code& code) {
    const int held = bits.Fill(LONGEST_CODE);
    const Code::Entry entry = code.table[bits.Peek(code.tableBits)];
    if (entry.length > 0) {
        if (entry.length > held) {
            return RAN_OUT;
        }
        bits.Drop(entry.length);
        return entry.symbol;
    }
    const std::uint32_t next = bits.Peek(code.longest);
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= code.longest; ++length) {
        value |= static_cast<int>(next >> (length - 1) & 1u);
        const int count = code.counts[length];
        if (value - first < count) {
            if (length > held) {
                return RAN_OUT;
            }
            bits.Drop(length);
            return code.symbols[index + value - first];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return NO_SYMBOL;
}

/// The codes of a block of fixed codes, made once. Both have codes for symbols that stand for nothing: two
/// lengths and two distances.
const Code& FixedLiterals() {
    static const Code code = [] {
        std::array<std::uint8_t, LITERALS_AND_LENGTHS> lengths{};
        for (int symbol = 0; symbol < LITERALS_AND_LENGTHS; ++symbol) {
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        }
        Code built;
        Build(built, lengths, false);
        return built;
    }();
    return code;
}

const Code& FixedDistances() {
    static const Code code = [] {
        std::array<std::uint8_t, FIXED_DISTANCES> lengths{};
        lengths.fill(5);
        Code built;
        Build(built, lengths, false);
        return built;
    }();
    return code;
}

/// The codes of a block of its own codes, and what they are read with. Kept from block to block, so that a
/// block costs only what its codes need.
struct OwnCodes {
    Code literals, distances, lengthCode;
    std::array<std::uint8_t, MOST_LITERALS_AND_LENGTHS + DISTANCES> lengths;
};

/// Reads the codes of a block of its own codes; gives why the walk ends, where it does.
std::optional<End> ReadCodes(Bits& bits, OwnCodes& codes) {
    const std::int64_t counts = bits.Take(14);
    if (counts < 0) {
        return End::Cut;
    }
    const int literalTotal = static_cast<int>(counts & 0x1F) + FIRST_LENGTH;
    const int distanceTotal = static_cast<int>(counts >> 5 & 0x1F) + 1;
    const int lengthCodeCount = static_cast<int>(counts >> 10) + 4;
    if (literalTotal > MOST_LITERALS_AND_LENGTHS || distanceTotal > DISTANCES) {
        return End::Damaged;
    }
    std::array<std::uint8_t, LENGTH_CODES> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i) {
        const std::int64_t length = bits.Take(3);
        if (length < 0) {
            return End::Cut;
        }
        lengthCodeLengths[LENGTH_CODE_ORDER[i]] = static_cast<std::uint8_t>(length);
    }
    if (!Build(codes.lengthCode, lengthCodeLengths, true)) {
        return End::Damaged;
    }
    const int total = literalTotal + distanceTotal;
    std::array<std::uint8_t, MOST_LITERALS_AND_LENGTHS + DISTANCES>& lengths = codes.lengths;
    for (int at = 0; at < total;) {
        const int symbol = Decode(bits, codes.lengthCode);
        if (symbol == RAN_OUT) {
            return End::Cut;
        }
        if (symbol < REPEAT_LENGTH) {
            lengths[at++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // The length before, 3 to 6 times; 3 to 10 zeros; 11 to 138 zeros.
        const std::int64_t extra = bits.Take(symbol == REPEAT_LENGTH ? 2 : symbol == REPEAT_ZERO ? 3 : 7);
        if (extra < 0) {
            return End::Cut;
        }
        const int repeat = static_cast<int>(extra) + (symbol == REPEAT_ZEROS ? 11 : 3);
        if ((symbol == REPEAT_LENGTH && at == 0) || at + repeat > total) {
            return End::Damaged;
        }
        const std::uint8_t length = symbol == REPEAT_LENGTH ? lengths[at - 1] : 0;
        std::fill_n(&lengths[at], repeat, length);
        at += repeat;
    }
    const std::span<const std::uint8_t> all(lengths.data(), static_cast<std::size_t>(total));
    if (lengths[END_OF_BLOCK] == 0 || !Build(codes.literals, all.first(literalTotal), false) ||
        !Build(codes.distances, all.subspan(literalTotal), false)) {
        return End::Damaged;
    }
    return std::nullopt;
}

/// One walk: where it is in the stream, what it has given, and which of its bytes carry data.
class Walk {
public:
    Walk(const Pieces& nextPiece, std::uint64_t mostOut, std::uint64_t enough)
        : _bits(nextPiece), _mostOut(mostOut), _enough(enough) {}

    ZlibWalk Run() {
        if (const std::optional<End> end = ReadHeader()) {
            return Result(*end);
        }
        for (bool isLast = false; !isLast;) {
            _blockStart = _bits.Used();
            _outAtBlockStart = _out;
            const std::int64_t header = _bits.Take(3);
            if (header < 0) {
                return Result(End::Cut);
            }
            isLast = (header & 1) != 0;
            if (const std::optional<End> end = Block(static_cast<int>(header >> 1))) {
                return Result(*end);
            }
            if (_out > _outAtBlockStart) {
                _carriedBits += _bits.Used() - _blockStart;
                _hasGiven = true;
            }
        }
        _outAtBlockStart = _out;
        _bits.DropToByte();
        return Result(_bits.Take(32) < 0 ? End::Cut : End::Whole);
    }

private:
    std::optional<End> ReadHeader() {
        const std::int64_t header = _bits.Take(16);
        if (header < 0) {
            return End::Cut;
        }
        const auto method = static_cast<int>(header & 0xFF), flags = static_cast<int>(header >> 8);
        if ((method << 8 | flags) % 31 != 0 || (method & 0x0F) != DEFLATE || method >> 4 > LARGEST_WINDOW) {
            return End::Damaged;
        }
        // No picture's stream may start from a dictionary: its name is read, and the stream refused.
        if ((flags & PRESET_DICTIONARY) != 0) {
            return _bits.Take(32) < 0 ? End::Cut : End::Damaged;
        }
        return std::nullopt;
    }

    /// The bytes that carry data so far, were the stream to end here without its checksum: none where no
    /// block has given any.
    std::uint64_t Carrying() const {
        const bool isGiving = _out > _outAtBlockStart;
        if (!_hasGiven && !isGiving) {
            return 0;
        }
        return HEADER + (_carriedBits + (isGiving ? _bits.Used() - _blockStart : 0) + 7) / 8;
    }

    ZlibWalk Result(End end) const {
        const std::uint64_t carrying = Carrying();
        return {end, end == End::Cut ? _bits.Taken() : _bits.Bytes(),
                carrying + (end == End::Whole && carrying > 0 ? CHECKSUM : 0)};
    }

    std::optional<End> Block(int type) {
        switch (type) {
            case STORED:
                return Stored();
            case FIXED:
                return Coded(FixedLiterals(), FixedDistances());
            case OWN_CODES: {
                const std::optional<End> end = ReadCodes(_bits, _ownCodes);
                return end ? end : Coded(_ownCodes.literals, _ownCodes.distances);
            }
            default:
                return End::Damaged;
        }
    }

    /// A stored block: its length, the length's complement, and that many bytes as they are.
    std::optional<End> Stored() {
        _bits.DropToByte();
        const std::int64_t lengths = _bits.Take(32);
        if (lengths < 0) {
            return End::Cut;
        }
        const std::uint64_t length = static_cast<std::uint64_t>(lengths) & 0xFFFF;
        if ((static_cast<std::uint64_t>(lengths) >> 16) != (length ^ 0xFFFF)) {
            return End::Damaged;
        }
        // As in a block of codes, the walk stops past the byte that gives more than it may, or that makes
        // enough bytes carry data.
        std::uint64_t toRead = length;
        bool isStopped = false;
        const std::uint64_t room = _mostOut >= _out ? _mostOut - _out : 0;
        if (length > room) {
            toRead = room + 1;
            isStopped = true;
        }
        const std::uint64_t carried = HEADER + (_carriedBits + _bits.Used() - _blockStart + 7) / 8;
        const std::uint64_t untilEnough = _enough > carried ? _enough - carried : 1;
        if (length > 0 && untilEnough <= toRead) {
            toRead = untilEnough;
            isStopped = true;
        }
        const std::uint64_t skipped = _bits.Skip(toRead);
        _out += skipped;
        if (skipped < toRead) {
            return End::Cut;
        }
        return isStopped ? std::optional(End::Stopped) : std::nullopt;
    }

    /// A block of codes, to its end.
    std::optional<End> Coded(const Code& literals, const Code& distances) {
        for (;;) {
            if (_out > _mostOut || Carrying() >= _enough) {
                return End::Stopped;
            }
            const int symbol = Decode(_bits, literals);
            if (symbol == RAN_OUT) {
                return End::Cut;
            }
            if (symbol < END_OF_BLOCK) {
                ++_out;
                continue;
            }
            if (symbol == END_OF_BLOCK) {
                return std::nullopt;
            }
            if (symbol > LAST_LENGTH) {
                return End::Damaged;
            }
            const std::int64_t lengthExtra = _bits.Take(LENGTH_EXTRA[symbol - FIRST_LENGTH]);
            if (lengthExtra < 0) {
                return End::Cut;
            }
            const int distance = Decode(_bits, distances);
            if (distance == RAN_OUT) {
                return End::Cut;
            }
            if (distance >= DISTANCES) {
                return End::Damaged;
            }
            const std::int64_t distanceExtra = _bits.Take(DISTANCE_EXTRA[distance]);
            if (distanceExtra < 0) {
                return End::Cut;
            }
            if (DISTANCE_BASE[distance] + static_cast<std::uint64_t>(distanceExtra) > _out) {
                return End::Damaged;
            }
            _out += LENGTH_BASE[symbol - FIRST_LENGTH] + static_cast<std::uint64_t>(lengthExtra);
        }
    }

    Bits _bits;
    const std::uint64_t _mostOut, _enough;
    std::uint64_t _out = 0;
    /// The bits of the blocks before this one that gave data, and whether there were any.
    std::uint64_t _carriedBits = 0;
    bool _hasGiven = false;
    /// Where the block under way started, and what had been given by then.
    std::uint64_t _blockStart = 0;
    std::uint64_t _outAtBlockStart = 0;
    OwnCodes _ownCodes;
};

}  // namespace

ZlibWalk WalkZlib(const std::function<std::span<const std::uint8_t>()>& nextPiece, std::uint64_t mostOut,
                  std::uint64_t enough) {
    return Walk(nextPiece, mostOut, enough).Run();
}

}  // namespace Desktop
