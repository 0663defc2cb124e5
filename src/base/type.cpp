/*
 * Keeps one descriptor for each C++ type asked about and works on instances through untyped
 * pointers and the functions stored in the type's shape. A descriptor starts as little more than a
 * name; `TypeEditor` adds the shape, parent, registered name and enum members, and the fields are
 * collected when first needed, parents before children. One lock guards the registry. Operations
 * that a type lacks end in an `InvalidOperationError` from `Needed`, so callers can ask any type
 * for anything. Objects are handled by their actual type, which may be more derived than the
 * pointer to them.
 */
#include "base/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "base/errors.h"
#include "base/text.h"

namespace Base {

namespace {

/// Not a `Static`: descriptors say what the code is, so they outlast every run of the engine.
struct Registry {
    // Recursive, because functions that hold it call others that take it again: `Define` calls
    // `Intern`, and describing a type describes its parent.
    std::recursive_mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<Type>> byIndex;
    std::map<std::string, const Type*, std::less<>> byName;
};

Registry& TheRegistry() {
    // Built on first use, so static initializers of other source files can already use it, and
    // never destroyed.
    static Registry& registry = *new Registry;
    return registry;
}

std::string DottedName(std::type_index index) {
    if (index == typeid(std::string)) {
        return "string";
    }
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(index.name(), nullptr, nullptr, nullptr), std::free);
    // The anonymous namespace has to go before "::" turns into dots, or its marker would no longer
    // match: "Base::(anonymous namespace)::Registry" becomes "Base.Registry". If demangling fails,
    // the raw name serves.
    return Replace(Replace(demangled ? demangled.get() : index.name(), "(anonymous namespace)::", ""),
                   "::", ".");
}

/// Dots among template arguments do not count.
std::string LastName(std::string_view fullName) {
    // Only a dot outside all angle brackets starts a new name, so "Game.List<Base.Item>" gives
    // "List<Base.Item>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t position = 0; position < fullName.size(); ++position) {
        depth += (fullName[position] == '<') - (fullName[position] == '>');
        if (depth == 0 && fullName[position] == '.') {
            start = position + 1;
        }
    }
    return std::string(fullName.substr(start));
}

/// Passes on an operation that the type has.
template <class Operation>
Operation Needed(Operation operation, const Type& type, std::string_view lack) {
    if (!operation) {
        throw InvalidOperationError(Format("{0} {1}.", type.FullName(), lack));
    }
    return operation;
}

/// Calls the function with a zero of the built-in integer type that stores `type`.
template <class Function>
auto WithIntegerType(const Type& type, Function function) {
    Needed(type.Kind() == TypeKind::Integer || type.Kind() == TypeKind::Enum, type, "is no integer");
    switch (type.ByteSize()) {
        case 1:
            return type.IsSigned() ? function(std::int8_t()) : function(std::uint8_t());
        case 2:
            return type.IsSigned() ? function(std::int16_t()) : function(std::uint16_t());
        case 4:
            return type.IsSigned() ? function(std::int32_t()) : function(std::uint32_t());
        default:
            // Eight bytes have no unsigned case, since values travel as `std::int64_t`. An
            // unsigned value keeps its bits: the largest one reads as -1, and writing -1 restores
            // it.
            return function(std::int64_t());
    }
}

