/*
 * Draws artworks into a grid of cells, once for each of two backgrounds, and saves the sheet as a
 * PNG. SampleCell paints one artwork into a buffer three times as fine as the cell, and DrawCell
 * averages that down into the sheet, which smooths the edges. The buffer's row length, SAMPLES, is
 * shared by both and must agree.
 */
#include "artwork_baker/contact_sheet.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace ArtworkBaker {
namespace {

using Pixel = std::array<uint8_t, 3>;

// Indexed by theme: the first fills the left half of the sheet, the second the right.
constexpr Pixel BACKGROUNDS[] = {{0xF6, 0xF1, 0xEA}, {0x1B, 0x20, 0x33}};
constexpr int COLUMNS = 4;
constexpr int CELL_SIZE = 240;
// Leaves a margin of 12 pixels around a picture of full size.
constexpr int PICTURE_SIZE = 216;
constexpr int OVERSAMPLING = 3;
constexpr int SAMPLES = CELL_SIZE * OVERSAMPLING;

std::vector<Pixel> SampleCell(const Artwork& artwork, Pixel background) {
    // 0.648 samples to a unit. A corner at x 500 lands on 360 + 324 = 684, inside the 720 samples
    // of a row. The loops below do not clip, so they rely on artworks being centred and no larger
    // than ARTWORK_SIZE.
    constexpr double SCALE = PICTURE_SIZE * OVERSAMPLING / ARTWORK_SIZE;
    std::vector<Pixel> samples(SAMPLES * SAMPLES, background);
    for (const Piece& piece : artwork) {
        Polygon outline;
        for (const Point corner : piece.corners) {
            // Subtracts y because the mesh has it pointing up and the rows run down.
            outline.push_back({SAMPLES / 2 + corner.x * SCALE, SAMPLES / 2 - corner.y * SCALE});
        }
        Bounds bounds;
        bounds.Add(outline);
        for (int y = static_cast<int>(bounds.min.y); y < bounds.max.y; ++y) {
            for (int x = static_cast<int>(bounds.min.x); x < bounds.max.x; ++x) {
                // The uneven offsets keep the sample off edges that run exactly through pixel
                // centres, straight or at 45 degrees.
                if (Contains(outline, {x + 0.51, y + 0.503})) {
                    samples[y * SAMPLES + x] = piece.color;
                }
            }
        }
    }
    return samples;
}

void DrawCell(SDL_Surface& sheet, int column, int row, const std::vector<Pixel>& samples) {
    for (int y = 0; y < CELL_SIZE; ++y) {
        // Steps by the pitch, since SDL may pad the rows, and by three bytes a pixel, as the RGB24
        // format has it.
        auto* out = static_cast<uint8_t*>(sheet.pixels) + (row * CELL_SIZE + y) * sheet.pitch +
                    column * CELL_SIZE * 3;
        for (int x = 0; x < CELL_SIZE; ++x) {
            // The top left sample of the pixel's block, at row 3y and column 3x. From there the
            // loop over i takes three samples from each of three rows.
            const Pixel* block = &samples[(y * SAMPLES + x) * OVERSAMPLING];
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int i = 0; i < OVERSAMPLING * OVERSAMPLING; ++i) {
                    sum += block[i / OVERSAMPLING * SAMPLES + i % OVERSAMPLING][channel];
                }
                *out++ = static_cast<uint8_t>(sum / (OVERSAMPLING * OVERSAMPLING));
            }
        }
    }
}

}  // namespace

void WriteContactSheet(const std::vector<Artwork>& artworks, const std::filesystem::path& path) {
    const int count = static_cast<int>(artworks.size());
    // Rounds up, so five artworks take two rows.
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    // The smart pointer frees the surface also when saving throws.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
        SDL_CreateRGBSurfaceWithFormat(0, 2 * COLUMNS * CELL_SIZE, rows * CELL_SIZE, 24,
                                       SDL_PIXELFORMAT_RGB24),
        SDL_FreeSurface);
    if (!sheet) {
        throw std::runtime_error(path.string() + ": " + SDL_GetError());
    }
    for (int theme = 0; theme < 2; ++theme) {
        // Goes on past the last artwork to the end of its row: an empty artwork paints plain
        // background, where the cell would otherwise stay unpainted.
        for (int i = 0; i < rows * COLUMNS; ++i) {
            DrawCell(*sheet, theme * COLUMNS + i % COLUMNS, i / COLUMNS,
                     SampleCell(i < count ? artworks[i] : Artwork(), BACKGROUNDS[theme]));
        }
    }
    if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
        throw std::runtime_error(path.string() + ": " + SDL_GetError());
    }
}

}  // namespace ArtworkBaker
