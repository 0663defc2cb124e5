#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/callback.h"
#include "engine/native/native_bridge.h"

/// A callback of the game that native code calls with a list of arguments, and when it is to run.
class ZmAndroidCallback {
public:
    using Untyped = Base::Callback<void(const Engine::NativeArguments&)>;

    /// The result throws `Base::ArgumentError` for a list that does not match the parameters.
    template <class... Args>
    static Untyped Erase(Base::Callback<void(Args...)> callback) {
        if (!callback) {
            return {};
        }
        return [callback](const Engine::NativeArguments& args) {
            InvokeWith(callback, args, std::index_sequence_for<Args...>());
        };
    }

    const Untyped& ProxyCallback() const { return _proxyCallback; }

    /// From 0 on, `t` is a delay in unscaled seconds, after which the callback runs on the main thread. With
    /// anything else it runs at once, on the caller's.
    void Setup(Untyped callback, float t);
    void DynamicInvoke(const Engine::NativeArguments& args) const;

private:
    template <class... Args, std::size_t... Index>
    static void InvokeWith(const Base::Callback<void(Args...)>& callback, const Engine::NativeArguments& args,
                           std::index_sequence<Index...>) {
        if (args.size() != sizeof...(Args) ||
            !(std::holds_alternative<std::decay_t<Args>>(args[Index]) && ...)) {
            ThrowMismatch();
        }
        callback(std::get<std::decay_t<Args>>(args[Index])...);
    }

    [[noreturn]] static void ThrowMismatch();

    Untyped _proxyCallback;
    float _time = 0;
};

namespace ZmAndroidJavaCallback {

/// Our Android library's callback interface, implemented by a callback of the game.
class AndroidJavaProxyCallback : public Engine::NativeProxy {
public:
    static constexpr const char* INTERFACE_NAME = "com.zmkit.ZmActivity.IZmKitCallback";

    /// The first proxy must be made on the main thread.
    AndroidJavaProxyCallback(ZmAndroidCallback::Untyped callback, float time);

    /// Knows "OnCallback", in the shapes that the interface declares.
    Engine::NativeValue Call(const std::string& method, const Engine::NativeArguments& arguments) override;

    template <class... Args>
    void OnCallback(const Args&... args) {
        Call("OnCallback", {Engine::NativeValue(args)...});
    }

private:
    ZmAndroidCallback _proxyCallback;
};

std::shared_ptr<AndroidJavaProxyCallback> ProxyCallback(ZmAndroidCallback::Untyped callback, float time);

/// A proxy to pass to a native call; see `ZmAndroidCallback::Setup` for `time`. The parameters are texts,
/// ints, bools or one list of texts.
template <class... Args>
std::shared_ptr<AndroidJavaProxyCallback> ProxyCallback(Base::Callback<void(Args...)> callback, float time) {
    return ProxyCallback(ZmAndroidCallback::Erase(std::move(callback)), time);
}

}  // namespace ZmAndroidJavaCallback
