#pragma once

#include "base/callback.h"
#include "framework/ioc/service_provider.h"

namespace Modules::Quorin::Ioc {

enum class ServiceLifetime {
    Singleton,  ///< One object for the container.
    Scoped,     ///< One object for each scope.
    Transient,  ///< A new object for each lookup.
};

enum class ServiceBindingOptions {
    None = 0,
    Exclusive = 1,  ///< Reserves the abstraction for this service alone.
    Default = None,
};

/// An abstraction under which a service can be looked up.
struct ServiceBinding {
    ServiceType Type;
    ServiceBindingOptions Options = ServiceBindingOptions::None;

    bool operator==(const ServiceBinding&) const = default;
};

using ServiceBindings = std::vector<ServiceBinding>;
using ServiceFactory = Base::Callback<ServicePointer(IServiceProvider&)>;

/// How to obtain a service: the instance if there is one, else the factory, else a constructor of the
/// implementation type. That type is also the service's identity in its container.
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;

    virtual ServiceLifetime Lifetime() const = 0;
    virtual ServiceType ImplementationType() const = 0;
    virtual ServiceBindings Bindings() const = 0;
    virtual ServicePointer ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

/// Holds the five values of a descriptor for the classes that decide how they are set.
class ServiceDescriptorBase : public IServiceDescriptor {
public:
    ServiceLifetime Lifetime() const override { return _lifetime; }
    ServiceType ImplementationType() const override { return _implementationType; }
    ServiceBindings Bindings() const override { return _bindings; }
    ServicePointer ImplementationInstance() const override { return _instance; }
    ServiceFactory ImplementationFactory() const override { return _factory; }

protected:
    ServiceDescriptorBase() = default;
    ServiceDescriptorBase(ServiceLifetime lifetime, ServiceType implementationType, ServiceBindings bindings,
                          ServicePointer instance, ServiceFactory factory);

    /// The run-time type of `instance`; no type for null.
    static ServiceType TypeOf(const ServicePointer& instance);

    ServiceLifetime _lifetime = ServiceLifetime::Singleton;
    ServiceType _implementationType;
    ServiceBindings _bindings;
    ServicePointer _instance;
    ServiceFactory _factory;
};

template <class TImplementation = void>
class ServiceDescriptor final : public ServiceDescriptorBase {
public:
    ServiceDescriptor(ServiceLifetime lifetime, ServiceBindings bindings, ServiceFactory factory = {})
        : ServiceDescriptorBase(lifetime, ServiceType::Of<TImplementation>(), std::move(bindings), {},
                                std::move(factory)) {}

    ServiceDescriptor(std::shared_ptr<TImplementation> instance, ServiceBindings bindings)
        : ServiceDescriptorBase(ServiceLifetime::Singleton, ServiceType::Of<TImplementation>(),
                                std::move(bindings), std::move(instance), {}) {}
};

/// For an implementation type known only at run time.
template <>
class ServiceDescriptor<void> final : public ServiceDescriptorBase {
public:
    ServiceDescriptor(ServiceLifetime lifetime, ServiceType implementationType, ServiceBindings bindings,
                      ServiceFactory factory = {})
        : ServiceDescriptorBase(lifetime, implementationType, std::move(bindings), {}, std::move(factory)) {}

    ServiceDescriptor(const ServicePointer& instance, ServiceBindings bindings)
        : ServiceDescriptorBase(ServiceLifetime::Singleton, TypeOf(instance), std::move(bindings), instance,
                                {}) {}
};

}  // namespace Modules::Quorin::Ioc
