/*
 * Turns a coverage bitmap and its outline into a field of distances. For each edge that is not
 * covered on both sides, the texels around it keep the smallest squared distance seen so far;
 * roots are taken once at the end. The coverage then gives the sign, so the edges may run in
 * either direction.
 */
#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int NEARLY_COVERED = 240;
/// Far enough from an edge that a texel there is not cut by it.
constexpr float PROBE_DISTANCE = 0.7f;

bool IsCovered(const GreyBitmap& coverage, const Vector2& point) {
    const int x = std::clamp(static_cast<int>(point.x), 0, coverage.width - 1);
    const int y = std::clamp(static_cast<int>(point.y), 0, coverage.height - 1);
    return coverage.texels[y * coverage.width + x] >= NEARLY_COVERED;
}

// An edge is buried when both its sides are covered. For one from (10, 10) to (12, 10) the probes
// are (11, 10.7) and (11, 9.3), in rows 10 and 9.
bool IsBuried(const OutlineEdge& edge, const GreyBitmap& coverage) {
    const Vector2 middle = (edge.from + edge.to) / 2;
    const Vector2 along = (edge.to - edge.from).Normalized() * PROBE_DISTANCE;
    const Vector2 across{-along.y, along.x};
    return IsCovered(coverage, middle + across) && IsCovered(coverage, middle - across);
}

/// Lowers the squared distances of the texels within reach of an edge.
void Approach(const OutlineEdge& edge, int width, int height, float* squares) {
    const auto [from, to] = edge;
    const int left = std::max(static_cast<int>(std::min(from.x, to.x)) - DISTANCE_REACH, 0);
    const int right = std::min(static_cast<int>(std::max(from.x, to.x)) + DISTANCE_REACH, width - 1);
    const int bottom = std::max(static_cast<int>(std::min(from.y, to.y)) - DISTANCE_REACH, 0);
    const int top = std::min(static_cast<int>(std::max(from.y, to.y)) + DISTANCE_REACH, height - 1);
    const float length = Vector2::Distance(from, to);
    const Vector2 direction = length > SHORTEST_DIRECTION ? (to - from) / length : Vector2{1, 0};

    for (int y = bottom; y <= top; ++y) {
        const float offsetY = y + 0.5f - from.y;
        for (int x = left; x <= right; ++x) {
            const float offsetX = x + 0.5f - from.x;
            const float along = offsetX * direction.x + offsetY * direction.y;
            const float across = offsetX * direction.y - offsetY * direction.x;
            // Past either end the nearest point is the end itself. With length 3, along 5 and
            // across 1, the square is 1 + 2 * 2 = 5.
            const float beyondEnds = along < 0 ? along : (along > length ? along - length : 0);
            const float square = across * across + beyondEnds * beyondEnds;
            float& nearest = squares[y * width + x];
            nearest = square < nearest ? square : nearest;
        }
    }
}

}  // namespace

GreyBitmap MakeDistanceField(const GreyBitmap& coverage, std::span<const OutlineEdge> edges) {
    // Starting at the full reach keeps untouched texels, and so every result, within a byte.
    std::vector<float> squares(coverage.texels.size(), DISTANCE_REACH * DISTANCE_REACH);
    for (const OutlineEdge& edge : edges) {
        if (!IsBuried(edge, coverage)) {
            Approach(edge, coverage.width, coverage.height, squares.data());
        }
    }

    GreyBitmap field = coverage;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const float distance = std::sqrt(squares[i]);
        const float depth = coverage.texels[i] > 127 ? distance : -distance;
        // A distance of 8 inside gives 255.5, cut to 255; 8 outside gives 0.5, cut to 0.
        field.texels[i] = static_cast<std::uint8_t>(128 + 127.5f * depth / DISTANCE_REACH);
    }
    return field;
}

}  // namespace Engine
