/*
 * Builds, blends and measures rotations through GLM in double precision and narrows the results to
 * float at the end. ToGlm normalises what comes in, so Lerp, Angle and EulerAngles accept
 * quaternions that are not of unit length. Normalized works in float without GLM.
 */
#include "engine/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace {

/// Where the cosine of x is smaller, y and z turn about one axis and cannot be told apart.
constexpr double POLE_COSINE = 1e-4;
/// Rounding may leave an angle of zero just below it, which must not read as almost 360.
constexpr double ZERO_DEGREES = 1e-4;

glm::dquat ToGlm(const Quaternion& q) {
    // GLM's constructor takes w first, while Quaternion stores it last.
    return glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
}

Quaternion FromGlm(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

glm::dquat Turn(double degrees, const glm::dvec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// Takes -90 to 270. Floats just below 360 lie about 0.00003 apart, so an angle that passes the
// threshold cannot round up to 360 itself.
float ToPositiveDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    return std::abs(degrees) < ZERO_DEGREES ? 0 : static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    // The rightmost factor acts first: z, then x, then y. EulerAngles relies on this same order.
    return FromGlm(Turn(degrees.y, {0, 1, 0}) * Turn(degrees.x, {1, 0, 0}) * Turn(degrees.z, {0, 0, 1}));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const glm::dvec3 direction(axis.x, axis.y, axis.z);
    return axis == Vector3() ? Quaternion() : FromGlm(Turn(degrees, glm::normalize(direction)));
}

Quaternion Quaternion::Lerp(const Quaternion& from, const Quaternion& to, float t) {
    const glm::dquat a = ToGlm(from), b = ToGlm(to);
    // A quaternion and its negative are the same rotation, so negating one end when the dot
    // product is negative picks the shorter path. A linear blend is shorter than its ends, hence
    // the second normalising.
    return FromGlm(glm::normalize(glm::lerp(a, glm::dot(a, b) < 0 ? -b : b, double{Math::Clamp01(t)})));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats a quaternion and its negative as equal, and the minimum keeps
    // rounding from passing acos a value above 1, which would give not-a-number.
    const double cosine = glm::min(std::abs(glm::dot(ToGlm(a), ToGlm(b))), 1.0);
    return static_cast<float>(glm::degrees(2 * std::acos(cosine)));
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 axes = glm::mat3_cast(ToGlm(*this));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    // The forward axis has y = -sin x, and its length across the xz plane is cos x. For x = 30
    // these are -0.5 and 0.866, and atan2(0.5, 0.866) gives 30 back.
    const double cosine = std::hypot(forward.x, forward.z);
    if (cosine < POLE_COSINE) {
        // With z fixed at 0 the right axis is (cos y, 0, -sin y), so the whole remaining turn is
        // read as y.
        return {forward.y < 0 ? 90.0f : 270.0f, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    }
    return {ToPositiveDegrees(std::atan2(-forward.y, cosine)),
            ToPositiveDegrees(std::atan2(forward.x, forward.z)),
            ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    return length > 0 ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion();
}

}  // namespace Engine
