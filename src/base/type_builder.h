#pragma once

#include <cstring>
#include <initializer_list>
#include <utility>

#include "base/type.h"

namespace Base {

namespace Detail {

template <class Member>
MemberBytes Pack(Member member) {
    static_assert(std::is_empty_v<Member> || std::is_scalar_v<Member>, "A property captures nothing.");
    MemberBytes bytes{};
    if constexpr (!std::is_empty_v<Member>) {
        std::memcpy(&bytes, &member, sizeof member);
    }
    return bytes;
}

template <class Member>
Member Unpack([[maybe_unused]] const MemberBytes& bytes) {
    Member member{};
    if constexpr (!std::is_empty_v<Member>) {
        std::memcpy(&member, &bytes, sizeof member);
    }
    return member;
}

template <class T, class Function, class... Args>
decltype(auto) CallOn(void* instance, const MemberBytes& function, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return (static_cast<T*>(instance)->*Unpack<Function>(function))(static_cast<Args&&>(args)...);
    } else {
        return Unpack<Function>(function)(*static_cast<T*>(instance), static_cast<Args&&>(args)...);
    }
}

template <class T, class Member, class Owner>
void* MemberAddress(const FieldAccess& access, void* instance) {
    return &(static_cast<T*>(instance)->*Unpack<Member Owner::*>(access.getter));
}

template <class Member>
void Assign(void* to, const void* from) {
    *static_cast<Member*>(to) = *static_cast<const Member*>(from);
}

template <class T, class Parent>
void LinkParent() {
    static_assert(std::is_base_of_v<Parent, T> && !std::is_same_v<Parent, T>);
    TypeEditor::SetParent(TypeOf<T>(), TypeOf<Parent>(), [](void* instance) -> void* {
        return static_cast<Parent*>(static_cast<T*>(instance));
    });
}

}  // namespace Detail

template <class T>
template <class Parent>
TypeBuilder<T>& TypeBuilder<T>::Extends() {
    Detail::LinkParent<T, Parent>();
    return *this;
}

template <class T>
template <class Member, class Owner>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string_view name, Member Owner::*member) {
    Detail::FieldAccess access{};
    access.address = &Detail::MemberAddress<T, Member, Owner>;
    access.assign = &Detail::Assign<Member>;
    access.getter = Detail::Pack(member);
    Detail::TypeEditor::AddField(_type, name, TypeOf<Member>(), access);
    return *this;
}

template <class T>
template <class Getter, class Setter>
TypeBuilder<T>& TypeBuilder<T>::Property(std::string_view name, Getter getter,
                                         [[maybe_unused]] Setter setter) {
    using Member = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
    Detail::FieldAccess access{};
    access.getter = Detail::Pack(getter);
    access.read = [](const Detail::FieldAccess& self, void* instance, Visitor<const void*> visitor) {
        const Member& value = Detail::CallOn<T, Getter>(instance, self.getter);
        visitor(&value);
    };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        access.setter = Detail::Pack(setter);
        access.assign = &Detail::Assign<Member>;
        access.edit = [](const Detail::FieldAccess& self, void* instance, Visitor<void*> visitor) {
            Member value = Detail::CallOn<T, Getter>(instance, self.getter);
            visitor(&value);
            Detail::CallOn<T, Setter>(instance, self.setter, static_cast<Member&&>(value));
        };
    }
    Detail::TypeEditor::AddField(_type, name, TypeOf<Member>(), access);
    return *this;
}

/// Makes a type known by name, for as long as the process runs; doing so again is harmless. `Parent` is for
/// a class without a `Describe` of its own, and must be given before anything reads the fields.
template <class T, class Parent = void>
void RegisterType(std::string_view fullName) {
    if constexpr (!std::is_void_v<Parent>) {
        Detail::LinkParent<T, Parent>();
    }
    Detail::TypeEditor::Register(TypeOf<T>(), fullName);
}

/// Gives an enumeration its names; without them it is just a number.
template <class Enum>
void RegisterEnum(std::string_view fullName, std::initializer_list<std::pair<const char*, Enum>> members) {
    std::vector<EnumMember> named;
    for (const auto& [name, value] : members) {
        named.push_back({name, static_cast<std::int64_t>(value)});
    }
    Detail::TypeEditor::SetEnumMembers(TypeOf<Enum>(), std::move(named));
    Detail::TypeEditor::Register(TypeOf<Enum>(), fullName);
}

/// The registered name of a value, or else its number.
template <class Enum>
std::string EnumName(Enum value) {
    const auto number = static_cast<std::int64_t>(value);
    const EnumMember* member = TypeOf<Enum>().FindEnumMember(number);
    return member ? member->name : std::to_string(number);
}

}  // namespace Base
