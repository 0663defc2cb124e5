/*
 * Looks up members and methods by name and hands back descriptors whose callbacks do the actual
 * access. Field and property queries share one search, which reads an object's type description
 * or, without an object, the type's static table, and then filter the result by kind. Methods are
 * searched separately, up the chain of parent types. The Detail functions are the checks that the
 * header's templates run around their casts from untyped pointers.
 */
#include "framework_ext/utilities/reflection_helper.h"

#include "base/text.h"

namespace Modules::Quorin::Reflection::ReflectionHelper {

namespace {

Member FindStatic(const Base::Type& type, std::string_view name) {
    for (const MemberInfo& member : MemberTable::Of(type).Statics()) {
        if (member.name == name) {
            return member;
        }
    }
    return std::nullopt;
}

Member FindDescribed(const Base::Type& type, Base::Object& object, std::string_view name) {
    // The name is looked up before the object is cast, so an unknown name answers nothing even for
    // an object of an unrelated type.
    const Base::Field* field = type.FindField(name);
    if (!field) {
        return std::nullopt;
    }
    void* instance = type.Cast(&object);
    if (!instance) {
        throw Base::InvalidCastError("The object is no " + type.FullName() + ".");
    }
    MemberInfo member{field->Name(), &field->ValueType(), field->IsProperty()};
    // The callbacks capture the field and the cast address as plain pointers, so the descriptor
    // owns neither.
    member.read = [field, instance](Base::Visitor<const void*> visit) { field->Read(instance, visit); };
    // An empty `edit` is how a read-only member is recognised later, by RequireWritable and by the
    // property setter's binding.
    if (field->IsWritable()) {
        member.edit = [field, instance](Base::Visitor<void*> visit) { field->Edit(instance, visit); };
    }
    return member;
}

Member Find(const Base::Type* type, Base::Object* object, std::string_view name) {
    if (!type) {
        return std::nullopt;
    }
    return object ? FindDescribed(*type, *object, name) : FindStatic(*type, name);
}

const MethodInfo* FindMethod(const Base::Type& type, std::string_view name, BindingFlags flags) {
    for (const MethodInfo& method : MemberTable::Of(type).Methods()) {
        // The method's flags must all be among the requested ones: 0b001 passes a request of
        // 0b011, while 0b101 fails because the union is 0b111.
        if (method.name == name && (method.flags | flags) == flags) {
            return &method;
        }
    }
    // Parents are asked only after the type's own table, so the nearest match wins.
    return type.Parent() ? FindMethod(*type.Parent(), name, flags) : nullptr;
}

}  // namespace

Member GetFieldInfo(const Base::Type* type, Base::Object* obj, std::string_view fieldName) {
    const Member member = Find(type, obj, fieldName);
    return member && !member->isProperty ? member : std::nullopt;
}

Member GetPropertyInfo(const Base::Type* type, Base::Object* obj, std::string_view propertyName) {
    const Member member = Find(type, obj, propertyName);
    return member && member->isProperty ? member : std::nullopt;
}

MethodInfo CreateDelegateToMethod(const Base::Type& objectType, std::string_view methodName,
                                  BindingFlags bindingFlags) {
    const MethodInfo* method = FindMethod(objectType, methodName, bindingFlags);
    if (!method || !method->invoke) {
        throw Base::ArgumentError(
            Base::Format("{0} has no static method '{1}'.", objectType.FullName(), methodName));
    }
    return *method;
}

void Detail::RequireType(const MemberInfo& member, const Base::Type& type) {
    // The templates cast a `void*` straight to the requested type, so a mismatch has to be stopped
    // here.
    if (*member.type != type) {
        throw Base::InvalidCastError(Base::Format("'{0}' is of type {1}, not {2}.", member.name,
                                                  member.type->FullName(), type.FullName()));
    }
}

void Detail::RequireWritable(const MemberInfo& member) {
    if (!member.edit) {
        throw Base::ArgumentError("'" + member.name + "' cannot be set.");
    }
}

// GetValue asks this before it checks the type, so a null pointer or an empty optional reads as
// nothing whatever type was requested.
bool Detail::IsNone(const Base::Type& type, const void* value) {
    if (type.Kind() == Base::TypeKind::Pointer) {
        return !type.Pointee(value).address;
    }
    return type.Kind() == Base::TypeKind::Optional && type.Count(value) == 0;
}

void Detail::ReportBindFailure(std::string_view name, bool throwOnBindFailure) {
    if (throwOnBindFailure) {
        throw Base::ArgumentError(Base::Format("Cannot bind to '{0}'.", name));
    }
}

std::any Detail::BindMethod(const Base::Type& type, std::string_view name, BindingFlags flags,
                            Base::Object* object) {
    const MethodInfo* method = FindMethod(type, name, flags);
    // An empty `any` means that no method matched; the caller tests for that before it casts to
    // its signature.
    return method ? method->bind(object) : std::any();
}

}  // namespace Modules::Quorin::Reflection::ReflectionHelper
