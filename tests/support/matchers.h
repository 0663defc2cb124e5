/*
 * Lets GoogleMock match engine vectors by distance and print them; the stream operators stand in
 * the vectors' own namespace, because argument-dependent lookup finds them there.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "engine/math/vector.h"

namespace Engine {

inline std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << "(" << v.x << ", " << v.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace Engine

namespace Testing {

// The inclusive bound is on the length of the whole difference, not on each component.
MATCHER_P2(IsWithin, tolerance, expected, "is near " + testing::PrintToString(expected)) {
    return (arg - expected).Magnitude() <= tolerance;
}

/// For vectors.
template <class Vector>
auto IsNear(const Vector& expected, float tolerance = 0.001f) {
    return IsWithin(tolerance, expected);
}

}  // namespace Testing
