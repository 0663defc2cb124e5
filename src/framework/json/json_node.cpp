#include "framework/json/json_node.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/errors.h"
#include "base/text.h"
#include "framework/json/json_containers.h"
#include "framework/json/json_string_formatter.h"
#include "framework/json/json_value.h"

namespace Quorin::Json {

namespace {

[[noreturn]] void ThrowNot(const std::string& kind) {
    throw Base::InvalidCastError("The JSON node is not " + kind + ".");
}

template <class Integer, class Number>
bool Fits(Number number) {
    using Limits = std::numeric_limits<Integer>;
    if constexpr (std::is_floating_point_v<Number>) {
        // The largest 64-bit integers are no doubles, but the power of two above them is.
        return number >= static_cast<double>(Limits::min()) && number < std::ldexp(1.0, Limits::digits);
    } else {
        return std::in_range<Integer>(+number);
    }
}

template <class Target, class Number>
Target FromNumber(Number number) {
    if constexpr (std::is_same_v<Target, JsonString>) {
        if constexpr (std::is_floating_point_v<Number>) {
            return Base::NumberText(number, std::is_same_v<Number, float> ? "G7" : "G15");
        } else {
            return Base::ToText(number);
        }
    } else if constexpr (std::is_same_v<Target, bool> || std::is_floating_point_v<Target>) {
        return static_cast<Target>(number);
    } else {
        if constexpr (std::is_floating_point_v<Number>) {
            number = std::nearbyint(number);
        }
        if (!Fits<Target>(number)) {
            throw Base::OverflowError("The JSON number is out of range.");
        }
        return static_cast<Target>(number);
    }
}

template <class Target>
Target FromText(const JsonString& text) {
    if constexpr (std::is_same_v<Target, JsonString>) {
        return text;
    } else if (!text) {
        ThrowNot("a value with text");
    } else if constexpr (std::is_same_v<Target, bool>) {
        const std::optional<bool> value = Base::TryParseBool(*text);
        return value ? *value : throw Base::FormatError("The JSON string is not a boolean.");
    } else {
        return Base::Parse<Target>(*text);
    }
}

template <class Target>
struct Converter {
    Target operator()(std::monostate) const { ThrowNot("a value"); }
    Target operator()(const JsonString& text) const { return FromText<Target>(text); }
    Target operator()(auto number) const { return FromNumber<Target>(number); }
};

}  // namespace

JsonNodePointer JsonNode::ParseJsonString(const std::string& text) {
    return JsonStringFormatter().Deserialize(text);
}

JsonArray& JsonNode::ToArray() {
    ThrowNot("an array");
}

JsonObject& JsonNode::ToObject() {
    ThrowNot("an object");
}

void JsonNode::AddRange(JsonNode&) {
    ThrowNot("an object or an array");
}

void JsonNode::Clear() {
    ThrowNot("an object or an array");
}

void JsonNode::Add(JsonNodePointer) {
    ThrowNot("an array");
}

void JsonNode::Add(Key, JsonNodePointer) {
    ThrowNot("an object");
}

void JsonNode::Set(Key, JsonNodePointer) {
    ThrowNot("an object");
}

void JsonNode::Set(Key key, JsonScalar value) {
    Set(key, std::make_shared<JsonValue>(std::move(value)));
}

std::shared_ptr<JsonObject> JsonNode::OptObject(Key key) const {
    return std::dynamic_pointer_cast<JsonObject>(Find(key));
}

template <class T>
T JsonNode::To() const {
    if (!Scalar()) {
        ThrowNot("a value");
    }
    return std::visit(Converter<T>(), *Scalar());
}

template <class T>
T JsonNode::ToOr(const T& defaultValue) const {
    try {
        return To<T>();
    } catch (const Base::Error&) {
        return defaultValue;
    }
}

template bool JsonNode::To<bool>() const;
template bool JsonNode::ToOr(const bool&) const;
template std::int32_t JsonNode::To<std::int32_t>() const;
template std::int32_t JsonNode::ToOr(const std::int32_t&) const;
template std::int64_t JsonNode::To<std::int64_t>() const;
template std::int64_t JsonNode::ToOr(const std::int64_t&) const;
template std::uint32_t JsonNode::To<std::uint32_t>() const;
template std::uint32_t JsonNode::ToOr(const std::uint32_t&) const;
template std::uint64_t JsonNode::To<std::uint64_t>() const;
template std::uint64_t JsonNode::ToOr(const std::uint64_t&) const;
template float JsonNode::To<float>() const;
template float JsonNode::ToOr(const float&) const;
template double JsonNode::To<double>() const;
template double JsonNode::ToOr(const double&) const;
template JsonString JsonNode::To<JsonString>() const;
template JsonString JsonNode::ToOr(const JsonString&) const;

}  // namespace Quorin::Json
