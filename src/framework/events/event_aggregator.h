#pragma once

#include "base/task.h"
#include "framework/disposable.h"

namespace Modules::Quorin::Ioc {

class IEvent : public virtual Base::Object {};

/// The classes that can be published and subscribed to.
template <class T>
concept Event = std::is_base_of_v<IEvent, T>;

/// A handler may answer an invalid task when it has nothing left to do.
template <Event T>
class IEventSubscriber : public virtual Base::Object {
public:
    virtual Base::Task<> OnHandleEventAsync(std::shared_ptr<T> evt) = 0;
};

template <Event T>
using EventHandler = Base::Callback<Base::Task<>(std::shared_ptr<T>)>;

class ISubscriptionToken : public Base::Object {};

using SubscriptionToken = std::shared_ptr<ISubscriptionToken>;

/// One subscription, which is also its token. Two made for the same subscriber in the same way are equal.
class ISubscriberDescriptor : public ISubscriptionToken {
public:
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;

    template <Event T>
    bool HandlesEvent() const;
};

/// Receives the events of exactly the class `T`.
template <Event T>
class ISingleEventSubscriberDescriptor : public ISubscriberDescriptor {
public:
    virtual Base::Task<> PublishEventAsync(std::shared_ptr<T> evt) const = 0;
};

template <Event T>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<T> {
public:
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<T>> subscriber)
        : _subscriber(std::move(subscriber)) {}

    Base::Task<> PublishEventAsync(std::shared_ptr<T> evt) const override {
        return _subscriber->OnHandleEventAsync(std::move(evt));
    }

    bool Equals(const ISubscriberDescriptor& other) const override {
        const auto* same = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return same && same->_subscriber == _subscriber;
    }

private:
    std::shared_ptr<IEventSubscriber<T>> _subscriber;
};

template <Event T>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<T> {
public:
    explicit DelegateSubscriberDescriptor(EventHandler<T> handler) : _handler(std::move(handler)) {}

    Base::Task<> PublishEventAsync(std::shared_ptr<T> evt) const override { return _handler(std::move(evt)); }

    bool Equals(const ISubscriberDescriptor& other) const override {
        const auto* same = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return same && same->_handler == _handler;
    }

private:
    EventHandler<T> _handler;
};

/// Receives the events of every class for which its object is an `IEventSubscriber`.
class IMultiEventsSubscriberDescriptor : public ISubscriberDescriptor {
public:
    /// Null when the object does not handle `T`.
    template <Event T>
    IEventSubscriber<T>* SubscriberOf() const {
        return dynamic_cast<IEventSubscriber<T>*>(Subscriber());
    }

    template <Event T>
    Base::Task<> PublishEventAsync(std::shared_ptr<T> evt) const {
        IEventSubscriber<T>* subscriber = SubscriberOf<T>();
        return subscriber ? subscriber->OnHandleEventAsync(std::move(evt)) : Base::Task<>();
    }

private:
    virtual Base::Object* Subscriber() const = 0;
};

class ComplexSubscriberDescriptor final : public IMultiEventsSubscriberDescriptor {
public:
    explicit ComplexSubscriberDescriptor(std::shared_ptr<Base::Object> subscriber)
        : _subscriber(std::move(subscriber)) {}

    bool Equals(const ISubscriberDescriptor& other) const override;

private:
    Base::Object* Subscriber() const override { return _subscriber.get(); }

    std::shared_ptr<Base::Object> _subscriber;
};

template <Event T>
bool ISubscriberDescriptor::HandlesEvent() const {
    if (const auto* multi = dynamic_cast<const IMultiEventsSubscriberDescriptor*>(this)) {
        return multi->SubscriberOf<T>() != nullptr;
    }
    return dynamic_cast<const ISingleEventSubscriberDescriptor<T>*>(this) != nullptr;
}

/// A set of subscriptions: adding one twice changes nothing. Null adds nothing and yields a null token.
/// A subscriber is removed by its token, or in the same form in which it was added.
class ISubscribersCollection : public virtual Base::Object {
public:
    virtual int SubscribersCount() const = 0;

