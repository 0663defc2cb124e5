#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/text.h"

/// Splitting, joining and quoting for the plug-in's users.
namespace VantorStringUtils {

using Text = std::optional<std::string>;
using Texts = std::vector<std::string>;

inline const Texts EmptyStrings;

bool HasLength(const Text& text);
/// Whether there is anything but white space.
bool HasText(const Text& text);
bool IsNullOrEmpty(const Text& text);
Text GetTextOrNull(const Text& value);

/// Cuts at each of the `delimiters`. `quoteChars` holds pairs of an opening and a closing character, between
/// which nothing is cut; stretches do not nest, and the quotes stay in their token.
Texts Split(const Text& s, const Text& delimiters, bool trimTokens, bool ignoreEmptyTokens,
            const Text& quoteChars = {});
Texts CommaDelimitedListToStringList(const Text& s);
Texts DelimitedListToStringList(const Text& input, const Text& delimiter);
/// Keeps empty tokens, except after a final delimiter.
Texts QuoteDelimitedListToStringList(const Text& s, char32_t quoteChar, char32_t delimiter, bool trim);

/// "null" for no collection.
template <class Collection>
std::string CollectionToDelimitedString(const Collection* collection, std::string_view delimiter) {
    if (!collection) {
        return "null";
    }
    Texts texts;
    for (const auto& item : *collection) {
        texts.push_back(Base::ToText(item));
    }
    return Base::Join(texts, delimiter);
}

template <class Collection>
std::string CollectionToCommaDelimitedString(const Collection* collection) {
    return CollectionToDelimitedString(collection, ",");
}

template <class Item>
std::string ArrayToDelimitedString(const std::vector<Item>* array, std::string_view delimiter) {
    return CollectionToDelimitedString(array, delimiter);
}

template <class Item>
std::string ArrayToCommaDelimitedString(const std::vector<Item>* array) {
    return CollectionToCommaDelimitedString(array);
}

std::string StripFirstAndLastCharacter(std::string_view text);
std::string Surround(Base::FormatArgument fix, Base::FormatArgument target);
std::string Surround(Base::FormatArgument prefix, Base::FormatArgument target, Base::FormatArgument suffix);
/// Knows "\t", "\r", "\n" and the doubled backslash; any other backslash stays.
Text ConvertEscapedCharacters(const Text& input);
/// Undoes the quoting of a field of a comma-separated list.
std::string UnQuote(const Text& value);

/// "value=count", or just the value for a count of 1.
std::string CombineStringWithCount(const std::string& value, int count);
bool TryParsingCombinedStringWithCount(const Text& combined, Text& value, int& count);

template <class Number>
requires std::is_arithmetic_v<Number> std::string ToUniString(Number value) {
    return std::is_same_v<Number, bool> ? Base::ToLower(Base::ToText(value)) : Base::ToText(value);
}

}  // namespace VantorStringUtils
