#pragma once

#include <string>

#include "engine/math/color.h"

namespace Quorin {

/// Hue, saturation and luminosity, each from 0 to `SCALE`; the setters clamp. It starts as white.
class HSLColor {
public:
    static constexpr float SCALE = 240;

    HSLColor() = default;
    explicit HSLColor(const Engine::Color& color) { SetRGB(color.r, color.g, color.b); }

    float Hue() const { return _hue * SCALE; }
    float Saturation() const { return _saturation * SCALE; }
    float Luminosity() const { return _luminosity * SCALE; }
    void SetHue(float hue) { _hue = Engine::Math::Clamp01(hue / SCALE); }
    void SetSaturation(float saturation) { _saturation = Engine::Math::Clamp01(saturation / SCALE); }
    void SetLuminosity(float luminosity) { _luminosity = Engine::Math::Clamp01(luminosity / SCALE); }

    /// Each from 0 to 1.
    void SetRGB(float r, float g, float b);

    /// Both are opaque; the second rounds down.
    Engine::Color ToColor() const;
    Engine::Color32 ToColor32() const;

    std::string ToString() const;
    std::string ToRGBString() const;

private:
    float _hue = 1;
    float _saturation = 1;
    float _luminosity = 1;
};

}  // namespace Quorin
