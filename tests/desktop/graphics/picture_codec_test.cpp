#include "desktop/graphics/sdl_picture_codec.h"

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <string_view>
#include <thread>

#include "base/files.h"
#include "desktop/graphics/png_decoder.h"
#include "desktop/graphics/surface.h"
#include "engine/assets/resources.h"
#include "engine/render/camera_orientation.h"
#include "support/deflate_bits.h"
#include "support/engine_test.h"
#include "support/screen_test.h"
#include "support/test_pictures.h"

namespace Desktop {
namespace {

using Base::Bytes;
using Engine::Color32;
using Testing::ClaimingSize;
using Testing::ColourHundredScans;
using Testing::InChild;
using Testing::JpegScan;
using Testing::WriteJpeg;
using Testing::WritePng;

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
/// A JPEG's colours drift a little, most of all in its chroma.
constexpr int JPEG_TOLERANCE = 24;
/// The shorter side that the photo page asks for.
constexpr int PAGE_SIDE = 404;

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

/// The file without its Adobe marker, the segment that says how its inks are kept.
Bytes WithoutAdobeMarker(Bytes file) {
    for (std::size_t at = 2; at + 4 < file.size() && file[at] == 0xFF && file[at + 1] != 0xDA;) {
        const std::size_t length = 2 + (std::size_t{file[at + 2]} << 8 | file[at + 3]);
        if (file[at + 1] == 0xEE) {
            file.erase(file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at + length));
            return file;
        }
        at += length;
    }
    throw std::invalid_argument("a JPEG file without an Adobe marker");
}

// Each fixture holds 32 x 16 pixels: red and green above, blue and white below, in inks kept inverted, as the
// Adobe marker says, or plain, without one. The tools that write and read such files read them as inverted
// all the same, so that the plain one shows black: no ink lets any light through.
TEST_F(PictureCodec, CmykPhotosShowAsTheToolsShowThem) {
    constexpr Color32 BLACK{0, 0, 0, 255};
    const std::pair<const char*, std::vector<Color32>> cases[] = {
        {"quadrants_cmyk.jpg", {BLACK, BLACK, BLACK, BLACK}},
        {"quadrants_cmyk_inverted.jpg", {RED, GREEN, BLUE, WHITE}},
        {"quadrants_ycck_inverted.jpg", {RED, GREEN, BLUE, WHITE}},
    };
    for (const auto& [name, quarters] : cases) {
        SCOPED_TRACE(name);
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(Fixture(name));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 32);
        EXPECT_EQ(picture->height, 16);
        ExpectQuarters(*picture, quarters);
    }
    // Inks of 150 in every channel: each of red, green and blue keeps 150 / 255 of what black, 150, lets
    // through, with or without the marker.
    const Bytes marked = WriteJpeg({.width = 32, .height = 16, .components = 4, .isFlat = true});
    for (const Bytes& file : {marked, WithoutAdobeMarker(marked)}) {
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Testing::IsNear(picture->At(16, 8), Color32{88, 88, 88, 255}, 2))
            << static_cast<int>(picture->At(16, 8).r) << (file == marked ? ", marked" : ", unmarked");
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

/// A PNG chunk: the length of its data, its name, the data, and the checksum of the name and the data.
Bytes PngChunk(std::string_view name, const Bytes& data) {
    Bytes chunk(name.begin(), name.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    const std::uint32_t crc = Testing::Crc32(chunk);
    const auto bigEndian = [](std::uint32_t value) {
        return Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    };
    const Bytes length = bigEndian(static_cast<std::uint32_t>(data.size())), sum = bigEndian(crc);
    chunk.insert(chunk.begin(), length.begin(), length.end());
    chunk.insert(chunk.end(), sum.begin(), sum.end());
    return chunk;
}

/// Where a PNG's first chunk after its header begins.
constexpr std::size_t PNG_AFTER_HEADER = 8 + 25;

TEST_F(PictureCodec, APngIsTurnedAsItsCameraSays) {
    Engine::Picture stored(2, 1);
    stored.pixels = {RED, GREEN};
    Bytes file = SdlPictureCodec().EncodePng(stored);
    // After the header, a little-endian camera block with an orientation of 6.
    const Bytes chunk =
        PngChunk("eXIf", {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0});
    file.insert(file.begin() + PNG_AFTER_HEADER, chunk.begin(), chunk.end());

    const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1);
    EXPECT_EQ(picture->height, 2);
    // A quarter turn clockwise puts the left pixel on top.
    EXPECT_EQ(picture->At(0, 1), RED);
    EXPECT_EQ(picture->At(0, 0), GREEN);
}

TEST_F(PictureCodec, APngMayDecodeSmallerEachPixelTheMeanOfASquare) {
    // 6 x 4 pixels, whose red counts across and green down, kept from the top row as a file keeps them.
    Engine::Picture stored(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            stored.pixels[static_cast<std::size_t>(y * 6 + x)] = {static_cast<std::uint8_t>(x * 40),
                                                                  static_cast<std::uint8_t>(y * 80), 7, 255};
        }
    }
    const Bytes file = SdlPictureCodec().EncodePng(stored);
    const std::optional<Engine::Picture> half = SdlPictureCodec().DecodeForSide(file, 2);
    ASSERT_TRUE(half);
    ASSERT_EQ(half->width, 3);
    ASSERT_EQ(half->height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The means of 40 x and 40 (x + 1), and of 80 y and 80 (y + 1), rounded.
            EXPECT_EQ(half->At(x, y), (Color32{static_cast<std::uint8_t>(80 * x + 20),
                                               static_cast<std::uint8_t>(160 * y + 40), 7, 255}))
                << x << ", " << y;
        }
    }
}

