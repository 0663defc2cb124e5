#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/date_time.h"

namespace StringExtension {

/// Shortens every run of more than three digits: "Score 12345 of 1000000" becomes "Score 12.3k of 1M".
std::string GetShortNumberForm(std::string_view s);

std::string RemoveChars(std::string_view s, char32_t removeChar);
std::string RemoveCharsNewline(std::string_view s);
/// Spaces only; tabs stay.
std::string RemoveCharsWhiteSpace(std::string_view s);
/// Line feeds stay.
std::string RemoveCharsControl(std::string_view s);

/// Each capital begins a word: "UIElement" becomes "u_i_element".
std::string PascalToSnakeCase(std::string_view s);
/// Compares as people read: invisible formatting characters and controls other than white space are passed
/// over on both sides, so "ab" is found in "a", soft hyphen, "b". Letter case counts. A `find` made only of
/// such characters occurs nowhere. Canonical equivalents are not folded: a precomposed "é" does not match "e"
/// followed by a combining acute accent, and "e" is found in the latter.
std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);

float ParseFloat(std::string_view str, float defaultValue = 0);
int ParseInt(std::string_view str, int defaultValue = 0);
std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue = 0);

inline bool IsNullOrEmpty(std::string_view s) {
    return s.empty();
}

/// Counted in code points; -1 when none matches.
int IndexOf(std::string_view s, const Base::Callback<bool(char32_t)>& callback);
int LastIndexOf(std::string_view s, const Base::Callback<bool(char32_t)>& callback);

}  // namespace StringExtension

namespace TimeSpanExtension {

/// These three drop the larger units, and show zeros for a span that is not positive.
std::string ToHHMMSS(Base::TimeSpan span);
std::string ToHHMM(Base::TimeSpan span);
std::string ToMMSS(Base::TimeSpan span);
/// Minutes, with the hours counted in, and seconds: "62:03".
std::string ToTimerString(Base::TimeSpan span);
/// Hours, with the days counted in, minutes and seconds: "25:03:04".
std::string ToShortTimeString(Base::TimeSpan span);

}  // namespace TimeSpanExtension
