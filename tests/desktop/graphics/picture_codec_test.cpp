#include "desktop/graphics/sdl_picture_codec.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "base/files.h"
#include "desktop/graphics/test_pictures.h"
#include "engine/assets/resources.h"
#include "support/engine_test.h"
#include "support/screen_test.h"

namespace Desktop {
namespace {

using Base::Bytes;
using Engine::Color32;
using Testing::WriteJpeg;

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
/// A JPEG's colours drift a little, most of all in its chroma.
constexpr int JPEG_TOLERANCE = 24;

using PictureCodec = Testing::EngineTest;

Bytes Fixture(const std::string& name) {
    return Base::Files::ReadBytes(Engine::Resources::FindFile("photos/" + name));
}

/// The colours at the middles of the top left, top right, bottom left and bottom right quarters, as shown.
std::vector<Color32> Quarters(const Engine::Picture& picture) {
    const int left = picture.width / 4, right = picture.width * 3 / 4;
    const int top = picture.height * 3 / 4, bottom = picture.height / 4;
    return {picture.At(left, top), picture.At(right, top), picture.At(left, bottom),
            picture.At(right, bottom)};
}

void ExpectQuarters(const Engine::Picture& picture, const std::vector<Color32>& expected) {
    const std::vector<Color32> quarters = Quarters(picture);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Testing::IsNear(quarters[i], expected[i], JPEG_TOLERANCE)) << "quarter " << i;
    }
}

// Each fixture holds 32 x 16 pixels: red and green above, blue and white below.
TEST_F(PictureCodec, CmykPhotosKeepTheirColours) {
    for (const char* name :
         {"quadrants_cmyk.jpg", "quadrants_cmyk_inverted.jpg", "quadrants_ycck_inverted.jpg"}) {
        SCOPED_TRACE(name);
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(Fixture(name));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 32);
        EXPECT_EQ(picture->height, 16);
        ExpectQuarters(*picture, {RED, GREEN, BLUE, WHITE});
    }
}

TEST_F(PictureCodec, APhotoIsTurnedAsItsCameraSays) {
    // The fixture's camera block is big-endian, with the one value of its one entry at this offset.
    const Bytes turned = Fixture("quadrants_turned.jpg");
    const Bytes valueBytes{0x01, 0x12, 0, 3, 0, 0, 0, 1, 0};
    const std::size_t value =
        std::ranges::search(turned, valueBytes).begin() - turned.begin() + valueBytes.size();
    ASSERT_LT(value, turned.size());

    const struct {
        std::uint8_t orientation;
        int width, height;
        std::vector<Color32> quarters;
    } cases[] = {
        {1, 32, 16, {RED, GREEN, BLUE, WHITE}},
        {2, 32, 16, {GREEN, RED, WHITE, BLUE}},
        {3, 32, 16, {WHITE, BLUE, GREEN, RED}},
        {4, 32, 16, {BLUE, WHITE, RED, GREEN}},
        {5, 16, 32, {RED, BLUE, GREEN, WHITE}},
        {6, 16, 32, {BLUE, RED, WHITE, GREEN}},
        {7, 16, 32, {WHITE, GREEN, BLUE, RED}},
        {8, 16, 32, {GREEN, WHITE, RED, BLUE}},
        // Values that no camera writes leave the picture as it is stored.
        {0, 32, 16, {RED, GREEN, BLUE, WHITE}},
        {9, 32, 16, {RED, GREEN, BLUE, WHITE}},
    };
    for (const auto& [orientation, width, height, quarters] : cases) {
        SCOPED_TRACE(int{orientation});
        Bytes file = turned;
        file[value] = orientation;
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, width);
        EXPECT_EQ(picture->height, height);
        ExpectQuarters(*picture, quarters);
    }
}

