#include "desktop/graphics/png_decoder.h"

#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "desktop/graphics/picture_rows.h"

namespace Desktop {

namespace {

constexpr int BYTES_PER_PIXEL = 4;
constexpr png_byte OPAQUE = 255;
/// The library keeps the row being read and the one before it, as stored.
constexpr std::uint64_t STORED_ROWS = 2;
/// Once the last row is read, a whole file holds only the end of its compressed stream and the checksums.
/// The library would inflate whatever follows to its end, a thousand bytes for each of the file's.
constexpr std::size_t MOST_BYTES_PAST_THE_ROWS = 4 << 10;
/// The pass number that the library gives once it has read every pass of an interlaced file.
constexpr png_byte PAST_THE_PASSES = 7;

struct Source {
    std::span<const std::uint8_t> file;
    std::size_t position = 0;
    /// Once the header is read.
    png_uint_32 height = 0;
    /// Where the picture's last row ended, once the rows are read.
    std::optional<std::size_t> rowsEnd;
    /// Why the file is refused, once it is.
    std::string why;
};

bool HasReadTheRows(png_const_structp png, const Source& source) {
    return source.height > 0 && (png_get_current_pass_number(png) >= PAST_THE_PASSES ||
                                 png_get_current_row_number(png) >= source.height);
}

/// The library reports an error by calling this, which must not return: it jumps back to the step that was
/// under way. Those steps hold nothing that needs destroying. The first reason given holds.
[[noreturn]] void JumpBack(png_structp png, png_const_charp message) {
    auto* const source = static_cast<Source*>(png_get_io_ptr(png));
    if (source && source->why.empty()) {
        const std::string said = message ? message : "";
        const auto says = [&said](const char* words) { return said.find(words) != std::string::npos; };
        source->why = says("CRC")          ? "a part of it does not match its checksum"
                      : says("data check") ? "its picture data do not match their checksum"
                                           : "its PNG data cannot be read (" + said + ")";
    }
    png_longjmp(png, 1);
}

/// Refuses the file for a reason of our own.
[[noreturn]] void Refuse(png_structp png, Source& source, const char* why) {
    source.why = why;
    png_error(png, why);
}

void Quietly(png_structp, png_const_charp) {}

void ReadFromFile(png_structp png, png_bytep data, png_size_t size) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (size > source.file.size() - source.position) {
        Refuse(png, source, "the file ends before its picture does");
    }
    if (!source.rowsEnd && HasReadTheRows(png, source)) {
        source.rowsEnd = source.position;
    }
    if (source.rowsEnd && source.position + size - *source.rowsEnd > MOST_BYTES_PAST_THE_ROWS) {
        Refuse(png, source, "its picture data run on past the picture");
    }
    std::memcpy(data, source.file.data() + source.position, size);
    source.position += size;
}

/// What the header asks for.
struct Shape {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    int passes = 0;
    unsigned reduction = 1;
};

/// Reads the header, checks the cost, and asks for 8-bit RGBA rows. Gives no passes for a file refused.
Shape ReadHeader(png_structp png, png_infop info, const PictureBudget& budget, int leastSide,
                 Source& source) {
    Shape shape;
    if (setjmp(png_jmpbuf(png))) {
        return {};
    }
    // Nothing but the picture: text, profiles and the rest are skipped unread, since a few bytes of them can
    // inflate to megabytes each. The camera's turn is read from the file apart.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    shape.width = png_get_image_width(png, info);
    shape.height = png_get_image_height(png, info);
    const bool isInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    shape.reduction = ReductionFor(shape.width, shape.height, leastSide);
    const std::uint64_t storedRow =
        (shape.width * png_get_channels(png, info) * png_get_bit_depth(png, info) + 7) / 8;
    const std::uint64_t shownBytes = ((shape.width + shape.reduction - 1) / shape.reduction) *
                                     ((shape.height + shape.reduction - 1) / shape.reduction) *
                                     BYTES_PER_PIXEL;
    // An interlaced file's passes each add to every row, so its rows are all kept until the last pass.
    const std::uint64_t rowsBytes =
        isInterlaced ? shape.width * shape.height * BYTES_PER_PIXEL : shape.width * BYTES_PER_PIXEL;
    if (!budget.Allows(shape.width, shape.height, shownBytes,
                       rowsBytes + storedRow * STORED_ROWS +
                           PictureRows::BytesBesideThePicture(shape.width, shape.reduction),
                       &source.why)) {
        return {};
    }
    // Inflating the rows as stored, and then writing them as red, green, blue and alpha.
    if (!budget.AllowsWork(shape.width, shape.height,
                           (storedRow + 1 + shape.width * BYTES_PER_PIXEL) * shape.height, &source.why)) {
        return {};
    }
    // Palettes, small depths and a transparent colour become whole samples and alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, OPAQUE, PNG_FILLER_AFTER);
    shape.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != shape.width * BYTES_PER_PIXEL) {
        return {};
    }
    return shape;
}

/// Hands the rows to `rows`, the top one first, through `kept`: a row, or all of them for an interlaced file,
/// whose passes each add their pixels to the rows that the passes before it filled.
bool ReadRows(png_structp png, const Shape& shape, std::vector<Engine::Color32>& kept, PictureRows& rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const auto width = static_cast<std::size_t>(shape.width), height = static_cast<std::size_t>(shape.height);
    for (int pass = 0; pass < shape.passes; ++pass) {
        for (std::size_t y = 0; y < height; ++y) {
            Engine::Color32* const row = &kept[shape.passes > 1 ? y * width : 0];
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            if (shape.passes == 1) {
                rows.Add({row, width});
            }
        }
    }
    for (std::size_t y = 0; shape.passes > 1 && y < height; ++y) {
        rows.Add({&kept[y * width], width});
    }
    return true;
}

}  // namespace

std::optional<Engine::Picture> DecodePng(std::span<const std::uint8_t> file, const PictureBudget& budget,
                                         int leastSide, int orientation, std::string* why) {
    Source source{file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, Quietly);
    if (!png) {
        if (why) {
            *why = "there is not enough memory to read it";
        }
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &source, ReadFromFile);
    std::optional<Engine::Picture> picture;
    const Shape shape = info ? ReadHeader(png, info, budget, leastSide, source) : Shape{};
    if (shape.passes > 0) {
        source.height = static_cast<png_uint_32>(shape.height);
        PictureRows rows(static_cast<int>(shape.width), static_cast<int>(shape.height), shape.reduction,
                         orientation);
        std::vector<Engine::Color32> kept(static_cast<std::size_t>(shape.width) *
                                          (shape.passes > 1 ? static_cast<std::size_t>(shape.height) : 1));
        if (ReadRows(png, shape, kept, rows)) {
            picture = rows.Take();
        }
    }
    // Also after a failure: it frees what the library had taken.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!picture && why) {
        *why = source.why.empty() ? "its PNG data cannot be read" : source.why;
    }
    return picture;
}

}  // namespace Desktop
