#pragma once

#include <string_view>

#include "base/type.h"
#include "base/value.h"

namespace PlainJson {

/// Stands in for the fields of a type that has no description: date-times, curves, their keys, and the
/// engine's vectors, colours and rectangles.
class JSONCustomConverter {
public:
    /// The member that names a converter in the text.
    static constexpr std::string_view TYPE_MEMBER = "__type";

    virtual ~JSONCustomConverter() = default;

    /// By the name in `TYPE_MEMBER`.
    virtual bool IsCanBeDeserialized(std::string_view type) const = 0;
    virtual bool IsCanBeDeserialized(const Base::Type& type) const = 0;
    /// Whether its objects carry a `TYPE_MEMBER`, without which they are not read.
    virtual bool IsTagged() const { return false; }

    /// The object to write in the instance's place.
    virtual Base::Value Serialize(const void* instance) const = 0;
    /// Throws when a member is missing or of the wrong kind.
    virtual void Deserialize(const Base::Value& obj, void* instance) const = 0;
};

namespace Json {

/// Null for a type without one.
const JSONCustomConverter* FindConverter(const Base::Type& type);

}  // namespace Json

}  // namespace PlainJson