TEST_F(PictureCodec, APictureIsTurnedWhileItDecodesAsTheTurnOfItsStoredPicture) {
    Engine::Picture stored(37, 22);
    for (std::size_t i = 0; i < stored.pixels.size(); ++i) {
        stored.pixels[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                            static_cast<std::uint8_t>(i / 3), 255};
    }
    const Bytes png = SdlPictureCodec().EncodePng(stored);
    for (std::uint8_t orientation = 1; orientation <= 8; ++orientation) {
        Bytes turned = png;
        const Bytes chunk = PngChunk(
            "eXIf", {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0});
        turned.insert(turned.begin() + PNG_AFTER_HEADER, chunk.begin(), chunk.end());
        for (const int leastSide : {0, 5}) {
            const std::optional<Engine::Picture> asStored = SdlPictureCodec().DecodeForSide(png, leastSide);
            const std::optional<Engine::Picture> shown = SdlPictureCodec().DecodeForSide(turned, leastSide);
            ASSERT_TRUE(asStored && shown);
            const Engine::Picture expected = Engine::CameraOrientation::Apply(*asStored, orientation);
            EXPECT_EQ(shown->width, expected.width) << int{orientation} << ", " << leastSide;
            EXPECT_EQ(shown->pixels, expected.pixels) << int{orientation} << ", " << leastSide;
        }
    }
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

/// Files written here, each with its end marker, and the fixtures that came from cameras' encoders.
std::vector<std::pair<std::string, Bytes>> WholeJpegs() {
    return {
        {"quadrants_turned.jpg", Fixture("quadrants_turned.jpg")},
        {"sun.jpg", Fixture("sun.jpg")},
        {"baseline", WriteJpeg({.width = 80, .height = 60})},
        {"progressive", WriteJpeg({.width = 80, .height = 60, .isProgressive = true})},
        {"progressive CMYK", WriteJpeg({.width = 80, .height = 60, .components = 4, .isProgressive = true})},
        {"restart markers", WriteJpeg({.width = 80, .height = 60, .restartRows = 1})},
        {"a scan for each colour", WriteJpeg({.width = 80, .height = 60, .scans = {{{0}}, {{1}}, {{2}}}})},
        {"arithmetic", WriteJpeg({.width = 96, .height = 72, .isArithmetic = true})},
        {"progressive arithmetic",
         WriteJpeg({.width = 80, .height = 60, .isProgressive = true, .isArithmetic = true})},
        {"arithmetic, a scan for each colour",
         WriteJpeg({.width = 80, .height = 60, .isArithmetic = true, .scans = {{{0}}, {{1}}, {{2}}}})}};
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
        std::vector<std::size_t> sizes{0, 3};
        // Arithmetic data that stop early read on with zeros, as the tools read them: such a file is cut
        // where it stops in its headers or between two scans.
        if (name.find("arithmetic") == std::string::npos) {
            sizes.insert(sizes.end(), {file.size() / 2, file.size() * 9 / 10,
                                       // The headers, and none of the picture data.
                                       scans[0] + scanHeader,
                                       // Short in the last row of blocks, without the end marker.
                                       file.size() - 2 - 200, file.size() - 2 - 6, file.size() - 2 - 1});
        }
        // A file of several scans that stops between two of them.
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

/// The file with its first scan's data cut at `fraction` of them, and its end marker put there.
Bytes CutInItsFirstScan(const Bytes& file, double fraction) {
    const std::size_t scan = ScanStarts(file).at(0);
    const std::size_t data = scan + 2 + (std::size_t{file[scan + 2]} << 8 | file[scan + 3]);
    std::size_t end = data;
    while (end + 1 < file.size() && !(file[end] == 0xFF && file[end + 1] != 0 && file[end + 1] != 0xFF)) {
        ++end;
    }
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(data + (end - data) * fraction));
    // Not in the middle of a stuffed byte of 0xFF.
    while (!cut.empty() && cut.back() == 0xFF) {
        cut.pop_back();
    }
    cut.insert(cut.end(), {0xFF, 0xD9});
    return cut;
}

/// Whole files that cjpeg wrote with arithmetic coding, whose last rows are flat, so that their data end
/// before the picture does: the encoder leaves out the zeros that they would end with. Beside each, djpeg's
/// pixels.
const char* const FLAT_ROWS[] = {"444",
                                 "422",
                                 "420",
                                 "grey",
                                 "420_restart_rows",
                                 "444_restart_blocks",
                                 "progressive",
                                 "progressive_restart"};

Bytes FlatRows(const std::string& name) {
    return Fixture("flat_rows/" + name + ".jpg");
}

/// Where the data of each scan begin, after its header.
std::vector<std::size_t> DataStarts(const Bytes& file) {
    std::vector<std::size_t> starts;
    for (const std::size_t scan : ScanStarts(file)) {
        starts.push_back(scan + 2 + (std::size_t{file[scan + 2]} << 8 | file[scan + 3]));
    }
    return starts;
}

/// Where each restart marker lies, from the first scan's data on.
std::vector<std::size_t> RestartMarkers(const Bytes& file) {
    std::vector<std::size_t> markers;
    for (std::size_t at = DataStarts(file).at(0); at + 1 < file.size(); ++at) {
        if (file[at] == 0xFF && file[at + 1] >= 0xD0 && file[at + 1] <= 0xD7) {
            markers.push_back(at);
        }
    }
    return markers;
}

Bytes Inserted(Bytes file, std::size_t at, const Bytes& bytes) {
    // Not between a byte of 0xFF and the zero that follows it in the data.
    while (at > 0 && file[at - 1] == 0xFF) {
        --at;
    }
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
    return file;
}

Bytes Cut(const Bytes& file, std::size_t size, bool withEnd) {
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    if (withEnd) {
        cut.insert(cut.end(), {0xFF, 0xD9});
    }
    return cut;
}

TEST_F(PictureCodec, WholeArithmeticJpegsWhoseLastRowsAreFlatShowAsTheToolsShowThem) {
    for (const char* const name : FLAT_ROWS) {
        const Bytes file = FlatRows(name);
        const std::optional<Engine::Picture> tools =
            SdlPictureCodec().Decode(Fixture(std::string("flat_rows/") + name + ".djpeg.png"));
        ASSERT_TRUE(tools) << name;
        // Whole, and without the end marker alone.
        for (const Bytes& whole : {file, Cut(file, file.size() - 2, false)}) {
            std::string why;
            const std::optional<Engine::Picture> picture =
                SdlPictureCodec().DecodeForSide(whole, PAGE_SIDE, &why);
            if (!picture) {
                ADD_FAILURE() << name << ", " << whole.size() << " bytes: " << why;
                continue;
            }
            EXPECT_EQ(picture->width, tools->width) << name;
            EXPECT_EQ(picture->height, tools->height) << name;
            EXPECT_TRUE(picture->pixels == tools->pixels) << name << ", " << whole.size() << " bytes";
        }
    }
}

TEST_F(PictureCodec, AnArithmeticJpegIsRefusedForWhatNoEncoderWritesInItsData) {
    const Bytes plain = FlatRows("420"), rows = FlatRows("420_restart_rows"),
                blocks = FlatRows("444_restart_blocks"), progressive = FlatRows("progressive_restart");
    const std::size_t plainMiddle = (DataStarts(plain)[0] + plain.size()) / 2;
    const std::vector<std::size_t> restarts = RestartMarkers(rows), blockRestarts = RestartMarkers(blocks);
    ASSERT_GE(restarts.size(), 2);
    ASSERT_GE(blockRestarts.size(), 4);
    Bytes outOfOrder = rows, repeated = rows;
    outOfOrder[restarts[0] + 1] = 0xD1;
    outOfOrder[restarts[1] + 1] = 0xD0;
    repeated[restarts[1] + 1] = repeated[restarts[0] + 1];
    // The first scan of the progressive file ends at its second scan's header.
    const std::size_t secondScan = ScanStarts(progressive).at(1);
    const std::vector<std::size_t> progressiveRestarts = RestartMarkers(progressive);
    const std::size_t lastInFirstScan =
        *(std::upper_bound(progressiveRestarts.begin(), progressiveRestarts.end(), secondScan) - 1);
    const Bytes fewerInFirstScan = [&] {
        Bytes file = progressive;
        file.erase(file.begin() + static_cast<std::ptrdiff_t>(lastInFirstScan),
                   file.begin() + static_cast<std::ptrdiff_t>(secondScan));
        return file;
    }();
    const char* const RESERVED = "a marker that no encoder writes";
    const char* const NO_INTERVAL = "restart marker, though it has no restart interval";
    const char* const OUT_OF_ORDER = "restart markers are out of order";
    const char* const TOO_FEW = "fewer restart intervals than its picture needs";
    const struct {
        const char* name;
        Bytes file;
        const char* why;
    } cases[] = {
        {"a reserved marker in its data", Inserted(plain, plainMiddle, {0xFF, 0x02}), RESERVED},
        {"a marker of an extension in its data", Inserted(plain, plainMiddle, {0xFF, 0xF0}), RESERVED},
        {"a temporary marker in its data", Inserted(plain, plainMiddle, {0xFF, 0x01}), RESERVED},
        {"a reserved marker in a restart interval", Inserted(rows, restarts[0] - 10, {0xFF, 0x40}), RESERVED},
        {"a reserved marker in a progressive scan",
         Inserted(progressive, DataStarts(progressive)[1] + 3, {0xFF, 0xBF}), RESERVED},
        {"a restart marker without a restart interval", Inserted(plain, plainMiddle, {0xFF, 0xD0}),
         NO_INTERVAL},
        {"a restart marker without a restart interval, progressive",
         Inserted(FlatRows("progressive"), DataStarts(FlatRows("progressive"))[0] + 3, {0xFF, 0xD3}),
         NO_INTERVAL},
        {"restart markers out of order", outOfOrder, OUT_OF_ORDER},
        {"a restart marker twice", repeated, OUT_OF_ORDER},
        {"a restart marker after the last interval", Inserted(rows, rows.size() - 2, {0xFF, 0xD7}),
         "after its last restart interval"},
        {"no last interval", Cut(rows, restarts.back(), true), TOO_FEW},
        {"the first interval alone", Cut(blocks, blockRestarts[0], true), TOO_FEW},
        {"the first interval cut in half", Cut(blocks, (DataStarts(blocks)[0] + blockRestarts[0]) / 2, true),
         TOO_FEW},
        {"the first scan short of its last interval", fewerInFirstScan, TOO_FEW},
        {"the file ending in an interval before the last", Cut(blocks, blockRestarts[1] - 3, false),
         "the file ends before its picture does"},
    };
    for (const auto& [name, file, words] : cases) {
        for (const int leastSide : {0, PAGE_SIDE}) {
            std::string why;
            EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, leastSide, &why)) << name;
            EXPECT_THAT(why, ::testing::HasSubstr(words)) << name << ", for " << leastSide;
        }
    }
}

