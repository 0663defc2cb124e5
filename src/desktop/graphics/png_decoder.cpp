#include "desktop/graphics/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/graphics/deflate_walk.h"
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
/// An interlaced file's last pass holds its odd rows whole; the passes before it hold only even rows.
constexpr int LAST_PASS = PAST_THE_PASSES - 1;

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

/// The bytes of a file's image data chunks, one chunk after another, as far as the file holds them.
class PictureData {
public:
    explicit PictureData(std::span<const std::uint8_t> file) : _file(file) {}

    /// Moves to the next image data chunk; false past the last.
    bool NextChunk() {
        constexpr std::size_t LENGTH_AND_NAME = 8, CHECKSUM = 4;
        while (_file.size() >= LENGTH_AND_NAME && _chunk <= _file.size() - LENGTH_AND_NAME) {
            const std::size_t data = _chunk + LENGTH_AND_NAME;
            const std::size_t length = std::uint32_t{_file[_chunk]} << 24 |
                                       std::uint32_t{_file[_chunk + 1]} << 16 |
                                       std::uint32_t{_file[_chunk + 2]} << 8 | _file[_chunk + 3];
            const std::string_view name(reinterpret_cast<const char*>(&_file[_chunk + 4]), 4);
            const std::size_t held = std::min(length, _file.size() - data);
            _chunk = name == "IEND" || held < length ? _file.size() : data + held + CHECKSUM;
            if (name == "IDAT") {
                _at = data;
                _left = held;
                return true;
            }
        }
        return false;
    }

    std::size_t LeftInChunk() const { return _left; }

    /// The bytes of the next image data chunk that holds any, as far as the file holds them; nothing past the
    /// last.
    std::span<const std::uint8_t> NextPiece() {
        while (NextChunk()) {
            if (_left > 0) {
                const std::span<const std::uint8_t> piece = _file.subspan(_at, _left);
                _left = 0;
                return piece;
            }
        }
        return {};
    }

private:
    static constexpr std::size_t SIGNATURE = 8;

    std::span<const std::uint8_t> _file;
    /// Where the next chunk to look at begins.
    std::size_t _chunk = SIGNATURE;
    /// Where the next byte of the chunk under way is, and how many of its bytes are left.
    std::size_t _at = 0;
    std::size_t _left = 0;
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
    bool isInterlaced = false;
    unsigned reduction = 1;
    /// Whether the file is to be read: not for one refused.
    bool isRead = false;
};

/// The passes that the rows of a picture come in: one, or an interlaced file's seven, each of every so many
/// columns and rows from a first one. Passes that hold no pixel are left out, as the library leaves them.
struct Pass {
    int number = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

/// The rows that are kept while the passes come: an interlaced file's even rows, which its passes fill bit by
/// bit, and the row that the library writes into; its odd rows are handed on as the last pass reads them.
std::uint64_t KeptRows(const Shape& shape) {
    return shape.isInterlaced ? (shape.height + 1) / 2 + 1 : 1;
}

/// Held in place, since the library may jump out of the steps that walk them: nothing there is destroyed.
struct Passes {
    std::array<Pass, PAST_THE_PASSES> list{};
    std::size_t count = 0;

