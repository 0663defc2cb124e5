#pragma once

// The templates behind `TypeOf`. Include "base/type.h" or "base/type_builder.h" instead of this.

#include "base/type.h"

namespace Base {

namespace Detail {

/// The only way to change a descriptor.
class TypeEditor {
public:
    static const Type& Define(std::type_index index, const TypeShape& shape);
    static void Register(const Type& type, std::string_view fullName);
    static void SetParent(const Type& type, const Type& parent, Upcast toParent);
    static void SetEnumMembers(const Type& type, std::vector<EnumMember> members);
    static void AddField(Type& type, std::string_view name, const Type& valueType, const FieldAccess& access);
    static void SetOperations(Type& type, const OpaqueOperations& operations);

private:
    friend class Base::Type;

    static Type& Intern(std::type_index index);
    static void Describe(Type& type);
};

}  // namespace Detail

/// What `static void Describe(Base::TypeBuilder<Door>& type)` fills in. Using it takes "base/type_builder.h".
///
///     type.Extends<Furniture>().Field("_hinge", &Door::_hinge).Property("text", &Door::Text,
///     &Door::SetText);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : _type(type) {}

    /// The parent's fields come with it.
    template <class Parent>
    TypeBuilder& Extends();

    template <class Member, class Owner>
    TypeBuilder& Field(std::string_view name, Member Owner::*member);

    /// Both are member functions, or closures without captures that take the instance first. A property
    /// without a setter is written out but never read in.
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter = nullptr);

    /// Makes the kind `Opaque`. The table must last as long as the process.
    void Opaque(const OpaqueOperations& operations) { Detail::TypeEditor::SetOperations(_type, operations); }

private:
    Type& _type;
};