TEST_F(PictureCodec, NoByteOfADecodedPictureIsLeftAsItsMemoryWas) {
    const Bytes whole = WriteJpeg({.width = 128, .height = 96, .isArithmetic = true});
    const Bytes progressive =
        WriteJpeg({.width = 128, .height = 96, .isProgressive = true, .isArithmetic = true});
    const Bytes restarts = FlatRows("420_restart_rows");
    // Arithmetic data that stop early, at a marker or where the file ends, read as data that go on with
    // zeros, as the tools read them: where no restart interval is missing, no encoder's file can be told
    // from a cut one.
    const struct {
        const char* name;
        Bytes file;
        bool isRead;
    } cases[] = {
        {"an arithmetic JPEG", whole, true},
        {"an arithmetic JPEG whose last rows are flat", FlatRows("420"), true},
        {"an arithmetic JPEG that meets its end marker at once", CutInItsFirstScan(whole, 0), true},
        {"an arithmetic JPEG cut in half, then its end marker", CutInItsFirstScan(whole, 0.5), true},
        {"an arithmetic JPEG cut in half", Cut(whole, (DataStarts(whole)[0] + whole.size()) / 2, false),
         true},
        {"an arithmetic JPEG short of 7 bytes of data", Cut(whole, whole.size() - 2 - 7, true), true},
        {"a progressive arithmetic JPEG cut in its first scan", CutInItsFirstScan(progressive, 0.5), true},
        {"a progressive arithmetic JPEG cut in its last scan",
         Cut(progressive, (DataStarts(progressive).back() + progressive.size()) / 2, false), true},
        {"an arithmetic JPEG cut in its last restart interval",
         Cut(restarts, (RestartMarkers(restarts).back() + restarts.size()) / 2, false), true},
        {"an arithmetic JPEG cut before its last restart interval",
         Cut(restarts, RestartMarkers(restarts)[0], true), false},
        {"a progressive JPEG",
         WriteJpeg({.width = 100, .height = 75, .components = 4, .isProgressive = true}), true},
        {"a JPEG, turned", Fixture("quadrants_turned.jpg"), true},
        {"an interlaced PNG", WritePng({.width = 61, .height = 37, .isInterlaced = true}), true},
        {"a PNG", WritePng({.width = 61, .height = 37, .colorType = 3}), true},
    };
    for (const auto& [name, file, isRead] : cases) {
        // Memory that is taken comes filled with one byte, and then with another; the pictures and the
        // reasons must not change with it.
        const Testing::ChildRun run = InChild([&file = file, isRead = isRead] {
            mallopt(M_MMAP_THRESHOLD, 1 << 30);
            std::vector<std::pair<std::optional<Engine::Picture>, std::string>> decoded;
            for (const int fill : {0x5A, 0xA5}) {
                mallopt(M_PERTURB, fill);
                for (const int leastSide : {0, 1}) {
                    std::string why;
                    std::optional<Engine::Picture> picture =
                        SdlPictureCodec().DecodeForSide(file, leastSide, &why);
                    decoded.emplace_back(std::move(picture), why);
                }
            }
            mallopt(M_PERTURB, 0);
            const auto same = [](const auto& one, const auto& other) {
                return one.second == other.second && one.first.has_value() == other.first.has_value() &&
                       (!one.first || one.first->pixels == other.first->pixels);
            };
            return decoded[0].first.has_value() == isRead && decoded[1].first.has_value() == isRead &&
                   same(decoded[0], decoded[2]) && same(decoded[1], decoded[3]);
        });
        EXPECT_TRUE(run.isDone) << name;
    }
}

/// Files that the format check and the library take apart differently, so that the library meets their end
/// inside what it takes for headers.
std::vector<std::pair<std::string, Bytes>> MisreadJpegs() {
    const Bytes start{0xFF, 0xD8};
    // A progressive frame of 16 x 16 grey pixels, and a scan of their first coefficients.
    const Bytes frame{0xFF, 0xC2, 0, 11, 8, 0, 16, 0, 16, 1, 1, 0x11, 0};
    const Bytes scan{0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0, 0};
    // A table of as many bytes as its length says, whose first byte says that it has twice as many.
    Bytes table{0xFF, 0xDB, 0, 2 + 1 + 64, 0x10};
    table.resize(table.size() + 64, 1);
    // A marker that has no length, followed by two bytes that the check takes for one. It skips over the
    // frame and the start of a segment that claims more bytes than the file has.
    Bytes noLength{0xFF, 0x01, 0, 2 + 13 + 4};
    noLength.insert(noLength.end(), frame.begin(), frame.end());
    noLength.insert(noLength.end(), {0xFF, 0xE1, 0xFF, 0xFF});
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes file;
        for (const Bytes& part : parts) {
            file.insert(file.end(), part.begin(), part.end());
        }
        return file;
    };
    return {{"a table that runs past its length", join({start, frame, table, scan})},
            {"a marker without a length", join({start, noLength, scan})}};
}

TEST_F(PictureCodec, NoCutOrMisreadJpegStopsTheProcess) {
    const std::vector<std::pair<std::string, Bytes>> cutFiles{
        {"baseline", WriteJpeg({.width = 48, .height = 32})},
        {"progressive", WriteJpeg({.width = 48, .height = 32, .isProgressive = true})},
        {"restart markers", WriteJpeg({.width = 48, .height = 32, .restartRows = 1})},
        // Its second interval begins with a byte of 0xFF, and without the bytes after it, that byte runs
        // into whatever the decoder is given past the end.
        {"arithmetic, restart markers",
         WriteJpeg({.width = 48, .height = 32, .isArithmetic = true, .restartRows = 1})}};
    const auto cut = [](const Bytes& file, std::size_t size) {
        return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    };
    // In a process of its own, so that a crash fails the test instead of ending it.
    const Testing::ChildRun run = InChild([&] {
        SdlPictureCodec codec;
        for (const auto& [name, file] : cutFiles) {
            for (std::size_t size = 0; size <= file.size(); ++size) {
                codec.DecodeForSide(cut(file, size), PAGE_SIDE);
                codec.Decode(cut(file, size));
            }
        }
        for (const auto& [name, file] : MisreadJpegs()) {
            codec.DecodeForSide(file, PAGE_SIDE);
        }
        return true;
    });
    ASSERT_TRUE(run.isDone);

    for (const auto& [name, file] : cutFiles) {
        // Arithmetic data may stop anywhere in their last restart interval, and read on with zeros.
        const std::size_t wholeFrom =
            name.find("arithmetic") == std::string::npos ? file.size() - 2 : RestartMarkers(file).back() + 2;
        std::vector<std::size_t> wrong;
        for (std::size_t size = 0; size <= file.size(); ++size) {
            if (SdlPictureCodec().DecodeForSide(cut(file, size), PAGE_SIDE).has_value() !=
                (size >= wholeFrom)) {
                wrong.push_back(size);
            }
        }
        EXPECT_THAT(wrong, ::testing::IsEmpty())
            << name << ": sizes read or refused wrongly, of " << file.size();
    }
    for (const auto& [name, file] : MisreadJpegs()) {
        EXPECT_FALSE(SdlPictureCodec().Decode(file)) << name;
    }
}

/// The file with its last scan sent again, so many times.
Bytes WithTheLastScanAgain(const Bytes& file, int times) {
    const std::vector<std::size_t> scans = ScanStarts(file);
    const Bytes lastScan(file.begin() + static_cast<std::ptrdiff_t>(scans.back()), file.end() - 2);
    Bytes again(file.begin(), file.end() - 2);
    for (int i = 0; i < times; ++i) {
        again.insert(again.end(), lastScan.begin(), lastScan.end());
    }
    again.insert(again.end(), {0xFF, 0xD9});
    return again;
}

/// A hundred grey scans, and so many more, that each add to the picture and together send every bit: the
/// first coefficient in two, sixteen more in three each, twenty-four more in two each, and the rest in bands.
std::vector<JpegScan> HundredScans(int more = 0) {
    std::vector<JpegScan> scans{{{}, 0, 0, 0, 1}, {{}, 0, 0, 1, 0}};
    for (int coefficient = 1; coefficient <= 16; ++coefficient) {
        for (const auto& [high, low] : {std::pair{0, 2}, {2, 1}, {1, 0}}) {
            scans.push_back({{}, coefficient, coefficient, high, low});
        }
    }
    for (int coefficient = 17; coefficient <= 40; ++coefficient) {
        for (const auto& [high, low] : {std::pair{0, 1}, {1, 0}}) {
            scans.push_back({{}, coefficient, coefficient, high, low});
        }
    }
    const int bands = 2 + more;
    for (int band = 0; band < bands; ++band) {
        scans.push_back({{}, 41 + band * 23 / bands, 41 + (band + 1) * 23 / bands - 1});
    }
    return scans;
}

