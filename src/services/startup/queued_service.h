#pragma once

#include <vector>

#include "base/type_builder.h"
#include "framework/ioc/service_type.h"

namespace Modules::General::InitializationQueue {

/// When the queue starts a service class, and under which contract it then registers the service.
struct InitQueueServiceAttribute {
    explicit InitQueueServiceAttribute(int order, Quorin::Ioc::ServiceType bindTo = {},
                                       std::vector<Quorin::Ioc::ServiceType> dependencies = {});

    /// For the whole process, from a `RegisterTypes`. Derived classes inherit it.
    void AttachTo(const Base::Type& serviceClass) const;
    /// Null when neither the class nor a base of it has one.
    static const InitQueueServiceAttribute* Of(const Base::Type& serviceClass);

    /// Lower starts earlier.
    int Order;
    /// No type for a service that is not registered.
    Quorin::Ioc::ServiceType BindTo;
    /// For the reader only: `Order` alone decides.
    std::vector<Quorin::Ioc::ServiceType> Dependencies;
};

/// Lets the queue's configuration name `TService` by its full name ("Modules.General.Scheduler"):
///
///     RegisterQueuedService<GeoService, IGeoService>(-5);
template <class TService, class TBindTo = void>
void RegisterQueuedService(int order) {
    const Base::Type& type = Base::TypeOf<TService>();
    Base::RegisterType<TService>(std::string(type.FullName()));
    if constexpr (std::is_void_v<TBindTo>) {
        InitQueueServiceAttribute(order).AttachTo(type);
    } else {
        static_assert(std::is_base_of_v<TBindTo, TService>);
        InitQueueServiceAttribute(order, Quorin::Ioc::ServiceType::Of<TBindTo>()).AttachTo(type);
    }
}

}  // namespace Modules::General::InitializationQueue
