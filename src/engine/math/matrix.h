#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

/// An affine map, given by where it takes the three axes and the origin. The identity by default.
struct Matrix {
    Vector3 xAxis{1, 0, 0};
    Vector3 yAxis{0, 1, 0};
    Vector3 zAxis{0, 0, 1};
    Vector3 origin;

    /// Scales, then turns, then moves.
    static constexpr Matrix Compose(const Vector3& position, const Quaternion& rotation,
                                    const Vector3& scale) {
        const auto [x, y, z, w] = rotation;
        return {Vector3{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)} * scale.x,
                Vector3{2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)} * scale.y,
                Vector3{2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)} * scale.z,
                position};
    }

    constexpr Vector3 TransformVector(const Vector3& v) const {
        return xAxis * v.x + yAxis * v.y + zAxis * v.z;
    }
    constexpr Vector3 TransformPoint(const Vector3& point) const { return TransformVector(point) + origin; }

    /// `first`, then this.
    constexpr Matrix operator*(const Matrix& first) const {
        return {TransformVector(first.xAxis), TransformVector(first.yAxis), TransformVector(first.zAxis),
                TransformPoint(first.origin)};
    }

    /// A z axis that is scaled to nothing counts as one unit long. A map flatter than that inverts to zero.
    Matrix Inverse() const;
};

}  // namespace Engine