TEST_F(PictureCodec, AJpegOfScansThatAddNothingOrOfTooManyIsRefused) {
    // Grey, with the first coefficient of each block in one scan and the rest in another, with all their
    // bits: the library takes that scan again and again without a word, each time at the cost of a whole
    // picture.
    const Bytes bands =
        WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = {{{}, 0, 0}, {{}, 1, 63}}});
    const Bytes perColour = WriteJpeg({.width = 64, .height = 64, .scans = {{{0}}, {{1}}, {{2}}}});
    std::vector<JpegScan> eachCoefficient{{{}, 0, 0}};
    for (int coefficient = 1; coefficient < 64; ++coefficient) {
        eachCoefficient.push_back({{}, coefficient, coefficient});
    }
    const std::vector<JpegScan> hundred = HundredScans(), hundredAndOne = HundredScans(1);
    const struct {
        const char* name;
        Bytes file;
        bool isRead;
    } cases[] = {
        {"bands", bands, true},
        {"bands, the last again", WithTheLastScanAgain(bands, 1), false},
        {"bands, the last 1,000 times again", WithTheLastScanAgain(bands, 1000), false},
        {"a scan for each colour", perColour, true},
        {"a scan for each colour, the last again", WithTheLastScanAgain(perColour, 1), false},
        {"a scan for each coefficient",
         WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = eachCoefficient}), true},
        {"a hundred scans", WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = hundred}), true},
        {"a hundred and one scans",
         WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = hundredAndOne}), false},
        {"scans that leave the last bits out",
         WriteJpeg(
             {.width = 64, .height = 64, .components = 1, .scans = {{{}, 0, 0, 0, 1}, {{}, 1, 63, 0, 2}}}),
         true},
        {"the library's progression, ten scans",
         WriteJpeg({.width = 64, .height = 64, .isProgressive = true}), true},
    };
    for (const auto& [name, file, isRead] : cases) {
        EXPECT_EQ(SdlPictureCodec().DecodeForSide(file, PAGE_SIDE).has_value(), isRead) << name;
    }
}

TEST_F(PictureCodec, AFileWhoseHeaderClaimsMoreRowsThanItsDataHoldIsRefused) {
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"baseline", WriteJpeg({})},
        {"progressive", WriteJpeg({.isProgressive = true})},
        {"PNG", WritePng({.width = 16, .height = 16})},
    };
    for (const auto& [name, file] : cases) {
        ASSERT_TRUE(SdlPictureCodec().Decode(file)) << name;
        for (const auto& [width, height] : {std::pair{16, 17}, {16, 64}, {1000, 800}}) {
            const Bytes claiming = ClaimingSize(file, width, height);
            EXPECT_FALSE(SdlPictureCodec().Decode(claiming))
                << name << " claiming " << width << "x" << height;
            EXPECT_FALSE(SdlPictureCodec().DecodeForSide(claiming, 2)) << name << ", smaller";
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

TEST_F(PictureCodec, ASmallFileThatClaimsAHugePictureTakesLittleMemory) {
    // The longest side that a JPEG can have, and a picture of 120 megapixels.
    constexpr int CLAIMED_SIDE = 65500, SIDE = 10950;
    constexpr std::int64_t MOST_GROWTH = 256'000'000;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"a baseline JPEG without its data", ClaimingSize(WriteJpeg({}), CLAIMED_SIDE, CLAIMED_SIDE)},
        {"a baseline JPEG of 120 megapixels without its data", ClaimingSize(WriteJpeg({}), SIDE, SIDE)},
        {"a progressive CMYK JPEG without its data",
         ClaimingSize(WriteJpeg({.components = 4, .isProgressive = true}), CLAIMED_SIDE, CLAIMED_SIDE)},
        {"a PNG without its data",
         ClaimingSize(WritePng({.width = 1, .height = 1}), CLAIMED_SIDE, CLAIMED_SIDE)},
        {"a whole JPEG of one grey",
         WriteJpeg({.width = SIDE, .height = SIDE, .components = 1, .isFlat = true})},
    };
    for (const auto& [name, file] : cases) {
        ASSERT_LT(file.size(), 1'000'000) << name;
        // As the photo page reads it, and then whole.
        const Testing::ChildRun run = InChild([&file] {
            SdlPictureCodec codec;
            codec.DecodeForSide(file, PAGE_SIDE);
            codec.Decode(file);
            return true;
        });
        EXPECT_LT(run.peakGrowth, MOST_GROWTH) << name << ", " << file.size() << " bytes";
    }
}

TEST_F(PictureCodec, PhotosOfCurrentPhonesImport) {
    const struct {
        const char* name;
        Testing::JpegOptions options;
    } cases[] = {
        {"108 megapixels", {.width = 12000, .height = 9000}},
        {"108 megapixels, progressive", {.width = 12000, .height = 9000, .isProgressive = true}},
        {"200 megapixels", {.width = 16320, .height = 12240, .isFlat = true}},
    };
    for (const auto& [name, options] : cases) {
        const Bytes file = WriteJpeg(options);
        const Testing::ChildRun run = InChild([&file, &options] {
            const std::optional<Engine::Picture> picture = SdlPictureCodec().DecodeForSide(file, PAGE_SIDE);
            return picture && picture->width == options.width / 8 && picture->height == options.height / 8;
        });
        EXPECT_TRUE(run.isDone) << name;
        std::printf("%s: %.1f MB of file, %.0f MB of memory\n", name, static_cast<double>(file.size()) / 1e6,
                    static_cast<double>(run.peakGrowth) / 1e6);
    }
}

/// The PNG files that players' photos come in.
std::vector<std::pair<std::string, Testing::PngOptions>> PngKinds() {
    return {
        {"colour", {}},
        {"colour and alpha", {.colorType = 6}},
        {"16-bit colour and alpha", {.colorType = 6, .bitDepth = 16}},
        {"16-bit colour", {.colorType = 2, .bitDepth = 16}},
        {"grey", {.colorType = 0}},
        {"1-bit grey", {.colorType = 0, .bitDepth = 1}},
        {"4-bit grey", {.colorType = 0, .bitDepth = 4}},
        {"16-bit grey", {.colorType = 0, .bitDepth = 16}},
        {"grey and alpha", {.colorType = 4}},
        {"palette", {.colorType = 3}},
        {"4-bit palette", {.colorType = 3, .bitDepth = 4}},
        {"palette, part transparent", {.colorType = 3, .hasTransparency = true}},
        {"colour with a transparent colour", {.colorType = 2, .hasTransparency = true}},
        {"interlaced colour", {.isInterlaced = true}},
        {"interlaced palette", {.colorType = 3, .isInterlaced = true}},
        {"interlaced 16-bit colour and alpha", {.colorType = 6, .bitDepth = 16, .isInterlaced = true}},
        {"interlaced, one pixel", {.width = 1, .height = 1, .isInterlaced = true}},
    };
}

TEST_F(PictureCodec, PngsDecodeAsSdlImageReadsThem) {
    for (const auto& [name, options] : PngKinds()) {
        const Bytes file = WritePng(options);
        SDL_RWops* const stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        const std::optional<Engine::Picture> expected = TakePicture(IMG_LoadPNG_RW(stream));
        SDL_RWclose(stream);
        ASSERT_TRUE(expected) << name;

        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width, options.width) << name;
        EXPECT_EQ(picture->height, options.height) << name;
        EXPECT_EQ(picture->pixels, expected->pixels) << name;
    }
}

TEST_F(PictureCodec, AWrittenPngReadsBackPixelForPixelInAnotherReader) {
    for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {300, 7}}) {
        Engine::Picture stored(width, height);
        for (std::size_t i = 0; i < stored.pixels.size(); ++i) {
            stored.pixels[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                                static_cast<std::uint8_t>(i / 3), static_cast<std::uint8_t>(255 - i % 200)};
        }
        const Bytes file = SdlPictureCodec().EncodePng(stored);
        SDL_RWops* const stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        const std::optional<Engine::Picture> read = TakePicture(IMG_LoadPNG_RW(stream));
        SDL_RWclose(stream);
        ASSERT_TRUE(read) << width << "x" << height;
        EXPECT_EQ(read->width, width);
        EXPECT_EQ(read->height, height);
        EXPECT_EQ(read->pixels, stored.pixels) << "alpha kept, and the bottom row still at the bottom";
    }
    EXPECT_THROW(SdlPictureCodec().EncodePng(Engine::Picture()), std::invalid_argument);
}