template <class Item, class Matches>
const Item* FirstWhere(const std::vector<Item>& items, Matches matches) {
    const auto found = std::find_if(items.begin(), items.end(), matches);
    // Points into the vector, so it is good only until the vector changes.
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

namespace Detail {

void ThrowWrongCount(std::size_t expected, std::size_t count) {
    throw ArgumentError(Format("expected {0} items, found {1}", expected, count));
}

Type& TypeEditor::Intern(std::type_index index) {
    const std::lock_guard lock(TheRegistry().lock);
    // The map owns the descriptor through a pointer, so its address survives rehashing. Others
    // store that address and compare types by it.
    std::unique_ptr<Type>& type = TheRegistry().byIndex[index];
    if (!type) {
        type.reset(new Type(index));
    }
    return *type;
}

const Type& TypeEditor::Define(std::type_index index, const TypeShape& shape) {
    const std::lock_guard lock(TheRegistry().lock);
    Type& type = Intern(index);
    // Size 0 marks a shape not yet filled in, as no C++ object has that size. The first definition
    // wins.
    if (type._shape.size == 0) {
        type._shape = shape;
    }
    return type;
}

void TypeEditor::Register(const Type& type, std::string_view fullName) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    const auto [entry, isNew] = registry.byName.try_emplace(std::string(fullName), &type);
    // Registering the same type again under its name does nothing; a second type under that name
    // is refused, and the first entry stays.
    if (entry->second != &type) {
        throw InvalidOperationError(Format("Two types are registered as \"{0}\".", fullName));
    }
    if (isNew) {
        Type& named = Intern(type._index);
        named._fullName = fullName;
        named._name = LastName(fullName);
    }
}

void TypeEditor::SetParent(const Type& type, const Type& parent, Upcast toParent) {
    const std::lock_guard lock(TheRegistry().lock);
    if (!type._parent) {
        // `type` is const here, so `Intern` is used to reach the same descriptor for writing.
        Type& child = Intern(type._index);
        child._parent = &parent;
        child._toParent = toParent;
    }
}

void TypeEditor::SetEnumMembers(const Type& type, std::vector<EnumMember> members) {
    const std::lock_guard lock(TheRegistry().lock);
    if (type._enumMembers.empty()) {
        Intern(type._index)._enumMembers = std::move(members);
    }
}

void TypeEditor::AddField(Type& type, std::string_view name, const Type& valueType,
                          const FieldAccess& access) {
    Field& field = type._fields.emplace_back();
    field._name = name;
    field._type = &valueType;
    field._access = access;
}

void TypeEditor::SetOperations(Type& type, const OpaqueOperations& operations) {
    // Only the address is kept, so the operations must live as long as the descriptor.
    type._operations = &operations;
}

void TypeEditor::Describe(Type& type) {
    if (type._shape.describe) {
        type._shape.describe(type);
    }
    // Tested after the callback, so a parent set by it still counts.
    if (type._parent) {
        // A copy, because the upcasts added below must not reach the parent's own fields.
        std::vector<Field> inherited = type._parent->Fields();
        for (Field& field : inherited) {
            // The step to the direct parent goes first, as `Owner` applies them in order: a field
            // of A seen from C through B gets C to B, then B to A.
            field._upcasts.insert(field._upcasts.begin(), type._toParent);
        }
        // A field of the type's own hides an inherited one of the same name.
        std::erase_if(inherited, [&](const Field& field) {
            return FirstWhere(type._fields, [&](const Field& own) { return own._name == field._name; });
        });
        type._fields.insert(type._fields.begin(), inherited.begin(), inherited.end());
    }
    // Plain fields come before properties, otherwise in order: a parent with field a and property
    // p and a child with field b give a, b, p.
    std::stable_partition(type._fields.begin(), type._fields.end(),
                          [](const Field& field) { return !field.IsProperty(); });
}

}  // namespace Detail

void* Field::Owner(const void* instance) const {
    void* owner = const_cast<void*>(instance);
    for (const Detail::Upcast upcast : _upcasts) {
        owner = upcast(owner);
    }
    return owner;
}

void* Field::Address(void* instance) const {
    // A property has no storage to point at, so callers must expect null.
    return IsProperty() ? nullptr : _access.address(_access, Owner(instance));
}

void Field::Read(const void* instance, Visitor<const void*> visitor) const {
    if (IsProperty()) {
        _access.read(_access, Owner(instance), visitor);
    } else {
        visitor(_access.address(_access, Owner(instance)));
    }
}

void Field::Edit(void* instance, Visitor<void*> visitor) const {
    if (!IsWritable()) {
        throw InvalidOperationError(Format("The property \"{0}\" cannot be set.", _name));
    }
    if (IsProperty()) {
        _access.edit(_access, Owner(instance), visitor);
    } else {
        visitor(Address(instance));
    }
}

