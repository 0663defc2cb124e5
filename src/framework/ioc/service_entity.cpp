#include "framework/ioc/service_entity.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"

namespace Modules::Quorin::Ioc {

namespace {

bool IsExclusive(ServiceBindingOptions options) {
    return static_cast<int>(options) & static_cast<int>(ServiceBindingOptions::Exclusive);
}

}  // namespace

void CheckAssignable(const ServiceType& type, const Base::Object& object) {
    if (!type.IsInstance(object)) {
        throw Base::InvalidCastError(
            Base::Format("A service type '{0}' is not assignable from service implementation type '{1}'.",
                         type.DisplayName(), ServiceType(typeid(object)).DisplayName()));
    }
}

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : ServiceDescriptorBase(descriptor.Lifetime(), descriptor.ImplementationType(), descriptor.Bindings(),
                            descriptor.ImplementationInstance(), descriptor.ImplementationFactory()) {}

bool ServiceEntity::ContainsServiceAbstraction(const ServiceType& type) const {
    return GetServiceAbstraction(type) != nullptr;
}

const ServiceBinding* ServiceEntity::GetServiceAbstraction(const ServiceType& type) const {
    const auto found = std::ranges::find(_bindings.rbegin(), _bindings.rend(), type, &ServiceBinding::Type);
    return found == _bindings.rend() ? nullptr : &*found;
}

bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    return _lifetime == descriptor.Lifetime() && _implementationType == descriptor.ImplementationType() &&
           _instance == descriptor.ImplementationInstance() &&
           _factory == descriptor.ImplementationFactory() && _bindings == descriptor.Bindings();
}

void ServiceEntity::Validate() const {
    if (!_implementationType) {
        throw Base::ArgumentNullError("ImplementationType");
    }
    if (_bindings.empty()) {
        throw Base::ArgumentError("Bindings is null or empty.");
    }
    if (_instance) {
        ValidateInstance();
    } else if (!_factory && !_implementationType.IsInstantiable()) {
        throw Base::ArgumentError(
            Base::Format("Cannot instantiate implementation type '{0}'.", _implementationType.DisplayName()));
    }
    for (const ServiceBinding& binding : _bindings) {
        if (!binding.Type.IsAssignableFrom(_implementationType)) {
            throw Base::InvalidCastError(
                Base::Format("A service of type '{0}' cannot be resolved by type '{1}'. Ensure the service "
                             "of type '{0}' inherits all required abstractions.",
                             _implementationType.DisplayName(), binding.Type.DisplayName()));
        }
    }
}

void ServiceEntity::ValidateInstance() const {
    CheckAssignable(_implementationType, *_instance);
    if (_factory) {
        throw Base::InvalidOperationError(
            "Ambiguous between ImplementationInstance and ImplementationFactory.");
    }
    if (_lifetime != ServiceLifetime::Singleton) {
        throw Base::InvalidOperationError(
            "A service implementation defined by ImplementationInstance can only be a singleton.");
    }
}

const ServiceEntityCollection::Entity& ServiceEntityCollection::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw Base::IndexOutOfRangeError(Base::Format("There is no service at index {0}.", index));
    }
    return _entities[index];
}

ServiceEntityCollection ServiceEntityCollection::CheckAndAdd(Entity entity,
                                                             const ServiceBinding& binding) const {
    const auto refusal = [&](std::string_view pattern) {
        return Base::InvalidOperationError(
            Base::Format(pattern, entity->ImplementationType().DisplayName(), binding.Type.DisplayName()));
    };
    if (IsExclusive(_options)) {
        throw refusal(
            "Unable to make a binding between a service of type '{0}' and a service abstraction of type "
            "'{1}' because the abstraction is already reserved by another service and marked as exclusive.");
    }
    if (IsExclusive(binding.Options) && !Empty()) {
        throw refusal(
            "Unable to make an exclusive binding between a service of type '{0}' and a service abstraction "
            "of type '{1}' because the abstraction is already reserved by other services.");
    }
    return Add(std::move(entity), binding.Options);
}

ServiceEntityCollection ServiceEntityCollection::Add(Entity entity, ServiceBindingOptions options) const {
    ServiceEntityCollection changed = *this;
    changed._entities.push_back(std::move(entity));
    changed._options = options;
    return changed;
}

ServiceEntityCollection ServiceEntityCollection::Remove(const Entity& entity) const {
    ServiceEntityCollection changed = *this;
    std::erase(changed._entities, entity);
    return changed;
}

}  // namespace Modules::Quorin::Ioc
