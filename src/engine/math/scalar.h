#pragma once

#include <cmath>

/// Game maths on single numbers. Angles are degrees.
namespace Engine::Math {

constexpr float PI = 3.14159265358979f;
constexpr float DEG_TO_RAD = PI / 180;
constexpr float RAD_TO_DEG = 180 / PI;

template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Clamps `t` to the range from 0 to 1, as every `Lerp` of the engine does.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Clamped; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from != to ? Clamp01((value - from) / (to - from)) : 0;
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// Equal to within a millionth of the larger.
bool Approximately(float a, float b);

/// Wraps into the range from 0 to `length`.
float Repeat(float value, float length);

/// The shortest turn, from -180 to 180.
float DeltaAngle(float from, float to);

/// Halves go to the even neighbour. These three saturate, and take not-a-number as 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace Engine::Math