void Field::Copy(const void* from, void* to) const {
    if (IsWritable()) {
        // Both instances must be of the type whose field list this came from, as the same upcasts
        // apply to each. A property that cannot be set is skipped here, whereas `Edit` throws.
        Read(from,
             [&](const void* source) { Edit(to, [&](void* target) { _access.assign(target, source); }); });
    }
}

// `_name` is computed from `_fullName`, which therefore has to be declared before it in the class.
Type::Type(std::type_index index) : _index(index), _fullName(DottedName(index)), _name(LastName(_fullName)) {}

const Type* Type::Find(std::string_view fullName) {
    const std::lock_guard lock(TheRegistry().lock);
    const auto found = TheRegistry().byName.find(fullName);
    return found == TheRegistry().byName.end() ? nullptr : found->second;
}

const Type& Type::Of(std::type_index index) {
    return Detail::TypeEditor::Intern(index);
}

void Type::EnsureDescribed() const {
    if (_isDescribed) {
        return;
    }
    // The flag is tested again under the lock, since another thread may have described the type
    // meanwhile; doing it twice would add its fields twice.
    const std::lock_guard lock(TheRegistry().lock);
    // A type with nothing to describe stays open: it may yet be defined, or be given a parent.
    if (!_isDescribed && (_shape.describe || _parent)) {
        Type& self = Detail::TypeEditor::Intern(_index);
        Detail::TypeEditor::Describe(self);
        self._isDescribed = true;
    }
}

TypeKind Type::Kind() const {
    // Operations are looked up only for classes, so asking an integer or enumeration for its kind
    // does not describe it.
    return _shape.kind == TypeKind::Class && AnyOperations() ? TypeKind::Opaque : _shape.kind;
}

const OpaqueOperations* Type::AnyOperations() const {
    EnsureDescribed();
    return _operations;
}

const Type* Type::Parent() const {
    EnsureDescribed();
    return _parent;
}

bool Type::IsA(const Type& other) const {
    for (const Type* ancestor = this; ancestor; ancestor = ancestor->Parent()) {
        if (ancestor == &other) {
            return true;
        }
    }
    // The loop follows one parent per type. Any other base can be found only by this test, which
    // applies to objects alone.
    return IsObject() && other.IsObject() && other._shape.catchesPointer(_shape.throwPointer);
}

const std::vector<Field>& Type::Fields() const {
    EnsureDescribed();
    return _fields;
}

const Field* Type::FindField(std::string_view name) const {
    return FirstWhere(Fields(), [&](const Field& field) { return field.Name() == name; });
}

std::shared_ptr<void> Type::Create() const {
    Needed(CanCreate(), *this, "cannot be created without arguments");
    return _shape.createShared ? _shape.createShared()
                               : std::shared_ptr<void>(_shape.create(), _shape.destroy);
}

std::unique_ptr<Object> Type::CreateObject() const {
    Needed(IsObject() && CanCreate(), *this, "is no object that can be created without arguments");
    // The `Object` part need not start where the instance does, hence the conversion. The result
    // deletes through `Object`, not through `_shape.destroy`.
    return std::unique_ptr<Object>(ToObject(_shape.create()));
}

std::shared_ptr<Object> Type::CreateSharedObject() const {
    const std::shared_ptr<void> instance = Create();
    // Shares ownership with `instance` while pointing at its `Object` part; a separate
    // `shared_ptr` would delete the instance twice.
    return {instance, ToObject(instance.get())};
}

Object* Type::ToObject(void* instance) const {
    return Needed(_shape.toObject, *this, "is no object")(instance);
}

void* Type::Cast(const Object* object) const {
    return Needed(_shape.fromObject, *this, "is no object")(const_cast<Object*>(object));
}

std::int64_t Type::GetInteger(const void* instance) const {
    // The return type is spelled out because every branch of `WithIntegerType` has to return the
    // same type.
    return WithIntegerType(*this, [&](auto stored) -> std::int64_t {
        std::memcpy(&stored, instance, sizeof stored);
        return stored;
    });
}