std::uint32_t Crc32(Base::ByteView bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

TEST_F(PictureCodec, APngIsTurnedAsItsCameraSays) {
    Engine::Picture stored(2, 1);
    stored.pixels = {RED, GREEN};
    Bytes file = SdlPictureCodec().EncodePng(stored);
    // A chunk after the header: its length, "eXIf", a little-endian block with an orientation of 6, and the
    // checksum of the name and the data.
    Bytes chunk{'e', 'X',  'I',  'f', 'I', 'I', 42, 0, 8, 0, 0, 0, 1,
                0,   0x12, 0x01, 3,   0,   1,   0,  0, 0, 6, 0, 0, 0};
    const std::uint32_t crc = Crc32(chunk);
    const auto length = static_cast<std::uint8_t>(chunk.size() - 4);
    chunk.insert(chunk.begin(), {0, 0, 0, length});
    chunk.insert(chunk.end(), {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                               static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
    const std::size_t afterHeader = 8 + 25;
    file.insert(file.begin() + afterHeader, chunk.begin(), chunk.end());

    const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1);
    EXPECT_EQ(picture->height, 2);
    // A quarter turn clockwise puts the left pixel on top.
    EXPECT_EQ(picture->At(0, 1), RED);
    EXPECT_EQ(picture->At(0, 0), GREEN);
}

TEST_F(PictureCodec, AJpegMayDecodeSmallerButNeverBelowTheSideAskedFor) {
    const Bytes file = Fixture("quadrants_cmyk_inverted.jpg");
    const struct {
        int leastSide, width, height;
    } cases[] = {{0, 32, 16}, {1, 4, 2},  {2, 4, 2},   {3, 8, 4},
                 {4, 8, 4},   {5, 16, 8}, {9, 32, 16}, {99, 32, 16}};
    for (const auto& [leastSide, width, height] : cases) {
        const std::optional<Engine::Picture> picture = SdlPictureCodec().DecodeForSide(file, leastSide);
        ASSERT_TRUE(picture) << leastSide;
        EXPECT_EQ(picture->width, width) << leastSide;
        EXPECT_EQ(picture->height, height) << leastSide;
        ExpectQuarters(*picture, {RED, GREEN, BLUE, WHITE});
    }
}

/// The fixtures, and files written here with each kind of scan, all with their end markers.
std::vector<std::pair<std::string, Bytes>> WholeJpegs() {
    return {
        {"quadrants_turned.jpg", Fixture("quadrants_turned.jpg")},
        {"sun.jpg", Fixture("sun.jpg")},
        {"baseline", WriteJpeg({.width = 80, .height = 60})},
        {"progressive", WriteJpeg({.width = 80, .height = 60, .isProgressive = true})},
        {"progressive CMYK", WriteJpeg({.width = 80, .height = 60, .components = 4, .isProgressive = true})}};
}

/// Where each scan's header begins.
std::vector<std::size_t> ScanStarts(const Bytes& file) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 2; at + 1 < file.size(); ++at) {
        if (file[at] == 0xFF && file[at + 1] == 0xDA) {
            starts.push_back(at);
        }
    }
    return starts;
}

TEST_F(PictureCodec, AJpegWhosePictureDataEndsEarlyIsRefused) {
    for (const auto& [name, file] : WholeJpegs()) {
        const std::vector<std::size_t> scans = ScanStarts(file);
        ASSERT_FALSE(scans.empty()) << name;
        const std::size_t scanHeader = 2 + (std::size_t{file[scans[0] + 2]} << 8 | file[scans[0] + 3]);
        std::vector<std::size_t> sizes{0, 3, file.size() / 2, file.size() * 9 / 10,
                                       // The headers, and none of the picture data.
                                       scans[0] + scanHeader,
                                       // A few bytes short in the last row of blocks, without the end marker.
                                       file.size() - 2 - 6, file.size() - 2 - 1};
        // A progressive file that stops between two scans.
        sizes.insert(sizes.end(), scans.begin() + 1, scans.end());
        for (const std::size_t size : sizes) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_FALSE(SdlPictureCodec().Decode(cut))
                << name << ", " << size << " of " << file.size() << " bytes";
            EXPECT_FALSE(SdlPictureCodec().DecodeForSide(cut, 1))
                << name << ", " << size << " bytes, smaller";
        }
    }
}

TEST_F(PictureCodec, AJpegThatLacksOnlyItsEndMarkerIsRead) {
    for (const auto& [name, file] : WholeJpegs()) {
        ASSERT_EQ(file[file.size() - 2], 0xFF);
        ASSERT_EQ(file[file.size() - 1], 0xD9);
        const std::optional<Engine::Picture> whole = SdlPictureCodec().Decode(file);
        const std::optional<Engine::Picture> cut =
            SdlPictureCodec().Decode(Bytes(file.begin(), file.end() - 2));
        ASSERT_TRUE(whole) << name;
        ASSERT_TRUE(cut) << name;
        EXPECT_EQ(cut->pixels, whole->pixels) << name;
    }
}

}  // namespace
}  // namespace Desktop
