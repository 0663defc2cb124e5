#include "desktop/graphics/deflate_walk.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "support/deflate_bits.h"

namespace Desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using End = ZlibWalk::End;
using Testing::DeflateBits;
using Testing::Walk;

constexpr std::uint64_t NO_LIMIT = UINT64_MAX;

/// By the library's own compression, each `Z_FULL_FLUSH` of `flushes` ending a block with an empty one.
Bytes Compressed(const Bytes& in, int level, int strategy, int flushes = 0) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
    // The bound leaves out the header and checksum of a stream of almost nothing, and the flushes.
    Bytes out(deflateBound(&stream, in.size()) + 64 + 8 * static_cast<std::size_t>(flushes));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    for (int piece = 0; piece <= flushes; ++piece) {
        const std::size_t from = in.size() * piece / (flushes + 1),
                          to = in.size() * (piece + 1) / (flushes + 1);
        stream.next_in = const_cast<std::uint8_t*>(in.data() + from);
        stream.avail_in = static_cast<uInt>(to - from);
        EXPECT_EQ(deflate(&stream, piece == flushes ? Z_FINISH : Z_FULL_FLUSH),
                  piece == flushes ? Z_STREAM_END : Z_OK);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/// What a picture's rows may hold: noise, runs, a repeated pattern, and those mixed.
std::vector<std::pair<const char*, Bytes>> Contents() {
    std::mt19937 random(7);
    Bytes noise(300'000), runs(300'000), pattern(300'000), mixed(300'000);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>(random());
        runs[i] = static_cast<std::uint8_t>(i / 1000 * 37);
        pattern[i] = static_cast<std::uint8_t>(i % 251 * 3 + i / 7000);
        mixed[i] = i / 20'000 % 2 ? noise[i] : pattern[i];
    }
    return {{"one byte", {42}},
            {"noise", noise},
            {"runs", runs},
            {"a pattern", pattern},
            {"noise and pattern", mixed}};
}

TEST(DeflateWalk, AStreamEndsWhereZlibEndsIt) {
    // Each level and strategy of the library, so that stored, fixed and own codes all come, with bytes after
    // the stream that are none of it. Each of its bytes carries data.
    for (const auto& [name, content] : Contents()) {
        for (const int level : {0, 1, 6, 9}) {
            for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
                Bytes stream = Compressed(content, level, strategy);
                const std::size_t size = stream.size();
                stream.insert(stream.end(), 5000, 0x5A);
                // Also where the rows take all that it gives.
                for (const std::uint64_t mostOut : {NO_LIMIT, std::uint64_t{content.size()}}) {
                    const ZlibWalk walk = Walk(stream, mostOut);
                    EXPECT_EQ(walk.end, End::Whole)
                        << name << ", level " << level << ", strategy " << strategy;
                    EXPECT_EQ(walk.read, size) << name << ", level " << level << ", strategy " << strategy;
                    EXPECT_EQ(walk.carrying, size)
                        << name << ", level " << level << ", strategy " << strategy;
                }
            }
        }
    }
}