void Type::SetInteger(void* instance, std::int64_t value) const {
    WithIntegerType(*this, [&](auto stored) {
        // Checked before the copy, so a refused value, such as 300 for an unsigned byte, leaves
        // the instance unchanged.
        if (!std::in_range<decltype(stored)>(value)) {
            throw OverflowError(Format("{0} is out of range", value));
        }
        stored = static_cast<decltype(stored)>(value);
        std::memcpy(instance, &stored, sizeof stored);
    });
}

const EnumMember* Type::FindEnumMember(std::string_view name) const {
    return FirstWhere(_enumMembers, [&](const EnumMember& member) { return member.name == name; });
}

const EnumMember* Type::FindEnumMember(std::int64_t value) const {
    return FirstWhere(_enumMembers, [&](const EnumMember& member) { return member.value == value; });
}

const Type& Type::ElementType() const {
    return *Needed(_shape.element, *this, "has no elements");
}

std::size_t Type::Count(const void* container) const {
    return Needed(_shape.count, *this, "is no container")(container);
}

void Type::Reset(void* container, std::size_t count) const {
    Needed(_shape.resize, *this, "cannot be given new items")(container, count);
}

void* Type::Item(const void* container, std::size_t index) const {
    // `Count` also refuses types that are no container, before `item` is looked at.
    if (index >= Count(container)) {
        throw ArgumentOutOfRangeError("index");
    }
    return Needed(_shape.item, *this, "is no list")(const_cast<void*>(container), index);
}

const Type& Type::KeyType() const {
    return *Needed(_shape.key, *this, "is no map");
}

void* Type::Entry(void* map, const void* key) const {
    return Needed(_shape.entry, *this, "is no map")(map, key);
}

void Type::ForEachEntry(const void* map, Visitor<const void*, void*> visitor) const {
    // Keys reach the visitor as const but values do not, even though the map itself is passed as
    // const.
    Needed(_shape.forEachEntry, *this, "is no map")(const_cast<void*>(map), visitor);
}

Instance Type::Pointee(const void* pointer) const {
    if (const std::shared_ptr<Object> object = PointeeObject(pointer)) {
        return InstanceOf(*object);
    }
    // Reached for a null pointer or a target that is no object: the declared element type with a
    // plain address, which may be null and owns nothing.
    return {_shape.element, _shape.share(pointer).get()};
}

std::shared_ptr<Object> Type::PointeeObject(const void* pointer) const {
    const std::shared_ptr<void> target = Needed(_shape.share, *this, "is no pointer")(pointer);
    if (!target || !ElementType().IsObject()) {
        return nullptr;
    }
    return {target, ElementType().ToObject(target.get())};
}

void Type::SetPointee(void* pointer, const std::shared_ptr<Object>& target) const {
    // A null target clears the pointer. Otherwise `Cast` yields null for an object of the wrong
    // type, which is refused before the old target is replaced.
    void* address = target ? ElementType().Cast(target.get()) : nullptr;
    if (target && !address) {
        throw InvalidCastError(Format("{0} is not a {1}", Of(*target).FullName(), ElementType().FullName()));
    }
    Needed(_shape.point, *this, "is no pointer")(pointer, {target, address});
}

void* Type::CreatePointee(void* pointer, const Type& type) const {
    const std::shared_ptr<void> target = type.Create();
    // The exact element type is stored directly, which also works for types that are no objects.
    // Any other type has to go through `Object`, where `SetPointee` checks that it fits.
    if (type == ElementType()) {
        Needed(_shape.point, *this, "is no pointer")(pointer, target);
    } else {
        SetPointee(pointer, {target, type.ToObject(target.get())});
    }
    // An address of the new instance as `type` sees it; the pointer just set keeps it alive.
    return target.get();
}

Instance InstanceOf(const Object& object) {
    // Casting to `void` gives the start of the complete object, wherever its `Object` part lies.
    return {&Type::Of(object), const_cast<void*>(dynamic_cast<const void*>(&object))};
}

}  // namespace Base
