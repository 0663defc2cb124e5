#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/type_builder.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

/// Values of a type that the author chooses, for components and settings, whose own fields have fixed types.
namespace Serialization {

/// Only the first seven can be held.
enum class SerializedType {
    Boolean = 1,
    Integer,
    Float,
    String,
    ObjectReference,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    AnimationCurve,
    Bounds,
    Gradient,
    Quaternion,
    Generic
};

/// A named bool, int, float, `std::string`, `Ref<SceneObject>`, `Vector2` or `Vector3`; an enumeration counts
/// as an int. Choosing any other type throws `Base::KeyNotFoundError`.
class SerializedValue {
public:
    static void Describe(Base::TypeBuilder<SerializedValue>& type);

    SerializedValue() = default;
    SerializedValue(const Base::Type& pType, std::string name);

    template <class T>
    SerializedValue(const T& value, std::string name) : SerializedValue(Base::TypeOf<T>(), std::move(name)) {
        SetValue(value);
    }

    void SetParameterType(const Base::Type& pType);

    /// Empty for a type that cannot be held.
    std::any Value() const;

    /// Throws `Base::InvalidCastError` for a value of another type than the chosen one.
    template <class T>
    void SetValue(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            Assign(static_cast<int>(value));
        } else {
            Assign(value);
        }
    }

    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Engine::Ref<Engine::SceneObject> objectValue;
    Engine::Vector2 vector2Value;
    Engine::Vector3 vector3Value;
    SerializedType parameterType{};
    std::string parameterName;

private:
    void Assign(const std::any& value);
};

/// A value of any described type, authored as "type" (its full name) and "json".
class JSONSerializedValue {
public:
    static void Describe(Base::TypeBuilder<JSONSerializedValue>& type);

    /// Null unless the value is exactly a `T`. That of an unknown type is a `Base::Value`. The first call
    /// after loading reads the text, and throws the reader's errors.
    template <class T>
    T* Value() {
        OnAfterDeserialize();
        return _valueType && _valueType->Is<T>() ? static_cast<T*>(_value.get()) : nullptr;
    }

    template <class T>
    void SetValue(T value) {
        Base::RegisterType<T>(std::string(Base::TypeOf<T>().FullName()));
        Hold(Base::TypeOf<T>(), std::make_shared<T>(std::move(value)));
    }

private:
    void Hold(const Base::Type& type, std::shared_ptr<void> value);
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    std::string _json;
    std::string _type;
    bool _isUnread = false;
    const Base::Type* _valueType = nullptr;
    std::shared_ptr<void> _value;
};

/// One field's value as `PlainJson` text.
struct SerializedField {
    static void Describe(Base::TypeBuilder<SerializedField>& type);

    /// Does nothing when there is no such object or field, or the text holds no value of its type.
    void ApplyValue(Base::Object* obj) const;

    std::string field;
    std::string jsonValue;
};

/// Works on the described data members of a class and its bases.
namespace SerializeUtility {

/// Attaches a marker type to a field, for the whole process. Derived classes inherit it.
void MarkField(const Base::Type& type, std::string name, std::type_index attribute);

const Base::Field* GetDeepField(const Base::Type& type, std::string_view name);
/// The class's own first, and then those of each base in turn.
std::vector<const Base::Field*> GetDeepFields(const Base::Type& type);

/// The names and the places of the fields that carry the marker.
using NamedFields = std::vector<std::pair<std::string, Base::Instance>>;
NamedFields FindFields(const Base::Object& engineObject, std::type_index attribute = typeid(void));

/// The marked fields of both in which `instance` differs, with its values.
std::vector<SerializedField> DiffFields(const Base::Object& original, const Base::Object& instance,
                                        std::type_index attribute = typeid(void));

}  // namespace SerializeUtility

}  // namespace Serialization
