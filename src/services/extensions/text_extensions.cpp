/*
 * Edits, searches and parses UTF-8 text, and formats time spans for display. Removal, case
 * conversion and index search go by code point: the text is decoded first, so a character of
 * several bytes is handled whole. Replacing the last occurrence instead keeps byte offsets beside
 * the characters it compares, and cuts the original bytes. The functions share no state and can be
 * called in any order.
 */
#include "services/extensions/text_extensions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/text.h"

namespace StringExtension {

namespace {

constexpr char32_t NEW_LINE = '\n';
constexpr char32_t SPACE = ' ';
constexpr std::string_view DIGITS = "0123456789";

/// Whether text comparison passes over the character: controls other than white space, and the invisible
/// formatting characters (soft hyphen, zero-width spaces and joiners, direction marks, variation selectors,
/// the byte-order mark, tags).
bool CarriesNoWeight(char32_t character) {
    constexpr std::pair<char32_t, char32_t> RANGES[] = {
        {0x00, 0x08},     {0x0E, 0x1F},     {0x7F, 0x9F},      {0xAD, 0xAD},     {0x34F, 0x34F},
        {0x61C, 0x61C},   {0x180B, 0x180F}, {0x200B, 0x200F},  {0x202A, 0x202E}, {0x2060, 0x206F},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF}};
    return std::ranges::any_of(RANGES, [character](const auto& range) {
        return character >= range.first && character <= range.second;
    });
}

/// A character that takes part in comparison, and the bytes of the text that it spans.
struct Weighted {
    char32_t character;
    std::size_t start;
    std::size_t end;
};

// Keeps the byte span of each character it lets through, so that a match among the filtered
// characters can be cut from the unfiltered text. NextCodePoint moves the position on, which is
// what ends the loop.
std::vector<Weighted> WeightedCharacters(std::string_view text) {
    std::vector<Weighted> characters;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (const char32_t character = Base::NextCodePoint(text, position); !CarriesNoWeight(character)) {
            characters.push_back({character, start, position});
        }
    }
    return characters;
}

// Expects digits alone. 12345 keeps 5 - 3 = 2 digits, and the next one, 3, follows the point:
// 12.3k. 123456 keeps three and gets no decimal: 123k. Digits are cut off, not rounded, so 1999
// gives 1.9k.
std::string Shorten(std::string_view digits) {
    constexpr std::size_t THOUSAND_ZEROS = 3;
    constexpr std::size_t MILLION_ZEROS = 6;
    constexpr std::size_t MOST_DIGITS_BEFORE_DECIMAL = 2;

    if (digits.size() <= THOUSAND_ZEROS) {
        return std::string(digits);
    }
    const bool isMillions = digits.size() > MILLION_ZEROS;
    const std::size_t kept = digits.size() - (isMillions ? MILLION_ZEROS : THOUSAND_ZEROS);
    std::string shortened(digits.substr(0, kept));
    // A next digit of 0 is left out, so 1050 gives 1k. The index is in range, as at least three
    // digits follow the kept ones.
    if (kept <= MOST_DIGITS_BEFORE_DECIMAL && digits[kept] != '0') {
        shortened += {'.', digits[kept]};
    }
    return shortened + (isMillions ? 'M' : 'k');
}

template <class Predicate>
std::string RemoveIf(std::string_view text, Predicate isRemoved) {
    std::u32string characters = Base::DecodeUtf8(text);
    std::erase_if(characters, isRemoved);
    return Base::EncodeUtf8(characters);
}

}  // namespace

std::string GetShortNumberForm(std::string_view s) {
    std::string result;
    while (!s.empty()) {
        // Without a digit both searches give npos, which min turns into the size: the rest is
        // copied, Shorten returns the empty run as it is, and the loop ends.
        const std::size_t start = std::min(s.find_first_of(DIGITS), s.size());
        const std::size_t end = std::min(s.find_first_not_of(DIGITS, start), s.size());
        result += s.substr(0, start);
        result += Shorten(s.substr(start, end - start));
        s.remove_prefix(end);
    }
    return result;
}

std::string RemoveChars(std::string_view s, char32_t removeChar) {
    return RemoveIf(s, [removeChar](char32_t character) { return character == removeChar; });
}

std::string RemoveCharsNewline(std::string_view s) {
    return RemoveChars(s, NEW_LINE);
}

std::string RemoveCharsWhiteSpace(std::string_view s) {
    return RemoveChars(s, SPACE);
}

