#pragma once

#include <memory>
#include <string>
#include <thread>
#include <typeindex>

#include "base/statics.h"
#include "engine/native/native_bridge.h"
#include "engine/scene/component.h"

namespace Modules::General {

/// Knows the main thread, and makes native calls safe from any other.
class ThreadDispatcher : public Engine::Component {
public:
    /// At start-up: makes the hidden, persistent dispatcher, once.
    static void Initialize();

    /// Every thread counts as the main one while there is no dispatcher.
    static bool IsMainThread(std::thread::id thread);
    /// Runs the callback, with the thread attached to the bridge unless it is the main one.
    static void CheckThreadAttach(const Base::Action& callback);

private:
    void HandleCreate() override { _mainThread = std::this_thread::get_id(); }

    std::thread::id _mainThread;
};

/// A wrapper's Android class, found on first use.
class AndroidClassBinding {
public:
    void RegisterClassName(std::string name) { _className = std::move(name); }
    Engine::NativeObject& Get(std::type_index wrapper);
    Engine::NativeValue CallStatic(std::type_index wrapper, const std::string& methodName,
                                   const Engine::NativeArguments& args);

private:
    std::string _className;
    std::shared_ptr<Engine::NativeObject> _instance;
};

}  // namespace Modules::General

/// The class "com.zmkit.Foo.Foo" of our Android library, for a wrapper type `Foo`. Any thread may call it. A
/// class that the platform lacks is a `Base::NotSupportedError`.
template <class T>
class ZmAndroidJavaSingletone {
public:
    /// Takes the place of the wrapper's name, if it comes before the first use.
    static void RegisterClassName(std::string name) { _binding->RegisterClassName(std::move(name)); }

    static Engine::NativeObject& Instance() { return _binding->Get(typeid(T)); }

    template <class TReturn = void>
    static TReturn CallStatic(const std::string& methodName, const Engine::NativeArguments& args = {}) {
        [[maybe_unused]] const Engine::NativeValue result = _binding->CallStatic(typeid(T), methodName, args);
        if constexpr (!std::is_void_v<TReturn>) {
            return std::get<TReturn>(result);
        }
    }

private:
    static inline Base::Static<Modules::General::AndroidClassBinding> _binding;
};
