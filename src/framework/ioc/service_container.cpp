#include "framework/ioc/service_container.h"

#include "base/errors.h"
#include "framework/ioc/service_provider_engine.h"

namespace Modules::Quorin::Ioc {

constinit const ServiceContainerOptions ServiceContainerOptions::Default;

ServiceContainer::ServiceContainer(const ServiceContainerOptions& options) {
    if (options.Mode != ServiceContainerMode::RuntimeMultiThread) {
        throw Base::NotSupportedError("Mode");
    }
    _engine = std::make_shared<ServiceProviderEngine>(options);
}

int ServiceContainer::Count() const {
    return _engine->Count();
}

void ServiceContainer::AddService(const IServiceDescriptor& descriptor) {
    _engine->AddService(descriptor);
}

bool ServiceContainer::RemoveService(const IServiceDescriptor& descriptor) {
    return _engine->RemoveService(descriptor);
}

ServicePointer ServiceContainer::GetService(const ServiceType& type) {
    return _engine->GetService(type);
}

std::shared_ptr<IServiceScope> ServiceContainer::CreateScope() {
    return _engine->CreateScope();
}

void ServiceContainer::Dispose() {
    _engine->Dispose();
}

}  // namespace Modules::Quorin::Ioc