// SDL_image took the wrong colour key from a grey file, and the low byte of a 16-bit file's.
TEST_F(PictureCodec, APngsTransparentColourIsTheOneItNames) {
    for (const auto& [colorType, bitDepth] : {std::pair{0, 1}, {0, 2}, {0, 8}, {0, 16}, {2, 8}, {2, 16}}) {
        const std::string name = std::to_string(bitDepth) + "-bit, colour type " + std::to_string(colorType);
        const Testing::PngOptions opaque{.colorType = colorType, .bitDepth = bitDepth};
        Testing::PngOptions transparent = opaque;
        transparent.hasTransparency = true;
        const std::optional<Engine::Picture> colours = SdlPictureCodec().Decode(WritePng(opaque));
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(WritePng(transparent));
        ASSERT_TRUE(colours && picture) << name;
        // A third and a fifth of the range, in 8 bits; 1-bit grey has only black for a third.
        const std::uint8_t third = bitDepth == 1 ? 0 : 0x55, fifth = colorType == 0 ? third : 0x33;
        int keys = 0;
        for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
            const Color32 colour = colours->pixels[i];
            const bool isKey = colour == Color32{third, fifth, fifth, 255};
            keys += isKey;
            EXPECT_EQ(picture->pixels[i],
                      (Color32{colour.r, colour.g, colour.b, isKey ? std::uint8_t{0} : colour.a}))
                << name << ", pixel " << i;
        }
        EXPECT_GT(keys, 0) << name;
    }
}

TEST_F(PictureCodec, ACutOrDamagedPngIsRefused) {
    for (const auto& [name, options] : PngKinds()) {
        const Bytes file = WritePng(options);
        // The signature, the header, and then the picture data cut at several places.
        for (const std::size_t size :
             {std::size_t{8}, std::size_t{8 + 25}, file.size() / 2, file.size() - 12 - 1}) {
            EXPECT_FALSE(SdlPictureCodec().Decode(
                Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size))))
                << name << ", " << size << " of " << file.size() << " bytes";
        }
        Bytes damaged = file;
        damaged[damaged.size() - 12 - 5] ^= 0x55;
        EXPECT_FALSE(SdlPictureCodec().Decode(damaged)) << name << ", with a changed byte";
    }
}

TEST_F(PictureCodec, ARefusedFileSaysWhy) {
    const Bytes jpeg = WriteJpeg({.width = 48, .height = 32}), png = WritePng({});
    // The last byte of the picture data's own checksum, and then of the header's.
    Bytes badData = png, badCrc = png;
    badData[badData.size() - 12 - 5] ^= 0x55;
    badCrc[8 + 8 + 13 + 3] ^= 0x55;
    const Bytes bands =
        WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = {{{}, 0, 0}, {{}, 1, 63}}});
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> words;
    } cases[] = {
        {"a whole JPEG", jpeg, {}},
        {"an empty file", {}, {"empty"}},
        {"a text file", {'h', 'e', 'l', 'l', 'o', '\n'}, {"neither PNG nor JPEG"}},
        {"a JPEG cut in its data", Bytes(jpeg.begin(), jpeg.end() - 100), {"ends before"}},
        {"a JPEG cut in its headers", Bytes(jpeg.begin(), jpeg.begin() + 30), {"cut short"}},
        {"a PNG cut in its data",
         Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
         {"ends before"}},
        {"a PNG whose picture data fail their checksum", badData, {"picture data", "checksum"}},
        {"a PNG with a bad checksum", badCrc, {"checksum"}},
        {"a JPEG claiming a huge picture", ClaimingSize(jpeg, 65000, 65000), {"65000 x 65000", "MB"}},
        {"a PNG claiming a huge picture", ClaimingSize(png, 20000, 20000), {"20000 x 20000"}},
        {"a flat arithmetic JPEG claiming a huge picture",
         ClaimingSize(WriteJpeg({.isFlat = true, .isArithmetic = true}), 32000, 32000),
         {"32000 x 32000"}},
        {"a PNG wider than any picture", ClaimingSize(png, 70000, 1), {"70000 x 1", "65500"}},
        {"a JPEG scan sent again", WithTheLastScanAgain(bands, 1), {"adds nothing"}},
        {"a JPEG of more scans than the tools write",
         WriteJpeg({.width = 64, .height = 64, .components = 1, .scans = HundredScans(1)}),
         {"scans"}},
    };
    for (const auto& [name, file, words] : cases) {
        for (const int leastSide : {0, PAGE_SIDE}) {
            std::string why = "left over";
            const std::optional<Engine::Picture> picture =
                SdlPictureCodec().DecodeForSide(file, leastSide, &why);
            EXPECT_EQ(picture.has_value(), words.empty()) << name;
            if (words.empty()) {
                EXPECT_EQ(why, "left over") << name;
            }
            for (const std::string& word : words) {
                EXPECT_THAT(why, ::testing::HasSubstr(word)) << name << ", for " << leastSide;
            }
        }
    }
}

TEST_F(PictureCodec, APngsTextCostsNoMoreThanItsBytes) {
    // Compressed text after the header, in chunks of 8 KB that each inflate to 7.9 MB of one letter.
    const Bytes letters(7'900'000, 'a');
    Bytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    uLongf size = compressBound(letters.size());
    const std::size_t header = text.size();
    text.resize(header + size);
    ASSERT_EQ(compress2(text.data() + header, &size, letters.data(), letters.size(), Z_BEST_COMPRESSION),
              Z_OK);
    text.resize(header + size);
    const Bytes chunk = PngChunk("zTXt", text);
    Bytes file = WritePng({.width = 16, .height = 16});
    for (int i = 0; i < 20; ++i) {
        file.insert(file.begin() + PNG_AFTER_HEADER, chunk.begin(), chunk.end());
    }
    const Testing::ChildRun run = InChild([&file] {
        const std::optional<Engine::Picture> picture = SdlPictureCodec().Decode(file);
        return picture && picture->width == 16;
    });
    EXPECT_TRUE(run.isDone);
    // Far less than what the file may cost, 64 MB and 128 bytes a byte.
    EXPECT_LT(run.peakGrowth, 16'000'000) << file.size() << " bytes";
}

/// What a PNG made here byte by byte holds: a picture of one sample value, with so many more zeros or bytes
/// of noise after its rows in the same stream, a chunk of so many bytes before its data, and an image data
/// chunk of so many bytes of noise after the one that ends its stream.
struct HandMadePng {
    std::uint32_t width = 16, height = 16;
    std::uint8_t colorType = 0, bitDepth = 8;
    bool isInterlaced = false;
    std::uint8_t sample = 0;
    std::size_t extra = 0;
    std::size_t noiseAfterRows = 0;
    std::string_view chunkName = "prVt";
    std::size_t chunkBytes = 0;
    std::size_t bytesAfterStream = 0;
};

