/*
 * Converts between numbers and text without using the locale. For writing, `RealText` and
 * `IntegerText` take digits from `std::to_chars`; where the layout matters, `ReadDecimal` turns
 * them into a `Decimal`, which is rounded and laid out in decimal rather than in binary. For
 * reading, `ReadNumber` tidies the text for `std::from_chars` and tells malformed text from
 * numbers out of range; `TryParse` drops that difference, while `Parse` throws by it. The halves
 * depend on each other: format precisions and exponents are themselves read with the parsing
 * functions.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/errors.h"
#include "base/text.h"

namespace Base {

namespace {

/// Below this power of ten, the general format turns scientific.
constexpr int LEAST_PLAIN_EXPONENT = -4;
constexpr int DEFAULT_DECIMALS = 2;
constexpr std::size_t MAX_PRECISION_DIGITS = 2;
/// Enough for the whole part of any double, and more decimals than a format can ask for.
constexpr int EXACT_DIGITS = 420;

/// A number as d.ddd times a power of ten. Zero has no digits, and no other number trailing zeros.
struct Decimal {
    bool isNegative = false;
    std::string digits;
    int exponent = 0;

    char DigitAt(int power) const {
        const int index = exponent - power;
        return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
    }

    /// Halves go away from zero.
    void RoundToDecimals(int decimals) {
        // The deciding digit has to be read before `resize` cuts it off.
        const bool roundsUp = DigitAt(-decimals - 1) >= '5';
        digits.resize(std::max(0, exponent + decimals + 1), '0');
        // When rounding up, trailing nines would only carry, so they go, and the digit left at the
        // end is below nine and can be raised. Otherwise zeros go, which keeps `digits` free of
        // trailing zeros.
        digits = TrimEnd(digits, roundsUp ? "9" : "0");
        // With no digit left to raise, the carry becomes a new leading 1: 9.996 to two decimals is
        // cut to "999", trimmed to nothing, and ends as "1" with exponent 1, which is 10. Likewise
        // 0.006 becomes 0.01.
        if (roundsUp && digits.empty()) {
            digits = "1";
            ++exponent;
        } else if (roundsUp) {
            ++digits.back();
        }
    }
};

/// A letter and an optional precision, as in "F2".
struct StandardFormat {
    char letter;
    std::optional<int> precision;
};

[[noreturn]] void RefuseFormat(std::string_view format) {
    throw FormatError("\"" + std::string(format) + "\" is no format for this number.");
}

// Has to be asked before `ReadFormat`, which would take the picture "0" for an unknown letter.
bool IsPicture(std::string_view format) {
    return !format.empty() && format.find_first_not_of("0#.,") == std::string_view::npos;
}

StandardFormat ReadFormat(std::string_view format) {
    if (format.size() <= 1) {
        return {format.empty() ? 'R' : format[0], std::nullopt};
    }
    const auto precision = TryParse<std::uint8_t>(format.substr(1));
    if (!precision || format.size() > 1 + MAX_PRECISION_DIGITS) {
        RefuseFormat(format);
    }
    return {format[0], *precision};
}

template <class Number, class... Options>
std::string CharsOf(Number value, Options... options) {
    // The longest text is a sign, 421 digits, a point and an exponent, so a larger `EXACT_DIGITS`
    // may need a larger buffer.
    std::array<char, 512> buffer;
    return std::string(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, options...).ptr);
}

/// From "-12.5", "0.003" or "1.25e+07".
Decimal ReadDecimal(std::string_view text) {
    const std::size_t mark = text.find('e');
    const std::string mantissa = TrimStart(text.substr(0, mark), "-");
    const std::string allDigits = Replace(mantissa, ".", "");
    const std::string significant = TrimStart(allDigits, "0");
    if (significant.empty()) {
        return {text.starts_with('-'), "", 0};
    }
    // The exponent belongs to the first digit that is not zero: "0.003" has one whole digit and
    // three leading zeros, so 1 - 3 - 1 = -3, and "1.25e+07" gives 1 - 0 - 1 + 7 = 7.
    const int wholeDigits = static_cast<int>(std::min(mantissa.find('.'), mantissa.size()));
    const int leadingZeros = static_cast<int>(allDigits.size() - significant.size());
    const int scale = mark == std::string_view::npos ? 0 : Parse<int>(text.substr(mark + 1));
    return {text.starts_with('-'), TrimEnd(significant, "0"), wholeDigits - leadingZeros - 1 + scale};
}

std::string PlainText(const Decimal& number, int leastWholeDigits, int leastDecimals, bool isGrouped) {
    const bool isZero = number.digits.empty();
    // Zero gets no sign, so -0.001 as "F2" is "0.00".
    std::string text = number.isNegative && !isZero ? "-" : "";
    for (int power = std::max(isZero ? -1 : number.exponent, leastWholeDigits - 1); power >= 0; --power) {
        text += number.DigitAt(power);
        if (isGrouped && power > 0 && power % 3 == 0) {
            text += ',';
        }
    }
    // The decimals that the digits themselves need: 12.5 has 3 - 1 - 1 = 1, while 1500 ("15",
    // exponent 3) has -2 and so adds none.
    const int ownDecimals = isZero ? 0 : static_cast<int>(number.digits.size()) - 1 - number.exponent;
    for (int place = 1; place <= std::max(leastDecimals, ownDecimals); ++place) {
        text += place == 1 ? "." : "";
        text += number.DigitAt(-place);
    }
    return text;
}

std::string GeneralText(Decimal number, int precision) {
    if (number.exponent >= LEAST_PLAIN_EXPONENT && number.exponent < precision) {
        return PlainText(number, 1, 0, false);
    }
    // With exponent 0 the digits print as d.ddd and the true exponent follows, so 0.0000125
    // becomes "1.25E-05".
    const int exponent = std::exchange(number.exponent, 0);
    return PlainText(number, 1, 0, false) + (exponent < 0 ? "E-" : "E+") +
           NumberText(std::abs(exponent), "D2");
}

std::string PictureText(Decimal number, std::string_view picture) {
    const std::size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view whole = picture.substr(0, point);
    const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));
    number.RoundToDecimals(static_cast<int>(fraction.size()));
    // A '0' demands a digit and a '#' only allows one: "0.0#" writes 2 as "2.0" and 2.345 as
    // "2.35". Without a '0' in the fraction, `rfind` gives `npos`, and adding 1 wraps it to 0.
    return PlainText(number, static_cast<int>(std::count(whole.begin(), whole.end(), '0')),
                     static_cast<int>(fraction.rfind('0') + 1), Contains(whole, ","));
}

template <class Real>
std::string RealText(Real value, std::string_view format, int typicalPrecision) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    }
    // Pictures round the shortest text, but "F" and "N" round the exact value. The double 2.675 is
    // stored slightly below that, so it gives "2.68" under "0.00" and "2.67" under "F2".
    const Decimal shortest = ReadDecimal(CharsOf(value, std::chars_format::scientific));
    if (IsPicture(format)) {
        return PictureText(shortest, format);
    }
    const auto [letter, precision] = ReadFormat(format);
    // A missing precision compares less than any number, so "G" joins "G0" in using the shortest
    // text.
    if (letter == 'G' && precision > 0) {
        return GeneralText(ReadDecimal(CharsOf(value, std::chars_format::scientific, *precision - 1)),
                           *precision);
    }
    if (letter == 'G' || letter == 'R') {
        // Digits beyond the typical precision raise the limit for plain notation: the double 1e15
        // gives "1E+15", but 1234567890123456 needs 16 digits and is written out.
        return GeneralText(shortest, std::max(typicalPrecision, static_cast<int>(shortest.digits.size())));
    }
    if (letter != 'F' && letter != 'N') {
        RefuseFormat(format);
    }
    const int decimals = precision.value_or(DEFAULT_DECIMALS);
    Decimal exact = ReadDecimal(CharsOf(value, std::chars_format::scientific, EXACT_DIGITS));
    exact.RoundToDecimals(decimals);
    return PlainText(exact, 1, decimals, letter == 'N');
}

template <class Integer>
std::string IntegerText(Integer value, std::string_view format) {
    if (IsPicture(format)) {
        return PictureText(ReadDecimal(CharsOf(value)), format);
    }
    const auto [letter, precision] = ReadFormat(format);
    switch (letter) {
        case 'G':
        case 'R':
            return CharsOf(value);
        case 'D':
            return PlainText(ReadDecimal(CharsOf(value)), std::max(1, precision.value_or(1)), 0, false);
        case 'F':
        case 'N':
            return PlainText(ReadDecimal(CharsOf(value)), 1, precision.value_or(DEFAULT_DECIMALS),
                             letter == 'N');
        case 'x':
        case 'X': {
            // A negative number shows its two's complement at the width of `Integer`: -1 gives
            // eight f's as an `int`, but sixteen through `Format`, which widens it to
            // `std::int64_t`.
            std::string hex = CharsOf(static_cast<std::make_unsigned_t<Integer>>(value), 16);
            hex.insert(0, std::max(0, precision.value_or(0) - static_cast<int>(hex.size())), '0');
            return letter == 'X' ? ToUpper(hex) : hex;
        }
        default:
            RefuseFormat(format);
    }
}

/// Removes what `std::from_chars` does not take: white space, a plus sign and thousands separators.
std::string BareNumber(std::string_view text, bool isReal) {
    std::string bare = Trim(text);
    // "+-5" keeps its plus so that `std::from_chars` refuses it; without the plus it would pass as
    // -5.
    if (bare.starts_with('+') && !bare.starts_with("+-")) {
        bare.erase(0, 1);
    }
    // Commas go only from the whole part, and only if a digit comes first: "1,234.5" becomes
    // "1234.5", while ",5" and "1.2,3" keep theirs and are refused. Group sizes are not checked.
    if (isReal && bare.find_first_of("0123456789") < bare.find(',')) {
        const std::size_t wholeSize = std::min(bare.find_first_of(".eE"), bare.size());
        bare = Replace(bare.substr(0, wholeSize), ",", "") + bare.substr(wholeSize);
    }
    return bare;
}

/// Whether the text is a word that `std::from_chars` takes for a number, but we do not, such as "inf".
bool IsForeignWord(std::string_view bare) {
    return bare.find_first_of("nN") != std::string_view::npos && bare != "NaN" && bare != "Infinity" &&
           bare != "-Infinity";
}

/// For a number that is out of range: whether it is too close to zero, rather than too large.
bool IsTiny(const std::string& bare) {
    // A number out of range for `float` may still fit a double, whose size then answers. If it
    // does not, the sign of the written exponent decides.
    double number = 0;
    const bool fitsDouble = std::from_chars(bare.data(), bare.data() + bare.size(), number).ec == std::errc();
    return fitsDouble ? std::abs(number) < 1 : Contains(bare, "e-") || Contains(bare, "E-");
}

template <class Number>
std::errc ReadNumber(std::string_view text, Number& number) {
    const std::string bare = BareNumber(text, std::is_floating_point_v<Number>);
    // `std::from_chars` takes no minus for unsigned types, so it is skipped here and judged at the
    // end: "-0" reads as 0, and "-5" is out of range rather than malformed.
    const bool hasExtraSign = std::is_unsigned_v<Number> && bare.starts_with('-');
    const char* end = bare.data() + bare.size();
    const auto [stop, error] = std::from_chars(bare.data() + hasExtraSign, end, number);
    // Comes before the range check, so "999x" read as a byte is malformed, not too large.
    if (stop != end || error == std::errc::invalid_argument || IsForeignWord(bare)) {
        return std::errc::invalid_argument;
    }
    // A number too close to zero is no failure: "1e-50" reads as 0 for a `float`.
    if (std::is_floating_point_v<Number> && error == std::errc::result_out_of_range && IsTiny(bare)) {
        number = 0;
        return {};
    }
    return hasExtraSign && error == std::errc() && number != 0 ? std::errc::result_out_of_range : error;
}

}  // namespace

std::string NumberText(float value, std::string_view format) {
    return RealText(value, format, std::numeric_limits<float>::digits10 + 1);
}

std::string NumberText(double value, std::string_view format) {
    return RealText(value, format, std::numeric_limits<double>::digits10);
}

std::string NumberText(std::int64_t value, std::string_view format) {
    return IntegerText(value, format);
}

std::string NumberText(std::uint64_t value, std::string_view format) {
    return IntegerText(value, format);
}

std::string NumberText(int value, std::string_view format) {
    return IntegerText(value, format);
}

std::string NumberText(unsigned value, std::string_view format) {
    return IntegerText(value, format);
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    Number number{};
    return ReadNumber(text, number) == std::errc() ? std::optional(number) : std::nullopt;
}

template <class Number>
Number Parse(std::string_view text) {
    Number number{};
    const std::errc error = ReadNumber(text, number);
    if (error == std::errc::result_out_of_range) {
        throw OverflowError(Format("The number {0} is out of range.", text));
    }
    if (error != std::errc()) {
        throw FormatError(Format("\"{0}\" is not a number of the expected kind.", text));
    }
    return number;
}

// The parsing templates are defined in this source file, so a number type has to be instantiated
// below before other files can link against it.
#define INSTANTIATE_PARSING(Number)                            \
    template std::optional<Number> TryParse(std::string_view); \
    template Number Parse(std::string_view)

INSTANTIATE_PARSING(std::int8_t);
INSTANTIATE_PARSING(std::uint8_t);
INSTANTIATE_PARSING(std::int16_t);
INSTANTIATE_PARSING(std::uint16_t);
INSTANTIATE_PARSING(std::int32_t);
INSTANTIATE_PARSING(std::uint32_t);
INSTANTIATE_PARSING(std::int64_t);
INSTANTIATE_PARSING(std::uint64_t);
INSTANTIATE_PARSING(float);
INSTANTIATE_PARSING(double);

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace Base
