#pragma once

#include <string>
#include <typeindex>

#include "base/object.h"

// Markers that tell an editor how to present a field; `Serialization::SerializeUtility::MarkField` attaches
// them. They do nothing in the game.

struct PropertyAttribute {};

struct ButtonAttribute : PropertyAttribute {};
struct EnumFlagsAttribute : PropertyAttribute {};
struct SceneNameAttribute : PropertyAttribute {};
struct VectorCompactAttribute : PropertyAttribute {};
struct OverrideAttribute {};

/// A list with one item for each member of an enumeration.
struct EnumArrayAttribute : PropertyAttribute {
    EnumArrayAttribute(std::string propertyName, std::type_index enumType)
        : PropertyName(std::move(propertyName)), EnumType(enumType) {}

    std::string PropertyName;
    std::type_index EnumType;
};

/// A field whose edits go through a property's setter.
struct PropertyValueAttribute : PropertyAttribute {
    explicit PropertyValueAttribute(std::string propertySetter) : PropertyName(std::move(propertySetter)) {}

    std::string PropertyName;
};

struct SortingLayerAttribute : PropertyValueAttribute {
    using PropertyValueAttribute::PropertyValueAttribute;
};

/// An asset link, limited to one kind of asset.
struct ResourceLinkAttribute : PropertyAttribute {
    explicit ResourceLinkAttribute(std::type_index type = typeid(Base::Object)) : resourceType(type) {}

    std::type_index resourceType;
};
