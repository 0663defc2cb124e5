/*
 * Compares, wraps and rounds single floats; the three conversions to int share Saturate, which
 * keeps the cast in range.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <limits>

namespace Engine::Math {

namespace {

int Saturate(double whole) {
    using Limits = std::numeric_limits<int>;
    // The limits of int are exact in double, but the upper one would round up out of range in
    // float. Not-a-number would pass through the clamp, so it is caught first.
    return std::isnan(whole) ? 0 : static_cast<int>(Clamp<double>(whole, Limits::min(), Limits::max()));
}

}  // namespace

bool Approximately(float a, float b) {
    // This floor lets two zeros compare as equal, since the comparison below is strict.
    const float smallest = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), smallest);
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) is -30 + 360 = 330; the clamp catches rounding past either end.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

int RoundToInt(float value) {
    return Saturate(std::nearbyint(value));
}

int FloorToInt(float value) {
    return Saturate(std::floor(value));
}

int CeilToInt(float value) {
    return Saturate(std::ceil(value));
}

}  // namespace Engine::Math
