#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/object.h"

namespace Base {

namespace Detail {

/// What all copies of a callback share, whatever its signature.
struct CallbackBody {
    virtual ~CallbackBody() = default;

    bool IsOrphaned() const { return !owner.IsEmpty() && !owner.IsAlive(); }
    bool IsSameAs(const CallbackBody& other) const;

    Lifetime owner;
    const void* receiver = nullptr;
    /// The bytes of the function or member pointer; all zero for a closure.
    std::array<std::size_t, 2> function{};
};

[[noreturn]] void ThrowEmptyCallback();

}  // namespace Detail

template <class... Args>
class Event;

template <class Signature>
class Callback;

/// Something to call later, with an identity. Two callbacks are equal when they name the same function,
/// the same member of the same receiver, or are copies of one closure.
///
/// A callback bound to a `Tracked` receiver does nothing, and returns a default value, once that receiver
/// is gone. Any other receiver must outlive its callbacks.
template <class Result, class... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// From a function or a closure, which is kept as the one copy that all copies of the callback share.
    template <class Function>
    requires(!std::is_same_v<std::decay_t<Function>, Callback> &&
             std::is_invocable_r_v<Result, std::decay_t<Function>&, Args...>) Callback(Function&& function) {
        if constexpr (std::is_pointer_v<std::decay_t<Function>>) {
            const std::decay_t<Function> pointer = function;
            Hold(pointer);
            std::memcpy(_body->function.data(), &pointer, sizeof pointer);
        } else {
            Hold(std::forward<Function>(function));
        }
    }

    /// From `{this, &Class::Method}`, or from `{this, closure}` for a closure that uses its receiver.
    template <class Receiver, class Function>
    requires std::is_member_function_pointer_v<std::decay_t<Function>> || std::is_invocable_r_v < Result,
        std::decay_t<Function>
    &, Args... > Callback(Receiver* receiver, Function&& function) {
        if constexpr (std::is_member_function_pointer_v<std::decay_t<Function>>) {
            const std::decay_t<Function> member = function;
            Hold([receiver, member](Args... args) -> decltype(auto) {
                return (receiver->*member)(std::forward<Args>(args)...);
            });
            std::memcpy(_body->function.data(), &member, sizeof member);
        } else {
            Hold(std::forward<Function>(function));
        }
        BindTo(receiver);
    }

    /// Calling an empty callback does nothing; it throws only where a result cannot be made up.
    Result operator()(Args... args) const {
        if (_body && !_body->IsOrphaned()) {
            // The call may replace this very callback.
            const std::shared_ptr<Detail::CallbackBody> body = _body;
            return static_cast<Body&>(*body).Call(std::forward<Args>(args)...);
        }
        if constexpr (std::is_void_v<Result> || std::is_default_constructible_v<Result>) {
            return Result();
        } else {
            Detail::ThrowEmptyCallback();
        }
    }

    /// Whether a callback was given, even one whose receiver is gone.
    explicit operator bool() const { return _body != nullptr; }
    bool IsOrphaned() const { return _body && _body->IsOrphaned(); }

    bool operator==(const Callback& other) const {
        return _body == other._body || (_body && other._body && _body->IsSameAs(*other._body));
    }

private:
    template <class...>
    friend class Event;

    struct Body : Detail::CallbackBody {
        virtual Result Call(Args... args) = 0;
    };

    template <class Function>
    struct BodyOf final : Body {
        template <class Source>
        explicit BodyOf(Source&& source) : held(std::forward<Source>(source)) {}
        Result Call(Args... args) override { return static_cast<Result>(held(std::forward<Args>(args)...)); }
        Function held;
    };

    /// Forwarded all the way, as a closure whose captures are constants is copied at every move.
    template <class Function>
    void Hold(Function&& function) {
        // Through the base type, so that all closures share one kind of control block: it compiles faster.
        _body.reset(static_cast<Detail::CallbackBody*>(
            new BodyOf<std::decay_t<Function>>(std::forward<Function>(function))));
    }

    template <class Receiver>
    void BindTo(Receiver* receiver) {
        _body->receiver = receiver;
        if constexpr (std::is_polymorphic_v<Receiver>) {
            _body->receiver = dynamic_cast<const void*>(receiver);
        }
        if constexpr (std::is_base_of_v<Tracked, Receiver>) {
            _body->owner = receiver->GetLifetime();
        }
    }

    std::shared_ptr<Detail::CallbackBody> _body;
};

using Action = Callback<void()>;

}  // namespace Base
