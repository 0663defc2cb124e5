#pragma once

#include <atomic>
#include <memory>

#include "base/packed_heap.h"

namespace Base {

/// The one polymorphic root: what type descriptors create and service containers hold. Interfaces
/// inherit it virtually.
class Object {
public:
    virtual ~Object() = default;
};

/// Tells whether one `Tracked` object still exists. Two are equal when they watch the same object.
class Lifetime {
public:
    /// Watches nothing, and is not alive.
    Lifetime() = default;

    bool IsAlive() const { return _alive && _alive->load(std::memory_order_relaxed); }
    bool IsEmpty() const { return !_alive; }
    /// How many lifetimes watch the same object: its own, and one in each handle or bound callback that
    /// refers to it. Zero when this watches nothing.
    long WatcherCount() const { return _alive.use_count(); }
    /// Asks the processor to start loading what `IsAlive` reads, without waiting for it: for loops over
    /// many handles.
    void Prefetch() const { __builtin_prefetch(_alive.get()); }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Tracked;
    std::shared_ptr<std::atomic<bool>> _alive;
};

/// Base of whatever callbacks and handles may outlive. A copy is another object with its own lifetime.
class Tracked {
public:
    Tracked() {
        // Beside the object when it was made just before, as scene objects and their transforms are.
        _lifetime._alive =
            std::allocate_shared<std::atomic<bool>>(PackedAllocator<std::atomic<bool>>(), true);
    }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }

    const Lifetime& GetLifetime() const { return _lifetime; }

protected:
    ~Tracked() { EndLifetime(); }

    /// Declares the object gone before its memory is freed.
    void EndLifetime() { _lifetime._alive->store(false, std::memory_order_relaxed); }

private:
    Lifetime _lifetime;
};

}  // namespace Base
