#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

/// Three indices into a list of points, clockwise.
using IndexedTriangle = std::array<int, 3>;

/// The Delaunay triangles of the points, which cover their convex hull exactly. Every triangle has an area:
/// of coincident points only one is used, and points on one line give none. Any thread may call it. A point
/// that is not finite is a `Base::ArgumentError`.
std::vector<IndexedTriangle> TriangulateDelaunay(std::span<const Vector2> points);

}  // namespace Engine