/// Bytes that no compression makes smaller.
Bytes Noise(std::size_t size) {
    Bytes noise(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return noise;
}

/// The columns and rows of the seven passes of an interlaced file, each of every so many columns and rows
/// from a first one, those that hold any pixel; or of its one pass.
std::vector<std::pair<std::uint32_t, std::uint32_t>> PassSizes(std::uint32_t width, std::uint32_t height,
                                                               bool isInterlaced) {
    if (!isInterlaced) {
        return {{width, height}};
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> passes;
    for (const auto& [x, y, dx, dy] : {std::array{0u, 0u, 8u, 8u},
                                       {4, 0, 8, 8},
                                       {0, 4, 4, 8},
                                       {2, 0, 4, 4},
                                       {0, 2, 2, 4},
                                       {1, 0, 2, 2},
                                       {0, 1, 1, 2}}) {
        const std::uint32_t columns = width > x ? (width - x + dx - 1) / dx : 0;
        const std::uint32_t rows = height > y ? (height - y + dy - 1) / dy : 0;
        if (columns > 0 && rows > 0) {
            passes.emplace_back(columns, rows);
        }
    }
    return passes;
}

Bytes Write(const HandMadePng& options) {
    constexpr std::uint8_t PALETTE = 3;
    const std::uint32_t width = options.width, height = options.height;
    const std::uint32_t channels = options.colorType == 2   ? 3
                                   : options.colorType == 4 ? 2
                                   : options.colorType == 6 ? 4
                                                            : 1;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> passes =
        PassSizes(width, height, options.isInterlaced);
    // The rows, each with a filter byte of 0, deflated as they come.
    Bytes data;
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    Bytes out(1 << 16);
    const auto deflateSome = [&](const Bytes& in, int flush) {
        stream.next_in = const_cast<std::uint8_t*>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            data.insert(data.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    };
    for (const auto& [columns, rows] : passes) {
        Bytes row(1 + (std::size_t{columns} * channels * options.bitDepth + 7) / 8, options.sample);
        row[0] = 0;
        for (std::uint32_t y = 0; y < rows; ++y) {
            deflateSome(row, Z_NO_FLUSH);
        }
    }
    deflateSome(Bytes(options.extra, 0), Z_NO_FLUSH);
    deflateSome(Noise(options.noiseAfterRows), Z_NO_FLUSH);
    deflateSome({}, Z_FINISH);
    deflateEnd(&stream);
    const auto bigEndian = [](std::uint32_t value) {
        return Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    };
    Bytes header = bigEndian(width), heightBytes = bigEndian(height);
    header.insert(header.end(), heightBytes.begin(), heightBytes.end());
    header.insert(header.end(),
                  {options.bitDepth, options.colorType, 0, 0, std::uint8_t{options.isInterlaced}});
    std::vector<Bytes> chunks{PngChunk("IHDR", header)};
    if (options.colorType == PALETTE) {
        chunks.push_back(PngChunk("PLTE", {0, 0, 0, 255, 255, 255, 10, 120, 200}));
    }
    if (options.chunkBytes > 0) {
        Bytes filler(options.chunkBytes);
        for (std::size_t i = 0; i < filler.size(); ++i) {
            filler[i] = static_cast<std::uint8_t>('a' + i * 7919 % 26);
        }
        chunks.push_back(PngChunk(options.chunkName, filler));
    }
    chunks.push_back(PngChunk("IDAT", data));
    if (options.bytesAfterStream > 0) {
        chunks.push_back(PngChunk("IDAT", Noise(options.bytesAfterStream)));
    }
    chunks.push_back(PngChunk("IEND", {}));
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : chunks) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

TEST_F(PictureCodec, APngWhoseDataRunOnPastItsPictureIsRefused) {
    // Black 16 x 16 grey pixels, their rows all zeros with a filter byte of 0, and then so many more zeros,
    // in one stream: a few kilobytes of them inflate to megabytes, which the library would inflate all.
    for (const bool isInterlaced : {false, true}) {
        const struct {
            std::size_t extra;
            bool isRead;
        } cases[] = {{0, true}, {100, true}, {16 << 20, false}};
        for (const auto& [extra, isRead] : cases) {
            EXPECT_EQ(
                SdlPictureCodec().Decode(Write({.isInterlaced = isInterlaced, .extra = extra})).has_value(),
                isRead)
                << extra << " bytes more" << (isInterlaced ? ", interlaced" : "");
        }
    }
}

TEST_F(PictureCodec, OnlyAPngsPictureDataBuyWhatItsDecodingMayCost) {
    // 12000 x 12000 black pixels of 1-bit grey, more than any picture may have whatever its bytes, in 18 KB
    // of picture data, beside 1.15 MB that the decoder never inflates: a chunk that it skips unread, or data
    // after the rows or after the stream. What the 18 KB may cost, and not the file's 1.17 MB, says whether
    // it is read.
    constexpr std::uint32_t SIDE = 12000;
    constexpr std::size_t SKIPPED = 1'150'000;
    const struct {
        const char* name;
        HandMadePng options;
        const char* word;
    } cases[] = {
        {"interlaced, beside a chunk that no reader knows",
         {.width = SIDE, .height = SIDE, .bitDepth = 1, .isInterlaced = true, .chunkBytes = SKIPPED},
         "MB"},
        {"beside a chunk that no reader knows",
         {.width = SIDE, .height = SIDE, .bitDepth = 1, .chunkBytes = SKIPPED},
         "longer"},
        {"interlaced, beside text",
         {.width = SIDE,
          .height = SIDE,
          .bitDepth = 1,
          .isInterlaced = true,
          .chunkName = "tEXt",
          .chunkBytes = SKIPPED},
         "MB"},
        {"palette, beside a profile's bytes",
         {.width = SIDE,
          .height = SIDE,
          .colorType = 3,
          .bitDepth = 1,
          .chunkName = "iCCP",
          .chunkBytes = SKIPPED},
         "longer"},
        {"interlaced, with more image data after its stream",
         {.width = SIDE, .height = SIDE, .bitDepth = 1, .isInterlaced = true, .bytesAfterStream = SKIPPED},
         "MB"},
        {"with noise after its rows in its stream",
         {.width = SIDE, .height = SIDE, .bitDepth = 1, .noiseAfterRows = SKIPPED},
         "longer"},
    };
    for (const auto& [name, options, word] : cases) {
        const Bytes file = Write(options);
        ASSERT_GT(file.size(), SKIPPED) << name;
        for (const int leastSide : {0, PAGE_SIDE}) {
            std::string why;
            // Refused before anything is allocated for the picture.
            const Testing::ChildRun run = InChild(
                [&file, &why, leastSide] { return !SdlPictureCodec().DecodeForSide(file, leastSide, &why); });
            EXPECT_TRUE(run.isDone) << name << ", for " << leastSide;
            EXPECT_LT(run.peakGrowth, 16'000'000) << name << ", for " << leastSide;
            EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, leastSide, &why)) << name;
            EXPECT_THAT(why, ::testing::HasSubstr("12000 x 12000")) << name;
            // Whole, the picture alone would need more memory than any may take.
            EXPECT_THAT(why, ::testing::HasSubstr(leastSide == 0 ? "MB" : word)) << name;
        }
    }
    // The same picture data without the chunk, and a picture that its data pay for, beside the chunk.
    std::string why;
    EXPECT_FALSE(SdlPictureCodec().DecodeForSide(
        Write({.width = SIDE, .height = SIDE, .bitDepth = 1, .isInterlaced = true}), PAGE_SIDE, &why));
    EXPECT_THAT(why, ::testing::HasSubstr("MB"));
    const std::optional<Engine::Picture> paid = SdlPictureCodec().DecodeForSide(
        Write({.width = 2000, .height = 1000, .isInterlaced = true, .sample = 200, .chunkBytes = SKIPPED}),
        PAGE_SIDE);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->width, 1000);
    EXPECT_EQ(paid->At(7, 3), (Color32{200, 200, 200, 255}));
}

/// A square PNG of 1-bit grey, interlaced, around a stream made here.
Bytes InterlacedBitsPng(std::uint32_t side, const Bytes& stream) {
    Bytes header;
    for (const std::uint32_t value : {side, side}) {
        for (const int shift : {24, 16, 8, 0}) {
            header.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    header.insert(header.end(), {1, 0, 0, 0, 1});
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : {PngChunk("IHDR", header), PngChunk("IDAT", stream), PngChunk("IEND", {})}) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

TEST_F(PictureCodec, BlocksOfAPngsStreamThatGiveNoRowsBuyNothing) {
    // 11000 x 11000 black pixels, larger than any picture that may cost what it needs whatever its bytes, in
    // 15 KB of rows, beside 1.15 MB of empty blocks after or before them; a picture of 12000 x 12000 whose
    // stream gives nothing, in 1 MB of empty blocks; and one whose literal code leaves room, which inflating
    // refuses at once, before 1 MB more. Each is refused at once for the memory that its picture needs, as
    // the rows alone are.
    constexpr std::uint32_t SIDE = 11000, LARGER_SIDE = 12000;
    constexpr std::size_t FILLER = 1'150'000, FILLER_WITHOUT_ROWS = 1'000'000;
    using Testing::DeflateBits;
    using Empty = void (*)(DeflateBits&, bool);
    const Empty stored = [](DeflateBits& bits, bool isLast) { bits.EmptyStored(isLast); };
    const Empty fixed = [](DeflateBits& bits, bool isLast) { bits.EmptyFixed(isLast); };
    const Empty ownCodes = [](DeflateBits& bits, bool isLast) { bits.EmptyOwnCodes(isLast); };
    enum class Rows { After, Before, None, BehindACodeThatLeavesRoom };
    const struct {
        const char* name;
        Rows rows;
        Empty empty;
    } cases[] = {
        {"empty stored blocks after the rows", Rows::After, stored},
        {"empty blocks of fixed codes after the rows", Rows::After, fixed},
        {"empty stored blocks before the rows", Rows::Before, stored},
        {"empty blocks of fixed codes before the rows", Rows::Before, fixed},
        {"empty blocks of their own codes before the rows", Rows::Before, ownCodes},
        {"empty blocks of fixed codes, and no rows", Rows::None, fixed},
        {"a literal code that leaves room", Rows::BehindACodeThatLeavesRoom, nullptr},
    };
    for (const auto& [name, rows, empty] : cases) {
        DeflateBits bits;
        bits.ZlibHeader();
        std::uint64_t zeros = 0;
        for (const auto& [columns, passRows] : PassSizes(SIDE, SIDE, true)) {
            zeros += (std::uint64_t{columns} + 7) / 8 * passRows + passRows;
        }
        const auto fill = [&bits, empty,
                           filler = rows == Rows::None ? FILLER_WITHOUT_ROWS : FILLER](bool isLast) {
            for (const std::size_t start = bits.Size(); bits.Size() - start < filler;) {
                empty(bits, false);
            }
            if (isLast) {
                empty(bits, true);
            }
        };
        const bool hasRows = rows == Rows::After || rows == Rows::Before;
        if (rows == Rows::Before) {
            fill(false);
        }
        if (hasRows) {
            bits.Zeros(zeros, rows == Rows::Before);
        }
        if (rows == Rows::After || rows == Rows::None) {
            fill(true);
        }
        if (rows == Rows::BehindACodeThatLeavesRoom) {
            // 0 in one bit and the end in two: a quarter of the codes is missing.
            Bytes literals(257);
            literals[0] = 1;
            literals[256] = 2;
            bits.OwnCodes(true, literals, Bytes{0});
        }
        Bytes stream = bits.Bytes();
        if (rows == Rows::BehindACodeThatLeavesRoom) {
            // What would be a million zero bits, each a literal 0.
            stream.resize(stream.size() + FILLER_WITHOUT_ROWS);
        } else {
            const std::uint32_t checksum = hasRows ? (zeros % 65521) << 16 | 1 : 1;
            for (const int shift : {24, 16, 8, 0}) {
                stream.push_back(static_cast<std::uint8_t>(checksum >> shift));
            }
        }
        const Bytes file = InterlacedBitsPng(hasRows ? SIDE : LARGER_SIDE, stream);
        ASSERT_GE(file.size(), FILLER_WITHOUT_ROWS) << name;
        const Testing::ChildRun run =
            InChild([&file] { return !SdlPictureCodec().DecodeForSide(file, PAGE_SIDE); });
        EXPECT_TRUE(run.isDone) << name;
        EXPECT_LT(run.peakGrowth, 64'000'000) << name;
        std::string why;
        EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why)) << name;
        EXPECT_THAT(why, ::testing::HasSubstr("MB")) << name;
    }
}

