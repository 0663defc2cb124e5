/*
 * Lets Android code complete a C++ callback through a proxy that implements a named Java
 * interface. Call accepts the one expected method, Read converts its argument to the declared
 * type, and onComplete passes the value to the stored callback. The JSON wrapper takes the string
 * route and parses the text before passing it on.
 */
#pragma once

#include <string>

#include "base/callback.h"
#include "base/serializer.h"
#include "engine/native/native_bridge.h"

/// Completion callbacks for Android code, which calls their method "onComplete" on any thread; the game's
/// callback runs on that thread.
namespace Modules::Quorin::InteropServices::AndroidJni {

// Null for types without a specialisation below; a wrapper for such a type needs the constructor
// that takes an interface name.
template <class... Result>
constexpr const char* DEFAULT_INTERFACE = nullptr;
template <>
inline constexpr const char* DEFAULT_INTERFACE<bool> =
    "org.quorin.foundation.callbacks.EngineBooleanCallback";
template <>
inline constexpr const char* DEFAULT_INTERFACE<std::int32_t> =
    "org.quorin.foundation.callbacks.EngineInt32Callback";
template <>
inline constexpr const char* DEFAULT_INTERFACE<std::string> =
    "org.quorin.foundation.callbacks.EngineStringCallback";
template <>
inline constexpr const char* DEFAULT_INTERFACE<> = "org.quorin.foundation.callbacks.EngineVoidCallback";

constexpr const char* JSON_INTERFACE = "org.quorin.foundation.callbacks.EngineJsonCallback";

/// `Result` is one type, or none.
template <class... Result>
class CallbackWrapperBaseOf : public Engine::NativeProxy {
public:
    using NativeProxy::NativeProxy;

    virtual void onComplete(Result... result) = 0;

    Engine::NativeValue Call(const std::string& method, const Engine::NativeArguments& arguments) override {
        // Another method name, or a count other than one argument for a result and none for void,
        // is left to the base proxy.
        if (method != "onComplete" || arguments.size() != sizeof...(Result)) {
            return NativeProxy::Call(method, arguments);
        }
        // Without a Result the pack expands to nothing, so front() isn't evaluated on the empty
        // list.
        onComplete(Read<Result>(arguments.front())...);
        return {};
    }

private:
    template <class T>
    T Read(const Engine::NativeValue& value) const {
        // Only the exact alternative matches: a bool given to an Int32 callback ends in the error
        // below.
        if (const T* result = std::get_if<T>(&value)) {
            return *result;
        }
        if constexpr (std::is_same_v<T, bool>) {
            // Native code may pass a truth as a number.
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                // So 0 reads as false, and 1 or -1 as true.
                return *number != 0;
            }
        }
        // A missing value becomes an empty string for string callbacks only; for bool and Int32 it
        // throws.
        if (std::is_same_v<T, std::string> && std::holds_alternative<std::monostate>(value)) {
            return {};
        }
        throw Base::InvalidCastError(InterfaceName() + " was completed with a result of another kind.");
    }
};

template <class... Result>
class CallbackWrapperOf : public CallbackWrapperBaseOf<Result...> {
public:
    using Callback = Base::Callback<void(Result...)>;

    explicit CallbackWrapperOf(Callback callback)
        : CallbackWrapperOf(DEFAULT_INTERFACE<Result...>, std::move(callback)) {}

    CallbackWrapperOf(std::string interfaceName, Callback callback)
        : CallbackWrapperBaseOf<Result...>(std::move(interfaceName)), _callback(std::move(callback)) {}

    // The result is this method's own copy, so it can be moved on, which spares copying a string
    // again.
    void onComplete(Result... result) override { _callback(std::move(result)...); }

private:
    Callback _callback;
};

using BooleanCallbackWrapperBase = CallbackWrapperBaseOf<bool>;
using BooleanCallbackWrapper = CallbackWrapperOf<bool>;

using Int32CallbackWrapperBase = CallbackWrapperBaseOf<std::int32_t>;
using Int32CallbackWrapper = CallbackWrapperOf<std::int32_t>;

using StringCallbackWrapperBase = CallbackWrapperBaseOf<std::string>;
using StringCallbackWrapper = CallbackWrapperOf<std::string>;

using VoidCallbackWrapperBase = CallbackWrapperBaseOf<>;
using VoidCallbackWrapper = CallbackWrapperOf<>;

/// Reads the text as the JSON of a described `T`, if there is a callback to give it to.
template <class T>
class JsonCallbackWrapper : public StringCallbackWrapperBase {
public:
    // Names its own interface, because the default for a string result would announce the plain
    // string callback.
    explicit JsonCallbackWrapper(Base::Callback<void(T)> callback)
        : StringCallbackWrapperBase(JSON_INTERFACE), _callback(std::move(callback)) {}

    void onComplete(std::string json) override {
        if (_callback) {
            _callback(Base::Serializer().FromJson<T>(json));
        }
    }

private:
    Base::Callback<void(T)> _callback;
};

}  // namespace Modules::Quorin::InteropServices::AndroidJni
