/*
 * Provides float vectors of two, three and four components that start at zero and are passed
 * around as plain values. Derived operations are built on basic ones: compound assignment on the
 * binary operators, Lerp on LerpUnclamped, Max on Min, so a change to a basic one reaches the
 * others. What needs a square root is not constexpr and cannot be used in constant expressions.
 */
#pragma once

#include <cmath>

#include "engine/math/scalar.h"

namespace Engine {

/// Anything shorter normalises to zero.
constexpr float SHORTEST_DIRECTION = 1e-5f;

// Has no constructors, so braces fill the members in their order of declaration; the operators
// below depend on that order.
struct Vector2 {
    float x = 0;
    float y = 0;

    // Enough for comparing lengths without a root: (3, 4) gives 25, and Magnitude 5. A component
    // beyond about 1.8e19 squares to infinity.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The result is either about one unit long or exactly zero, so callers must allow for zero.
    // The test also keeps a zero vector from being divided by its own length.
    Vector2 Normalized() const { return Magnitude() > SHORTEST_DIRECTION ? *this / Magnitude() : Vector2(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked; zero yields infinities or not-a-number.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // The sum is complete before it is assigned, so v += v and v -= v read unchanged components.
    constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector2 operator*(float factor, const Vector2& v) { return v * factor; }
    /// Exact.
    constexpr bool operator==(const Vector2&) const = default;

    // 0 for vectors at right angles, negative when they point more than 90 degrees apart.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Positive when `b` lies counter-clockwise of `a`.
    static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    // Component by component: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    // Goes on past the ends: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0), where Lerp stops at
    // (10, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    // A function, because a constexpr member of the struct's own type cannot be defined while the
    // struct is still incomplete.
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Undoes XY when given the old z as depth: From(v.XY(), v.z) equals v.
    static constexpr Vector3 From(const Vector2& xy, float depth = 0) { return {xy.x, xy.y, depth}; }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Matrix::Inverse relies on the zero for short vectors: when the x and y axes are almost
    // parallel, their normal becomes zero, then so does the volume.
    Vector3 Normalized() const { return Magnitude() > SHORTEST_DIRECTION ? *this / Magnitude() : Vector3(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector3 operator*(float factor, const Vector3& v) { return v * factor; }
    /// Exact.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // At right angles to both, with Right and Up giving Forward. Swapping the arguments flips the
    // sign, and parallel vectors give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Chosen for each component separately, so the result may be neither argument: (1, 5, 0) and
    // (2, 3, 0) give (1, 3, 0). Where a comparison with not-a-number fails, the component of a is
    // kept.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
    }
    // The largest is the negated smallest of the negatives: for 1 and 2, the smaller of -1 and -2
    // is -2, which gives 2.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) { return -Min(-a, -b); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    /// Away from the viewer.
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

// Has just the operations that a blend of the form a + (b - a) * t needs, and an exact comparison.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4 operator+(const Vector4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(const Vector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float factor) const {
        return {x * factor, y * factor, z * factor, w * factor};
    }
    // Compares as floats do: 0 equals -0, and a vector holding not-a-number differs from itself.
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace Engine
