#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

/// One byte to a texel, row by row from the bottom.
struct GreyBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
};

/// A straight piece of an outline, in texels from a bitmap's bottom left.
struct OutlineEdge {
    Vector2 from;
    Vector2 to;
};

/// How far distances reach to either side of an outline, in texels. `GlyphCoverage` in the shaders counts
/// on it.
constexpr int DISTANCE_REACH = 8;

/// Each texel's distance to a shape's outline: 0 far outside, half on the outline, 255 deep inside. The
/// coverage says what is inside. Edges must be only a few texels long, so that those which lie buried in an
/// overlapping stroke can be told apart and left out.
GreyBitmap MakeDistanceField(const GreyBitmap& coverage, std::span<const OutlineEdge> edges);

}  // namespace Engine
