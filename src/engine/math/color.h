/*
 * Holds a colour in two forms, floats for calculation and bytes for storage, and converts between
 * them. The float operators do not clamp, so values may leave the range from 0 to 1 on the way;
 * Color32::From brings them back into it.
 */
#pragma once

#include <cstdint>

#include "engine/math/scalar.h"

namespace Engine {

/// Channels from 0 to 1, not premultiplied. `Color{}` is clear, and `Color{r, g, b}` is too: give the alpha.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // The operators treat alpha like the other channels: halving a colour also halves its opacity.
    constexpr Color operator+(const Color& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(const Color& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(const Color& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        // A t outside 0 to 1 goes past the ends: from 0 to 0.5, a t of 1.5 gives 0.75.
        return from + (to - from) * t;
    }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
};

/// Channels from 0 to 255, as vertices and pixels hold them.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static constexpr Color32 White() { return {255, 255, 255, 255}; }

    /// Clamped and rounded.
    static constexpr Color32 From(const Color& color) {
        const auto byte = [](float v) {
            // The cast cuts off the fraction, so adding a half rounds: 0.5 becomes 127.5 + 0.5 =
            // 128. NaN fails the comparison and gives 0.
            return static_cast<std::uint8_t>(v > 0 ? Math::Clamp01(v) * 255 + 0.5f : 0);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Engine
