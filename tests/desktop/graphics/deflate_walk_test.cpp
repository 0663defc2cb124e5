#include "desktop/graphics/deflate_walk.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace Desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t NO_LIMIT = UINT64_MAX;

Bytes Compressed(const Bytes& in, int level, int strategy) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
    // The bound leaves out the header and checksum of a stream of almost nothing.
    Bytes out(deflateBound(&stream, in.size()) + 64);
    stream.next_in = const_cast<std::uint8_t*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::uint64_t Carried(const Bytes& stream, std::uint64_t mostOut = NO_LIMIT,
                      std::uint64_t enough = NO_LIMIT) {
    std::size_t at = 0;
    return ZlibBytesThatCarryData([&] { return at < stream.size() ? stream[at++] : -1; }, mostOut, enough);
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
    return {{"nothing", {}}, {"one byte", {42}},     {"noise", noise},
            {"runs", runs},  {"a pattern", pattern}, {"noise and pattern", mixed}};
}

TEST(DeflateWalk, AStreamEndsWhereZlibEndsIt) {
    // Each level and strategy of the library, so that stored, fixed and own codes all come, with bytes after
    // the stream that are none of it.
    for (const auto& [name, content] : Contents()) {
        for (const int level : {0, 1, 6, 9}) {
            for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
                Bytes stream = Compressed(content, level, strategy);
                const std::size_t size = stream.size();
                stream.insert(stream.end(), 5000, 0x5A);
                EXPECT_EQ(Carried(stream), size) << name << ", level " << level << ", strategy " << strategy;
                // Also where the rows take all that it gives.
                EXPECT_EQ(Carried(stream, content.size()), size)
                    << name << ", level " << level << ", strategy " << strategy;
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
        const std::uint64_t half = Carried(stream, noise.size() / 2);
        EXPECT_GT(half, noise.size() / 2) << level;
        EXPECT_LT(half, noise.size() / 2 + 2000) << level;
        const std::uint64_t enough = Carried(stream, NO_LIMIT, 1000);
        EXPECT_GE(enough, 1000u) << level;
        EXPECT_LT(enough, 1000u + 1000) << level;
        EXPECT_EQ(Carried(Bytes(stream.begin(), stream.begin() + 5000)), 5000u) << level;
    }
    // A header that is not zlib's, or that asks for a dictionary.
    EXPECT_EQ(Carried({0x78, 0x9D, 3, 0}), 0u);
    EXPECT_EQ(Carried({0x78, 0xBB, 0, 0, 0, 0, 3, 0}), 0u);
    // A stored block whose length and its complement disagree.
    EXPECT_EQ(Carried({0x78, 0x9C, 1, 5, 0, 0xFA, 0xFE, 1, 2, 3, 4, 5, 0, 0, 0, 0}), 7u);
    // In fixed codes: a copy of 3 bytes from 1 back, before anything was given.
    EXPECT_EQ(Carried({0x78, 0x9C, 0x03, 0x02, 0, 0, 0, 0, 0, 0}), 4u);
}

}  // namespace
}  // namespace Desktop
