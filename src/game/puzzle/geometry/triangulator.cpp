/*
 * Splits an outline into triangles by cutting off ears, corners whose triangle holds no other
 * point, until two points are left. Only x and y count. The result holds point indices, three per
 * triangle, each raised by `offset`.
 */
#include "game/puzzle/geometry/triangulator.h"

#include <algorithm>
#include <numeric>

namespace Quorin::Geometry::Triangulator {

namespace {

using Engine::Vector2;
using Points = std::span<const Engine::Vector3>;

// Sums the cross products of neighbouring points, which gives twice the signed area: 2 for a unit
// square listed counter-clockwise. The list must not be empty.
bool IsCounterClockwise(Points points) {
    float doubleArea = 0;
    Vector2 previous = points.back().XY();
    for (const Engine::Vector3& point : points) {
        doubleArea += Vector2::Cross(previous, point.XY());
        previous = point.XY();
    }
    return doubleArea > 0;
}

/// A convex corner `b` whose triangle holds no other point of the outline, not even on an edge.
bool IsEar(Points points, const std::vector<int>& outline, int a, int b, int c) {
    const auto turn = [&](int from, int to, int point) {
        return Vector2::Cross((points[to] - points[from]).XY(), (points[point] - points[from]).XY());
    };
    return turn(a, b, c) > 0 && std::ranges::none_of(outline, [&](int p) {
               return p != a && p != b && p != c && turn(b, c, p) >= 0 && turn(c, a, p) >= 0 &&
                      turn(a, b, p) >= 0;
           });
}

}  // namespace

std::vector<int> Triangulate(Points points, int offset) {
    std::vector<int> indices;
    if (points.size() < 3) {
        return indices;
    }
    std::vector<int> outline(points.size());
    std::iota(outline.begin(), outline.end(), 0);
    // IsEar accepts only left turns, so the outline has to run counter-clockwise.
    if (!IsCounterClockwise(points)) {
        std::ranges::reverse(outline);
    }

    const auto wrap = [&](std::size_t place) { return place < outline.size() ? place : 0; };
    std::size_t tip = outline.size() - 1;
    // Two rounds without an ear end the search with the triangles found so far; each cut renews
    // the allowance.
    std::size_t attemptsLeft = 2 * outline.size();
    while (outline.size() > 2) {
        if (attemptsLeft-- == 0) {
            return indices;
        }
        const std::size_t before = wrap(tip);
        tip = wrap(before + 1);
        const int a = outline[before], b = outline[tip], c = outline[wrap(tip + 1)];
        if (IsEar(points, outline, a, b, c)) {
            indices.insert(indices.end(), {a + offset, b + offset, c + offset});
            outline.erase(outline.begin() + tip);
            attemptsLeft = 2 * outline.size();
        }
    }
    // Makes every triangle clockwise: a unit square's 3, 0, 1, 1, 2, 3 becomes 3, 2, 1, 1, 0, 3.
    std::ranges::reverse(indices);
    return indices;
}

}  // namespace Quorin::Geometry::Triangulator