    template <Event T>
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return subscriber ? Add(std::make_shared<SimpleSubscriberDescriptor<T>>(subscriber)) : nullptr;
    }

    template <Event T>
    SubscriptionToken AddSubscriber(EventHandler<T> handler) {
        return handler ? Add(std::make_shared<DelegateSubscriberDescriptor<T>>(handler)) : nullptr;
    }

    SubscriptionToken AddSubscriber(std::shared_ptr<Base::Object> subscriber);

    template <Event T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return Remove(SimpleSubscriberDescriptor<T>(subscriber));
    }

    template <Event T>
    bool RemoveSubscriber(EventHandler<T> handler) {
        return Remove(DelegateSubscriberDescriptor<T>(handler));
    }

    /// Takes a token as well as an object.
    bool RemoveSubscriber(const std::shared_ptr<Base::Object>& tokenOrSubscriber);

protected:
    using Descriptor = std::shared_ptr<ISubscriberDescriptor>;

    virtual SubscriptionToken Add(Descriptor descriptor) = 0;
    /// By a descriptor made for the subscriber.
    virtual bool Remove(const ISubscriberDescriptor& descriptor) = 0;
    /// By the token that the subscription returned.
    virtual bool RemoveToken(const ISubscriberDescriptor& token) { return Remove(token); }
};

/// Disposing it removes the subscriptions made through it; it can be used again afterwards.
class IEventAggregatorScope : public ISubscribersCollection, public IDisposable {};

/// Publish and subscribe by the class of the event. Any thread may use it.
class IEventAggregator : public ISubscribersCollection {
public:
    /// Calls the subscribers of exactly `T` before it returns, while other threads wait; one that throws ends
    /// the call. The task ends with the last of theirs, and fails with an `AggregateError` of their failures.
    template <Event T>
    Base::Task<> PublishEventAsync(std::shared_ptr<T> evt) {
        if (!evt) {
            return Base::CompletedTask();
        }
        return Publish([&evt](const ISubscriberDescriptor& descriptor) {
            if (!descriptor.HandlesEvent<T>()) {
                return Base::Task<>();
            }
            const auto* multi = dynamic_cast<const IMultiEventsSubscriberDescriptor*>(&descriptor);
            return multi ? multi->PublishEventAsync(evt)
                         : static_cast<const ISingleEventSubscriberDescriptor<T>&>(descriptor)
                               .PublishEventAsync(evt);
        });
    }

    virtual std::shared_ptr<IEventAggregatorScope> CreateScope() = 0;

protected:
    using Delivery = Base::Callback<Base::Task<>(const ISubscriberDescriptor&)>;

    virtual Base::Task<> Publish(const Delivery& deliver) = 0;
};

class EventAggregator final : public IEventAggregator {
public:
    EventAggregator();

    int SubscribersCount() const override;
    std::shared_ptr<IEventAggregatorScope> CreateScope() override;

private:
    class DescriptorSet;
    class Scope;

    SubscriptionToken Add(Descriptor descriptor) override;
    bool Remove(const ISubscriberDescriptor& descriptor) override;
    Base::Task<> Publish(const Delivery& deliver) override;

    /// Shared with the scopes, which may outlive the aggregator.
    std::shared_ptr<DescriptorSet> _subscribers;
};

/// One aggregator for the whole run, for code that has none at hand.
class EventDispatcher {
public:
    template <Event T>
    static SubscriptionToken Subscribe(EventHandler<T> handler) {
        return Aggregator().AddSubscriber<T>(std::move(handler));
    }

    /// Each call is a subscription of its own, which only its token removes.
    template <Event T>
    static SubscriptionToken Subscribe(Base::Callback<void(const T&)> action) {
        return Aggregator().AddSubscriber<T>([action](std::shared_ptr<T> evt) {
            action(*evt);
            return Base::CompletedTask();
        });
    }

    static void Unsubscribe(const SubscriptionToken& token) { Aggregator().RemoveSubscriber(token); }

    template <Event T>
    static void Dispatch(std::shared_ptr<T> evt) {
        Aggregator().PublishEventAsync(std::move(evt));
    }

private:
    static EventAggregator& Aggregator();
};

}  // namespace Modules::Quorin::Ioc
