#pragma once

#include <memory>
#include <span>

#include "engine/math/vector.h"

namespace Engine {
class Mesh;
}

/// Geometry on the x and y of points. Nothing guards against a zero divisor: degenerate input gives infinity
/// or not-a-number, which callers test for.
namespace GeometryHelper {

using Engine::Vector2;
using Engine::Vector3;

/// Anything but three points is logged and gives the origin.
Vector2 ComputeTriangleIncenter(std::span<const Vector3> points);
void MoveToIncenter(std::span<Vector3> points);
/// Moves the centre of the bounding box to the origin.
void OptimizeCenter(std::span<Vector3> points);
/// Of the area, for either winding.
Vector2 Compute2DPolygonCentroid(std::span<const Vector3> points);

/// From `p` to the endless line through `a` and `b`.
float GetDistance(const Vector2& p, const Vector2& a, const Vector2& b);
float GetDistance(const Vector3& p, const Vector3& a, const Vector3& b);
/// Positive to the right of the line from `a` to `b`.
float GetSide(const Vector2& p, const Vector2& a, const Vector2& b);
float GetSide(const Vector3& p, const Vector3& a, const Vector3& b);
/// The edges belong to a clockwise triangle only.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c);
bool InTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);

/// Where a corner goes when both its edges move by one unit: inwards for a clockwise outline. Zero where the
/// outline runs straight on or doubles back.
Vector2 MiterOffset(const Vector3& previous, const Vector3& corner, const Vector3& next);

/// About the origin, z included, until the longer side of the bounding box has the new size.
void Rescale(std::span<Vector3> points, float newSize);
void RescaleMesh(Engine::Mesh& mesh, float newSize);

}  // namespace GeometryHelper

namespace Utils {

/// These copy a piece's first triangle. The UVs span its bounding box, are the source's, or all hold its
/// centroid.
std::shared_ptr<Engine::Mesh> CreateMeshWithUV(const Engine::Mesh& source);
std::shared_ptr<Engine::Mesh> CreateMeshClone(const Engine::Mesh& source);
std::shared_ptr<Engine::Mesh> CreateMeshWithCentroids(const Engine::Mesh& source);

/// The sum of the increments of the items before the first match; 0 when nothing matches.
template <class Sequence, class Predicate, class Increment>
int GetCurrentIndexFrom(const Sequence& items, Predicate matches, Increment increment) {
    int index = 0;
    for (const auto& item : items) {
        if (matches(item)) {
            return index;
        }
        index += increment(item);
    }
    return 0;
}

template <class Sequence, class Predicate>
int GetCurrentIndexFrom(const Sequence& items, Predicate matches) {
    return GetCurrentIndexFrom(items, matches, [](const auto&) { return 1; });
}

}  // namespace Utils
