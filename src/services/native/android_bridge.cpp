/*
 * Lets any thread make static calls on Android classes. A call goes from CallStatic through
 * CheckThreadAttach, which attaches the thread if need be, to Get, which looks the class up and
 * keeps it. The dispatcher component records the thread that runs its HandleCreate, so Initialize
 * belongs on the main thread, before others make calls.
 */
#include "services/native/android_bridge.h"

#include "base/errors.h"
#include "base/text.h"
#include "base/type.h"
#include "engine/scene/scene_object.h"

namespace Modules::General {

namespace {

Base::Static<Engine::Ref<ThreadDispatcher>> dispatcher;

}

void ThreadDispatcher::Initialize() {
    if (*dispatcher) {
        return;
    }
    const auto object = Engine::SceneObject::Create("ThreadDispatcher");
    object->SetHidden(true);
    object->MakePersistent();
    *dispatcher = object->AddComponent<ThreadDispatcher>();
}

bool ThreadDispatcher::IsMainThread(std::thread::id thread) {
    const ThreadDispatcher* instance = dispatcher->Get();
    // A default id names no thread, so a dispatcher that has not recorded its own yet accepts
    // every caller too.
    return !instance || instance->_mainThread == std::thread::id() || instance->_mainThread == thread;
}

void ThreadDispatcher::CheckThreadAttach(const Base::Action& callback) {
    if (!callback) {
        throw Base::ArgumentNullError("callback");
    }
    // A guarded step may contain another, which must not detach the thread under it.
    if (IsMainThread(std::this_thread::get_id()) ||
        Engine::NativeBridge::ThreadAttachment::IsCurrentThreadAttached()) {
        callback();
        return;
    }
    // Must stay in scope until the callback has returned or thrown.
    const Engine::NativeBridge::ThreadAttachment attachment;
    callback();
}

Engine::NativeObject& AndroidClassBinding::Get(std::type_index wrapper) {
    if (_instance) {
        return *_instance;
    }
    if (_className.empty()) {
        _className = Base::Type::Of(wrapper).Name();
    }
    const std::string androidName = Base::Format("com.zmkit.{0}.{1}", _className, _className);
    // Within CallStatic this is a nested step and runs directly. A failed lookup leaves _instance
    // empty, so the next call searches again.
    ThreadDispatcher::CheckThreadAttach([&] { _instance = Engine::NativeBridge::FindClass(androidName); });
    if (!_instance) {
        throw Base::NotSupportedError("The platform has no class " + androidName + ".");
    }
    return *_instance;
}

Engine::NativeValue AndroidClassBinding::CallStatic(std::type_index wrapper, const std::string& methodName,
                                                    const Engine::NativeArguments& args) {
    Engine::NativeValue result;
    ThreadDispatcher::CheckThreadAttach([&] { result = Get(wrapper).Call(methodName, args); });
    return result;
}

}  // namespace Modules::General
