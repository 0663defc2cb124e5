#pragma once

#include <string_view>

/// What the reader and the writer agree on about backslashes.
namespace PlainJson::Escapes {

/// Each character is written as a backslash and the letter at the same index.
constexpr std::u32string_view CHARACTERS = U"\"\\\b\f\n\r\t";
constexpr std::u32string_view LETTERS = U"\"\\bfnrt";

}  // namespace PlainJson::Escapes
