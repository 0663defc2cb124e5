#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "base/callback.h"
#include "base/errors.h"
#include "engine/native/native_bridge.h"

/// Completion objects for the framework's Android operations, which end by calling "onComplete" with up to
/// eight values. The game's side runs on the thread of that call. A value's type is one that crosses the
/// bridge; null arrives as an empty value.
namespace Quorin::Android {

namespace Detail {

constexpr std::size_t MOST_VALUES = 8;

/// Turns the bridge's "onComplete" into the typed one.
template <class... Values>
class CompletionProxy : public Engine::NativeProxy {
    static_assert(sizeof...(Values) <= MOST_VALUES);

public:
    using NativeProxy::NativeProxy;

    static std::string DefaultInterface() {
        return "org.quorin.foundation.callbacks.AndroidCallbackProxy" + std::to_string(sizeof...(Values));
    }

    virtual void onComplete(Values... values) = 0;

    Engine::NativeValue Call(const std::string& method, const Engine::NativeArguments& arguments) override {
        if (method != "onComplete" || arguments.size() != sizeof...(Values)) {
            return NativeProxy::Call(method, arguments);
        }
        Complete(arguments, std::index_sequence_for<Values...>());
        return {};
    }

private:
    template <class T>
    static T Convert(const Engine::NativeValue& value) {
        if (const T* held = std::get_if<T>(&value)) {
            return *held;
        }
        if (!std::holds_alternative<std::monostate>(value)) {
            throw Base::InvalidCastError("\"onComplete\" was given a value of another type.");
        }
        return T();
    }

    template <std::size_t... Index>
    void Complete([[maybe_unused]] const Engine::NativeArguments& arguments, std::index_sequence<Index...>) {
        onComplete(Convert<Values>(arguments[Index])...);
    }
};

/// Gives the values to a handler, after the proxy itself.
template <class Proxy, class TAttachment, class... Values>
class HandlerProxy : public CompletionProxy<Values...> {
    static_assert(sizeof...(Values) < MOST_VALUES);

public:
    using Handler = Base::Callback<void(Proxy&, Values...)>;

    HandlerProxy(std::string interfaceName, Handler handler, TAttachment attachment)
        : CompletionProxy<Values...>(std::move(interfaceName)),
          Attachment(std::move(attachment)),
          _handler(std::move(handler)) {}

    HandlerProxy(Handler handler, TAttachment attachment)
        : HandlerProxy(HandlerProxy::DefaultInterface(), std::move(handler), std::move(attachment)) {}

    void onComplete(Values... values) override { _handler(static_cast<Proxy&>(*this), std::move(values)...); }

    TAttachment Attachment;

private:
    Handler _handler;
};

/// Declared for its result only: the `HandlerProxy` whose attachment is the last of `Types`.
template <class Proxy, class Types, std::size_t... Index>
HandlerProxy<Proxy, std::tuple_element_t<sizeof...(Index), Types>, std::tuple_element_t<Index, Types>...>
    SplitOffAttachment(std::index_sequence<Index...>);

template <class Proxy, class... Types>
using HandlerProxyOf = decltype(SplitOffAttachment<Proxy, std::tuple<Types...>>(
    std::make_index_sequence<sizeof...(Types) - 1>()));

}  // namespace Detail

template <class... Values>
using AndroidCallbackDelegate = Base::Callback<void(Values...)>;

template <class... Values>
class AndroidCallbackProxyBase : public Detail::CompletionProxy<Values...> {
public:
    AndroidCallbackProxyBase(std::string interfaceName, AndroidCallbackDelegate<Values...> callback)
        : Detail::CompletionProxy<Values...>(std::move(interfaceName)), _callback(std::move(callback)) {}

    void Invoke(Values... values) const { _callback(std::move(values)...); }

private:
    AndroidCallbackDelegate<Values...> _callback;
};

template <class... Values>
class AndroidCallbackProxy : public AndroidCallbackProxyBase<Values...> {
public:
    using AndroidCallbackProxyBase<Values...>::AndroidCallbackProxyBase;

    explicit AndroidCallbackProxy(AndroidCallbackDelegate<Values...> callback)
        : AndroidCallbackProxyBase<Values...>(AndroidCallbackProxy::DefaultInterface(), std::move(callback)) {
    }

    void onComplete(Values... values) override { this->Invoke(std::move(values)...); }
};

/// The type arguments are the values', and last the attachment's:
///
///     using Proxy = AndroidHandlerProxy<bool, Order>;
///     Proxy proxy([](Proxy& self, bool isPaid) { self.Attachment.Close(isPaid); }, order);
template <class... Types>
class AndroidHandlerProxy : public Detail::HandlerProxyOf<AndroidHandlerProxy<Types...>, Types...> {
    using Parent = Detail::HandlerProxyOf<AndroidHandlerProxy, Types...>;

public:
    using Parent::Parent;
};

template <class... Types>
using AndroidHandlerDelegate = typename AndroidHandlerProxy<Types...>::Handler;

}  // namespace Quorin::Android
