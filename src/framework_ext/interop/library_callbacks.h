#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/callback.h"
#include "base/serializer.h"
#include "engine/core/log.h"
#include "framework/disposable.h"

/// Completion callbacks for native libraries. A library is handed a record, and completes by calling
/// `callback(ptr, result)` on any thread; the game's callback runs on that thread.
namespace Modules::Quorin::InteropServices::PInvoke {

/// What a completion tells the native side. A library that ignores it may treat the function as returning
/// nothing.
enum class CompletionStatus : std::int32_t {
    Completed = 0,  ///< The callback ran, or there was nothing to call.
    Failed = 1,     ///< The game's callback threw; the exception was logged.
};

enum class CallbackWrapperOptions {
    None = 0,       ///< Serves until it is disposed.
    Transient = 1,  ///< Serves one completion.
    Default = Transient,
};

/// Must be owned by a `std::shared_ptr`. Native code holds a handle to it, never its address, so a late or a
/// repeated completion finds nothing.
class CallbackWrapper : public IDisposable, public std::enable_shared_from_this<CallbackWrapper> {
public:
    CallbackWrapperOptions Options() const { return _options; }
    bool IsTransient() const { return _options == CallbackWrapperOptions::Transient; }

    /// Takes a handle, unless it holds one. The handle keeps the wrapper alive until it is released.
    std::intptr_t ToIntPtr();

    /// The wrapper behind a handle if it is a `T`, else null. Releases the handle of a transient wrapper, and
    /// of one of another kind.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(std::intptr_t pointer) {
        return std::dynamic_pointer_cast<T>(Redeem(pointer, [](const CallbackWrapper& wrapper) {
            return dynamic_cast<const T*>(&wrapper) != nullptr;
        }));
    }

    /// Releases the handle.
    void Dispose() override;

protected:
    explicit CallbackWrapper(CallbackWrapperOptions options) : _options(options) {}

private:
    static std::shared_ptr<CallbackWrapper> Redeem(std::intptr_t pointer,
                                                   bool (*isExpected)(const CallbackWrapper&));

    CallbackWrapperOptions _options;
    /// Guarded by the lock of the handle table.
    std::intptr_t _handle = 0;
};

/// How native code passes a result.
template <class Result>
struct NativeForm {
    using Type = std::int32_t;
    static Result Read(Type result) { return static_cast<Result>(result); }
};

template <>
struct NativeForm<std::string> {
    using Type = const char*;
    static std::string Read(Type text) { return text ? text : ""; }
};

template <class... Result>
class CallbackWrapperBaseOf;

/// What native code receives: two words. `Result` is one type, or none.
template <class... Result>
struct CallbackRecord {
    using Function = CompletionStatus (*)(std::intptr_t, typename NativeForm<Result>::Type...);

    CallbackRecord(std::intptr_t context, Function function) : ptr(context), callback(function) {}

    template <std::derived_from<CallbackWrapperBaseOf<Result...>> Wrapper>
    CallbackRecord(const std::shared_ptr<Wrapper>& wrapper)
        : CallbackRecord(wrapper ? wrapper->GetCallback() : throw Base::ArgumentNullError("wrapper")) {}

    static CallbackRecord ForStaticMethod(Function staticMethod) { return {0, staticMethod}; }

    std::intptr_t ptr;
    Function callback;
};

template <class... Result>
class CallbackWrapperBaseOf : public CallbackWrapper {
public:
    /// The entry that native code calls. No exception may unwind through the native frames below it, so
    /// whatever the game's callback throws is logged and reported as `Failed`.
    static CompletionStatus Invoke(std::intptr_t ptr, typename NativeForm<Result>::Type... result) noexcept {
        try {
            if (const auto wrapper = FromIntPtr<CallbackWrapperBaseOf>(ptr)) {
                wrapper->OnInvoke(NativeForm<Result>::Read(result)...);
            }
            return CompletionStatus::Completed;
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
            return CompletionStatus::Failed;
        }
    }

    CallbackRecord<Result...> GetCallback() { return {ToIntPtr(), &Invoke}; }

protected:
    using CallbackWrapper::CallbackWrapper;

    virtual void OnInvoke(Result... result) = 0;
};

template <class... Result>
class CallbackWrapperOf final : public CallbackWrapperBaseOf<Result...> {
public:
    explicit CallbackWrapperOf(Base::Callback<void(Result...)> callback,
                               CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : CallbackWrapperBaseOf<Result...>(options), _callback(std::move(callback)) {}

private:
    void OnInvoke(Result... result) override { _callback(std::move(result)...); }

    Base::Callback<void(Result...)> _callback;
};

using BooleanCallback = CallbackRecord<bool>;
using BooleanCallbackWrapperBase = CallbackWrapperBaseOf<bool>;
using BooleanCallbackWrapper = CallbackWrapperOf<bool>;

using Int32Callback = CallbackRecord<std::int32_t>;
using Int32CallbackWrapperBase = CallbackWrapperBaseOf<std::int32_t>;
using Int32CallbackWrapper = CallbackWrapperOf<std::int32_t>;

using StringCallback = CallbackRecord<std::string>;
using StringCallbackWrapperBase = CallbackWrapperBaseOf<std::string>;
using StringCallbackWrapper = CallbackWrapperOf<std::string>;

using VoidCallback = CallbackRecord<>;
using VoidCallbackWrapperBase = CallbackWrapperBaseOf<>;
using VoidCallbackWrapper = CallbackWrapperOf<>;

/// Reads the text as the JSON of a described `T`, if there is a callback to give it to.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit JsonCallbackWrapper(Base::Callback<void(T)> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), _callback(std::move(callback)) {}

private:
    void OnInvoke(std::string json) override {
        if (_callback) {
            _callback(Base::Serializer().FromJson<T>(json));
        }
    }

    Base::Callback<void(T)> _callback;
};

}  // namespace Modules::Quorin::InteropServices::PInvoke
