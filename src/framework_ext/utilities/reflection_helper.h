#pragma once

#include <optional>
#include <string_view>

#include "framework_ext/utilities/member_table.h"

/// Reaches members by name. With an object, the fields and properties of its type's description are searched;
/// without one, the statics of its `MemberTable`. Asking for a value or a callback of another type than the
/// member's is an invalid-cast error. An object must outlive what is bound to it.
namespace Modules::Quorin::Reflection::ReflectionHelper {

using Member = std::optional<MemberInfo>;

/// Nothing for a null type or an unknown name.
Member GetFieldInfo(const Base::Type* type, Base::Object* obj, std::string_view fieldName);
Member GetPropertyInfo(const Base::Type* type, Base::Object* obj, std::string_view propertyName);

namespace Detail {

void RequireType(const MemberInfo& member, const Base::Type& type);
void RequireWritable(const MemberInfo& member);
/// Whether the value is a null pointer or an empty optional.
bool IsNone(const Base::Type& type, const void* value);
void ReportBindFailure(std::string_view name, bool throwOnBindFailure);
std::any BindMethod(const Base::Type& type, std::string_view name, BindingFlags flags, Base::Object* object);

template <class T>
std::optional<T> GetValue(const Member& member) {
    std::optional<T> result;
    if (member) {
        member->read([&](const void* value) {
            if (!IsNone(*member->type, value)) {
                RequireType(*member, Base::TypeOf<T>());
                result = *static_cast<const T*>(value);
            }
        });
    }
    return result;
}

template <class T>
void SetValue(const Member& member, const T& value) {
    if (member) {
        RequireType(*member, Base::TypeOf<T>());
        RequireWritable(*member);
        member->edit([&](void* target) { *static_cast<T*>(target) = value; });
    }
}

}  // namespace Detail

/// These two answer nothing for a missing member, a null pointer and an empty optional.
template <class T>
std::optional<T> GetFieldValue(const Base::Type* type, Base::Object* obj, std::string_view fieldName) {
    return Detail::GetValue<T>(GetFieldInfo(type, obj, fieldName));
}

template <class T>
std::optional<T> GetPropertyValue(const Base::Type* type, Base::Object* obj, std::string_view propertyName) {
    return Detail::GetValue<T>(GetPropertyInfo(type, obj, propertyName));
}

/// These two do nothing for a missing member.
template <class T>
void SetFieldValue(const Base::Type* type, Base::Object* obj, std::string_view fieldName,
                   const T& fieldValue) {
    Detail::SetValue(GetFieldInfo(type, obj, fieldName), fieldValue);
}

template <class T>
void SetPropertyValue(const Base::Type* type, Base::Object* obj, std::string_view propertyName,
                      const T& propertyValue) {
    Detail::SetValue(GetPropertyInfo(type, obj, propertyName), propertyValue);
}

// When there is nothing to bind, the next three throw an argument error or answer an empty callback.

template <class T>
Base::Callback<T()> CreateDelegateToPropertyGet(const Base::Type* type, Base::Object* obj,
                                                std::string_view propertyName, bool throwOnBindFailure) {
    const Member property = GetPropertyInfo(type, obj, propertyName);
    if (!property) {
        Detail::ReportBindFailure(propertyName, throwOnBindFailure);
        return {};
    }
    Detail::RequireType(*property, Base::TypeOf<T>());
    return [property] { return Detail::GetValue<T>(property).value_or(T()); };
}

template <class T>
Base::Callback<void(const T&)> CreateDelegateToPropertySet(const Base::Type* type, Base::Object* obj,
                                                           std::string_view propertyName,
                                                           bool throwOnBindFailure) {
    const Member property = GetPropertyInfo(type, obj, propertyName);
    if (!property || !property->edit) {
        Detail::ReportBindFailure(propertyName, throwOnBindFailure);
        return {};
    }
    Detail::RequireType(*property, Base::TypeOf<T>());
    return [property](const T& value) { Detail::SetValue(property, value); };
}

template <class Signature>
Base::Callback<Signature> CreateDelegateToMethod(const Base::Type& objectType, std::string_view methodName,
                                                 BindingFlags bindingFlags, bool throwOnBindFailure,
                                                 Base::Object* objectInstance = nullptr) {
    const std::any bound = Detail::BindMethod(objectType, methodName, bindingFlags, objectInstance);
    if (!bound.has_value()) {
        Detail::ReportBindFailure(methodName, throwOnBindFailure);
        return {};
    }
    const auto* callback = std::any_cast<Base::Callback<Signature>>(&bound);
    if (!callback) {
        throw Base::InvalidCastError("The method '" + std::string(methodName) + "' has another signature.");
    }
    return *callback;
}

/// A static method whose signature the caller does not know: see its `parameters`, and `invoke` it. Throws an
/// argument error when there is none.
MethodInfo CreateDelegateToMethod(const Base::Type& objectType, std::string_view methodName,
                                  BindingFlags bindingFlags);

}  // namespace Modules::Quorin::Reflection::ReflectionHelper
