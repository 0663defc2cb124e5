/*
 * Scales a picture by taking one blended sample for each new pixel, where each sample mixes four
 * pixels clamped to the edges.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Picture::Picture(int width, int height, Color32 fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, fill) {}

Color32 Picture::At(int x, int y) const {
    // The lower bound is applied last, so an empty picture gives index 0 and `at` throws.
    const std::size_t row = std::max(std::min(y, height - 1), 0);
    return pixels.at(row * width + std::max(std::min(x, width - 1), 0));
}

Color Picture::Sample(float u, float v) const {
    // Pixel centres lie at halves: in a picture 4 wide, u = 0.5 gives x = 1.5, midway between
    // pixels 1 and 2.
    const float x = u * width - 0.5f;
    const float y = v * height - 0.5f;
    const int left = static_cast<int>(std::floor(x));
    const int bottom = static_cast<int>(std::floor(y));
    const auto alongRow = [&](int row) {
        return Color::Lerp(At(left, row).ToColor(), At(left + 1, row).ToColor(), x - left);
    };
    return Color::Lerp(alongRow(bottom), alongRow(bottom + 1), y - bottom);
}

Picture Picture::Resized(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) {
        return *this;
    }
    Picture resized(newWidth, newHeight);
    auto pixel = resized.pixels.begin();
    for (int y = 0; y < resized.height; ++y) {
        for (int x = 0; x < resized.width; ++x) {
            *pixel++ = Color32::From(Sample((x + 0.5f) / newWidth, (y + 0.5f) / newHeight));
        }
    }
    return resized;
}

}  // namespace Engine
