#include "framework/json/json_value.h"

#include <cmath>

#include "base/errors.h"
#include "base/text.h"

namespace Quorin::Json {

namespace {

constexpr const char* OUT_OF_RANGE = "The JSON number is too large.";

bool IsWholeNumber(const std::string& text) {
    const std::string trimmed = Base::Trim(text);
    const std::size_t firstDigit = trimmed.starts_with('-') || trimmed.starts_with('+') ? 1 : 0;
    return trimmed.size() > firstDigit &&
           trimmed.find_first_not_of("0123456789", firstDigit) == std::string::npos;
}

template <class Number, class... Wider>
std::optional<JsonScalar> FirstThatFits(const std::string& text) {
    if (const std::optional<Number> number = Base::TryParse<Number>(text)) {
        return *number;
    }
    if constexpr (sizeof...(Wider) > 0) {
        return FirstThatFits<Wider...>(text);
    } else {
        return std::nullopt;
    }
}

/// Only where the Single gives back the number as written, in the digits that it is written with: 123.456789
/// would lose its last digits, and 1e-50 all of them.
std::optional<float> SingleThatHolds(const std::string& text) {
    const std::optional<float> single = Base::TryParse<float>(text);
    if (!single || !std::isfinite(*single)) {
        return single;
    }
    const std::optional<double> exact = Base::TryParse<double>(text);
    return exact == Base::TryParse<double>(Base::NumberText(*single, "G7")) ? single : std::nullopt;
}

JsonScalar ParseScalar(const std::string& text) {
    if (IsWholeNumber(text)) {
        const auto number = FirstThatFits<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t>(text);
        return number ? *number : throw Base::FormatError(OUT_OF_RANGE);
    }
    if (const std::optional<float> number = SingleThatHolds(text)) {
        return *number;
    }
    if (const std::optional<bool> flag = Base::TryParseBool(text)) {
        return *flag;
    }
    try {
        return Base::Parse<double>(text);
    } catch (const Base::FormatError&) {
        return JsonString(text);
    } catch (const Base::OverflowError&) {
        throw Base::FormatError(OUT_OF_RANGE);
    }
}

}  // namespace

std::shared_ptr<JsonValue> JsonValue::Parse(const JsonString& text) {
    return std::make_shared<JsonValue>(text ? ParseScalar(*text) : JsonScalar());
}

JsonNodeType JsonValue::NodeType() const {
    const TypeCode code = ValueTypeCode();
    if (code == TypeCode::Boolean) {
        return JsonNodeType::Boolean;
    }
    return code >= TypeCode::Int32 && code <= TypeCode::Double ? JsonNodeType::Numeric : JsonNodeType::String;
}

TypeCode JsonValue::ValueTypeCode() const {
    using enum TypeCode;
    constexpr TypeCode BY_ALTERNATIVE[] = {Empty,  Boolean, Int32,  UInt32, Int64,
                                           UInt64, Single,  Double, String};
    return BY_ALTERNATIVE[_value.index()];
}

}  // namespace Quorin::Json
