#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "base/statics.h"

namespace Base {

namespace Detail {

/// The listeners of an event. The list is copied only when it changes while a raise is reading it.
class ListenerList {
public:
    using Bodies = std::vector<std::shared_ptr<CallbackBody>>;

    void Add(std::shared_ptr<CallbackBody> body);
    bool Remove(const CallbackBody* body);
    bool Contains(const CallbackBody* body) const;
    void Clear();
    std::size_t Count() const;
    std::shared_ptr<const Bodies> Snapshot() const;

private:
    Bodies& Writable();

    std::shared_ptr<Bodies> _bodies;
};

}  // namespace Detail

/// Calls its listeners in the order they were added; one added twice is called twice. A raise calls those
/// that were listening when it began, so listeners may change or even destroy the event. An exception
/// from a listener ends the raise. Any thread may add, remove and raise.
template <class... Args>
class Event {
public:
    using Listener = Callback<void(Args...)>;

    void Add(Listener listener) { _listeners.Add(std::move(listener._body)); }

    template <class Receiver, class Function>
    void Add(Receiver* receiver, Function function) {
        Add(Listener(receiver, std::move(function)));
    }

    /// Removes the last equal listener, and says whether there was one.
    bool Remove(const Listener& listener) { return _listeners.Remove(listener._body.get()); }

    template <class Receiver, class Method>
    bool Remove(Receiver* receiver, Method method) {
        return Remove(Listener(receiver, method));
    }

    bool Contains(const Listener& listener) const { return _listeners.Contains(listener._body.get()); }
    void Clear() { _listeners.Clear(); }

    /// Listeners whose receiver is gone do not count.
    std::size_t Count() const { return _listeners.Count(); }
    bool IsEmpty() const { return Count() == 0; }

    void Raise(Args... args) const {
        const auto bodies = _listeners.Snapshot();
        if (!bodies) {
            return;
        }
        for (const auto& body : *bodies) {
            if (!body->IsOrphaned()) {
                static_cast<typename Listener::Body&>(*body).Call(args...);
            }
        }
    }

    /// As `Raise`, but a listener's exception goes to `onError`, and the later listeners are still called.
    template <class OnError>
    void RaiseEach(const OnError& onError, Args... args) const {
        const auto bodies = _listeners.Snapshot();
        if (!bodies) {
            return;
        }
        for (const auto& body : *bodies) {
            try {
                if (!body->IsOrphaned()) {
                    static_cast<typename Listener::Body&>(*body).Call(args...);
                }
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    Detail::ListenerList _listeners;
};

/// An event that belongs to no object: `Game::Launch->Add(this, &Background::Fit)`.
template <class... Args>
using StaticEvent = Static<Event<Args...>>;

}  // namespace Base
