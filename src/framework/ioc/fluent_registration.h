#pragma once

#include <concepts>

#include "framework/ioc/service_container.h"

/// The short ways to register a service:
///
///     AsSingleton(CreateService<Clock>(container).BindTo<IClock>().SetImplementationInstance(clock));
///     AddSingletonService<Clock, IClock>(container, clock);
namespace Modules::Quorin::Ioc {

/// A descriptor that knows its container. It registers nothing until it is applied.
class FluentDescriptorBase : public ServiceDescriptorBase {
public:
    /// Registers the values as they are now.
    void Apply();

protected:
    explicit FluentDescriptorBase(IServiceContainer& container) : _container(&container) {}

    /// Fills in the implementation type if none was set.
    virtual void Build() = 0;

private:
    IServiceContainer* _container;
};

/// The setters of every fluent descriptor. The last value counts; bindings accumulate.
template <class Self>
class IFluentGeneral : public FluentDescriptorBase {
public:
    explicit IFluentGeneral(IServiceContainer& container) : FluentDescriptorBase(container) {}

    Self& SetLifetime(ServiceLifetime lifetime) {
        _lifetime = lifetime;
        return This();
    }

    Self& BindTo(ServiceType abstractionType, ServiceBindingOptions options = ServiceBindingOptions::None) {
        _bindings.push_back({abstractionType, options});
        return This();
    }

    template <class TAbstraction>
    Self& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        return BindTo(ServiceType::Of<TAbstraction>(), options);
    }

protected:
    Self& This() { return static_cast<Self&>(*this); }
};

/// Registers a `T`; without one, a type that is set at run time or taken from the instance.
template <class T = void>
class ServiceFluentDescriptor final : public IFluentGeneral<ServiceFluentDescriptor<T>> {
    static constexpr bool IS_UNTYPED = std::is_void_v<T>;

public:
    using Implementation = std::conditional_t<IS_UNTYPED, Base::Object, T>;
    using IFluentGeneral<ServiceFluentDescriptor>::IFluentGeneral;

    ServiceFluentDescriptor& SetImplementationType(ServiceType implementationType) requires IS_UNTYPED {
        this->_implementationType = implementationType;
        return *this;
    }

    template <class TImplementation>
    ServiceFluentDescriptor& SetImplementationType() {
        return SetImplementationType(ServiceType::Of<TImplementation>());
    }

    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<Implementation> instance) {
        this->_instance = std::move(instance);
        return *this;
    }

    ServiceFluentDescriptor& SetImplementationFactory(ServiceFactory factory) {
        this->_factory = std::move(factory);
        return *this;
    }

private:
    void Build() override {
        if constexpr (!IS_UNTYPED) {
            this->_implementationType = ServiceType::Of<T>();
        } else if (!this->_implementationType) {
            this->_implementationType = this->TypeOf(this->_instance);
        }
    }
};

template <class T = void>
using IServiceFluentDescriptor = ServiceFluentDescriptor<T>;

template <class T = void>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<T>(container);
}

/// `T` is never deduced: without it the service is registered under the instance's run-time type.
template <class T = void>
ServiceFluentDescriptor<T> CreateService(
    IServiceContainer& container,
    std::shared_ptr<typename ServiceFluentDescriptor<T>::Implementation> instance) {
    return CreateService<T>(container).SetImplementationInstance(std::move(instance));
}

ServiceFluentDescriptor<> CreateService(IServiceContainer& container, ServiceType implementationType);

template <class Descriptor>
void AsSingleton(Descriptor&& descriptor) {
    descriptor.SetLifetime(ServiceLifetime::Singleton).Apply();
}

template <class Descriptor>
void AsScoped(Descriptor&& descriptor) {
    descriptor.SetLifetime(ServiceLifetime::Scoped).Apply();
}

template <class Descriptor>
void AsTransient(Descriptor&& descriptor) {
    descriptor.SetLifetime(ServiceLifetime::Transient).Apply();
}

template <class TImplementation, class TAbstraction>
requires std::derived_from<TImplementation, TAbstraction>
void AddTransientService(IServiceContainer& container, ServiceFactory factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    container.AddService(ServiceDescriptor<TImplementation>(
        ServiceLifetime::Transient, {{ServiceType::Of<TAbstraction>(), options}}, std::move(factory)));
}

template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    AddTransientService<TImplementation, TAbstraction>(container, ServiceFactory(), options);
}

template <class TImplementation, class TAbstraction>
requires std::derived_from<TImplementation, TAbstraction>
void AddScopedService(IServiceContainer& container, ServiceFactory factory,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    container.AddService(ServiceDescriptor<TImplementation>(
        ServiceLifetime::Scoped, {{ServiceType::Of<TAbstraction>(), options}}, std::move(factory)));
}

template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    AddScopedService<TImplementation, TAbstraction>(container, ServiceFactory(), options);
}

template <class TImplementation, class TAbstraction>
requires std::derived_from<TImplementation, TAbstraction>
void AddSingletonService(IServiceContainer& container, ServiceFactory factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    container.AddService(ServiceDescriptor<TImplementation>(
        ServiceLifetime::Singleton, {{ServiceType::Of<TAbstraction>(), options}}, std::move(factory)));
}

template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    AddSingletonService<TImplementation, TAbstraction>(container, ServiceFactory(), options);
}

template <class TImplementation, class TAbstraction>
requires std::derived_from<TImplementation, TAbstraction>
void AddSingletonService(IServiceContainer& container, std::shared_ptr<TImplementation> instance,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    container.AddService(ServiceDescriptor<TImplementation>(std::move(instance),
                                                            {{ServiceType::Of<TAbstraction>(), options}}));
}

}  // namespace Modules::Quorin::Ioc
