/*
 * Converts colours between RGB and hue, saturation and luminosity. SetRGB stores the three values
 * as fractions of 1, and ToColor computes an opaque colour from them, on which ToColor32 and
 * ToRGBString build. ToString uses the getters instead, so it prints values on the scale of 240.
 */
#include "game/puzzle/geometry/hsl_color.h"

#include "base/text.h"
#include "services/extensions/color_extensions.h"

namespace Quorin {

namespace {

constexpr float FULL_TURN = 360;
constexpr float THIRD = 1.0f / 3;

/// Over one turn of the hue, a channel rises to `high`, stays, falls to `low` and stays.
float Channel(float low, float high, float hue) {
    // ToColor shifts the hue by a third either way, so one turn is enough to bring it back: -0.2
    // becomes 0.8.
    hue += hue < 0 ? 1 : (hue > 1 ? -1 : 0);
    if (hue < 1.0f / 6) {
        return low + (high - low) * 6 * hue;
    }
    if (hue < 0.5f) {
        return high;
    }
    return hue < 2 * THIRD ? low + (high - low) * (2 * THIRD - hue) * 6 : low;
}

}  // namespace

void HSLColor::SetRGB(float r, float g, float b) {
    const Engine::Color color{r, g, b, 1};
    _hue = ColorExtension::GetHue(color) / FULL_TURN;
    _saturation = ColorExtension::GetSaturation(color);
    _luminosity = ColorExtension::GetBrightness(color);
}

Engine::Color HSLColor::ToColor() const {
    if (_luminosity == 0 || _saturation == 0) {
        return {_luminosity, _luminosity, _luminosity, 1};
    }
    // `high` and `low` lie evenly around the luminosity: 0.25 with a saturation of 0.5 gives 0.375
    // and 0.125.
    const float high = _luminosity < 0.5f ? _luminosity * (1 + _saturation)
                                          : _luminosity + _saturation - _luminosity * _saturation;
    const float low = 2 * _luminosity - high;
    return {Channel(low, high, _hue + THIRD), Channel(low, high, _hue), Channel(low, high, _hue - THIRD), 1};
}

Engine::Color32 HSLColor::ToColor32() const {
    const auto byte = [](float value) {
        // Clamped first, because a value outside 0 to 255 does not fit the byte.
        return static_cast<std::uint8_t>(Engine::Math::Clamp01(value) * 255);
    };
    const Engine::Color color = ToColor();
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

std::string HSLColor::ToString() const {
    return Base::Format("H: {0:#0.##} S: {1:#0.##} L: {2:#0.##}", Hue(), Saturation(), Luminosity());
}

std::string HSLColor::ToRGBString() const {
    const Engine::Color color = ToColor();
    return Base::Format("R: {0:#0.##} G: {1:#0.##} B: {2:#0.##}", color.r, color.g, color.b);
}

}  // namespace Quorin
