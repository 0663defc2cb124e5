#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace ArtworkBaker {

struct Point {
    double x = 0;
    double y = 0;

    auto operator<=>(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

using Polygon = std::vector<Point>;
using Triangle = std::array<Point, 3>;

struct Segment {
    Point from;
    Point to;
};

inline double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

inline double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

inline double Distance(Point a, Point b) {
    return std::sqrt(Dot(a - b, a - b));
}

inline Point Lerp(Point from, Point to, double share) {
    return from + (to - from) * share;
}

/// Twice the signed area of the triangle: positive if it turns from the x axis towards the y axis.
inline double Turn(Point a, Point b, Point c) {
    return Cross(b - a, c - a);
}

inline double Area(const Triangle& t) {
    return std::abs(Turn(t[0], t[1], t[2])) / 2;
}

inline Point Centroid(const Triangle& t) {
    return (t[0] + t[1] + t[2]) * (1.0 / 3);
}

/// The least height over the longest side: 0.87 for an equilateral triangle, near 0 for a sliver.
inline double Plumpness(const Triangle& t) {
    const double longest = std::max({Distance(t[0], t[1]), Distance(t[1], t[2]), Distance(t[2], t[0])});
    return 2 * Area(t) / (longest * longest);
}

/// Where the foot of the point lies on the segment's line: 0 at its start, 1 at its end.
inline double Projection(Point point, Segment segment) {
    const Point along = segment.to - segment.from;
    return Dot(point - segment.from, along) / Dot(along, along);
}

inline double Distance(Point point, Segment segment) {
    return Distance(point, Lerp(segment.from, segment.to, std::clamp(Projection(point, segment), 0.0, 1.0)));
}

/// How far along `a` it is crossed by `b`. Merely touching is no crossing.
inline std::optional<double> Crossing(Segment a, Segment b) {
    const double before = Turn(b.from, b.to, a.from);
    const double after = Turn(b.from, b.to, a.to);
    if (before * after >= 0 || Turn(a.from, a.to, b.from) * Turn(a.from, a.to, b.to) >= 0) {
        return std::nullopt;
    }
    return before / (before - after);
}

inline Segment Side(const Polygon& polygon, size_t index) {
    return {polygon[index], polygon[(index + 1) % polygon.size()]};
}

inline bool Contains(const Polygon& polygon, Point point) {
    bool isInside = false;
    Point a = polygon.back();
    for (const Point b : polygon) {
        if ((a.y > point.y) != (b.y > point.y) && (Turn(a, b, point) > 0) == (b.y > a.y)) {
            isInside = !isInside;
        }
        a = b;
    }
    return isInside;
}

/// Rounds to a grid on which `Turn` is exact.
inline Point OnGrid(Point point) {
    constexpr double STEPS = 64;
    return {std::round(point.x * STEPS) / STEPS, std::round(point.y * STEPS) / STEPS};
}

/// A value from -1 to 1 that looks random, yet depends on nothing but its arguments.
inline double Noise(Point point, uint32_t salt) {
    auto hash =
        static_cast<uint32_t>(std::llround(point.x * 64) * 73856093 + std::llround(point.y * 64) * 19349663);
    for (int round = 0; round < 3; ++round) {
        hash = (hash ^ (hash >> 15) ^ salt) * 2654435761u;
    }
    return hash / 2147483648.0 - 1;
}

struct Bounds {
    Point min{INFINITY, INFINITY};
    Point max{-INFINITY, -INFINITY};

    void Add(const auto& points) {
        for (const Point point : points) {
            min = {std::min(min.x, point.x), std::min(min.y, point.y)};
            max = {std::max(max.x, point.x), std::max(max.y, point.y)};
        }
    }

    Point Size() const { return max - min; }
};

}  // namespace ArtworkBaker
