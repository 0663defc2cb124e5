#include "engine/render/camera_orientation.h"

#include <gmock/gmock.h>

#include <string>

namespace Engine::CameraOrientation {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// A TIFF header and one directory whose last entry is the orientation, in either byte order.
Bytes Exif(bool isLittle, std::uint16_t value, std::uint16_t type = 3, std::uint32_t count = 1) {
    Bytes bytes;
    const auto put = [&](std::uint32_t number, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (isLittle ? i : size - 1 - i);
            bytes.push_back(static_cast<std::uint8_t>(number >> shift));
        }
    };
    bytes = isLittle ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    put(42, 2);
    put(8, 4);
    put(2, 2);
    // The width first, which is no orientation.
    put(0x0100, 2), put(3, 2), put(1, 4), put(4000, 2), put(0, 2);
    put(0x0112, 2), put(type, 2), put(count, 4), put(value, 2), put(0, 2);
    put(0, 4);
    return bytes;
}

/// The start of a JPEG file: its start marker, the given segments, and the start of a scan.
Bytes Jpeg(std::initializer_list<Bytes> segments) {
    Bytes file{0xFF, 0xD8};
    for (const Bytes& segment : segments) {
        file.insert(file.end(), segment.begin(), segment.end());
    }
    file.insert(file.end(), {0xFF, 0xDA, 0, 2});
    return file;
}

/// A segment of a kind, with its length before its body.
Bytes Segment(std::uint8_t kind, const Bytes& body) {
    const std::size_t length = body.size() + 2;
    Bytes segment{0xFF, kind, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    segment.insert(segment.end(), body.begin(), body.end());
    return segment;
}

Bytes CameraBlock(const Bytes& tiff, const std::string& name = std::string("Exif\0\0", 6)) {
    Bytes body(name.begin(), name.end());
    body.insert(body.end(), tiff.begin(), tiff.end());
    return Segment(0xE1, body);
}

TEST(CameraOrientation, IsReadInEitherByteOrder) {
    for (const bool isLittle : {true, false}) {
        for (std::uint16_t value = 1; value <= 8; ++value) {
            EXPECT_EQ(OfExif(Exif(isLittle, value)), value) << isLittle;
        }
    }
}

TEST(CameraOrientation, IsFoundAmongTheSegmentsBeforeTheScan) {
    const Bytes turned = CameraBlock(Exif(false, 6));
    const Bytes header = Segment(0xE0, {'J', 'F', 'I', 'F', 0});
    const struct {
        Bytes file;
        int orientation;
    } cases[] = {
        {Jpeg({turned}), 6},
        {Jpeg({header, turned}), 6},
        // Fill bytes may stand before a marker.
        {Jpeg({{0xFF, 0xFF}, turned}), 6},
        {Jpeg({CameraBlock(Exif(false, 6), "XMP\0\0\0"), CameraBlock(Exif(true, 3))}), 3},
        {Jpeg({}), AS_STORED},
        {Jpeg({header}), AS_STORED},
        // Behind the scan, or behind a segment that claims more than the file holds.
        {[&] {
             Bytes file = Jpeg({});
             file.insert(file.end(), turned.begin(), turned.end());
             return file;
         }(),
         AS_STORED},
        {Jpeg({{0xFF, 0xE0, 0xFF, 0xFF}, turned}), AS_STORED},
        {Jpeg({{0xFF, 0xE0, 0x00, 0x01}, turned}), AS_STORED},
        {Bytes(turned.begin(), turned.end()), AS_STORED},
    };
    for (const auto& [file, orientation] : cases) {
        EXPECT_EQ(OfJpeg(file), orientation) << testing::PrintToString(file);
    }
}

TEST(CameraOrientation, AMalformedBlockReadsAsStored) {
    const auto changed = [](Bytes bytes, std::size_t at, std::uint8_t value) {
        bytes.at(at) = value;
        return bytes;
    };
    const Bytes good = Exif(false, 6);
    const Bytes cases[] = {
        {},
        changed(good, 0, 'I'),   // mixed byte orders
        changed(good, 3, 43),    // not a TIFF header
        changed(good, 4, 0xFF),  // the directory lies far outside
        changed(changed(good, 6, 0xFF), 7, 0xFF),
        changed(changed(good, 8, 0xFF), 23, 0x13),  // no orientation, and more entries than bytes
        Exif(false, 0),
        Exif(false, 9),
        Exif(false, 0xFFFF),
        Exif(false, 6, 4),     // a number of another type
        Exif(false, 6, 3, 2),  // two values
    };
    for (const Bytes& exif : cases) {
        EXPECT_EQ(OfExif(exif), AS_STORED) << testing::PrintToString(exif);
    }
}

TEST(CameraOrientation, CutOrGarbledFilesAreReadWithinTheirBytes) {
    const Bytes file = Jpeg({Segment(0xE0, {'J', 'F', 'I', 'F', 0}), CameraBlock(Exif(true, 8))});
    ASSERT_EQ(OfJpeg(file), 8);
    // Each cut is copied, so that a read past its end is one that a sanitizer sees.
    for (std::size_t size = 0; size < file.size() - 4; ++size) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(OfJpeg(cut), AS_STORED) << size << " bytes";
    }
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (const int value : {0x00, 0x01, 0x02, 0x08, 0x7F, 0x80, 0xD9, 0xDA, 0xE1, 0xFE, 0xFF}) {
            Bytes garbled = file;
            garbled[at] = static_cast<std::uint8_t>(value);
            const int orientation = OfJpeg(garbled);
            EXPECT_TRUE(orientation >= 1 && orientation <= 8) << at << ": " << value;
        }
    }
}

