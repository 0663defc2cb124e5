/*
 * Encodes a synthetic JPEG in memory with libjpeg, row by row, and returns its bytes. The options
 * choose the pixel layout and either one flat value or a grid of random cells with grain on top.
 * The generator keeps its default seed, so equal options give equal pixels.
 */
#include "desktop/graphics/test_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <random>
#include <vector>

// After the size types, which it needs.
#include <jpeglib.h>

namespace Testing {

namespace {

constexpr int CELL_SIDE = 24;
constexpr std::uint8_t FLAT = 150;

}  // namespace

Base::Bytes WriteJpeg(const JpegOptions& options) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(options.width);
    info.image_height = static_cast<JDIMENSION>(options.height);
    info.input_components = options.components;
    info.in_color_space = options.components == 1   ? JCS_GRAYSCALE
                          : options.components == 4 ? JCS_CMYK
                                                    : JCS_RGB;
    // Picks its defaults from the colour space set above and overwrites earlier settings, so
    // quality, coding and progression must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // As small as the format allows: a flat picture then costs two bits a block.
    info.optimize_coding = TRUE;
    if (options.isProgressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);

    std::minstd_rand random;
    const auto components = static_cast<std::size_t>(options.components);
    std::vector<JSAMPLE> cells(static_cast<std::size_t>(options.width / CELL_SIDE + 1) * components, FLAT);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(options.width) * components, FLAT);
    for (int y = 0; y < options.height; ++y) {
        if (!options.isFlat) {
            if (y % CELL_SIDE == 0) {
                // The generator yields 31-bit values, so this shift leaves 0 to 255, and the one
                // below leaves grain of 0 to 15.
                std::ranges::generate(cells, [&] { return static_cast<JSAMPLE>(random() >> 23); });
            }
            for (std::size_t i = 0; i < row.size(); ++i) {
                // With 3 components, sample 76 is channel 1 of pixel 25, in cell 1: 1 * 3 + 1 =
                // index 4.
                const std::size_t cell = i / components / CELL_SIDE * components + i % components;
                row[i] = static_cast<JSAMPLE>(std::min(cells[cell] + static_cast<int>(random() >> 27), 255));
            }
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // Copied only after finishing, which flushes the data and sets the final pointer and length.
    Base::Bytes file(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

}  // namespace Testing
