#include "framework/ioc/service_descriptor.h"

namespace Modules::Quorin::Ioc {

ServiceDescriptorBase::ServiceDescriptorBase(ServiceLifetime lifetime, ServiceType implementationType,
                                             ServiceBindings bindings, ServicePointer instance,
                                             ServiceFactory factory)
    : _lifetime(lifetime),
      _implementationType(implementationType),
      _bindings(std::move(bindings)),
      _instance(std::move(instance)),
      _factory(std::move(factory)) {}

ServiceType ServiceDescriptorBase::TypeOf(const ServicePointer& instance) {
    const Base::Object* object = instance.get();
    return object ? ServiceType(typeid(*object)) : ServiceType();
}

}  // namespace Modules::Quorin::Ioc
