#pragma once

#include <string_view>

/// What the reader and the writer agree on about backslashes.
namespace PlainJson::Escapes {

/// Each character is written as a backslash and the letter at the same index.
constexpr std::u32string_view CHARACTERS = U"\"\\\b\f\n\r\t";
constexpr std::u32string_view LETTERS = U"\"\\bfnrt";

/// "\u" holds one UTF-16 unit, so code points from `FIRST_PAIRED` on take two.
constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t SURROGATES_END = 0xE000;
constexpr int SURROGATE_BITS = 10;

}  // namespace PlainJson::Escapes
