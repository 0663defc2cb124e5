#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Quorin::Geometry::Triangulator {

/// Cuts an outline of either winding into clockwise triangles, ignoring z, and adds `offset` to their
/// indices. An outline that crosses itself gives only some triangles, and counter-clockwise ones.
std::vector<int> Triangulate(std::span<const Engine::Vector3> points, int offset);

}  // namespace Quorin::Geometry::Triangulator
