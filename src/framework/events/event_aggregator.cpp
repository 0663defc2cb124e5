#include "framework/events/event_aggregator.h"

#include <algorithm>
#include <mutex>

#include "base/statics.h"

namespace Modules::Quorin::Ioc {

namespace {

Base::Task<> WhenAll(std::vector<Base::Task<>> tasks) {
    std::vector<std::exception_ptr> failures;
    bool isAnyCanceled = false;
    for (const Base::Task<>& task : tasks) {
        try {
            co_await task;
        } catch (const Base::OperationCanceledError&) {
            isAnyCanceled = true;
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    if (!failures.empty()) {
        throw Base::AggregateError(failures);
    }
    if (isAnyCanceled) {
        throw Base::OperationCanceledError();
    }
}

}  // namespace

bool ComplexSubscriberDescriptor::Equals(const ISubscriberDescriptor& other) const {
    const auto* same = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
    return same && same->_subscriber == _subscriber;
}

SubscriptionToken ISubscribersCollection::AddSubscriber(std::shared_ptr<Base::Object> subscriber) {
    return subscriber ? Add(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber))) : nullptr;
}

bool ISubscribersCollection::RemoveSubscriber(const std::shared_ptr<Base::Object>& tokenOrSubscriber) {
    if (const auto* token = dynamic_cast<const ISubscriberDescriptor*>(tokenOrSubscriber.get())) {
        return RemoveToken(*token);
    }
    return Remove(ComplexSubscriberDescriptor(tokenOrSubscriber));
}

/// Descriptors without duplicates, in the order they were added.
class EventAggregator::DescriptorSet {
public:
    /// For several operations in one go; each takes the lock by itself too.
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(_mutex); }

    std::vector<Descriptor> Snapshot() const {
        const auto lock = Lock();
        return _descriptors;
    }

    int Count() const {
        const auto lock = Lock();
        return static_cast<int>(_descriptors.size());
    }

    void Add(const Descriptor& descriptor) {
        const auto lock = Lock();
        if (Find(*descriptor) == _descriptors.end()) {
            _descriptors.push_back(descriptor);
        }
    }

    bool Remove(const ISubscriberDescriptor& descriptor) {
        const auto lock = Lock();
        const auto found = Find(descriptor);
        if (found == _descriptors.end()) {
            return false;
        }
        // The subscriber's destructor may come back here, so it runs after the erasure.
        const Descriptor removed = *found;
        _descriptors.erase(found);
        return true;
    }

private:
    std::vector<Descriptor>::iterator Find(const ISubscriberDescriptor& descriptor) {
        return std::ranges::find_if(_descriptors,
                                    [&](const Descriptor& held) { return held->Equals(descriptor); });
    }

    mutable std::recursive_mutex _mutex;
    std::vector<Descriptor> _descriptors;
};

class EventAggregator::Scope final : public IEventAggregatorScope {
public:
    explicit Scope(std::shared_ptr<DescriptorSet> subscribers) : _subscribers(std::move(subscribers)) {}

    int SubscribersCount() const override { return _tokens.Count(); }

    void Dispose() override {
        // The aggregator's lock before the scope's, the order of a handler that uses this scope in a publish.
        const auto lock = _subscribers->Lock();
        for (const Descriptor& token : _tokens.Snapshot()) {
            RemoveToken(*token);
        }
    }

private:
    SubscriptionToken Add(Descriptor descriptor) override {
        _subscribers->Add(descriptor);
        _tokens.Add(descriptor);
        return descriptor;
    }

    /// Keeps the record unless the aggregator held the subscription.
    bool Remove(const ISubscriberDescriptor& descriptor) override {
        const bool wasSubscribed = _subscribers->Remove(descriptor);
        if (wasSubscribed) {
            _tokens.Remove(descriptor);
        }
        return wasSubscribed;
    }

    bool RemoveToken(const ISubscriberDescriptor& token) override {
        const bool wasSubscribed = _subscribers->Remove(token);
        _tokens.Remove(token);
        return wasSubscribed;
    }

    std::shared_ptr<DescriptorSet> _subscribers;
    DescriptorSet _tokens;
};

EventAggregator::EventAggregator() : _subscribers(std::make_shared<DescriptorSet>()) {}

int EventAggregator::SubscribersCount() const {
    return _subscribers->Count();
}

std::shared_ptr<IEventAggregatorScope> EventAggregator::CreateScope() {
    return std::make_shared<Scope>(_subscribers);
}

SubscriptionToken EventAggregator::Add(Descriptor descriptor) {
    _subscribers->Add(descriptor);
    return descriptor;
}

bool EventAggregator::Remove(const ISubscriberDescriptor& descriptor) {
    return _subscribers->Remove(descriptor);
}

Base::Task<> EventAggregator::Publish(const Delivery& deliver) {
    std::vector<Base::Task<>> tasks;
    const auto lock = _subscribers->Lock();
    for (const Descriptor& descriptor : _subscribers->Snapshot()) {
        if (const Base::Task<> task = deliver(*descriptor); task.IsValid()) {
            tasks.push_back(task);
        }
    }
    return WhenAll(std::move(tasks));
}

EventAggregator& EventDispatcher::Aggregator() {
    static Base::Static<EventAggregator> aggregator;
    return *aggregator;
}

}  // namespace Modules::Quorin::Ioc
