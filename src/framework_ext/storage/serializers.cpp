#include "framework_ext/storage/serializers.h"

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Modules::Quorin::Serialization::LibJson {

namespace {

using Base::Type;
using Base::Value;
using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

Value WriteColor(const Type& type, const void* from) {
    const Color color =
        type.Is<Color>() ? *static_cast<const Color*>(from) : static_cast<const Color32*>(from)->ToColor();
    return Value::Object({{"a", color.a}, {"r", color.r}, {"g", color.g}, {"b", color.b}});
}

void ReadColor(const Value& value, const Type& type, void* to) {
    const auto channel = [&value](const char* name) { return value.IsNull() ? 0 : value[name].AsFloat(); };
    const Color color{channel("r"), channel("g"), channel("b"), channel("a")};
    if (type.Is<Color>()) {
        *static_cast<Color*>(to) = color;
    } else {
        *static_cast<Color32*>(to) = Color32::From(color);
    }
}

Value WriteVector(const Type& type, const void* from) {
    if (type.Is<Vector2>()) {
        const auto& [x, y] = *static_cast<const Vector2*>(from);
        return Value::Object({{"x", x}, {"y", y}});
    }
    if (type.Is<Vector3>()) {
        const auto& [x, y, z] = *static_cast<const Vector3*>(from);
        return Value::Object({{"x", x}, {"y", y}, {"z", z}});
    }
    const auto& [x, y, z, w] = *static_cast<const Vector4*>(from);
    return Value::Object({{"x", x}, {"y", y}, {"z", z}, {"w", w}});
}

void ReadVector(const Value& value, const Type& type, void* to) {
    const auto axis = [&value](const char* name) { return value[name].AsFloat(); };
    if (type.Is<Vector2>()) {
        *static_cast<Vector2*>(to) = {axis("x"), axis("y")};
    } else if (type.Is<Vector3>()) {
        *static_cast<Vector3*>(to) = {axis("x"), axis("y"), axis("z")};
    } else {
        *static_cast<Vector4*>(to) = {axis("x"), axis("y"), axis("z"), axis("w")};
    }
}

}  // namespace

Base::Converter ColorConverter() {
    return {[](const Type& type) { return type.Is<Color>() || type.Is<Color32>(); }, WriteColor, ReadColor};
}

Base::Converter VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4) {
    const auto accepts = [=](const Type& type) {
        return (enableVector2 && type.Is<Vector2>()) || (enableVector3 && type.Is<Vector3>()) ||
               (enableVector4 && type.Is<Vector4>());
    };
    return {accepts, WriteVector, ReadVector};
}

}  // namespace Modules::Quorin::Serialization::LibJson
