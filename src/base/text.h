#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Text is UTF-8, and nothing here depends on the locale.
namespace Base {

// Numbers

/// Without a format, the shortest text that reads back as the same number: "0.1", "3", "1E-05", "1E+20",
/// "NaN", "Infinity". The formats are "G17" (significant digits), "R" (as none), "F2" (decimals), "N2"
/// (decimals and thousands separators) and pictures such as "00" and "0.##"; for integers also "D2" (least
/// digits), "x2" and "X2". Any other is a `FormatError`.
std::string NumberText(float value, std::string_view format = {});
std::string NumberText(double value, std::string_view format = {});
std::string NumberText(std::int64_t value, std::string_view format = {});
std::string NumberText(std::uint64_t value, std::string_view format = {});
std::string NumberText(int value, std::string_view format = {});
std::string NumberText(unsigned value, std::string_view format = {});

/// Reads any fixed-width integer type, `float` or `double`. Allows white space around the number and a sign;
/// for the last two also a point, an exponent, thousands separators, "NaN" and "Infinity". Empty when the
/// text is no such number or out of range.
template <class Number>
std::optional<Number> TryParse(std::string_view text);

/// Throws `FormatError`, or `OverflowError` for a number out of range.
template <class Number>
Number Parse(std::string_view text);

/// "true" or "false" in any case, with white space around it.
std::optional<bool> TryParseBool(std::string_view text);

// Formatting

/// Refers to one argument of `Format`: text, a number, a bool ("True", "False"), an enumeration (its number)
/// or anything with `ToString()`.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) : _value(&value), _write(&Write<T>) {}

    std::string ToString(std::string_view format = {}) const { return _write(_value, format); }

private:
    template <class T>
    static std::string Write(const void* address, [[maybe_unused]] std::string_view format) {
        const T& value = *static_cast<const T*>(address);
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, std::uint64_t>) {
            return NumberText(value, format);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return NumberText(static_cast<std::int64_t>(value), format);
        } else if constexpr (requires { value.ToString(format); }) {
            return format.empty() ? value.ToString() : value.ToString(format);
        } else {
            return value.ToString();
        }
    }

    const void* _value;
    std::string (*_write)(const void*, std::string_view);
};

/// `Format` for a list of arguments that is put together at run time.
std::string FormatList(std::string_view pattern, const std::vector<FormatArgument>& arguments);

namespace Detail {
std::string FormatEach(std::string_view pattern, std::initializer_list<FormatArgument> arguments);
}

/// Fills in "{0}", "{1:D2}" and "{0,-8}" (padded to a width); "{{" and "}}" stand for braces. A broken
/// placeholder, or one without an argument, is a `FormatError`.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return Detail::FormatEach(pattern, {FormatArgument(arguments)...});
}

/// The text that "{0}" would give.
template <class T>
std::string ToText(const T& value) {
    return FormatArgument(value).ToString();
}

// Characters

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// Reads the code point at `position`, which must be inside the text, and moves past it. A malformed byte
/// reads as `REPLACEMENT_CHARACTER`.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::size_t CountCodePoints(std::string_view text);
bool IsValidUtf8(std::string_view text);
/// The UTF-8 form of U+FEFF, which at the start of a text only says how the text is encoded.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
std::string_view WithoutByteOrderMark(std::string_view text);

bool IsWhiteSpace(char32_t codePoint);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// Case is mapped one code point to one, for Latin, Greek and Cyrillic letters.
char32_t ToUpper(char32_t codePoint);
char32_t ToLower(char32_t codePoint);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view first, std::string_view second);

// Pieces

enum class EmptyPieces { Keep, Drop };

/// Cuts at every occurrence of the whole separator.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
/// Cuts at each of these ASCII characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

constexpr std::string_view ASCII_WHITE_SPACE = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);
std::string TrimStart(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);
std::string TrimEnd(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);

/// Replaces every occurrence, from left to right.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

}  // namespace Base
