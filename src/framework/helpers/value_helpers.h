#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <type_traits>

#include "base/text.h"

namespace Quorin::Helpers {

namespace CollectionsHelper {

template <class Sequence>
bool IsEmpty(const Sequence& sequence) {
    return std::begin(sequence) == std::end(sequence);
}

/// For a pointer to a sequence, or an optional one.
template <class Nullable>
bool IsNullOrEmpty(const Nullable& sequence) {
    return !sequence || IsEmpty(*sequence);
}

template <class Collection>
bool IsValidIndex(const Collection& collection, int index) {
    return index >= 0 && index < std::ssize(collection);
}

/// These two wrap around, and answer -1 for an empty collection.
template <class Collection>
int GetNextIndex(const Collection& collection, int index) {
    if (IsEmpty(collection)) {
        return -1;
    }
    return index < std::ssize(collection) - 1 ? index + 1 : 0;
}

template <class Collection>
int GetPreviousIndex(const Collection& collection, int index) {
    if (IsEmpty(collection)) {
        return -1;
    }
    return index > 0 ? index - 1 : static_cast<int>(std::size(collection)) - 1;
}

template <class Collection, class Formatter>
requires(!std::is_convertible_v<Formatter, std::string_view>) std::string
    ToFormatedString(const Collection& collection, Formatter formatter, std::string_view separator = ", ",
                     std::string_view itemPrefix = {}, std::string_view itemPostfix = {}) {
    std::vector<std::string> pieces;
    for (const auto& item : collection) {
        pieces.push_back(Base::Format("{0}{1}{2}", itemPrefix, formatter(item), itemPostfix));
    }
    return Base::Join(pieces, separator);
}

template <class Collection>
std::string ToFormatedString(const Collection& collection, std::string_view separator = ", ",
                             std::string_view itemPrefix = {}, std::string_view itemPostfix = {}) {
    return ToFormatedString(
        collection, [](const auto& item) { return Base::ToText(item); }, separator, itemPrefix, itemPostfix);
}

template <class Collection>
std::string ToString(const Collection& collection, std::string_view separator = ", ",
                     std::string_view itemPrefix = {}, std::string_view itemPostfix = {}) {
    return ToFormatedString(collection, separator, itemPrefix, itemPostfix);
}

}  // namespace CollectionsHelper

/// Bounds for numbers; not-a-number passes through.
namespace NormalizeHelper {

/// At least `minValue`.
template <class Number>
Number Min(Number currentValue, std::type_identity_t<Number> minValue) {
    return currentValue < minValue ? minValue : currentValue;
}

/// At most `maxValue`.
template <class Number>
Number Max(Number currentValue, std::type_identity_t<Number> maxValue) {
    return currentValue > maxValue ? maxValue : currentValue;
}

/// Tests the lower bound first.
template <class Number>
Number MinMax(Number currentValue, std::type_identity_t<Number> minValue,
              std::type_identity_t<Number> maxValue) {
    return currentValue < minValue ? minValue : Max(currentValue, maxValue);
}

}  // namespace NormalizeHelper

namespace DeviceHelper {

/// The framework knows no device id; the general modules have one.
inline std::optional<std::string> GetDeviceID() {
    return std::nullopt;
}

}  // namespace DeviceHelper

}  // namespace Quorin::Helpers
