#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "base/object.h"

namespace Base {

class Type;

template <class T>
class TypeBuilder;

/// The one descriptor of any complete type; the same type always gives the same object.
template <class T>
const Type& TypeOf();

/// Specialise this with `static void Describe(TypeBuilder<T>&)` for a type that cannot describe itself. The
/// specialisation must be declared wherever `TypeOf<T>` is used.
template <class T>
struct Description {};

enum class TypeKind {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Enum,
    /// Everything else, `DateTime` and `Value` included. Without a description it has no fields.
    Class,
    /// `std::vector` (not of bool) and `std::array`.
    List,
    Optional,
    Map,
    /// `std::shared_ptr`.
    Pointer,
    /// A class whose description has given it operations of its own.
    Opaque,
};

/// Borrows a closure for the length of one call.
template <class... Args>
class Visitor {
public:
    template <class Function>
    Visitor(const Function& function)
        : _function(&function),
          _call([](const void* held, Args... args) { (*static_cast<const Function*>(held))(args...); }) {}

    void operator()(Args... args) const { _call(_function, args...); }

private:
    const void* _function;
    void (*_call)(const void*, Args...);
};

/// Base of the operations table of an opaque type.
struct OpaqueOperations {
    virtual ~OpaqueOperations() = default;
};

/// A value whose type is known at run time only.
struct Instance {
    const Type* type = nullptr;
    void* address = nullptr;
};

namespace Detail {

using Upcast = void* (*)(void*);

/// Room for a member pointer or a closure without captures.
struct MemberBytes {
    std::size_t words[2];
};

/// How to reach one member. A data member has `address`, and a property `read` and perhaps `edit`.
struct FieldAccess {
    void* (*address)(const FieldAccess&, void* instance);
    void (*read)(const FieldAccess&, void* instance, Visitor<const void*>);
    void (*edit)(const FieldAccess&, void* instance, Visitor<void*>);
    void (*assign)(void* to, const void* from);
    MemberBytes getter;
    MemberBytes setter;
};

/// What only the compiler knows of a type. Whatever does not apply stays null.
struct TypeShape {
    TypeKind kind;
    std::size_t size;
    bool isSigned;
    const Type* element;
    const Type* key;

    void (*describe)(Type&);
    void* (*create)();
    void (*destroy)(void*);
    std::shared_ptr<void> (*createShared)();

    Object* (*toObject)(void*);
    void* (*fromObject)(Object*);
    void (*throwPointer)();
    bool (*catchesPointer)(void (*throwPointer)());

    std::size_t (*count)(const void*);
    void (*resize)(void*, std::size_t);
    void* (*item)(void*, std::size_t);
    void* (*entry)(void* map, const void* key);
    void (*forEachEntry)(void* map, Visitor<const void*, void*>);
    std::shared_ptr<void> (*share)(const void* pointer);
    void (*point)(void* pointer, const std::shared_ptr<void>& target);
};

class TypeEditor;

}  // namespace Detail

/// A described data member or property. `instance` is always the address of a value of the type whose
/// `Fields()` listed it.
class Field {
public:
    const std::string& Name() const { return _name; }
    const Type& ValueType() const { return *_type; }
    bool IsProperty() const { return !_access.address; }
    bool IsWritable() const { return _access.address || _access.edit; }

    /// Null for a property.
    void* Address(void* instance) const;
    /// Shows the visitor the value.
    void Read(const void* instance, Visitor<const void*> visitor) const;
    /// Lets the visitor change the value; a property is read before and set afterwards.
    void Edit(void* instance, Visitor<void*> visitor) const;
    /// Assigns this member of `from` to that of `to`; does nothing when it is not writable.
    void Copy(const void* from, void* to) const;

private:
    friend class Detail::TypeEditor;

    void* Owner(const void* instance) const;

    std::string _name;
    const Type* _type = nullptr;
    Detail::FieldAccess _access{};
    /// From the listing type up to the one that described the member.
    std::vector<Detail::Upcast> _upcasts;
};

struct EnumMember {
    std::string name;
    std::int64_t value;
};

/// What asset loading, copying and serialization know of a type. Descriptors last as long as the process,
/// and any thread may use them. An operation that does not fit the kind is an `InvalidOperationError`.
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    /// A registered type, or null.
    static const Type* Find(std::string_view fullName);
    /// Of a type that was never registered nor given to `TypeOf`, only the name is known.
    static const Type& Of(std::type_index index);
    /// The object's most derived type.
    static const Type& Of(const Object& object) { return Of(typeid(object)); }