    const Pass* begin() const { return list.data(); }
    const Pass* end() const { return list.data() + count; }
};

Passes PassesOf(const Shape& shape) {
    Passes passes;
    if (!shape.isInterlaced) {
        passes.list[passes.count++] = {0, shape.width, shape.height};
        return passes;
    }
    for (int number = 0; number < PAST_THE_PASSES; ++number) {
        const Pass pass{number, PNG_PASS_COLS(shape.width, number), PNG_PASS_ROWS(shape.height, number)};
        if (pass.width > 0 && pass.height > 0) {
            passes.list[passes.count++] = pass;
        }
    }
    return passes;
}

/// Reads the header, checks the cost, and asks for 8-bit RGBA rows. Gives no rows to read for a file refused.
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
    shape.isInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    shape.reduction = ReductionFor(shape.width, shape.height, leastSide);
    const std::uint64_t bitsPerPixel =
        std::uint64_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
    const auto storedRow = [bitsPerPixel](std::uint64_t width) { return (width * bitsPerPixel + 7) / 8; };
    const std::uint64_t shownBytes = ((shape.width + shape.reduction - 1) / shape.reduction) *
                                     ((shape.height + shape.reduction - 1) / shape.reduction) *
                                     BYTES_PER_PIXEL;
    const std::uint64_t bufferBytes = KeptRows(shape) * shape.width * BYTES_PER_PIXEL +
                                      storedRow(shape.width) * STORED_ROWS +
                                      PictureRows::BytesBesideThePicture(shape.width, shape.reduction);
    // Each pass inflates its rows as stored, each with its filter byte, and writes them as red, green, blue
    // and alpha; an interlaced file's passes before the last then put each of their pixels in its row.
    std::uint64_t work = 0, inflated = 0;
    for (const Pass& pass : PassesOf(shape)) {
        const std::uint64_t placed = shape.isInterlaced && pass.number < LAST_PASS ? pass.width : 0;
        work += (storedRow(pass.width) + 1 + (pass.width + placed) * BYTES_PER_PIXEL) * pass.height;
        inflated += (storedRow(pass.width) + 1) * pass.height;
    }
    const auto fits = [&](const PictureBudget& fitting) {
        return fitting.Allows(shape.width, shape.height, shownBytes, bufferBytes, &source.why) &&
               fitting.AllowsWork(shape.width, shape.height, work, &source.why);
    };
    if (!fits(budget)) {
        return {};
    }
    // Where the picture needs the budget that its bytes buy, those bytes must hold its rows: not data that
    // come after its rows or its compressed stream, which are never inflated, nor blocks that give nothing,
    // wherever they are.
    const std::uint64_t needed =
        budget.DataBytesFor(shape.width, shape.height, shownBytes + bufferBytes, work);
    if (needed > 0) {
        PictureData data(source.file);
        const std::uint64_t carrying =
            WalkZlib([&data] { return data.NextPiece(); }, inflated, needed).carrying;
        if (carrying < needed && !fits(budget.ForDataBytes(carrying))) {
            return {};
        }
    }
    // Palettes, small depths and a transparent colour become whole samples and alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, OPAQUE, PNG_FILLER_AFTER);
    // The passes of an interlaced file come as they are stored, each row only the pixels of its pass.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != shape.width * BYTES_PER_PIXEL) {
        return {};
    }
    shape.isRead = true;
    return shape;
}

/// Hands the rows to `rows`, the top one first, through `kept` (of `KeptRows`): the row that the library
/// writes, and for an interlaced file its even rows, among whose pixels the passes before the last put
/// theirs.
bool ReadRows(png_structp png, const Shape& shape, std::vector<Engine::Color32>& kept, PictureRows& rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const auto width = static_cast<std::size_t>(shape.width), height = static_cast<std::size_t>(shape.height);
    Engine::Color32* const read = &kept[kept.size() - width];
    if (!shape.isInterlaced) {
        for (std::size_t y = 0; y < height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(read), nullptr);
            rows.Add({read, width});
        }
        return true;
    }
    const auto evenRow = [&kept, width](std::size_t y) { return std::span(&kept[y / 2 * width], width); };
    std::size_t handed = 0;
    for (const Pass& pass : PassesOf(shape)) {
        const auto firstColumn = static_cast<std::size_t>(PNG_PASS_START_COL(pass.number));
        const auto columnStep = std::size_t{1} << PNG_PASS_COL_SHIFT(pass.number);
        for (std::size_t passY = 0; passY < pass.height; ++passY) {
            const std::size_t y = PNG_ROW_FROM_PASS_ROW(passY, pass.number);
            if (pass.number == LAST_PASS) {
                // The even row above is whole, and so is this one.
                png_read_row(png, reinterpret_cast<png_bytep>(read), nullptr);
                rows.Add(evenRow(y - 1));
                rows.Add({read, width});
                handed = y + 1;
                continue;
            }
            png_read_row(png, reinterpret_cast<png_bytep>(read), nullptr);
            const std::span<Engine::Color32> row = evenRow(y);
            for (std::size_t passX = 0, x = firstColumn; passX < pass.width; ++passX, x += columnStep) {
                row[x] = read[passX];
            }
        }
    }
    // A picture of one row has no last pass, and one of an odd number of rows ends with an even one.
    for (std::size_t y = handed; y < height; ++y) {
        rows.Add(evenRow(y));
    }
    return true;
}

}  // namespace

std::uint64_t PngPictureDataBytes(std::span<const std::uint8_t> file) {
    PictureData data(file);
    std::uint64_t bytes = 0;
    while (data.NextChunk()) {
        bytes += data.LeftInChunk();
    }
    return bytes;
}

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
    if (shape.isRead) {
        source.height = static_cast<png_uint_32>(shape.height);
        PictureRows rows(static_cast<int>(shape.width), static_cast<int>(shape.height), shape.reduction,
                         orientation);
        std::vector<Engine::Color32> kept(static_cast<std::size_t>(shape.width * KeptRows(shape)));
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
