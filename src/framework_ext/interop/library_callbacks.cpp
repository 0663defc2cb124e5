#include "framework_ext/interop/library_callbacks.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "base/statics.h"

namespace Modules::Quorin::InteropServices::PInvoke {

namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<std::intptr_t, std::shared_ptr<CallbackWrapper>> wrappers;
};

Base::Static<HandleTable> handles;

/// Outlasts the table: native code may still hold a handle from an earlier run of the engine.
std::atomic<std::intptr_t> lastHandle = 0;

}  // namespace

std::intptr_t CallbackWrapper::ToIntPtr() {
    const std::scoped_lock lock(handles->lock);
    if (!handles->wrappers.contains(_handle)) {
        _handle = ++lastHandle;
        handles->wrappers.emplace(_handle, shared_from_this());
    }
    return _handle;
}

void CallbackWrapper::Dispose() {
    // Declared before the lock, so that the wrapper and its callback are destroyed outside it.
    decltype(handles->wrappers)::node_type released;
    const std::scoped_lock lock(handles->lock);
    released = handles->wrappers.extract(_handle);
}

std::shared_ptr<CallbackWrapper> CallbackWrapper::Redeem(std::intptr_t pointer,
                                                         bool (*isExpected)(const CallbackWrapper&)) {
    const std::scoped_lock lock(handles->lock);
    const auto found = handles->wrappers.find(pointer);
    if (found == handles->wrappers.end()) {
        return nullptr;
    }
    std::shared_ptr<CallbackWrapper> wrapper = found->second;
    if (wrapper->IsTransient() || !isExpected(*wrapper)) {
        handles->wrappers.erase(found);
    }
    return wrapper;
}

}  // namespace Modules::Quorin::InteropServices::PInvoke
