#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/type.h"
#include "base/value.h"

/// A small, lenient JSON reader and writer, driven by type descriptors.
///
/// The target type decides what is read: a value of another kind is dropped, and broken structure quietly
/// gives null at the level where it is found. `Base::Value` stands for "any type", a `std::optional` or a
/// `std::shared_ptr` for a value that may be null. A class's data members count, and its properties do not.
namespace PlainJson {

namespace JSONParser {

/// Reads the first value of the text over `target`, and says whether there was one of that type. Throws
/// `Base::FormatError` for text that is cut off or too deeply nested, and for what names no enumeration
/// member, identifier or date.
bool Parse(std::string_view jsonString, const Base::Type& type, void* target);

}  // namespace JSONParser

namespace JSONSerializer {

/// Whether the next `Serialize` writes enumerations by name.
bool SerializeEnumAsString();
void SetSerializeEnumAsString(bool isByName);

/// Compact and pure ASCII. Null members are left out.
std::string Serialize(const Base::Type& type, const void* instance);

}  // namespace JSONSerializer

namespace Json {

template <class T>
std::optional<T> Deserialize(std::string_view json) {
    T value{};
    if (!JSONParser::Parse(json, Base::TypeOf<T>(), &value)) {
        return std::nullopt;
    }
    return value;
}

template <class T>
std::string Serialize(const T& obj) {
    return JSONSerializer::Serialize(Base::TypeOf<T>(), &obj);
}

/// What is left of a value after writing it and reading it back.
template <class T>
std::optional<T> SerializeTest(const T& obj) {
    return Deserialize<T>(Serialize(obj));
}

}  // namespace Json

namespace JsonConvert {

template <class T>
std::optional<T> DeserializeObject(std::string_view serialize) {
    return Json::Deserialize<T>(serialize);
}

/// An instance of `type`, or null.
std::shared_ptr<void> DeserializeObject(std::string_view serialize, const Base::Type& type);

template <class T>
std::string SerializeObject(const T& serialize) {
    return Json::Serialize(serialize);
}

}  // namespace JsonConvert

}  // namespace PlainJson
