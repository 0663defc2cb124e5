#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace Engine {
class Texture;
}

/// Resizing and cropping of pixels that lie row by row. Fewer pixels than a size needs are a
/// `Base::ArgumentError`.
namespace Texture2DExtensions {

using Pixels = std::vector<Engine::Color32>;

/// `Average` makes every pixel opaque.
enum class ImageFilterMode { Nearest = 0, Bilinear = 1, Average = 2 };

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

/// Adds pixels up, for their mean.
class ColorSum {
public:
    void Add(Engine::Color32 pixel) {
        _red += pixel.r;
        _green += pixel.g;
        _blue += pixel.b;
        ++_count;
    }

    bool IsEmpty() const { return _count == 0; }
    /// Opaque, and rounded down. Black when empty.
    Engine::Color32 Mean() const;

private:
    std::int64_t _red = 0;
    std::int64_t _green = 0;
    std::int64_t _blue = 0;
    std::int64_t _count = 0;
};

/// `Bilinear` cannot enlarge: it logs an error and gives nothing.
std::optional<Pixels> ResizeTexture(std::span<const Engine::Color32> pixels, int width, int height,
                                    ImageFilterMode mode, int newWidth, int newHeight);

/// Cuts the pixels down to their centred square, and returns its side.
int CropToSquare(Pixels& pixels, int width, int height);

/// These three change the texture, unless the resize is refused, and return the size that it then has.
Size RealResize(Engine::Texture& texture, ImageFilterMode mode, int newWidth, int newHeight);
Size RealResize(Engine::Texture& texture, ImageFilterMode mode, float scale);
int ResizeAndCrop(Engine::Texture& texture, ImageFilterMode mode, int side);

/// Replaces the texture's size and content.
void SetPixels(Engine::Texture& texture, Pixels pixels, int width, int height);

}  // namespace Texture2DExtensions
