/*
 * Resamples and crops pixel buffers and puts the results into textures. `ResizeTexture` walks over
 * the new grid, maps each place back to a position in the old picture and lets `Source` find the
 * colour there. The texture functions pass their picture through these buffer functions and store
 * the outcome with `SetPixels`, which checks the count against the size once more.
 */
#include "game/core/util/texture_extensions.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Texture2DExtensions {

namespace {

using Engine::Color32;
using namespace Engine::Math;

// Guards the unchecked indexing further on. Negative sides are ruled out first, since the unsigned
// product would be meaningless for them. Surplus pixels are accepted.
void RequirePixels(std::size_t count, int width, int height) {
    if (width < 0 || height < 0 || count < static_cast<std::size_t>(width) * height) {
        throw Base::ArgumentError("The pixels do not fill the picture's size.", "pixels");
    }
}

Color32 Blend(Color32 from, Color32 to, float t) {
    // The cast cuts the fraction off: halfway between 0 and 255 gives 127.
    const auto channel = [t](float a, float b) { return static_cast<std::uint8_t>(Lerp(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

struct Source {
    /// Only the flat index is clamped, so a column past the end reads from the next row.
    Color32 Nearest(float x, float y) const {
        // The row offset is worked out in the wider type, so a large picture does not overflow
        // `int`. In a picture 4 wide, x = 1.6 and y = 2 give 2 + 2 * 4 = 10.
        const std::ptrdiff_t index = RoundToInt(x) + std::ptrdiff_t{RoundToInt(y)} * width;
        return pixels[std::clamp<std::ptrdiff_t>(index, 0, std::ssize(pixels) - 1)];
    }

    Color32 Bilinear(float x, float y) const {
        const int left = FloorToInt(x), bottom = FloorToInt(y);
        // Rounding can put a position a hair beyond the last pixel.
        const int right = std::min(CeilToInt(x), width - 1), top = std::min(CeilToInt(y), height - 1);
        // Blends along x in both rows, then between the rows. At x = 2.25 columns 2 and 3 take
        // part, and column 3 weighs a quarter.
        return Blend(Blend(At(left, bottom), At(right, bottom), x - left),
                     Blend(At(left, top), At(right, top), x - left), y - bottom);
    }

    Color32 Average(float x, float y, float boxWidth, float boxHeight) const {
        // The box is centred on the position and cut off at the picture's border; `right` and
        // `top` are exclusive. Halving a width of 4 makes the box 2 wide: new column 1 sits at x =
        // 2 and averages columns 1 and 2, while new column 0 keeps only column 0.
        const int left = std::max(FloorToInt(x - boxWidth / 2), 0);
        const int right = std::min(CeilToInt(x + boxWidth / 2), width);
        const int bottom = std::max(FloorToInt(y - boxHeight / 2), 0);
        const int top = std::min(CeilToInt(y + boxHeight / 2), height);
        ColorSum sum;
        for (int row = bottom; row < top; ++row) {
            for (int column = left; column < right; ++column) {
                sum.Add(At(column, row));
            }
        }
        return sum.Mean();
    }

    Color32 At(int x, int y) const { return pixels[x + static_cast<std::size_t>(y) * width]; }

    std::span<const Color32> pixels;
    int width;
    int height;
};

}  // namespace

Color32 ColorSum::Mean() const {
    const auto mean = [this](std::int64_t sum) {
        return static_cast<std::uint8_t>(_count ? sum / _count : 0);
    };
    return {mean(_red), mean(_green), mean(_blue), 255};
}

std::optional<Pixels> ResizeTexture(std::span<const Color32> pixels, int width, int height,
                                    ImageFilterMode mode, int newWidth, int newHeight) {
    if (mode == ImageFilterMode::Bilinear && (newWidth > width || newHeight > height)) {
        Engine::Log::Error("RealResize: Do not use Bilinear filter while upscaling the texture!");
        return std::nullopt;
    }
    Pixels resized;
    // An empty list counts as a successful resize, unlike the empty optional above, so
    // `RealResize` goes on to store a picture without pixels.
    if (newWidth <= 0 || newHeight <= 0) {
        return resized;
    }
    // Raising the sides to at least 1 demands one pixel or more; without any, `Nearest` would
    // clamp to a range that ends at -1.
    RequirePixels(pixels.size(), std::max(width, 1), std::max(height, 1));

    const Source source{pixels, width, height};
    const float boxWidth = static_cast<float>(width) / newWidth;
    const float boxHeight = static_cast<float>(height) / newHeight;
    resized.reserve(static_cast<std::size_t>(newWidth) * newHeight);
    for (int row = 0; row < newHeight; ++row) {
        const float y = static_cast<float>(row) / newHeight * height;
        for (int column = 0; column < newWidth; ++column) {
            // The cast comes before the division, which would otherwise give 0 for every column.
            // Going from 6 columns to 4 reads at 0, 1.5, 3 and 4.5.
            const float x = static_cast<float>(column) / newWidth * width;
            resized.push_back(mode == ImageFilterMode::Nearest ? source.Nearest(x, y)
                              : mode == ImageFilterMode::Bilinear
                                  ? source.Bilinear(x, y)
                                  : source.Average(x, y, boxWidth, boxHeight));
        }
    }
    return resized;
}

int CropToSquare(Pixels& pixels, int width, int height) {
    RequirePixels(pixels.size(), width, height);
    const std::ptrdiff_t side = std::min(width, height);
    // A 6 by 4 picture has side 4 and starts at pixel 1; its second row moves from 7 to 4. When
    // the surplus is odd, the far side loses one pixel more.
    const std::ptrdiff_t start = (height - side) / 2 * width + (width - side) / 2;
    for (std::ptrdiff_t row = 0; row < side; ++row) {
        const auto from = pixels.begin() + start + row * width, to = pixels.begin() + row * side;
        // The target never lies ahead of the source, so copying forwards in place loses no pixel
        // that is still needed. Equal positions are skipped because `std::copy` forbids a target
        // that begins inside its source range.
        if (from != to) {
            std::copy(from, from + side, to);
        }
    }
    pixels.resize(side * side);
    return static_cast<int>(side);
}

Size RealResize(Engine::Texture& texture, ImageFilterMode mode, int newWidth, int newHeight) {
    const Engine::Picture& picture = texture.GetPicture();
    if (auto resized =
            ResizeTexture(picture.pixels, picture.width, picture.height, mode, newWidth, newHeight)) {
        // A negative size has produced an empty list, and has to become 0 here or `SetPixels`
        // would throw.
        SetPixels(texture, std::move(*resized), std::max(newWidth, 0), std::max(newHeight, 0));
    }
    return {texture.Width(), texture.Height()};
}

Size RealResize(Engine::Texture& texture, ImageFilterMode mode, float scale) {
    if (scale == 1) {
        return {texture.Width(), texture.Height()};
    }
    return RealResize(texture, mode, RoundToInt(scale * texture.Width()),
                      RoundToInt(scale * texture.Height()));
}

int ResizeAndCrop(Engine::Texture& texture, ImageFilterMode mode, int side) {
    if (texture.Width() != texture.Height()) {
        // Takes a copy, because the crop rewrites the buffer in place.
        Engine::Picture picture = texture.GetPicture();
        const int croppedSide = CropToSquare(picture.pixels, picture.width, picture.height);
        SetPixels(texture, std::move(picture.pixels), croppedSide, croppedSide);
    }
    // The crop is already stored at this point. If the resize is refused, the texture stays
    // cropped: 300 by 200 with `Bilinear` and a side of 256 ends as 200 by 200, and 200 is
    // returned.
    return RealResize(texture, mode, side, side).width;
}

void SetPixels(Engine::Texture& texture, Pixels pixels, int width, int height) {
    RequirePixels(pixels.size(), width, height);
    Engine::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    texture.SetPicture(std::move(picture));
}

}  // namespace Texture2DExtensions