namespace Detail {

template <class T, template <class...> class Template>
constexpr bool IS_INSTANCE_OF = false;
template <template <class...> class Template, class... Arguments>
constexpr bool IS_INSTANCE_OF<Template<Arguments...>, Template> = true;

template <class T>
concept FixedList = requires(T list) {
    list.fill(list[0]);
};

template <class T>
concept KeyedMap = requires(T map, typename T::key_type key) {
    typename T::mapped_type;
    map[key];
};

[[noreturn]] void ThrowWrongCount(std::size_t expected, std::size_t count);

template <class T>
void ShapeList(TypeShape& shape) {
    using Item = typename T::value_type;
    static_assert(!std::is_same_v<T, std::vector<bool>>, "The items of a std::vector<bool> have no address.");
    shape.kind = TypeKind::List;
    shape.element = &TypeOf<Item>();
    shape.count = [](const void* list) { return static_cast<const T*>(list)->size(); };
    shape.item = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
    if constexpr (std::is_default_constructible_v<Item>) {
        shape.resize = [](void* list, std::size_t count) {
            if constexpr (IS_INSTANCE_OF<T, std::vector>) {
                T(count).swap(*static_cast<T*>(list));
            } else if (count == std::tuple_size_v<T>) {
                *static_cast<T*>(list) = T();
            } else {
                ThrowWrongCount(std::tuple_size_v<T>, count);
            }
        };
    }
}

template <class T>
void ShapeOptional(TypeShape& shape) {
    shape.kind = TypeKind::Optional;
    shape.element = &TypeOf<typename T::value_type>();
    shape.count = [](const void* held) -> std::size_t { return static_cast<const T*>(held)->has_value(); };
    shape.item = [](void* held, std::size_t) -> void* { return &**static_cast<T*>(held); };
    if constexpr (std::is_default_constructible_v<typename T::value_type>) {
        shape.resize = [](void* held, std::size_t count) {
            static_cast<T*>(held)->reset();
            if (count > 0) {
                static_cast<T*>(held)->emplace();
            }
        };
    }
}

template <class T>
void ShapeMap(TypeShape& shape) {
    using Key = typename T::key_type;
    shape.kind = TypeKind::Map;
    shape.key = &TypeOf<Key>();
    shape.element = &TypeOf<typename T::mapped_type>();
    shape.count = [](const void* map) -> std::size_t { return static_cast<const T*>(map)->size(); };
    shape.resize = [](void* map, std::size_t) { static_cast<T*>(map)->clear(); };
    shape.entry = [](void* map, const void* key) -> void* {
        return &(*static_cast<T*>(map))[*static_cast<const Key*>(key)];
    };
    shape.forEachEntry = [](void* map, Visitor<const void*, void*> visitor) {
        for (auto& [key, value] : *static_cast<T*>(map)) {
            visitor(&key, &value);
        }
    };
}

template <class T>
void ShapePointer(TypeShape& shape) {
    using Target = std::remove_const_t<typename T::element_type>;
    shape.kind = TypeKind::Pointer;
    shape.element = &TypeOf<Target>();
    shape.share = [](const void* pointer) {
        const T& owner = *static_cast<const T*>(pointer);
        return std::shared_ptr<void>(owner, static_cast<void*>(const_cast<Target*>(owner.get())));
    };
    shape.point = [](void* pointer, const std::shared_ptr<void>& target) {
        *static_cast<T*>(pointer) = T(target, static_cast<Target*>(target.get()));
    };
}

template <class T>
void ShapeObject(TypeShape& shape) {
    shape.toObject = [](void* instance) -> Object* { return static_cast<T*>(instance); };
    shape.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    // Catching a pointer is the language's only test of derivation that needs no instance.
    shape.throwPointer = [] { throw static_cast<T*>(nullptr); };
    shape.catchesPointer = [](void (*throwPointer)()) {
        try {
            throwPointer();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    };
}

template <class T>
void ShapeClass(TypeShape& shape) {
    shape.kind = TypeKind::Class;
    if constexpr (requires(TypeBuilder<T> builder) { T::Describe(builder); }) {
        shape.describe = [](Type& type) {
            TypeBuilder<T> builder(type);
            T::Describe(builder);
        };
    } else if constexpr (requires { Description<T>::Describe; }) {
        shape.describe = [](Type& type) {
            TypeBuilder<T> builder(type);
            Description<T>::Describe(builder);
        };
    }
    if constexpr (std::is_convertible_v<T*, Object*>) {
        ShapeObject<T>(shape);
    }
}

template <class T>
void ShapeFactory(TypeShape& shape) {
    shape.create = []() -> void* { return new T(); };
    shape.destroy = [](void* instance) { std::default_delete<T>()(static_cast<T*>(instance)); };
    if constexpr (requires(T instance) { instance.weak_from_this(); }) {
        shape.createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
}

template <class T>
TypeShape ShapeOf() {
    static_assert(sizeof(T) > 0, "Include the header that defines the type.");
    TypeShape shape{};
    shape.size = sizeof(T);
    if constexpr (std::is_same_v<T, bool>) {
        shape.kind = TypeKind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        shape.kind = TypeKind::Integer;
        shape.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_enum_v<T>) {
        shape.kind = TypeKind::Enum;
        shape.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
    } else if constexpr (std::is_same_v<T, float>) {
        shape.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        shape.kind = TypeKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        shape.kind = TypeKind::String;
    } else if constexpr (IS_INSTANCE_OF<T, std::vector> || FixedList<T>) {
        ShapeList<T>(shape);
    } else if constexpr (IS_INSTANCE_OF<T, std::optional>) {
        ShapeOptional<T>(shape);
    } else if constexpr (IS_INSTANCE_OF<T, std::shared_ptr>) {
        ShapePointer<T>(shape);
    } else if constexpr (KeyedMap<T>) {
        ShapeMap<T>(shape);
    } else {
        ShapeClass<T>(shape);
    }
    if constexpr (std::is_default_constructible_v<T>) {
        ShapeFactory<T>(shape);
    }
    return shape;
}

}  // namespace Detail

template <class T>
const Type& TypeOf() {
    static const Type& type =
        Detail::TypeEditor::Define(typeid(T), Detail::ShapeOf<std::remove_cvref_t<T>>());
    return type;
}

}  // namespace Base