/// The least work budget with which a file decodes, found by halving.
std::uint64_t LeastWorkFor(const Bytes& file) {
    std::uint64_t refused = 0, read = std::uint64_t{1} << 40;
    while (read - refused > 1) {
        const std::uint64_t middle = refused + (read - refused) / 2;
        (DecodePng(file, {.mostSide = 1 << 16, .mostBytes = 1 << 30, .mostWork = middle}) ? read : refused) =
            middle;
    }
    return read;
}

TEST_F(PictureCodec, AnInterlacedPngsBudgetCountsEachOfItsPasses) {
    // Each pass inflates and expands its own rows, and those before the last then put their pixels among the
    // others: the same picture costs more interlaced than plain, by a fifth to a half of its plain cost.
    for (const auto& [name, options] : PngKinds()) {
        if (!options.isInterlaced || options.width == 1) {
            continue;
        }
        Testing::PngOptions plain = options;
        plain.isInterlaced = false;
        const std::uint64_t plainWork = LeastWorkFor(WritePng(plain));
        EXPECT_GE(LeastWorkFor(WritePng(options)), plainWork + plainWork / 8) << name;
    }
    std::string why;
    const Bytes file = WritePng({.width = 64, .height = 64, .isInterlaced = true});
    const std::uint64_t work = LeastWorkFor(file);
    EXPECT_FALSE(
        DecodePng(file, {.mostSide = 1 << 16, .mostBytes = 1 << 30, .mostWork = work - 1}, 0, 1, &why));
    EXPECT_THAT(why, ::testing::HasSubstr("64 x 64 pixels would take longer"));
}

TEST_F(PictureCodec, AnInterlacedPngDecodesAsItsPlainTwin) {
    // Whole, smaller and turned, at sizes that leave passes empty or short.
    for (const auto& [width, height] : {std::pair{1, 9}, {2, 2}, {5, 3}, {61, 37}, {203, 101}}) {
        for (const auto& [colorType, bitDepth] : {std::pair{2, 8}, {3, 4}, {0, 1}, {6, 16}}) {
            Testing::PngOptions options{
                .width = width, .height = height, .colorType = colorType, .bitDepth = bitDepth};
            const Bytes plain = WritePng(options);
            options.isInterlaced = true;
            const Bytes interlaced = WritePng(options);
            for (const int leastSide : {0, 2, 25}) {
                for (const int orientation : {1, 6}) {
                    const PictureBudget budget{.mostSide = 1 << 16, .mostBytes = 1 << 30};
                    const std::optional<Engine::Picture> expected =
                        DecodePng(plain, budget, leastSide, orientation);
                    const std::optional<Engine::Picture> picture =
                        DecodePng(interlaced, budget, leastSide, orientation);
                    ASSERT_TRUE(expected && picture) << width << " x " << height;
                    EXPECT_EQ(picture->width, expected->width);
                    EXPECT_EQ(picture->pixels, expected->pixels)
                        << width << " x " << height << ", colour type " << colorType << ", for " << leastSide
                        << ", turned " << orientation;
                }
            }
        }
    }
}

/// A grey-blue PNG of 8-bit colour, made here row by row, with three pixels of each row changed so that it
/// holds about as many bytes as a common tool's flat picture, and a camera's turn where one is given.
Bytes FlatPng(std::uint32_t side, std::uint8_t orientation = 0) {
    Bytes rows;
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    Bytes row(1 + std::size_t{side} * 3, 120);
    row[0] = 0;
    Bytes out(1 << 16);
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool isLast = y == side;
        for (const std::uint32_t step : {7919u, 104729u, 1299709u}) {
            row[1 + (y * step % side) * 3] = static_cast<std::uint8_t>(y * step);
        }
        stream.next_in = row.data();
        stream.avail_in = isLast ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, isLast ? Z_FINISH : Z_NO_FLUSH);
            rows.insert(rows.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        for (const std::uint32_t step : {7919u, 104729u, 1299709u}) {
            row[1 + (y * step % side) * 3] = 120;
        }
    }
    deflateEnd(&stream);
    const auto bigEndian = [](std::uint32_t value) {
        return Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    };
    Bytes header = bigEndian(side), height = bigEndian(side);
    header.insert(header.end(), height.begin(), height.end());
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Bytes> chunks{PngChunk("IHDR", header)};
    if (orientation) {
        chunks.push_back(PngChunk(
            "eXIf", {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0}));
    }
    chunks.push_back(PngChunk("IDAT", rows));
    chunks.push_back(PngChunk("IEND", {}));
    for (const Bytes& chunk : chunks) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

TEST_F(PictureCodec, ATinyFileThatWouldTakeLongIsRefusedBeforeItsDecoding) {
    // Arithmetic coding sends a flat picture in next to nothing: a few hundred bytes that claim a billion
    // pixels.
    const struct {
        const char* name;
        Testing::JpegOptions options;
        const char* word;
    } cases[] = {
        {"flat", {.isFlat = true, .isArithmetic = true}, "longer"},
        {"flat, restart markers", {.isFlat = true, .isArithmetic = true, .restartRows = 1}, "longer"},
        {"flat grey", {.components = 1, .isFlat = true, .isArithmetic = true}, "longer"},
        // Its coefficients alone would fill the memory first.
        {"flat, progressive", {.isProgressive = true, .isFlat = true, .isArithmetic = true}, "MB"},
    };
    for (const auto& [name, options, word] : cases) {
        const Bytes file = ClaimingSize(WriteJpeg(options), 32000, 32000);
        ASSERT_LT(file.size(), 1000) << name;
        std::string why;
        EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why)) << name;
        EXPECT_THAT(why, ::testing::HasSubstr("32000 x 32000")) << name;
        EXPECT_THAT(why, ::testing::HasSubstr(word)) << name;
    }
}

