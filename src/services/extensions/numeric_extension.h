#pragma once

#include <cmath>
#include <type_traits>

namespace NumericExtension {

/// Not-a-number counts as less than every number. The bounds may be in any order; `min` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    const auto isBelow = [](const T& first, const T& second) {
        return first < second || (first != first && second == second);
    };
    if (isBelow(value, min)) {
        return min;
    }
    return isBelow(max, value) ? max : value;
}

/// Drops all but `tail` decimal places, towards zero.
inline float Cut(float value, int tail) {
    const auto power = static_cast<float>(std::pow(10.0, tail));
    return std::trunc(value * power) / power;
}

constexpr bool IsOdd(int value) {
    return (value & 1) != 0;
}

constexpr bool IsEven(int value) {
    return !IsOdd(value);
}

}  // namespace NumericExtension
