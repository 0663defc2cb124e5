#include "framework/ease.h"

#include <cmath>
#include <numbers>

namespace Ease {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2;
constexpr float BACK_IN_OUT_SCALE = 1.525f;
constexpr float BOUNCE_STEEPNESS = 7.5625f;
constexpr float BOUNCE_SPAN = 2.75f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

float Power(float value, int exponent) {
    float result = value;
    for (int i = 1; i < exponent; ++i) {
        result *= value;
    }
    return result;
}

float PowerIn(int exponent, float t, float b, float c, float d) {
    return c * Power(t / d, exponent) + b;
}

float PowerOut(int exponent, float t, float b, float c, float d) {
    return c * (1 - Power(1 - t / d, exponent)) + b;
}

float PowerInOut(int exponent, float t, float b, float c, float d) {
    const float u = t / (d / 2);
    return c / 2 * (u < 1 ? Power(u, exponent) : 2 - Power(2 - u, exponent)) + b;
}

float BounceArc(float t, float centre, float top) {
    const float offset = t - centre / BOUNCE_SPAN;
    return BOUNCE_STEEPNESS * offset * offset + top;
}

/// The undamped swing of the elastic curves at `time`.
float Swing(float time, float change, float amplitude, float period) {
    float phase = period / 4;
    if (amplitude == 0 || amplitude < std::abs(change)) {
        amplitude = change;
    } else {
        phase = period / (2 * PI) * std::asin(change / amplitude);
    }
    return amplitude * std::sin((time - phase) * (2 * PI) / period);
}

/// Whether an elastic curve has nothing to swing at `t`: it then lies on the straight line.
bool IsAtRest(float t, float c, float d) {
    return t == 0 || t == d || c == 0;
}

}  // namespace

float Linear::EaseNone(float t, float b, float c, float d) {
    return c * t / d + b;
}

float Linear::EaseIn(float t, float b, float c, float d) {
    return EaseNone(t, b, c, d);
}

float Linear::EaseOut(float t, float b, float c, float d) {
    return EaseNone(t, b, c, d);
}

float Linear::EaseInOut(float t, float b, float c, float d) {
    return EaseNone(t, b, c, d);
}

float Quad::EaseIn(float t, float b, float c, float d) {
    return PowerIn(2, t, b, c, d);
}

float Quad::EaseOut(float t, float b, float c, float d) {
    // In the product form: 1 - (1 - t)^2 is the same curve, but rounds apart at most points.
    const float progress = t / d;
    return -c * progress * (progress - 2) + b;
}

float Quad::EaseInOut(float t, float b, float c, float d) {
    return PowerInOut(2, t, b, c, d);
}

float Cubic::EaseIn(float t, float b, float c, float d) {
    return PowerIn(3, t, b, c, d);
}

float Cubic::EaseOut(float t, float b, float c, float d) {
    return PowerOut(3, t, b, c, d);
}

float Cubic::EaseInOut(float t, float b, float c, float d) {
    return PowerInOut(3, t, b, c, d);
}

float Quart::EaseIn(float t, float b, float c, float d) {
    return PowerIn(4, t, b, c, d);
}

float Quart::EaseOut(float t, float b, float c, float d) {
    return PowerOut(4, t, b, c, d);
}

float Quart::EaseInOut(float t, float b, float c, float d) {
    return PowerInOut(4, t, b, c, d);
}

float Quint::EaseIn(float t, float b, float c, float d) {
    return PowerIn(5, t, b, c, d);
}

float Quint::EaseOut(float t, float b, float c, float d) {
    return PowerOut(5, t, b, c, d);
}

float Quint::EaseInOut(float t, float b, float c, float d) {
    return PowerInOut(5, t, b, c, d);
}

float Sine::EaseIn(float t, float b, float c, float d) {
    return c - c * std::cos(t / d * HALF_PI) + b;
}

float Sine::EaseOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * HALF_PI) + b;
}

float Sine::EaseInOut(float t, float b, float c, float d) {
    return -c / 2 * (std::cos(PI * t / d) - 1) + b;
}

float Expo::EaseIn(float t, float b, float c, float d) {
    return t == 0 ? b : c * std::exp2(10 * (t / d - 1)) + b - 0.001f * c;
}

