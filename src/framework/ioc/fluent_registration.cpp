#include "framework/ioc/fluent_registration.h"

namespace Modules::Quorin::Ioc {

void FluentDescriptorBase::Apply() {
    Build();
    _container->AddService(*this);
}

ServiceFluentDescriptor<> CreateService(IServiceContainer& container, ServiceType implementationType) {
    return CreateService(container).SetImplementationType(implementationType);
}

}  // namespace Modules::Quorin::Ioc
