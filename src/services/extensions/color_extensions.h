#pragma once

#include <cstdint>
#include <string>

#include "engine/math/color.h"

/// All of these return a new colour.
namespace ColorExtension {

using Engine::Color;

// clang-format off
[[nodiscard]] constexpr Color Set(const Color&, float r, float g, float b, float a) { return {r, g, b, a}; }
[[nodiscard]] constexpr Color SetR(const Color& c, float r) { return {r, c.g, c.b, c.a}; }
[[nodiscard]] constexpr Color SetG(const Color& c, float g) { return {c.r, g, c.b, c.a}; }
[[nodiscard]] constexpr Color SetB(const Color& c, float b) { return {c.r, c.g, b, c.a}; }
[[nodiscard]] constexpr Color SetA(const Color& c, float a) { return {c.r, c.g, c.b, a}; }
// clang-format on

/// Opaque.
Color RandomColor();
/// Adds to red, green and blue, within their range.
Color Shift(const Color& c, float shift);
/// "#RRGGBBAA".
std::string ToHex(const Color& c);

/// These three are the colour's lightness, saturation and hue, the last in degrees.
float GetBrightness(const Color& color);
float GetSaturation(const Color& color);
float GetHue(const Color& color);

}  // namespace ColorExtension

/// The same for colours of four bytes.
namespace Color32Extension {

using Engine::Color32;
using Byte = std::uint8_t;

// clang-format off
[[nodiscard]] constexpr Color32 Set(const Color32&, Byte r, Byte g, Byte b, Byte a) { return {r, g, b, a}; }
[[nodiscard]] constexpr Color32 SetR(const Color32& c, Byte r) { return {r, c.g, c.b, c.a}; }
[[nodiscard]] constexpr Color32 SetG(const Color32& c, Byte g) { return {c.r, g, c.b, c.a}; }
[[nodiscard]] constexpr Color32 SetB(const Color32& c, Byte b) { return {c.r, c.g, b, c.a}; }
[[nodiscard]] constexpr Color32 SetA(const Color32& c, Byte a) { return {c.r, c.g, c.b, a}; }
// clang-format on

Color32 RandomColor();
Color32 Shift(const Color32& c, unsigned shift);
std::string ToHex(const Color32& c);

float GetBrightness(const Color32& color);
float GetSaturation(const Color32& color);
float GetHue(const Color32& color);

/// These three pack and unpack 0xAARRGGBB.
std::uint32_t ToUInt(const Color32& color);
std::int32_t ToInt(const Color32& color);
Color32 ToColor32(std::uint32_t color);

}  // namespace Color32Extension
