#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// By its lower left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromCorners(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// The lower and left edges are inside, the other two are not.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static constexpr Bounds FromCorners(const Vector3& min, const Vector3& max) {
        return {(min + max) / 2, max - min};
    }

    constexpr Vector3 Extents() const { return size / 2; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
