#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/errors.h"
#include "base/type.h"

namespace Modules::Quorin::Reflection {

/// Flags. A search finds a method when it names both its kind and its access.
enum class BindingFlags { Instance = 1, Static = 2, Public = 4, NonPublic = 8 };

constexpr BindingFlags operator|(BindingFlags first, BindingFlags second) {
    return static_cast<BindingFlags>(static_cast<int>(first) | static_cast<int>(second));
}

/// A field or a property, bound to its object unless it is static.
struct MemberInfo {
    std::string name;
    const Base::Type* type = nullptr;
    bool isProperty = false;
    Base::Callback<void(Base::Visitor<const void*>)> read;
    /// Empty for a member that cannot be set.
    Base::Callback<void(Base::Visitor<void*>)> edit;
};

struct ParameterInfo {
    std::string name;
    const Base::Type* type = nullptr;
};

struct MethodInfo {
    std::string name;
    BindingFlags flags{};
    std::vector<ParameterInfo> parameters;
    /// A `Base::Callback` of the method's signature; nothing when the object, or its absence, does not fit.
    Base::Callback<std::any(Base::Object*)> bind;
    /// Empty unless the method is static. The arguments must be of exactly the parameters' types.
    Base::Callback<std::any(std::vector<std::any>)> invoke;
};

/// What a class's description does not list: its static members and its methods. Tables last for one run.
///
///     MemberTable::Of<Door>().StaticField("count", &Door::count).Method("Open", &Door::Open, {"seconds"});
class MemberTable {
public:
    static MemberTable& Of(const Base::Type& type);

    template <class T>
    static MemberTable& Of() {
        return Of(Base::TypeOf<T>());
    }

    template <class T>
    MemberTable& StaticField(std::string name, T* field) {
        _statics.push_back({std::move(name), &Base::TypeOf<T>(), false,
                            [field](Base::Visitor<const void*> visit) { visit(field); },
                            [field](Base::Visitor<void*> visit) { visit(field); }});
        return *this;
    }

    template <class T>
    MemberTable& StaticProperty(std::string name, T (*get)(),
                                std::type_identity_t<void (*)(T)> set = nullptr) {
        MemberInfo property{std::move(name), &Base::TypeOf<T>(), true};
        property.read = [get](Base::Visitor<const void*> visit) {
            const T value = get();
            visit(&value);
        };
        if (set) {
            property.edit = [get, set](Base::Visitor<void*> visit) {
                T value = get();
                visit(&value);
                set(std::move(value));
            };
        }
        _statics.push_back(std::move(property));
        return *this;
    }

    template <class Result, class... Args>
    MemberTable& Method(std::string name, Result (*function)(Args...),
                        std::vector<std::string> parameters = {},
                        BindingFlags access = BindingFlags::Public) {
        MethodInfo& method =
            Add<Args...>(std::move(name), access | BindingFlags::Static, std::move(parameters));
        method.bind = [function](Base::Object* object) {
            return object ? std::any() : std::any(Base::Callback<Result(Args...)>(function));
        };
        method.invoke = [function](std::vector<std::any> arguments) {
            return Invoke(function, arguments, std::index_sequence_for<Args...>());
        };
        return *this;
    }

    template <class Owner, class Result, class... Args>
    MemberTable& Method(std::string name, Result (Owner::*function)(Args...),
                        std::vector<std::string> parameters = {},
                        BindingFlags access = BindingFlags::Public) {
        Add<Args...>(std::move(name), access | BindingFlags::Instance, std::move(parameters)).bind =
            Binder<Owner, Result(Args...)>(function);
        return *this;
    }

    template <class Owner, class Result, class... Args>
    MemberTable& Method(std::string name, Result (Owner::*function)(Args...) const,
                        std::vector<std::string> parameters = {},
                        BindingFlags access = BindingFlags::Public) {
        Add<Args...>(std::move(name), access | BindingFlags::Instance, std::move(parameters)).bind =
            Binder<Owner, Result(Args...)>(function);
        return *this;
    }

    const std::vector<MemberInfo>& Statics() const { return _statics; }
    const std::vector<MethodInfo>& Methods() const { return _methods; }

private:
    template <class... Args>
    MethodInfo& Add(std::string name, BindingFlags flags, std::vector<std::string> parameters) {
        return Add(std::move(name), flags, std::move(parameters), {&Base::TypeOf<std::decay_t<Args>>()...});
    }

    MethodInfo& Add(std::string name, BindingFlags flags, std::vector<std::string> parameters,
                    const std::vector<const Base::Type*>& types);

    template <class Owner, class Signature, class Function>
    static auto Binder(Function function) {
        return [function](Base::Object* object) {
            auto* owner = dynamic_cast<Owner*>(object);
            return owner ? std::any(Base::Callback<Signature>(owner, function)) : std::any();
        };
    }

    template <class Result, class... Args, std::size_t... I>
    static std::any Invoke(Result (*function)(Args...), std::vector<std::any>& arguments,
                           std::index_sequence<I...>) {
        if (arguments.size() != sizeof...(Args) || (... || (arguments[I].type() != typeid(Args)))) {
            throw Base::ArgumentError("The arguments do not fit the method's parameters.", "arguments");
        }
        if constexpr (std::is_void_v<Result>) {
            function(std::any_cast<Args>(arguments[I])...);
            return {};
        } else {
            return function(std::any_cast<Args>(arguments[I])...);
        }
    }

    std::vector<MemberInfo> _statics;
    std::vector<MethodInfo> _methods;
};

}  // namespace Modules::Quorin::Reflection
