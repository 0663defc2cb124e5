#pragma once

#include "framework/ioc/engine_fluent_descriptor.h"
#include "services/services.h"

/// Looking up and registering services in the locator's container.
namespace Modules::General::Services {

/// The service last registered for `T`, or null.
template <class T>
std::shared_ptr<T> GetService() {
    return Quorin::Ioc::GetService<T>(Container());
}

template <class T>
std::shared_ptr<T> GetRequiredService() {
    return Quorin::Ioc::GetRequiredService<T>(Container());
}

/// The `CreateService` forms return a descriptor that is not yet applied.
template <class TInterface, class TService>
Quorin::Ioc::ServiceFluentDescriptor<TService> CreateService() {
    return Quorin::Ioc::CreateService<TService>(Container()).template BindTo<TInterface>();
}

template <class TInterface, class TService>
Quorin::Ioc::ServiceFluentDescriptor<TService> CreateService(std::shared_ptr<TService> instance) {
    return CreateService<TInterface, TService>().SetImplementationInstance(std::move(instance));
}

/// Nothing when the object is no `TService`.
template <class TInterface, class TService, std::same_as<TInterface> Given>
std::optional<Quorin::Ioc::ServiceFluentDescriptor<TService>> CreateService(
    const std::shared_ptr<Given>& instance) requires(!std::same_as<TInterface, TService>) {
    if (auto service = std::dynamic_pointer_cast<TService>(instance)) {
        return CreateService<TInterface, TService>(std::move(service));
    }
    return std::nullopt;
}

template <class TInterface, class TService>
void CreateServiceSingleton() {
    Quorin::Ioc::AsSingleton(CreateService<TInterface, TService>());
}

/// Registers nothing when the object is no `TService`.
template <class TInterface, class TService>
void CreateServiceSingleton(const std::shared_ptr<TInterface>& instance) {
    if (auto service = std::dynamic_pointer_cast<TService>(instance)) {
        Quorin::Ioc::AsSingleton(CreateService<TInterface, TService>(std::move(service)));
    }
}

template <class TInterface, class TService>
void CreateServiceScoped() {
    Quorin::Ioc::AsScoped(CreateService<TInterface, TService>());
}

/// For a service made from an asset or a template; neither bound nor applied yet.
template <class T>
Quorin::Ioc::EngineFluentDescriptor<T> CreateEngineService() {
    return Quorin::Ioc::CreateEngineService<T>(Container());
}

/// For an asset or a component that exists already; not applied yet.
template <class TInterface, class TService>
Quorin::Ioc::EngineFluentDescriptor<TService> CreateEngineService(
    const typename Quorin::Ioc::EngineFluentDescriptor<TService>::Handle& instance) {
    return CreateEngineService<TService>()
        .template BindTo<TInterface>()
        .SetInstantiateOnDemand(false)
        .SetImplementationInstance(instance)
        .SetUseInstance();
}

}  // namespace Modules::General::Services
