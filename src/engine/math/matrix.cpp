/*
 * Inverts an affine map by building the inverse's rows from cross products of the axes, each
 * divided by the volume they span.
 */
#include "engine/math/matrix.h"

namespace Engine {

Matrix Matrix::Inverse() const {
    const Vector3 normal = Vector3::Cross(xAxis, yAxis);
    // With axes (2, 0, 0), (0, 2, 0) and a zero z axis, the normal (0, 0, 4) gives the depth (0,
    // 0, 1) and the volume 4.
    const Vector3 depth = Vector3::Dot(normal, zAxis) != 0 ? zAxis : normal.Normalized();
    const float volume = Vector3::Dot(normal, depth);
    if (volume == 0) {
        return {{}, {}, {}, {}};
    }
    const Vector3 xRow = Vector3::Cross(yAxis, depth) / volume;
    const Vector3 yRow = Vector3::Cross(depth, xAxis) / volume;
    const Vector3 zRow = normal / volume;
    Matrix inverse{{xRow.x, yRow.x, zRow.x}, {xRow.y, yRow.y, zRow.y}, {xRow.z, yRow.z, zRow.z}};
    // The inverse must take the old origin back to zero, so its axes have to be set first.
    inverse.origin = -inverse.TransformVector(origin);
    return inverse;
}

}  // namespace Engine
