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

/// Whether every coefficient of a progressive file has had all its bits, so that no scan is missing.
bool HasAllScans(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode) {
        return true;
    }
    for (int component = 0; component < info.num_components; ++component) {
        for (int coefficient = 0; coefficient < DCTSIZE2; ++coefficient) {
            if (info.coef_bits[component][coefficient] != 0) {
                return false;
            }
        }
    }
    return true;
}

/// Where the picture data stop early or are corrupt, the library warns and goes on with grey: such a file is
/// damaged, and its decoding ends at once. The end of the file is no damage while the last row of blocks and
/// the last scan are under way: the library reads ahead, and a file that lacks only its end marker meets its
/// end there. A row that stops short then warns of its own.
bool IsDamage(const jpeg_decompress_struct& info, int code) {
    switch (code) {
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_BOGUS_PROGRESSION:
            return true;
        case JWRN_JPEG_EOF:
            return info.input_iMCU_row + 1 < info.total_iMCU_rows || !HasAllScans(info);
        default:
            return false;
    }
}

/// Other warnings (bytes between segments, an unknown colour transform or JFIF version) leave the picture
/// whole, and stay quiet.
void NoteWarning(j_common_ptr info, int level) {
    if (level < 0 && IsDamage(*reinterpret_cast<j_decompress_ptr>(info), info->err->msg_code)) {
        JumpBack(info);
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

/// The coefficients that the library keeps for the whole picture, as a progressive file or one that
/// sends its colours in scans of their own needs.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode && info.comps_in_scan == info.num_components) {
        return 0;
    }
    const auto roundUp = [](std::uint64_t value, std::uint64_t step) {
        return (value + step - 1) / step * step;
    };
    std::uint64_t bytes = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
    }
    return bytes;
}

bool ReadHeader(Decoding& decoding, std::span<const std::uint8_t> file, const PictureBudget& budget,
                int leastSide) {
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.error.step)) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    decoding.isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Files with an Adobe marker keep their inks inverted, 255 for none.
    decoding.isInverted = info.saw_Adobe_marker;
    info.out_color_space = decoding.isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = ScaleFor(info.image_width, info.image_height, leastSide);
    jpeg_calc_output_dimensions(&info);
    const std::uint64_t pictureBytes =
        std::uint64_t{info.output_width} * info.output_height * BYTES_PER_PIXEL;
    const std::uint64_t coefficientBytes = CoefficientBytes(info);
    if (!budget.Allows(std::uint64_t{info.image_width} * info.image_height, pictureBytes, coefficientBytes)) {
        return false;
    }
    // The library's own count holds it to the rest of the budget, should the reckoning above fall short.
    info.mem->max_memory_to_use = static_cast<long>(budget.mostBytes - pictureBytes * budget.pictureCopies);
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
    return true;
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

std::optional<Engine::Picture> DecodeJpeg(std::span<const std::uint8_t> file, const PictureBudget& budget,
                                          int leastSide) {
    Decoding decoding{};
    decoding.info.err = jpeg_std_error(&decoding.error.base);
    decoding.error.base.error_exit = JumpBack;
    decoding.error.base.emit_message = NoteWarning;
    decoding.error.base.output_message = Quietly;

    std::optional<Engine::Picture> picture;
    if (ReadHeader(decoding, file, budget, leastSide)) {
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