TEST_F(PictureCodec, BytesThatCarryNoPictureBuyAJpegNoTimeNorMemory) {
    // A flat picture of 144 megapixels in a few hundred bytes would take longer than those bytes buy, and
    // megabytes of comments, or of a second file after the end marker, are passed over unread.
    const Bytes flat = ClaimingSize(WriteJpeg({.isFlat = true, .isArithmetic = true}), 12000, 12000);
    Bytes comment{0xFF, 0xFE, 0xFF, 0xFF};
    comment.resize(2 + 0xFFFF, 'a');
    Bytes comments = flat, trailing = flat;
    for (int i = 0; i < 18; ++i) {
        comments.insert(comments.begin() + 2, comment.begin(), comment.end());
        trailing.insert(trailing.end(), comment.begin(), comment.end());
    }
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {{"alone", flat}, {"after 1.2 MB of comments", comments}, {"before 1.2 MB more", trailing}};
    for (const auto& [name, file] : cases) {
        std::string why;
        EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why)) << name;
        EXPECT_THAT(why, ::testing::HasSubstr("12000 x 12000")) << name;
        EXPECT_THAT(why, ::testing::HasSubstr("longer")) << name;
    }
}

TEST_F(PictureCodec, WholePhotosOfFewBytesAPixelImport) {
    const struct {
        const char* name;
        Bytes file;
        int width, height;
    } cases[] = {
        // 16 megapixels, turned a quarter clockwise: a turn holds no second picture.
        {"a 4096 x 4096 PNG, turned", FlatPng(4096, 6), 4096, 4096},
        {"a flat 8192 x 8192 PNG", FlatPng(8192), 8192, 8192},
        // A flat 12 megapixels interlaced, in a few kilobytes: what no byte pays for, the allowance for any
        // picture does.
        {"a flat 4000 x 3000 interlaced PNG",
         Write({.width = 4000, .height = 3000, .colorType = 2, .isInterlaced = true, .sample = 120}), 4000,
         3000},
        {"a flat 4000 x 3000 interlaced PNG of a 1-bit palette",
         Write({.width = 4000, .height = 3000, .colorType = 3, .bitDepth = 1, .isInterlaced = true}), 4000,
         3000},
        // 50 megapixels in a tenth of a bit a pixel, in the library's ten scans: its coefficients take 150
        // MB.
        {"a progressive 8160 x 6120 JPEG of few bits a pixel",
         WriteJpeg({.width = 8160, .height = 6120, .isProgressive = true, .quality = 1}), 8160, 6120},
        // A page of text: 63 megapixels of white in 200 KB, each pixel inflated from three samples and
        // written as four.
        {"a flat 9000 x 7000 PNG in colour",
         Write({.width = 9000, .height = 7000, .colorType = 2, .sample = 255}), 9000, 7000},
        // A hundred passes over its coefficients, for a fifth of a bit a pixel.
        {"a 3000 x 3000 JPEG of a hundred scans",
         WriteJpeg({.width = 3000, .height = 3000, .quality = 10, .scans = ColourHundredScans()}), 3000,
         3000},
        {"a flat 3000 x 3000 grey JPEG of a hundred scans",
         WriteJpeg({.width = 3000, .height = 3000, .components = 1, .isFlat = true, .scans = HundredScans()}),
         3000, 3000},
        // 48 megapixels in a hundred scans, most of them of one coefficient of the brightness: each a pass
        // over a sixty-fourth of the picture's coefficients.
        {"an 8000 x 6000 JPEG of a hundred scans",
         WriteJpeg({.width = 8000, .height = 6000, .quality = 30, .scans = ColourHundredScans()}), 8000,
         6000},
        {"an arithmetic 8000 x 6000 JPEG of a hundred scans",
         WriteJpeg({.width = 8000,
                    .height = 6000,
                    .quality = 30,
                    .isArithmetic = true,
                    .scans = ColourHundredScans()}),
         8000, 6000},
    };
    for (const auto& [name, file, width, height] : cases) {
        // As the photo page reads it.
        const Testing::ChildRun run = InChild([&file = file, width = width, height = height] {
            std::string why;
            const std::optional<Engine::Picture> picture =
                SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why);
            if (!picture) {
                std::printf("refused: %s\n", why.c_str());
            }
            return picture && picture->width * 8 >= width && picture->height * 8 >= height;
        });
        EXPECT_TRUE(run.isDone) << name << ", " << file.size() << " bytes";
    }
}

TEST_F(PictureCodec, APictureOfUpTo108MegapixelsImportsWhateverItsBytesAndALargerOneMustPay) {
    // A flat picture in a few hundred bytes of arithmetic-coded data, and one of 1-bit grey in a few
    // kilobytes: as large as the largest photos of phones, or a row more, which their bytes do not pay for.
    const Bytes jpeg = WriteJpeg({.isFlat = true, .isArithmetic = true});
    // And one in a hundred scans, each a pass over the coefficients of a colour or all three.
    const Bytes hundredScans = Fixture("hundred_scans/flat_12000x9000_arithmetic.jpg");
    const struct {
        const char* name;
        Bytes file;
        bool isRead;
        // Why a file that is not read is refused: for the time that it would take, or for the memory that
        // its coefficients need.
        const char* why = "longer";
    } cases[] = {
        {"a JPEG of 12000 x 9000", ClaimingSize(jpeg, 12000, 9000), true},
        {"a JPEG of 9000 x 12000", ClaimingSize(jpeg, 9000, 12000), true},
        {"a JPEG of 12000 x 9001", ClaimingSize(jpeg, 12000, 9001), false},
        {"a JPEG of 12000 x 12000", ClaimingSize(jpeg, 12000, 12000), false},
        {"a JPEG of 12000 x 9000 in a hundred scans", hundredScans, true},
        {"a JPEG of 12000 x 9001 in a hundred scans", ClaimingSize(hundredScans, 12000, 9001), false,
         "would need"},
        {"a PNG of 12000 x 9000", Write({.width = 12000, .height = 9000, .bitDepth = 1}), true},
        {"a PNG of 12000 x 9001", Write({.width = 12000, .height = 9001, .bitDepth = 1}), false},
    };
    for (const auto& [name, file, isRead, reason] : cases) {
        ASSERT_LT(file.size(), 20'000) << name;
        std::string why;
        const Testing::ChildRun run = InChild([&file = file, &why] {
            const std::optional<Engine::Picture> picture =
                SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why);
            return picture && picture->width >= 1125 && picture->height >= 1125;
        });
        EXPECT_EQ(run.isDone, isRead) << name;
        if (!isRead) {
            // Before anything is allocated for the picture, for the time that it would take.
            EXPECT_LT(run.peakGrowth, 16'000'000) << name;
            EXPECT_FALSE(SdlPictureCodec().DecodeForSide(file, PAGE_SIDE, &why)) << name;
            EXPECT_THAT(why, ::testing::HasSubstr(reason)) << name;
        }
    }
}

TEST_F(PictureCodec, PngsDecodeOnManyThreadsAtOnce) {
    const Bytes file = WritePng({.width = 64, .height = 64, .colorType = 3, .isInterlaced = true});
    const std::optional<Engine::Picture> expected = SdlPictureCodec().DecodeForSide(file, 2);
    ASSERT_TRUE(expected);
    constexpr int THREADS = 4, ROUNDS = 20;
    std::vector<int> matches(THREADS);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < THREADS; ++thread) {
            threads.emplace_back([&, thread] {
                for (int round = 0; round < ROUNDS; ++round) {
                    const std::optional<Engine::Picture> picture = SdlPictureCodec().DecodeForSide(file, 2);
                    matches[thread] += picture && picture->pixels == expected->pixels;
                }
            });
        }
    }
    EXPECT_THAT(matches, ::testing::Each(ROUNDS));
}

// Each thread makes and frees surfaces of the pixel format that every other uses, so the thread sanitizer
// sees any record of SDL's that one thread makes and another frees without the two meeting.
TEST_F(PictureCodec, DrawingsRasteriseOnManyThreadsAtOnce) {
    const std::string_view text =
        R"(<svg width="40" height="30"><rect width="20" height="30" fill="#f00"/><circle cx="30" cy="15" )"
        R"(r="8" fill="#00f"/></svg>)";
    const Bytes svg(text.begin(), text.end());
    const std::optional<Engine::Picture> expected = SdlPictureCodec().Rasterize(svg, 80, 60);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, 80);
    constexpr int THREADS = 4, ROUNDS = 20;
    std::vector<int> matches(THREADS);
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < THREADS; ++thread) {
            threads.emplace_back([&, thread] {
                const std::optional<Engine::Picture> picture = SdlPictureCodec().Rasterize(svg, 80, 60);
                matches[thread] += picture && picture->pixels == expected->pixels;
            });
        }
    }
    EXPECT_THAT(matches, ::testing::Each(ROUNDS));
}

}  // namespace
}  // namespace Desktop
