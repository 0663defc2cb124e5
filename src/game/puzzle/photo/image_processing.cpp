/*
 * Runs square kernels over pictures, either to measure how strong the edges are or to make a
 * filtered texture. Both ways go through one convolution, which takes a number from each pixel,
 * sums the weighted neighbourhood, applies factor and bias, and clamps. The kernels are whole
 * numbers that are not normalised, so the caller's factor has to bring the sums into range.
 */
#include "game/puzzle/photo/image_processing.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/render/texture.h"

namespace Kelvary::PhotoImport {

namespace ImageMatrix {

// The weights add up to 0, so an area of one colour gives nothing but the bias.
Kernel Laplacian3x3() {
    return {{-1, -1, -1}, {-1, 8, -1}, {-1, -1, -1}};
}

Kernel Laplacian5x5() {
    Kernel kernel(5, std::vector<float>(5, -1));
    // Balances the 24 neighbours of -1, so that the sum is 0 again.
    kernel[2][2] = 24;
    return kernel;
}

// The weights add up to 16, so a factor of 1/16 keeps the brightness.
Kernel Gaussian3x3() {
    return {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
}

// The weights add up to 159.
Kernel Gaussian5x5Type1() {
    return {{2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};
}

// The weights add up to 256.
Kernel Gaussian5x5Type2() {
    return {{1, 4, 6, 4, 1}, {4, 16, 24, 16, 4}, {6, 24, 36, 24, 6}, {4, 16, 24, 16, 4}, {1, 4, 6, 4, 1}};
}

Kernel LaplacianOfGaussian() {
    return {{0, 0, -1, 0, 0}, {0, -1, -2, -1, 0}, {-1, -2, 16, -2, -1}, {0, -1, -2, -1, 0}, {0, 0, -1, 0, 0}};
}

}  // namespace ImageMatrix

namespace ImageProcessing {

namespace {

using Engine::Color32;

constexpr float FULL = 255;

/// Blue weighs more than red here, unlike in the eye. Swapping them would move the points of every photo.
std::uint8_t GreyOf(Color32 pixel) {
    // The weights add up to 1, and the cast drops the fraction: pure red gives 28, pure blue 76.
    return static_cast<std::uint8_t>(0.11f * pixel.r + 0.59f * pixel.g + 0.3f * pixel.b);
}

int FilteredSide(int side, const Kernel& kernel) {
    // A side of 400 under a 5x5 kernel leaves 396. A picture smaller than the kernel leaves 0, and
    // so an empty result.
    return std::max(side - static_cast<int>(kernel.size()) + 1, 0);
}

/// Filters the value that `channelOf` takes from each pixel. The results are from 0 to 255.
template <class ChannelOf>
std::vector<float> Convolve(const std::vector<Color32>& pixels, int width, int height, ChannelOf channelOf,
                            const Kernel& kernel, float factor, int bias) {
    // The loops below index by width and height alone, so too few pixels would be read past their
    // end. The wider type keeps the product from overflowing an `int`.
    if (std::ssize(pixels) < std::ptrdiff_t{width} * height) {
        throw Base::ArgumentError("The pixels do not fill the picture's size.", "pixels");
    }
    std::vector<float> values(pixels.size());
    std::ranges::transform(pixels, values.begin(), channelOf);

    std::vector<float> filtered;
    const std::size_t columns = FilteredSide(width, kernel), rows = FilteredSide(height, kernel);
    filtered.reserve(columns * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            float sum = 0;
            for (std::size_t row = 0; row < kernel.size(); ++row) {
                const float* const weights = kernel[row].data();
                // The kernel's first corner lies on (x, y), so the result belongs to the pixel
                // under its middle: with a 5x5 kernel, result (0, 0) is about pixel (2, 2).
                const float* const under = &values[(y + row) * width + x];
                for (std::size_t column = 0, side = kernel.size(); column < side; ++column) {
                    sum += weights[column] * under[column];
                }
            }
            filtered.push_back(std::clamp(sum * factor + bias, 0.0f, FULL));
        }
    }
    return filtered;
}

}  // namespace

std::vector<float> CalculateConvolutionMatrix(const TriangulationData& data) {
    std::vector<float> edges =
        Convolve(data.Colors, data.Width, data.Height, GreyOf, data.Matrix, data.Factor, data.Bias);
    for (float& edge : edges) {
        // An edge of 0.8 is a clamped value of 204. With factor 0.6 and bias 1, the kernel's sum
        // has to reach about 338 for that.
        edge /= FULL;
    }
    return edges;
}

std::shared_ptr<Engine::Texture> ConvolutionFilter(const Engine::Texture& sourceBitmap,
                                                   const Kernel& filterMatrix, float factor, int bias,
                                                   bool grayscale) {
    const Engine::Picture& source = sourceBitmap.GetPicture();
    Engine::Picture result(FilteredSide(source.width, filterMatrix),
                           FilteredSide(source.height, filterMatrix), Color32::White());
    // Each pass overwrites one channel, and alpha stays as the white fill left it. In greyscale
    // all three passes yield the same values.
    for (const auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
        const auto channelOf = [&](Color32 pixel) { return grayscale ? GreyOf(pixel) : pixel.*channel; };
        const std::vector<float> values =
            Convolve(source.pixels, source.width, source.height, channelOf, filterMatrix, factor, bias);
        for (std::size_t i = 0; i < values.size(); ++i) {
            result.pixels[i].*channel = static_cast<std::uint8_t>(values[i]);
        }
    }
    return std::make_shared<Engine::Texture>(std::move(result));
}

}  // namespace ImageProcessing

}  // namespace Kelvary::PhotoImport