    /// The registered name, or else the C++ name with dots: "Kelvary.Door".
    const std::string& FullName() const { return _fullName; }
    /// "Door".
    const std::string& Name() const { return _name; }
    std::type_index Index() const { return _index; }
    TypeKind Kind() const;

    bool operator==(const Type& other) const { return this == &other; }
    template <class T>
    bool Is() const {
        return _index == typeid(T);
    }

    // Classes

    /// As described or registered; null for none.
    const Type* Parent() const;
    /// Whether this is `other` or derives from it. Among `Object`s any public base counts, also an interface.
    bool IsA(const Type& other) const;
    /// Data members, then properties; within each the parent's first, in the order of description.
    const std::vector<Field>& Fields() const;
    const Field* FindField(std::string_view name) const;

    bool CanCreate() const { return _shape.create != nullptr; }
    /// A value-initialised instance.
    std::shared_ptr<void> Create() const;

    /// Whether the type derives from `Object`, which the next five need.
    bool IsObject() const { return _shape.toObject != nullptr; }
    std::unique_ptr<Object> CreateObject() const;
    std::shared_ptr<Object> CreateSharedObject() const;
    Object* ToObject(void* instance) const;
    /// The object's address as this type; null when it is not one.
    void* Cast(const Object* object) const;
    bool IsInstance(const Object& object) const { return IsObject() && Cast(&object); }

    // Integers and enumerations

    std::size_t ByteSize() const { return _shape.size; }
    bool IsSigned() const { return _shape.isSigned; }
    /// An unsigned 64-bit number passes through these two as its bits.
    std::int64_t GetInteger(const void* instance) const;
    /// Throws `OverflowError` for what does not fit.
    void SetInteger(void* instance, std::int64_t value) const;
    /// Empty for an enumeration that was not registered.
    const std::vector<EnumMember>& EnumMembers() const { return _enumMembers; }
    const EnumMember* FindEnumMember(std::string_view name) const;
    const EnumMember* FindEnumMember(std::int64_t value) const;

    // Lists, optionals (which hold no item or one), maps and pointers

    /// The type of the items, of the mapped values, or that the pointer declares.
    const Type& ElementType() const;
    std::size_t Count(const void* container) const;
    /// Empties the container, then gives a list or an optional `count` value-initialised items.
    void Reset(void* container, std::size_t count = 0) const;
    void* Item(const void* container, std::size_t index) const;

    const Type& KeyType() const;
    /// The value for a key, which is added when it is new.
    void* Entry(void* map, const void* key) const;
    /// Visits each key and its value.
    void ForEachEntry(const void* map, Visitor<const void*, void*> visitor) const;

    /// The target as its most derived type; the address is null for a null pointer.
    Instance Pointee(const void* pointer) const;
    /// Null also when the target is no `Object`.
    std::shared_ptr<Object> PointeeObject(const void* pointer) const;
    /// Throws `InvalidCastError` for an object that is not of the element type.
    void SetPointee(void* pointer, const std::shared_ptr<Object>& target) const;
    /// Points at a new instance of `type`, the element type or one derived from it, and gives its address.
    void* CreatePointee(void* pointer, const Type& type) const;

    /// The table of an opaque type, when it is a `Table`; otherwise null.
    template <class Table>
    const Table* Operations() const {
        return dynamic_cast<const Table*>(AnyOperations());
    }

private:
    friend class Detail::TypeEditor;

    explicit Type(std::type_index index);

    const OpaqueOperations* AnyOperations() const;
    void EnsureDescribed() const;

    std::type_index _index;
    std::string _fullName;
    std::string _name;
    Detail::TypeShape _shape{TypeKind::Class};
    std::vector<EnumMember> _enumMembers;

    std::atomic<bool> _isDescribed = false;
    const Type* _parent = nullptr;
    Detail::Upcast _toParent = nullptr;
    std::vector<Field> _fields;
    const OpaqueOperations* _operations = nullptr;
};

/// The object as its most derived type.
Instance InstanceOf(const Object& object);

}  // namespace Base

#include "base/type_shapes.h"