TEST(DeflateWalk, ItStopsWhereTheDataAreGivenWhereEnoughIsReadOrWhereTheStreamBreaks) {
    std::mt19937 random(11);
    Bytes noise(200'000);
    for (std::uint8_t& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    for (const int level : {0, 6}) {
        const Bytes stream = Compressed(noise, level, Z_DEFAULT_STRATEGY);
        // Noise takes a byte of stream for each byte it gives, and a little more.
        const ZlibWalk half = Walk(stream, noise.size() / 2);
        EXPECT_EQ(half.end, End::Stopped) << level;
        EXPECT_GT(half.carrying, noise.size() / 2) << level;
        EXPECT_LT(half.carrying, noise.size() / 2 + 2000) << level;
        const ZlibWalk enough = Walk(stream, NO_LIMIT, 1000);
        EXPECT_EQ(enough.end, End::Stopped) << level;
        EXPECT_GE(enough.carrying, 1000u) << level;
        EXPECT_LT(enough.carrying, 1000u + 16) << level;
        const ZlibWalk cut = Walk(Bytes(stream.begin(), stream.begin() + 5000));
        EXPECT_EQ(cut.end, End::Cut) << level;
        EXPECT_EQ(cut.read, 5000u) << level;
        EXPECT_EQ(cut.carrying, 5000u) << level;
    }
    // Fixed codes: a literal, then what stands for nothing there.
    const auto fixed = [](std::initializer_list<std::pair<std::uint32_t, int>> codes) {
        DeflateBits bits;
        bits.ZlibHeader();
        bits.Bits(1, 1);
        bits.Bits(1, 2);
        bits.Code(0x30 + 'a', 8);
        for (const auto& [code, length] : codes) {
            bits.Code(code, length);
        }
        bits.Bits(0, 32);
        return bits.Bytes();
    };
    const struct {
        const char* name;
        Bytes stream;
        std::uint64_t read;
        /// Only a literal before what is damaged carries data: the header, and its block to there.
        std::uint64_t carrying = 0;
    } damaged[] = {
        {"the length 286 in fixed codes", fixed({{0xC6, 8}}), 5, 5},
        {"the length 287 in fixed codes", fixed({{0xC7, 8}}), 5, 5},
        // A copy of 3 bytes, and distance 30.
        {"the distance 30 in fixed codes", fixed({{1, 7}, {30, 5}}), 5, 5},
        {"the distance 31 in fixed codes", fixed({{1, 7}, {31, 5}}), 5, 5},
        {"a header that is not zlib's", {0x78, 0x9D, 3, 0}, 2},
        {"a header that asks for a window of 64 KB", {0x88, 0x98, 3, 0}, 2},
        {"a header that asks for a dictionary", {0x78, 0xBB, 0, 0, 0, 0, 3, 0}, 6},
        {"a stored block whose length and its complement disagree",
         {0x78, 0x9C, 1, 5, 0, 0xFA, 0xFE, 1, 2, 3, 4, 5, 0, 0, 0, 0},
         7},
        // 3 bytes from 1 back before anything was given.
        {"a copy from before the start", {0x78, 0x9C, 0x03, 0x02, 0, 0, 0, 0, 0, 0}, 4},
        {"a block of the fourth kind", {0x78, 0x9C, 0x07, 0, 0, 0}, 3},
    };
    for (const auto& [name, stream, read, carrying] : damaged) {
        const ZlibWalk walk = Walk(stream);
        EXPECT_EQ(walk.end, End::Damaged) << name;
        EXPECT_EQ(walk.read, read) << name;
        EXPECT_EQ(Testing::Inflate(stream).read, read) << name;
        EXPECT_EQ(walk.carrying, carrying) << name;
    }
}

TEST(DeflateWalk, BlocksThatGiveNothingCarryNoDataWhereverTheyAre) {
    constexpr std::uint64_t ZEROS = 100'000;
    const struct {
        const char* name;
        int emptyBefore, emptyAfter;
        void (*empty)(DeflateBits&, bool);
    } cases[] = {
        {"stored, after", 0, 20'000, [](DeflateBits& bits, bool isLast) { bits.EmptyStored(isLast); }},
        {"fixed, before", 50'000, 0, [](DeflateBits& bits, bool isLast) { bits.EmptyFixed(isLast); }},
        {"fixed, before and after", 20'000, 20'000,
         [](DeflateBits& bits, bool isLast) { bits.EmptyFixed(isLast); }},
        {"own codes, before and after", 300, 300,
         [](DeflateBits& bits, bool isLast) { bits.EmptyOwnCodes(isLast); }},
        {"stored, without data", 0, 1000, [](DeflateBits& bits, bool isLast) { bits.EmptyStored(isLast); }},
    };
    for (const auto& [name, before, after, empty] : cases) {
        DeflateBits bits;
        bits.ZlibHeader();
        for (int i = 0; i < before; ++i) {
            empty(bits, false);
        }
        const std::size_t rowsFrom = bits.Size();
        const bool hasData = before > 0;
        if (hasData) {
            bits.Zeros(ZEROS, after == 0);
        }
        const std::size_t rowsTo = bits.Size();
        for (int i = 0; i < after; ++i) {
            empty(bits, i == after - 1);
        }
        bits.ToByte();
        bits.Bits(hasData ? (ZEROS % 65521) << 16 | 1 : 1, 32);
        const Bytes stream = bits.Bytes();
        const Testing::Inflated inflated = Testing::Inflate(stream);
        ASSERT_EQ(inflated.end, End::Whole) << name;
        ASSERT_EQ(inflated.out, hasData ? ZEROS : 0) << name;
        for (const std::uint64_t mostOut : {NO_LIMIT, inflated.out}) {
            const ZlibWalk walk = Walk(stream, mostOut);
            EXPECT_EQ(walk.end, End::Whole) << name;
            EXPECT_EQ(walk.read, stream.size()) << name;
            // The header, the block of zeros, the checksum: at most a byte more, which the block shares with
            // an empty one.
            const std::uint64_t rows = rowsTo - rowsFrom;
            EXPECT_GE(walk.carrying, hasData ? 2 + rows + 4 - 1 : 0) << name;
            EXPECT_LE(walk.carrying, hasData ? 2 + rows + 4 + 1 : 0) << name;
        }
        // What is enough is found in the block that gives data, from its first literal, and never in the
        // empty ones.
        const ZlibWalk enough = Walk(stream, NO_LIMIT, 10);
        EXPECT_EQ(enough.end, hasData ? End::Stopped : End::Whole) << name;
        if (hasData) {
            EXPECT_GE(enough.carrying, 10u) << name;
            EXPECT_LT(enough.carrying, 2 + (rowsTo - rowsFrom)) << name;
        } else {
            EXPECT_EQ(enough.carrying, 0u) << name;
        }
    }
    // The library's own empty blocks, where it flushes, count for nothing, and cost only their bytes.
    const Bytes content(300'000, 7);
    const Bytes flushed = Compressed(content, 6, Z_DEFAULT_STRATEGY, 99),
                whole = Compressed(content, 6, Z_DEFAULT_STRATEGY);
    const ZlibWalk walk = Walk(flushed, content.size());
    EXPECT_EQ(walk.end, End::Whole);
    EXPECT_EQ(walk.read, flushed.size());
    EXPECT_LE(walk.carrying, flushed.size() - 99 * 4);
    EXPECT_GE(walk.carrying, whole.size());
}

TEST(DeflateWalk, ItRefusesTheCodesThatZlibRefusesWhereZlibRefusesThem) {
    // Each case's block of its own codes, and its two symbols: the first literal or length, and the distance
    // that follows it if it is a length.
    constexpr int MISSING = -1;
    struct Case {
        const char* name;
        Bytes literals;
        Bytes distances;
        int symbol, distance;
        bool isRefused;
    };
    const auto with = [](std::initializer_list<std::pair<int, int>> lengths, std::size_t count) {
        Bytes all(count);
        for (const auto& [symbol, length] : lengths) {
            all[static_cast<std::size_t>(symbol)] = static_cast<std::uint8_t>(length);
        }
        return all;
    };
    const Case cases[] = {
        {"complete", with({{'a', 1}, {256, 2}, {257, 2}}, 258), with({{0, 1}, {1, 1}}, 2), 257, 0, false},
        {"a literal code that leaves room", with({{'a', 2}, {256, 2}, {257, 2}}, 258), with({{0, 1}}, 1), 'a',
         0, true},
        {"a literal code of more codes than there is room for", with({{'a', 1}, {256, 1}, {257, 1}}, 258),
         with({{0, 1}}, 1), 'a', 0, true},
        {"a literal code of the end alone, in one bit", with({{256, 1}}, 257), with({}, 1), 256, 0, false},
        {"a literal code of the end alone, in two bits", with({{256, 2}}, 257), with({}, 1), 256, 0, true},
        {"a literal code without the end", with({{'a', 1}, {257, 1}}, 258), with({{0, 1}}, 1), 'a', 0, true},
        {"the missing half of a literal code of one bit", with({{256, 1}}, 257), with({}, 1), MISSING, 0,
         true},
        {"one distance code of one bit", with({{'a', 1}, {256, 2}, {257, 2}}, 258), with({{0, 1}}, 1), 257, 0,
         false},
        {"the missing half of one distance code", with({{'a', 1}, {256, 2}, {257, 2}}, 258),
         with({{0, 1}}, 1), 257, MISSING, true},
        {"a distance code that leaves room", with({{'a', 1}, {256, 2}, {257, 2}}, 258),
         with({{0, 2}, {1, 2}, {2, 2}}, 3), 'a', 0, true},
        {"no distance code, and no copy", with({{'a', 1}, {256, 1}}, 257), with({}, 1), 'a', 0, false},
        {"no distance code, and a copy", with({{'a', 1}, {256, 2}, {257, 2}}, 258), with({}, 1), 257, 0,
         true},
        {"a distance of more codes than there is room for", with({{'a', 1}, {256, 2}, {257, 2}}, 258),
         with({{0, 1}, {1, 1}, {2, 1}}, 3), 'a', 0, true},
    };
    for (const Case& test : cases) {
        for (const bool isCut : {false, true}) {
            DeflateBits bits;
            bits.ZlibHeader();
            bits.OwnCodes(true, test.literals, test.distances);
            // A literal first where there is one, so that a copy has something to copy. A code of one bit
            // stands for nothing with a bit of 1.
            bits.Symbol(test.literals, 'a');
            test.symbol == MISSING ? bits.Bits(1, 1) : bits.Symbol(test.literals, test.symbol);
            if (test.symbol > 256) {
                test.distance == MISSING ? bits.Bits(1, 1) : bits.Symbol(test.distances, test.distance);
            }
            bits.Symbol(test.literals, 256);
            bits.Bits(0, 40);
            Bytes stream = bits.Bytes();
            if (isCut) {
                stream.resize(stream.size() / 2);
            }
            const Testing::Inflated inflated = Testing::Inflate(stream);
            if (!isCut) {
                ASSERT_EQ(inflated.end, test.isRefused ? End::Damaged : End::Whole) << test.name;
            }
            const ZlibWalk walk = Walk(stream);
            EXPECT_EQ(walk.end, inflated.end) << test.name << (isCut ? ", cut" : "");
            EXPECT_EQ(walk.read, inflated.read) << test.name << (isCut ? ", cut" : "");
        }
    }
}

}  // namespace
}  // namespace Desktop
