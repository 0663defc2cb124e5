#pragma once

#include <array>

/// JSON's "\u" escape holds one UTF-16 unit, so the code points from `FIRST_PAIRED` on take two: a high
/// surrogate and a low one.
namespace Base::Utf16 {

constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t SURROGATE_COUNT = 0x400;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= HIGH_SURROGATES && unit < HIGH_SURROGATES + SURROGATE_COUNT;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= LOW_SURROGATES && unit < LOW_SURROGATES + SURROGATE_COUNT;
}

constexpr char32_t JoinSurrogates(char32_t high, char32_t low) {
    return FIRST_PAIRED + (high - HIGH_SURROGATES) * SURROGATE_COUNT + (low - LOW_SURROGATES);
}

constexpr std::array<char32_t, 2> SurrogatesOf(char32_t pairedCodePoint) {
    const char32_t offset = pairedCodePoint - FIRST_PAIRED;
    return {HIGH_SURROGATES + offset / SURROGATE_COUNT, LOW_SURROGATES + offset % SURROGATE_COUNT};
}

}  // namespace Base::Utf16
