#include "framework/ioc/service_provider.h"

#include "base/errors.h"

namespace Modules::Quorin::Ioc {

void Detail::ThrowMissingService(const ServiceType& type) {
    throw Base::InvalidOperationError("There is no service of type '" + type.DisplayName() + "'.");
}

ServiceList<Base::Object> GetServices(IServiceProvider& provider, const ServiceType& type) {
    return Detail::Lookup<ServiceList<Base::Object>>::From(provider.GetService(ServiceType::ListOf(type)));
}

ServicePointer GetRequiredService(IServiceProvider& provider, const ServiceType& type) {
    ServicePointer service = provider.GetService(type);
    if (!service) {
        Detail::ThrowMissingService(type);
    }
    return service;
}

std::vector<ServicePointer> GetRequiredServices(IServiceProvider& provider, const ServiceType& type) {
    auto services = GetServices(provider, type);
    if (!services) {
        Detail::ThrowMissingService(type);
    }
    return *std::move(services);
}

}  // namespace Modules::Quorin::Ioc
