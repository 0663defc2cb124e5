/*
 * Carries answers from native code to callbacks of the game. ProxyCallback wraps an untyped
 * callback in a proxy object; native code reaches its Call, which checks the method's name and the
 * argument types, and DynamicInvoke then runs the callback at once or hands it to the scheduler.
 * The first proxy also creates the scheduler, which later answers from other threads rely on.
 */
#include "services/native/android_callback.h"

#include "base/main_thread.h"
#include "engine/scene/scene_object.h"
#include "services/extensions/collection_extensions.h"
#include "services/native/android_bridge.h"
#include "services/scheduling/scheduler.h"

namespace {

using Modules::General::Scheduler;

/// The overloads of "OnCallback", by their parameters: text, int, bool, and a list of texts.
constexpr std::string_view SHAPES[] = {"",     "t",  "tb", "ti",  "tt", "ttbb", "b",    "i",    "ttti", "tti",
                                       "ttii", "ib", "l",  "itt", "it", "iit",  "iitt", "iiit", "iiitt"};

/// Shows in the hierarchy that native callbacks are in use. Calls do not depend on it: they outlive its
/// scene.
Base::Static<Engine::Ref<Engine::SceneObject>> dummyObject;

// The '?' occurs in no shape, so a value of another type makes the whole list undeclared.
char LetterOf(const Engine::NativeValue& value) {
    if (std::holds_alternative<std::string>(value)) {
        return 't';
    }
    if (std::holds_alternative<std::int32_t>(value)) {
        return 'i';
    }
    if (std::holds_alternative<bool>(value)) {
        return 'b';
    }
    return std::holds_alternative<std::vector<std::string>>(value) ? 'l' : '?';
}

// A text and an int spell "ti", which is declared; two bools spell "bb", which is not. No
// arguments spell the declared empty shape.
bool IsDeclaredShape(const Engine::NativeArguments& arguments) {
    std::string shape;
    for (const Engine::NativeValue& argument : arguments) {
        shape += LetterOf(argument);
    }
    return ArrayExtension::Contains(SHAPES, shape);
}

}  // namespace

void ZmAndroidCallback::Setup(Untyped callback, float t) {
    _proxyCallback = std::move(callback);
    _time = t;
}

void ZmAndroidCallback::DynamicInvoke(const Engine::NativeArguments& args) const {
    if (!_proxyCallback) {
        return;
    }
    if (_time >= 0) {
        // Copies the callback and the arguments, since this object and the caller's list may be
        // gone when the delay ends. A delay of 0 goes through the scheduler too.
        const auto invoke = [callback = _proxyCallback, args] { callback(args); };
        Scheduler::Instance().CallMethodWithDelay(&dummyObject, invoke, _time, true);
    } else {
        _proxyCallback(args);
    }
}

void ZmAndroidCallback::ThrowMismatch() {
    throw Base::ArgumentError("The native arguments do not match the callback's parameters.", "args");
}

namespace ZmAndroidJavaCallback {

AndroidJavaProxyCallback::AndroidJavaProxyCallback(ZmAndroidCallback::Untyped callback, float time)
    : NativeProxy(INTERFACE_NAME) {
    if (Base::MainThread::IsCurrent() && !*dummyObject) {
        *dummyObject = Engine::SceneObject::Create("AndroidCallbacksDummy");
        // The native thread that answers could not create it.
        Scheduler::Instance();
    }
    _proxyCallback.Setup(std::move(callback), time);
}

Engine::NativeValue AndroidJavaProxyCallback::Call(const std::string& method,
                                                   const Engine::NativeArguments& arguments) {
    // This tests only what the interface declares. A callback that takes one text still gets past
    // here with "ti", and throws its mismatch when it is invoked.
    if (method != "OnCallback" || !IsDeclaredShape(arguments)) {
        return NativeProxy::Call(method, arguments);
    }
    _proxyCallback.DynamicInvoke(arguments);
    return {};
}

std::shared_ptr<AndroidJavaProxyCallback> ProxyCallback(ZmAndroidCallback::Untyped callback, float time) {
    std::shared_ptr<AndroidJavaProxyCallback> proxy;
    Modules::General::ThreadDispatcher::CheckThreadAttach(
        [&] { proxy = std::make_shared<AndroidJavaProxyCallback>(callback, time); });
    return proxy;
}

}  // namespace ZmAndroidJavaCallback
