#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/callback.h"

namespace Modules::Quorin::Ioc {

using ServicePointer = std::shared_ptr<Base::Object>;

/// All services of one abstraction in order of registration; absent when nothing is bound to it.
template <class T>
using ServiceList = std::optional<std::vector<std::shared_ptr<T>>>;

/// One public constructor, by its parameters: `I` stands for a `std::shared_ptr<I>`, `ServiceList<I>` for
/// itself.
template <class... Parameters>
struct Constructor {};

/// A service with dependencies tells the container how it can be constructed:
///
///     using Constructors = ConstructorList<Constructor<IClock, ServiceList<IRule>>, Constructor<IClock>>;
///
/// Without this, the constructor without parameters is used.
template <class... Constructors>
struct ConstructorList {};

struct ConstructorInfo;

/// A type as the container knows it. Equality is exact: inheritance is never consulted.
class ServiceType {
public:
    /// No type at all.
    ServiceType() = default;

    /// A type known only at run time. It can be constructed if it has a registered descriptor.
    ServiceType(std::type_index type) : _type(type) {}
    ServiceType(const std::type_info& type) : _type(type) {}

    template <class T>
    static ServiceType Of();

    /// The type whose lookup yields a `ServiceArray` of everything bound to `element`.
    static ServiceType ListOf(ServiceType element);

    explicit operator bool() const { return _type != typeid(void); }
    bool operator==(const ServiceType& other) const {
        return _type == other._type && _isList == other._isList;
    }
    std::size_t Hash() const { return _type.hash_code() + _isList; }

    bool IsList() const { return _isList; }
    ServiceType ElementType() const;
    std::string DisplayName() const;
    std::vector<ConstructorInfo> Constructors() const;

    /// These three give the benefit of the doubt to a type known only at run time.
    bool IsInstantiable() const;
    bool IsInstance(const Base::Object& object) const;
    bool IsAssignableFrom(const ServiceType& other) const;

private:
    struct Traits {
        bool isConcreteClass;
        std::vector<ConstructorInfo> (*constructors)();
        bool (*isInstance)(const Base::Object&);
        // Catching a thrown pointer is the language's only run-time test of inheritance without an object.
        void (*throwPointer)();
        bool (*catchesPointer)(void (*)());
    };

    std::type_index _type = typeid(void);
    const Traits* _traits = nullptr;
    bool _isList = false;
};

struct ConstructorInfo {
    std::vector<ServiceType> parameters;
    Base::Callback<ServicePointer(std::span<const ServicePointer> arguments)> invoke;
};

/// What the lookup of a list type yields.
class ServiceArray final : public Base::Object {
public:
    std::vector<ServicePointer> items;
};

namespace Detail {

/// How a `T` is asked of the container and taken from its answer.
template <class T>
struct Lookup {
    static ServiceType Type() { return ServiceType::Of<T>(); }
    static std::shared_ptr<T> From(const ServicePointer& found) {
        return std::dynamic_pointer_cast<T>(found);
    }
};

template <class T>
struct Lookup<ServiceList<T>> {
    static ServiceType Type() { return ServiceType::ListOf(ServiceType::Of<T>()); }

    static ServiceList<T> From(const ServicePointer& found) {
        const auto* array = dynamic_cast<const ServiceArray*>(found.get());
        if (!array) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> services;
        for (const ServicePointer& item : array->items) {
            services.push_back(Lookup<T>::From(item));
        }
        return services;
    }
};

template <class T, class... Parameters>
ConstructorInfo DescribeConstructor(Constructor<Parameters...>) {
    return {{Lookup<Parameters>::Type()...}, [](std::span<const ServicePointer> arguments) {
                return [&]<std::size_t... I>(std::index_sequence<I...>)->ServicePointer {
                    return std::make_shared<T>(Lookup<Parameters>::From(arguments[I])...);
                }
                (std::index_sequence_for<Parameters...>());
            }};
}

template <class T, class... Constructors>
std::vector<ConstructorInfo> DescribeConstructors(ConstructorList<Constructors...>) {
    return {DescribeConstructor<T>(Constructors())...};
}

template <class T>
std::vector<ConstructorInfo> ConstructorsOf() {
    if constexpr (requires { typename T::Constructors; }) {
        return DescribeConstructors<T>(typename T::Constructors());
    } else if constexpr (std::is_default_constructible_v<T> && std::is_convertible_v<T*, Base::Object*>) {
        return {DescribeConstructor<T>(Constructor<>())};
    } else {
        return {};
    }
}

}  // namespace Detail

template <class T>
ServiceType ServiceType::Of() {
    static constexpr Traits TRAITS = {
        !std::is_abstract_v<T>, &Detail::ConstructorsOf<T>,
        [](const Base::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
        [] { throw static_cast<T*>(nullptr); },
        [](void (*throwPointer)()) {
            try {
                throwPointer();
            } catch (T*) {
                return true;
            } catch (...) {
            }
            return false;
        }};
    ServiceType type(typeid(T));
    type._traits = &TRAITS;
    return type;
}

}  // namespace Modules::Quorin::Ioc

template <>
struct std::hash<Modules::Quorin::Ioc::ServiceType> {
    std::size_t operator()(const Modules::Quorin::Ioc::ServiceType& type) const { return type.Hash(); }
};