float Expo::EaseOut(float t, float b, float c, float d) {
    return t == d ? b + c : c * (1 - std::exp2(-10 * t / d)) + b;
}

float Expo::EaseInOut(float t, float b, float c, float d) {
    if (t == 0) {
        return b;
    }
    if (t == d) {
        return b + c;
    }
    const float u = t / (d / 2) - 1;
    return c / 2 * (u < 0 ? std::exp2(10 * u) : 2 - std::exp2(-10 * u)) + b;
}

float Circ::EaseIn(float t, float b, float c, float d) {
    return c * (1 - std::sqrt(1 - Power(t / d, 2))) + b;
}

float Circ::EaseOut(float t, float b, float c, float d) {
    return c * std::sqrt(1 - Power(t / d - 1, 2)) + b;
}

float Circ::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2);
    return c / 2 * (u < 1 ? 1 - std::sqrt(1 - u * u) : std::sqrt(1 - Power(u - 2, 2)) + 1) + b;
}

float Back::EaseIn(float t, float b, float c, float d, float s) {
    const float u = t / d;
    return c * u * u * ((s + 1) * u - s) + b;
}

float Back::EaseOut(float t, float b, float c, float d, float s) {
    const float u = t / d - 1;
    return c * (u * u * ((s + 1) * u + s) + 1) + b;
}

float Back::EaseInOut(float t, float b, float c, float d, float s) {
    const float half = d / 2;
    const float overshoot = s * BACK_IN_OUT_SCALE;
    return t < half ? EaseIn(t, b, c / 2, half, overshoot)
                    : EaseOut(t - half, b + c / 2, c / 2, half, overshoot);
}

float Bounce::EaseIn(float t, float b, float c, float d) {
    return c - EaseOut(d - t, 0, c, d) + b;
}

float Bounce::EaseOut(float t, float b, float c, float d) {
    const float u = t / d;
    if (u < 1 / BOUNCE_SPAN) {
        return c * BounceArc(u, 0, 0) + b;
    }
    if (u < 2 / BOUNCE_SPAN) {
        return c * BounceArc(u, 1.5f, 0.75f) + b;
    }
    if (u < 2.5f / BOUNCE_SPAN) {
        return c * BounceArc(u, 2.25f, 0.9375f) + b;
    }
    return c * BounceArc(u, 2.625f, 0.984375f) + b;
}

float Bounce::EaseInOut(float t, float b, float c, float d) {
    return t < d / 2 ? EaseIn(t * 2, 0, c, d) / 2 + b : EaseOut(t * 2 - d, 0, c, d) / 2 + c / 2 + b;
}

float Elastic::EaseIn(float t, float b, float c, float d) {
    return EaseIn(t, b, c, d, 0, d * ELASTIC_PERIOD);
}

float Elastic::EaseOut(float t, float b, float c, float d) {
    return EaseOut(t, b, c, d, 0, d * ELASTIC_PERIOD);
}

float Elastic::EaseInOut(float t, float b, float c, float d) {
    return EaseInOut(t, b, c, d, 0, d * ELASTIC_IN_OUT_PERIOD);
}

float Elastic::EaseIn(float t, float b, float c, float d, float a, float p) {
    if (IsAtRest(t, c, d)) {
        return t == d ? b + c : b;
    }
    const float u = t / d - 1;
    return b - std::exp2(10 * u) * Swing(u * d, c, a, p);
}

float Elastic::EaseOut(float t, float b, float c, float d, float a, float p) {
    if (IsAtRest(t, c, d)) {
        return t == d ? b + c : b;
    }
    return std::exp2(-10 * t / d) * Swing(t, c, a, p) + c + b;
}

float Elastic::EaseInOut(float t, float b, float c, float d, float a, float p) {
    if (IsAtRest(t, c, d)) {
        return t == d ? b + c : b;
    }
    const float u = t / (d / 2) - 1;
    const float swing = std::exp2(-10 * std::abs(u)) * Swing(u * d, c, a, p) / 2;
    return u < 0 ? b - swing : swing + c + b;
}

}  // namespace Ease
