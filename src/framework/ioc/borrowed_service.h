#pragma once

#include <memory>

#include "engine/scene/ref.h"

namespace Modules::Quorin::Ioc {

namespace Detail {

/// The deleter of a pointer that owns nothing.
struct Borrowed {
    void operator()(const void*) const {}

    Base::Lifetime lifetime;
};

}  // namespace Detail

/// Lets a component or a scene object be registered as a service. Its scene still owns it, and once it is
/// destroyed its lookups answer null. Whoever keeps the pointer asks `IsDestroyed` before using it.
template <class T>
std::shared_ptr<T> BorrowService(const Engine::Ref<T>& object) {
    return object ? std::shared_ptr<T>(object.Get(), Detail::Borrowed{object.GetLifetime()}) : nullptr;
}

/// Whether the pointer, or the one it was cast from, was borrowed from something that is gone.
template <class T>
bool IsDestroyed(const std::shared_ptr<T>& service) {
    const auto* borrowed = std::get_deleter<Detail::Borrowed>(service);
    return borrowed && !borrowed->lifetime.IsAlive();
}

}  // namespace Modules::Quorin::Ioc
