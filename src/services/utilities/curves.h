#pragma once

#include <vector>

#include "engine/math/vector.h"

/// A sampled curve leaves out its start and ends on its end. A negative count throws.
namespace Modules::Bezier {

using Engine::Vector3;
using Points = std::vector<Vector3>;

Vector3 GetLinearPoint(const Vector3& start, const Vector3& end, float t);
Vector3 GetQuadraticPoint(const Vector3& start, const Vector3& end, const Vector3& pivot, float t);
Vector3 GetCubicPoint(const Vector3& start, const Vector3& end, const Vector3& pivot1, const Vector3& pivot2,
                      float t);

Points GetLinearCurve(const Vector3& start, const Vector3& end, int pointsCount);
Points GetQuadraticCurve(const Vector3& start, const Vector3& end, const Vector3& pivot, int pointsCount);
/// The pivot lies at z = 0, to the right of the way by `curviness` times half its length. A way straight
/// along z has no sides, and stays straight.
Points GetQuadraticCurve(const Vector3& start, const Vector3& end, float curviness, int pointsCount);
/// Quadratic when the pivots coincide.
Points GetCubicCurve(const Vector3& start, const Vector3& end, const Vector3& pivot1, const Vector3& pivot2,
                     int points);

}  // namespace Modules::Bezier

namespace CubicFunction {

/// The real roots of ax³ + bx² + cx + d, where `a` is not 0.
std::vector<float> Solutions(float a, float b, float c, float d);

}  // namespace CubicFunction

namespace QuadraticFunction {

/// The four roots of the quartic x⁴ + bx³ + cx² + dx + e, with not-a-number for complex ones. `a` is not
/// read.
std::vector<float> Solutions(float a, float b, float c, float d, float e);

}  // namespace QuadraticFunction
