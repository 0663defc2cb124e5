#pragma once

#include "framework/ioc/service_type.h"

namespace Modules::Quorin::Ioc {

class IServiceProvider : public virtual Base::Object {
public:
    /// The service last registered for `type`, or null when nothing is bound to it.
    virtual ServicePointer GetService(const ServiceType& type) = 0;
};

namespace Detail {

[[noreturn]] void ThrowMissingService(const ServiceType& type);

}  // namespace Detail

/// Null when nothing is bound, or when what is bound is no `T`.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& provider) {
    return Detail::Lookup<T>::From(provider.GetService(typeid(T)));
}

template <class T>
ServiceList<T> GetServices(IServiceProvider& provider) {
    return Detail::Lookup<ServiceList<T>>::From(provider.GetService(ServiceType::ListOf(typeid(T))));
}

ServiceList<Base::Object> GetServices(IServiceProvider& provider, const ServiceType& type);

/// The required forms throw an invalid-operation error where the others answer nothing.
template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
    auto service = GetService<T>(provider);
    if (!service) {
        Detail::ThrowMissingService(typeid(T));
    }
    return service;
}

template <class T>
std::vector<std::shared_ptr<T>> GetRequiredServices(IServiceProvider& provider) {
    auto services = GetServices<T>(provider);
    if (!services) {
        Detail::ThrowMissingService(typeid(T));
    }
    return *std::move(services);
}

ServicePointer GetRequiredService(IServiceProvider& provider, const ServiceType& type);
std::vector<ServicePointer> GetRequiredServices(IServiceProvider& provider, const ServiceType& type);

}  // namespace Modules::Quorin::Ioc
