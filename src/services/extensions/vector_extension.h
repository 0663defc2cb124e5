/*
 * Holds a vector of two integers with its constants, text form and arithmetic, and free functions
 * that combine, shift, change and compare the engine's float vectors. Overloads that mix 2-D and
 * 3-D operands first bring one of them to the dimension of the result, and the flips build on the
 * setters. The short functions are constexpr and defined here, while text conversion, comparison
 * and clamping are defined in the source file.
 */
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

struct Vector2i {
    int x = 0;
    int y = 0;

    // Declared here and defined below the struct, as the type is incomplete until its closing
    // brace and cannot yet have constexpr members of itself.
    static const Vector2i zero, one, left, right, up, down;

    /// Reads two numbers with blanks between them. A word that is no number is 0, and so is everything when
    /// there are not exactly two.
    static Vector2i FromText(std::string_view text);
    /// Along the axes.
    static int Distance(const Vector2i& a, const Vector2i& b) {
        // From (1, 2) to (4, -2) this is 3 + 4 = 7.
        return std::abs(a.x - b.x) + std::abs(a.y - b.y);
    }

    Engine::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0}; }
    // Equal vectors share a hash, but a shared hash proves nothing: (1, 2) and (2, 1) both give 3,
    // and a vector with two equal components gives 0.
    int GetHashCode() const { return x ^ y; }
    std::string ToString() const;

    constexpr Vector2i operator+(const Vector2i& other) const { return {x + other.x, y + other.y}; }
    constexpr bool operator==(const Vector2i&) const = default;
};

// Being inline, these can be defined in a header that several source files include.
inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};

/// All of these return a new vector.
namespace VectorExtension {

using Engine::Vector2;
using Engine::Vector3;

// clang-format off
constexpr Vector2 ToVector2(const Vector3& v) { return v.XY(); }
constexpr Vector3 ToVector3(const Vector2& v) { return Vector3::From(v); }

constexpr Vector3 Add(const Vector3& v, const Vector2& other) { return v + ToVector3(other); }
constexpr Vector3 Sub(const Vector3& v, const Vector2& other) { return v - ToVector3(other); }
// The z of the 3-D operand has no effect on the result.
constexpr Vector2 Add(const Vector2& v, const Vector3& other) { return v + other.XY(); }
constexpr Vector2 Sub(const Vector2& v, const Vector3& other) { return v - other.XY(); }

constexpr Vector3 Translate(const Vector3& v, float x, float y, float z) { return v + Vector3{x, y, z}; }
constexpr Vector3 Translate(const Vector3& v, const Vector3& offset) { return v + offset; }
constexpr Vector3 Translate(const Vector3& v, const Vector2& offset) { return Add(v, offset); }
constexpr Vector2 Translate(const Vector2& v, float x, float y) { return v + Vector2{x, y}; }
constexpr Vector2 Translate(const Vector2& v, const Vector2& offset) { return v + offset; }
// The 2-D vector has no z to add to, so the result takes `z` as given.
constexpr Vector3 Translate(const Vector2& v, float x, float y, float z) { return {v.x + x, v.y + y, z}; }

// The argument stays as it is, so dropping the result would lose the change; nodiscard makes the
// compiler warn of that.
[[nodiscard]] constexpr Vector3 SetX(const Vector3& v, float x) { return {x, v.y, v.z}; }
[[nodiscard]] constexpr Vector3 SetY(const Vector3& v, float y) { return {v.x, y, v.z}; }
[[nodiscard]] constexpr Vector3 SetZ(const Vector3& v, float z) { return {v.x, v.y, z}; }
[[nodiscard]] constexpr Vector2 SetX(const Vector2& v, float x) { return {x, v.y}; }
[[nodiscard]] constexpr Vector2 SetY(const Vector2& v, float y) { return {v.x, y}; }

constexpr Vector3 FlipX(const Vector3& v) { return SetX(v, -v.x); }
constexpr Vector3 FlipY(const Vector3& v) { return SetY(v, -v.y); }
constexpr Vector3 FlipZ(const Vector3& v) { return SetZ(v, -v.z); }
constexpr Vector2 FlipX(const Vector2& v) { return SetX(v, -v.x); }
constexpr Vector2 FlipY(const Vector2& v) { return SetY(v, -v.y); }
// clang-format on

/// As a tolerance, it lets only equal components pass.
constexpr float SMALLEST_FLOAT = std::numeric_limits<float>::denorm_min();

/// Whether every component differs by less than `epsilon`.
bool CompareTo(const Vector2& a, const Vector2& b, float epsilon = SMALLEST_FLOAT);
bool CompareTo(const Vector3& a, const Vector3& b, float epsilon = SMALLEST_FLOAT);

/// Each component, to the range from `a` to `b`.
Vector2 Clamp(const Vector2& v, float a, float b);
Vector3 Clamp(const Vector3& v, float a, float b);

}  // namespace VectorExtension
