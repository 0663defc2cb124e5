#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// A rotation; none by default. Angles are degrees, and a positive turn about y takes z to x.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    /// A turn about z, then about x, then about y.
    static Quaternion Euler(const Vector3& degrees);
    /// The axis may have any length; a zero axis gives no rotation.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// The short way round, with `t` clamped.
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
    /// From 0 to 180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Each in [0, 360), x in [0, 90] or [270, 360). Where x is 90 or 270, z is 0.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    /// `first`, then this.
    constexpr Quaternion operator*(const Quaternion& first) const {
        const Vector3 a{x, y, z}, b{first.x, first.y, first.z};
        const Vector3 v = b * w + a * first.w + Vector3::Cross(a, b);
        return {v.x, v.y, v.z, w * first.w - Vector3::Dot(a, b)};
    }

    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 axis{x, y, z};
        const Vector3 twist = Vector3::Cross(axis, v) * 2;
        return v + twist * w + Vector3::Cross(axis, twist);
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
