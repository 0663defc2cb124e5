#include "desktop/graphics/jpeg_decoder.h"

// The library's header needs the size types declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
// After the library's header: the codes of its messages.
#include <jerror.h>

namespace Desktop {

namespace {

constexpr int BYTES_PER_PIXEL = 4;
constexpr unsigned FULL = 255;
constexpr unsigned SMALLEST_SCALE = 8;

/// The library reports a fatal error by calling `error_exit`, which must not return: it jumps back to the
/// step that was under way. Those steps hold nothing that needs destroying.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf step;
    bool endedEarly;
};

struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager error;
    bool isCmyk;
    bool isInverted;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->step, 1);
}

/// Warnings stay quiet, but a file that stops before its last row is damaged, not grey at the bottom. One
/// that lacks no more than its end marker is whole: only the reading ahead in its last row of blocks ends.
void NoteWarning(j_common_ptr info, int level) {
    if (level >= 0 || info->err->msg_code != JWRN_JPEG_EOF) {
        return;
    }
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_iMCU_row + 1 < decompress->total_iMCU_rows) {
        reinterpret_cast<ErrorManager*>(info->err)->endedEarly = true;
    }
}

void Quietly(j_common_ptr) {}

/// The largest of 1, 2, 4 and 8 that keeps the shorter side at `leastSide` or more.
unsigned ScaleFor(unsigned width, unsigned height, int leastSide) {
    if (leastSide <= 0) {
        return 1;
    }
    const unsigned side = width < height ? width : height;
    unsigned scale = SMALLEST_SCALE;
    while (scale > 1 && (side + scale - 1) / scale < static_cast<unsigned>(leastSide)) {
        scale /= 2;
    }
    return scale;
}

bool ReadHeader(Decoding& decoding, std::span<const std::uint8_t> file, std::uint64_t mostPixels,
                int leastSide) {
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.error.step)) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    if (std::uint64_t{info.image_width} * info.image_height > mostPixels) {
        return false;
    }
    decoding.isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Files with an Adobe marker keep their inks inverted, 255 for none.
    decoding.isInverted = info.saw_Adobe_marker;
    info.out_color_space = decoding.isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = ScaleFor(info.image_width, info.image_height, leastSide);
    jpeg_calc_output_dimensions(&info);
    return info.output_components == BYTES_PER_PIXEL;
}

/// Fills the rows from the bottom, as a picture keeps them.
bool ReadRows(Decoding& decoding, std::uint8_t* pixels) {
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.error.step)) {
        return false;
    }
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{info.output_width} * BYTES_PER_PIXEL;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + (info.output_height - 1 - info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    return !decoding.error.endedEarly;
}

/// Inks to light: each of cyan, magenta and yellow takes its share of what black leaves.
void CmykToRgb(Engine::Picture& picture, bool isInverted) {
    for (Engine::Color32& pixel : picture.pixels) {
        const auto clear = [isInverted](std::uint8_t ink) { return isInverted ? ink : FULL - ink; };
        const unsigned black = clear(pixel.a);
        const auto light = [&](std::uint8_t ink) {
            return static_cast<std::uint8_t>((clear(ink) * black + FULL / 2) / FULL);
        };
        pixel = {light(pixel.r), light(pixel.g), light(pixel.b), FULL};
    }
}

}  // namespace

std::optional<Engine::Picture> DecodeJpeg(std::span<const std::uint8_t> file, std::uint64_t mostPixels,
                                          int leastSide) {
    Decoding decoding{};
    decoding.info.err = jpeg_std_error(&decoding.error.base);
    decoding.error.base.error_exit = JumpBack;
    decoding.error.base.emit_message = NoteWarning;
    decoding.error.base.output_message = Quietly;

    std::optional<Engine::Picture> picture;
    if (ReadHeader(decoding, file, mostPixels, leastSide)) {
        picture.emplace(static_cast<int>(decoding.info.output_width),
                        static_cast<int>(decoding.info.output_height));
        if (!ReadRows(decoding, reinterpret_cast<std::uint8_t*>(picture->pixels.data()))) {
            picture.reset();
        } else if (decoding.isCmyk) {
            CmykToRgb(*picture, decoding.isInverted);
        }
    }
    // Also after a failure: it frees what the library had taken.
    jpeg_destroy_decompress(&decoding.info);
    return picture;
}

}  // namespace Desktop
