/*
 * Finds the EXIF orientation in the bytes of a JPEG or PNG file and turns a decoded picture by it.
 * OfJpeg and OfPng walk the segments or chunks of their file until they meet the EXIF block, and
 * hand its TIFF part to OfExif, which reads the first directory through a TiffReader. Apply is a
 * separate step: it takes the number and copies the pixels through a Mapping. Nothing is kept
 * between calls.
 */
#include "engine/render/camera_orientation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace Engine::CameraOrientation {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t MARKER = 0xFF;
constexpr std::uint8_t START_OF_IMAGE = 0xD8;
constexpr std::uint8_t END_OF_IMAGE = 0xD9;
constexpr std::uint8_t START_OF_SCAN = 0xDA;
constexpr std::uint8_t CAMERA_BLOCK = 0xE1;
// The length is given because the text holds zeros: without it the view would end at the first of
// them.
constexpr std::string_view EXIF_NAME{"Exif\0\0", 6};

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view PNG_EXIF{"eXIf"};
constexpr std::string_view PNG_END{"IEND"};
// Four bytes each for the length, the name and the checksum.
constexpr std::uint64_t PNG_CHUNK_FRAME = 12;

constexpr std::uint16_t TIFF_MAGIC = 42;
constexpr std::uint16_t ORIENTATION_TAG = 0x0112;
constexpr std::uint16_t SHORT_TYPE = 3;
constexpr std::size_t ENTRY_BYTES = 12;
constexpr int MOST = 8;

/// Segments without a length: the temporary marker and the eight restart markers.
bool StandsAlone(std::uint8_t kind) {
    return kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7);
}

/// Reads numbers of the byte order that a TIFF header names, and nothing outside its bytes.
class TiffReader {
public:
    explicit TiffReader(Bytes bytes) : _bytes(bytes), _isLittle(bytes.size() >= 2 && bytes[0] == 'I') {}

    // The order is written twice, as "II" or "MM"; a mixed pair is no TIFF header.
    bool HasKnownOrder() const {
        return _bytes.size() >= 2 && _bytes[0] == _bytes[1] && (_bytes[0] == 'I' || _bytes[0] == 'M');
    }

