#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace Base {

namespace Detail {

class StaticCell {
public:
    using Create = void* (*)();
    using Destroy = void (*)(void*);

    void* Get(Create create, Destroy destroy) {
        void* value = _value.load(std::memory_order_acquire);
        return value ? value : Fill(create, destroy);
    }

    bool HasValue() const { return _value.load(std::memory_order_acquire) != nullptr; }

    static void ResetAll();

private:
    void* Fill(Create create, Destroy destroy);

    std::atomic<void*> _value = nullptr;
    Destroy _destroy = nullptr;
    StaticCell* _older = nullptr;
};

}  // namespace Detail

/// A global that lasts for one run of the engine: value-initialised on first use, from any thread, and
/// destroyed by `ResetStatics`. For other initial values, make `T` a struct with default members. Its
/// constructor must not use the static itself.
template <class T>
class Static {
public:
    T& operator*() const {
        return *static_cast<T*>(
            _cell.Get([]() -> void* { return new T(); }, [](void* value) { delete static_cast<T*>(value); }));
    }

    T* operator->() const { return &**this; }

    /// Whether it has been used in this run. Asking creates nothing.
    bool Exists() const { return _cell.HasValue(); }

private:
    mutable Detail::StaticCell _cell;
};

/// Destroys every static, the one first used last going first. The engine calls this when it stops.
inline void ResetStatics() {
    Detail::StaticCell::ResetAll();
}

/// Where a higher layer or the platform puts its implementation of an interface that a lower layer
/// declares. It is emptied with the statics.
template <class Interface>
class Slot {
public:
    static void Install(std::shared_ptr<Interface> implementation) {
        *_installed = std::move(implementation);
    }

    /// Null while nothing is installed.
    static Interface* Find() { return _installed.Exists() ? _installed->get() : nullptr; }

private:
    static inline Static<std::shared_ptr<Interface>> _installed;
};

}  // namespace Base
