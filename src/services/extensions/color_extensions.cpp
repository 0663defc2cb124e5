/*
 * Computes random, shifted and hexadecimal colours, and hue, saturation and brightness, for float
 * channels and for bytes. The formulas for the three measures work on floats, and the byte
 * versions convert and call them. Hexadecimal text goes the other way, with float colours turned
 * into bytes first.
 */
#include "services/extensions/color_extensions.h"

#include <algorithm>

#include "base/text.h"
#include "engine/math/random.h"

namespace ColorExtension {

namespace {

using Engine::Math::Approximately;

std::pair<float, float> ChannelRange(const Color& color) {
    return std::minmax({color.r, color.g, color.b});
}

}  // namespace

Color RandomColor() {
    return {Engine::Random::Value(), Engine::Random::Value(), Engine::Random::Value(), 1};
}

Color Shift(const Color& c, float shift) {
    using Engine::Math::Clamp01;
    return {Clamp01(c.r + shift), Clamp01(c.g + shift), Clamp01(c.b + shift), c.a};
}

std::string ToHex(const Color& c) {
    return Color32Extension::ToHex(Engine::Color32::From(c));
}

float GetBrightness(const Color& color) {
    const auto [min, max] = ChannelRange(color);
    return (max + min) / 2;
}

float GetSaturation(const Color& color) {
    const auto [min, max] = ChannelRange(color);
    // Greys leave here, black and white included, for which the divisor below would be zero.
    if (Approximately(max, min)) {
        return 0;
    }
    // For (0.5, 0.25, 0.25) the brightness is 0.375, so the result is 0.25 / 0.75, a third.
    return (max - min) / (GetBrightness(color) <= 0.5f ? max + min : 2 - max - min);
}

float GetHue(const Color& color) {
    constexpr float SECTOR_DEGREES = 60;
    constexpr float FULL_CIRCLE = 360;

    if (Approximately(color.r, color.g) && Approximately(color.g, color.b)) {
        return 0;
    }
    const auto [min, max] = ChannelRange(color);
    const float delta = max - min;
    // Holds when blue is the largest; the tests below replace it for red or green.
    float sector = (color.r - color.g) / delta + 4;
    if (Approximately(color.r, max)) {
        sector = (color.g - color.b) / delta;
    } else if (Approximately(color.g, max)) {
        sector = (color.b - color.r) / delta + 2;
    }
    const float hue = sector * SECTOR_DEGREES;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives sector -0.5, so -30 degrees,
    // returned as 330.
    return hue < 0 ? hue + FULL_CIRCLE : hue;
}

}  // namespace ColorExtension

namespace Color32Extension {

namespace {

constexpr Byte FULL = 255;

}

Color32 RandomColor() {
    // The upper bound is exclusive, hence the 1 added to let 255 come up.
    const auto channel = [] { return static_cast<Byte>(Engine::Random::Range(0, FULL + 1)); };
    return {channel(), channel(), channel(), FULL};
}

Color32 Shift(const Color32& c, unsigned shift) {
    // Summed in 64 bits, since a large `shift` could wrap around in 32 and slip under the cap.
    const auto shifted = [shift](std::uint64_t channel) {
        return static_cast<Byte>(std::min<std::uint64_t>(channel + shift, FULL));
    };
    return {shifted(c.r), shifted(c.g), shifted(c.b), c.a};
}

std::string ToHex(const Color32& c) {
    return Base::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}

float GetBrightness(const Color32& color) {
    return ColorExtension::GetBrightness(color.ToColor());
}

float GetSaturation(const Color32& color) {
    return ColorExtension::GetSaturation(color.ToColor());
}

float GetHue(const Color32& color) {
    return ColorExtension::GetHue(color.ToColor());
}

std::uint32_t ToUInt(const Color32& color) {
    // Alpha is widened first: a byte promotes to `int`, whose sign bit a shift by 24 can reach.
    return static_cast<std::uint32_t>(color.a) << 24 | color.r << 16 | color.g << 8 | color.b;
}

std::int32_t ToInt(const Color32& color) {
    return static_cast<std::int32_t>(ToUInt(color));
}

Color32 ToColor32(std::uint32_t color) {
    return {static_cast<Byte>(color >> 16), static_cast<Byte>(color >> 8), static_cast<Byte>(color),
            static_cast<Byte>(color >> 24)};
}

}  // namespace Color32Extension