    // `at` has 64 bits, so a 32-bit offset taken from the file cannot wrap around in the check.
    // The bytes 01 12 in big order and 12 01 in little order both give 0x0112.
    std::optional<std::uint32_t> Number(std::uint64_t at, int size) const {
        if (at + size > _bytes.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint32_t byte = _bytes[at + (_isLittle ? size - 1 - i : i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    Bytes _bytes;
    bool _isLittle;
};

/// Where a pixel shown at (x, y) is stored, both counted from the top left: stored x = x0 + xx x + xy y, and
/// likewise for y.
struct Mapping {
    int x0, xx, xy, y0, yx, yy;
};

// For orientation 6 and a stored picture of 4 x 3, the shown one is 3 x 4. Its top left pixel
// comes from stored (0, 2), the bottom left, and each step to the right goes one stored row up.
Mapping MappingOf(int orientation, int width, int height) {
    const int right = width - 1, bottom = height - 1;
    switch (orientation) {
        case 2:
            return {right, -1, 0, 0, 0, 1};
        case 3:
            return {right, -1, 0, bottom, 0, -1};
        case 4:
            return {0, 1, 0, bottom, 0, -1};
        case 5:
            return {0, 0, 1, 0, 1, 0};
        case 6:
            return {0, 0, 1, bottom, -1, 0};
        case 7:
            return {right, 0, -1, bottom, -1, 0};
        case 8:
            return {right, 0, -1, 0, 1, 0};
        default:
            return {0, 1, 0, 0, 0, 1};
    }
}

}  // namespace

int OfJpeg(Bytes file) {
    if (file.size() < 4 || file[0] != MARKER || file[1] != START_OF_IMAGE) {
        return AS_STORED;
    }
    // The camera's block comes before the first scan, or not at all.
    for (std::size_t at = 2; at + 4 <= file.size();) {
        const std::uint8_t kind = file[at + 1];
        if (file[at] != MARKER || kind == START_OF_SCAN || kind == END_OF_IMAGE) {
            return AS_STORED;
        }
        // Any number of 0xFF bytes may fill the space before a marker, so one is skipped at a time
        // until the last stands before the kind. A marker that stands alone takes two bytes.
        if (kind == MARKER || StandsAlone(kind)) {
            at += kind == MARKER ? 1 : 2;
            continue;
        }
        // The length counts its own two bytes but not the marker. A length of 10 means 8 bytes of
        // body from `at + 4`, and the next marker at `at + 12`. Below 2, the subtraction for the
        // body would wrap around.
        const std::size_t length = std::size_t{file[at + 2]} << 8 | file[at + 3];
        if (length < 2 || at + 2 + length > file.size()) {
            return AS_STORED;
        }
        const Bytes body = file.subspan(at + 4, length - 2);
        // Other data, such as XMP, uses the same kind of segment, so one without the name is
        // passed over and the walk goes on.
        if (kind == CAMERA_BLOCK && body.size() >= EXIF_NAME.size() &&
            std::ranges::equal(body.first(EXIF_NAME.size()), EXIF_NAME)) {
            return OfExif(body.subspan(EXIF_NAME.size()));
        }
        at += 2 + length;
    }
    return AS_STORED;
}

int OfPng(Bytes file) {
    if (file.size() < PNG_SIGNATURE.size() ||
        !std::ranges::equal(file.first(PNG_SIGNATURE.size()), PNG_SIGNATURE)) {
        return AS_STORED;
    }
    // Chunks are a length that counts only the data, a name, the data and a checksum.
    for (std::uint64_t at = PNG_SIGNATURE.size(); at + PNG_CHUNK_FRAME <= file.size();) {
        // The first byte is widened before its shift, and the sum with `at` below is made in 64
        // bits, so even the largest length cannot wrap past the check.
        const std::uint64_t length =
            std::uint64_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        const Bytes name = file.subspan(at + 4, 4);
        if (at + PNG_CHUNK_FRAME + length > file.size() || std::ranges::equal(name, PNG_END)) {
            return AS_STORED;
        }
        if (std::ranges::equal(name, PNG_EXIF)) {
            return OfExif(file.subspan(at + 8, length));
        }
        at += PNG_CHUNK_FRAME + length;
    }
    return AS_STORED;
}

int OfExif(Bytes tiff) {
    const TiffReader reader(tiff);
    // An empty optional equals no number, so a header that is cut short also ends here.
    if (!reader.HasKnownOrder() || reader.Number(2, 2) != TIFF_MAGIC) {
        return AS_STORED;
    }
    // The offset of the directory counts from the start of the TIFF header, not of the file.
    const std::optional<std::uint32_t> first = reader.Number(4, 4);
    const std::optional<std::uint32_t> entries = first ? reader.Number(*first, 2) : std::nullopt;
    if (!entries) {
        return AS_STORED;
    }
    // An entry is a tag (2 bytes), a type (2), a count (4) and a value (4). The directory starts
    // with the number of entries, hence the 2.
    for (std::uint64_t i = 0, at = *first + 2ull; i < *entries; ++i, at += ENTRY_BYTES) {
        // An entry beyond the end of the bytes reads as empty and is skipped like any other tag;
        // the 16-bit number of entries bounds the loop.
        if (reader.Number(at, 2) != ORIENTATION_TAG) {
            continue;
        }
        // A single short lies in the first two of the four value bytes, in either byte order.
        const std::optional<std::uint32_t> value = reader.Number(at + 8, 2);
        const bool isOne = reader.Number(at + 2, 2) == SHORT_TYPE && reader.Number(at + 4, 4) == 1u;
        return isOne && value >= 1u && value <= static_cast<std::uint32_t>(MOST) ? static_cast<int>(*value)
                                                                                 : AS_STORED;
    }
    return AS_STORED;
}

Picture Apply(Picture stored, int orientation) {
    if (orientation <= AS_STORED || orientation > MOST) {
        return stored;
    }
    // From 5 on, rows become columns, so width and height change places.
    const bool isTurned = orientation >= 5;
    Picture shown(isTurned ? stored.height : stored.width, isTurned ? stored.width : stored.height);
    const auto [x0, xx, xy, y0, yx, yy] = MappingOf(orientation, stored.width, stored.height);
    // Both pictures keep their bottom row first, so rows are counted from the top here and turned over.
    for (int y = 0; y < shown.height; ++y) {
        Color32* const row = &shown.pixels[static_cast<std::size_t>(shown.height - 1 - y) * shown.width];
        for (int x = 0; x < shown.width; ++x) {
            const int fromX = x0 + xx * x + xy * y, fromY = y0 + yx * x + yy * y;
            row[x] =
                stored.pixels[static_cast<std::size_t>(stored.height - 1 - fromY) * stored.width + fromX];
        }
    }
    return shown;
}

}  // namespace Engine::CameraOrientation