/// A PNG signature and chunks; the checksums are left at 0, since nothing here reads them.
Bytes Png(std::initializer_list<std::pair<std::string, Bytes>> chunks) {
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& [name, data] : chunks) {
        const std::size_t length = data.size();
        file.insert(file.end(),
                    {0, 0, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
        file.insert(file.end(), name.begin(), name.end());
        file.insert(file.end(), data.begin(), data.end());
        file.insert(file.end(), 4, 0);
    }
    return file;
}

TEST(CameraOrientation, IsFoundAmongAPngsChunks) {
    const Bytes header(13, 1);
    const Bytes file =
        Png({{"IHDR", header}, {"tEXt", {'a', 0, 'b'}}, {"eXIf", Exif(true, 5)}, {"IEND", {}}});
    EXPECT_EQ(OfPng(file), 5);
    EXPECT_EQ(OfPng(Png({{"IHDR", header}, {"IEND", {}}, {"eXIf", Exif(true, 5)}})), AS_STORED);
    EXPECT_EQ(OfJpeg(file), AS_STORED);
    for (std::size_t size = 0; size < file.size() - 12; ++size) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(OfPng(cut), AS_STORED) << size << " bytes";
    }
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes garbled = file;
            garbled[at] = static_cast<std::uint8_t>(value);
            const int orientation = OfPng(garbled);
            EXPECT_TRUE(orientation >= 1 && orientation <= 8) << at << ": " << value;
        }
    }
}

TEST(CameraOrientation, TurnsAPictureAsTheCameraSays) {
    // 3 x 2, from the bottom left: 0 1 2 below, 3 4 5 above.
    Picture stored(3, 2);
    for (std::uint8_t i = 0; i < 6; ++i) {
        stored.pixels[i].r = i;
    }
    const struct {
        int orientation;
        int width;
        std::vector<int> reds;
    } cases[] = {
        {1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
        {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {5, 2, 4, 1, 3, 0}}, {6, 2, {2, 5, 1, 4, 0, 3}},
        {7, 2, {0, 3, 1, 4, 2, 5}}, {8, 2, {3, 0, 4, 1, 5, 2}}, {0, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& [orientation, width, reds] : cases) {
        const Picture shown = Apply(stored, orientation);
        std::vector<int> shownReds;
        for (const Color32 pixel : shown.pixels) {
            shownReds.push_back(pixel.r);
        }
        EXPECT_EQ(shown.width, width) << orientation;
        EXPECT_EQ(shownReds, reds) << orientation;
    }
}

}  // namespace
}  // namespace Engine::CameraOrientation
