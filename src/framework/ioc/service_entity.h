#pragma once

#include <mutex>

#include "framework/ioc/service_descriptor.h"

namespace Modules::Quorin::Ioc {

class ICallSite;

/// Whether the container checks each registration and each resolved object; define DEBUG to have it do so.
#ifdef DEBUG
constexpr bool CHECKS_SERVICES = true;
#else
constexpr bool CHECKS_SERVICES = false;
#endif

/// Throws an invalid-cast error unless `object` is a `type`.
void CheckAssignable(const ServiceType& type, const Base::Object& object);

/// The container's own copy of a descriptor.
class ServiceEntity final : public ServiceDescriptorBase {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);

    bool ContainsServiceAbstraction(const ServiceType& type) const;
    /// Of two bindings to one abstraction the later counts. Null when there is none.
    const ServiceBinding* GetServiceAbstraction(const ServiceType& type) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;

    /// Throws for a registration that cannot work.
    void Validate() const;

    /// Built on first need, under `callSiteLock`.
    std::shared_ptr<const ICallSite> CallSite;
    std::recursive_mutex callSiteLock;

private:
    void ValidateInstance() const;
};

/// The services of one abstraction, in order of registration. Changes yield a new collection.
class ServiceEntityCollection {
public:
    using Entity = std::shared_ptr<ServiceEntity>;

    bool Empty() const { return _entities.empty(); }
    int Count() const { return static_cast<int>(_entities.size()); }
    const Entity& Item(int index) const;
    Entity Last() const { return Empty() ? nullptr : _entities.back(); }

    /// Throws when the binding and the collection exclude each other.
    ServiceEntityCollection CheckAndAdd(Entity entity, const ServiceBinding& binding) const;
    ServiceEntityCollection Add(Entity entity, ServiceBindingOptions options) const;
    ServiceEntityCollection Remove(const Entity& entity) const;

private:
    std::vector<Entity> _entities;
    /// Of the latest binding.
    ServiceBindingOptions _options = ServiceBindingOptions::None;
};

}  // namespace Modules::Quorin::Ioc
