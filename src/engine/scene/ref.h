#pragma once

#include <cstddef>
#include <type_traits>

#include "base/object.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowDeadRef();
}

/// A weak handle to a scene object, a component or another `Base::Tracked`. It tests false once its target
/// is destroyed, and throws `Base::NullReferenceError` when dereferenced then. Like a pointer, a const
/// handle does not make its target const.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* target) : _target(target) {
        if (target) {
            _lifetime = target->GetLifetime();
        }
    }

    template <class U>
    requires std::is_base_of_v<Base::Tracked, U> && std::is_convertible_v<U*, T*> Ref(U& target)
        : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get(), other.GetLifetime()) {}

    /// For a target that lives as long as something else, such as an interface of a component.
    Ref(T* target, const Base::Lifetime& lifetime) : _target(target), _lifetime(lifetime) {}

    /// Null once the target is destroyed. For use on the spot: never store the result.
    T* Get() const { return _lifetime.IsAlive() ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        T* target = Get();
        if (!target) {
            Detail::ThrowDeadRef();
        }
        return *target;
    }

    T* operator->() const { return &**this; }

    /// Asks the processor to start loading the start of the target and what tells whether it lives, without
    /// waiting: for loops over many handles. Harmless for a destroyed target, which it does not touch.
    void Prefetch() const {
        _lifetime.Prefetch();
        __builtin_prefetch(_target);
    }

    /// The same target as another type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return target ? Ref<U>(target, _lifetime) : Ref<U>();
    }

    /// The target's identity, which outlasts it.
    const Base::Lifetime& GetLifetime() const { return _lifetime; }

    /// By identity: handles to one destroyed target stay equal, and differ from an empty one.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _lifetime == other.GetLifetime();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    Base::Lifetime _lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T>
requires std::is_base_of_v<Base::Tracked, T> Ref(T&)
->Ref<T>;

}  // namespace Engine
