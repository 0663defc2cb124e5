/*
 * Keeps one table of native classes by name, guarded by a lock for use from several threads, and
 * counts for each thread the ThreadAttachment objects alive on it. The two do not depend on each
 * other: FindClass does not check for an attachment.
 */
#include "engine/native/native_bridge.h"

#include <map>
#include <mutex>

#include "base/errors.h"
#include "base/statics.h"

namespace Engine {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<NativeObject>> classes;
};

Base::Static<Registry> registry;
// A count and not a flag, so that attachments can nest: when the inner of two ends, 1 is left and
// the thread still counts as attached.
thread_local int attachmentCount = 0;

}  // namespace

NativeValue NativeObject::Call(const std::string& method, const NativeArguments&) {
    throw Base::NotSupportedError("The native object has no method \"" + method + "\".");
}

NativeValue NativeObject::GetField(const std::string& field) {
    throw Base::NotSupportedError("The native object has no field \"" + field + "\".");
}

namespace NativeBridge {

void RegisterClass(const std::string& name, std::shared_ptr<NativeObject> nativeClass) {
    const std::lock_guard lock(registry->lock);
    // Registering a name again replaces its class.
    registry->classes[name] = std::move(nativeClass);
}

std::shared_ptr<NativeObject> FindClass(const std::string& name) {
    const std::lock_guard lock(registry->lock);
    const auto found = registry->classes.find(name);
    // The shared pointer is copied under the lock, so the caller's object outlives a later
    // replacement.
    return found != registry->classes.end() ? found->second : nullptr;
}

ThreadAttachment::ThreadAttachment() {
    ++attachmentCount;
}

ThreadAttachment::~ThreadAttachment() {
    --attachmentCount;
}

bool ThreadAttachment::IsCurrentThreadAttached() {
    // False on the main thread too, unless it holds an attachment itself.
    return attachmentCount > 0;
}

}  // namespace NativeBridge

}  // namespace Engine