std::string RemoveCharsControl(std::string_view s) {
    return RemoveIf(s, [](char32_t character) { return character < SPACE && character != NEW_LINE; });
}

std::string PascalToSnakeCase(std::string_view s) {
    std::string result;
    for (const char32_t character : Base::DecodeUtf8(s)) {
        const char32_t lower = Base::ToLower(character);
        // A capital is a character that lowercasing changes, so digits and signs get no underscore
        // before them.
        if (lower != character && !result.empty()) {
            result += '_';
        }
        Base::AppendUtf8(result, lower);
    }
    return result;
}

std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace) {
    const std::vector<Weighted> text = WeightedCharacters(source);
    const std::vector<Weighted> wanted = WeightedCharacters(find);
    std::string result(source);
    // A longer `find` would wrap the unsigned subtraction that starts the loop, and an empty one
    // would match at once with no last character to take the end from.
    if (wanted.empty() || wanted.size() > text.size()) {
        return result;
    }
    const auto isSame = [](const Weighted& one, const Weighted& other) {
        return one.character == other.character;
    };
    // Counts down to 0 from the last place where the wanted characters still fit, so the first
    // match met is the last in the text. The decrement inside the test lets an unsigned index stop
    // after 0.
    for (std::size_t first = text.size() - wanted.size() + 1; first-- > 0;) {
        if (std::equal(wanted.begin(), wanted.end(), text.begin() + static_cast<std::ptrdiff_t>(first),
                       isSame)) {
            const std::size_t start = text[first].start;
            // Invisible characters between the matched ones go too, while those outside stay. For
            // a, soft hyphen, b the spans are 0 to 1 and 3 to 4, so bytes 0 to 4 are replaced.
            result.replace(start, text[first + wanted.size() - 1].end - start, replace);
            break;
        }
    }
    return result;
}

float ParseFloat(std::string_view str, float defaultValue) {
    return Base::TryParse<float>(str).value_or(defaultValue);
}

int ParseInt(std::string_view str, int defaultValue) {
    return Base::TryParse<int>(str).value_or(defaultValue);
}

std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue) {
    return Base::TryParse<std::uint16_t>(str).value_or(defaultValue);
}

int IndexOf(std::string_view s, const Base::Callback<bool(char32_t)>& callback) {
    const std::u32string characters = Base::DecodeUtf8(s);
    const auto found = std::find_if(characters.begin(), characters.end(), callback);
    return found == characters.end() ? -1 : static_cast<int>(found - characters.begin());
}

int LastIndexOf(std::string_view s, const Base::Callback<bool(char32_t)>& callback) {
    const std::u32string characters = Base::DecodeUtf8(s);
    const auto found = std::find_if(characters.rbegin(), characters.rend(), callback);
    // In "abca" the search for a stops at the reverse start, 4 steps before the reverse end, which
    // gives index 3. Without a match the distance is 0 and the result -1.
    return static_cast<int>(characters.rend() - found) - 1;
}

}  // namespace StringExtension

namespace TimeSpanExtension {

namespace {

constexpr int MINUTES_PER_HOUR = 60;
constexpr int HOURS_PER_DAY = 24;

// All three parts are passed, and the pattern picks by index: 0 for hours, 1 for minutes, 2 for
// seconds. A negative span is raised to zero first.
std::string FormatClock(std::string_view pattern, Base::TimeSpan span) {
    span = std::max(span, Base::TimeSpan());
    return Base::Format(pattern, span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace

std::string ToHHMMSS(Base::TimeSpan span) {
    return FormatClock("{0:D2}:{1:D2}:{2:D2}", span);
}

std::string ToHHMM(Base::TimeSpan span) {
    return FormatClock("{0:D2}:{1:D2}", span);
}

std::string ToMMSS(Base::TimeSpan span) {
    return FormatClock("{1:D2}:{2:D2}", span);
}

std::string ToTimerString(Base::TimeSpan span) {
    return Base::Format("{0:D2}:{1:D2}", span.Hours() * MINUTES_PER_HOUR + span.Minutes(), span.Seconds());
}

std::string ToShortTimeString(Base::TimeSpan span) {
    return Base::Format("{0}:{1:D2}:{2:D2}", span.Days() * HOURS_PER_DAY + span.Hours(), span.Minutes(),
                        span.Seconds());
}

}  // namespace TimeSpanExtension
