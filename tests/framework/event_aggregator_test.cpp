/*
 * Tests two ways of delivering events: the aggregator, whose publish returns a task covering the
 * handlers, and the static dispatcher, which calls plain actions directly. One Listener appends i
 * for a Ping and o for a Pong, so its string shows what arrived and in which order.
 * HeardOfEachKind publishes a fixed round and empties that string, which keeps successive checks
 * independent.
 */
#include "framework/events/event_aggregator.h"

#include "support/engine_test.h"

namespace {

using namespace Modules::Quorin::Ioc;
using std::make_shared;
using std::shared_ptr;

struct Ping : IEvent {};
struct LoudPing : Ping {};
struct Pong : IEvent {};

struct NotAnEvent : Base::Object {};

// Tests at compile time whether publishing and subscribing accept a type. The assertion below
// breaks the build if a class that is no event were ever let through.
template <class T>
concept Subscribable = requires(EventAggregator& aggregator, std::shared_ptr<T> evt) {
    aggregator.PublishEventAsync(evt);
    EventDispatcher::Subscribe<T>(Base::Callback<void(const T&)>());
};
static_assert(Subscribable<Ping> && !Subscribable<NotAnEvent>);

struct Listener : IEventSubscriber<Ping>, IEventSubscriber<Pong> {
    Base::Task<> OnHandleEventAsync(shared_ptr<Ping>) override {
        heard += "i";
        // A default-made task has to count as finished, since the round below expects publishing a
        // Ping to have succeeded.
        return {};
    }

    Base::Task<> OnHandleEventAsync(shared_ptr<Pong>) override {
        heard += "o";
        return Base::CompletedTask();
    }

    std::string heard;
};

class Events : public Testing::EngineTest {
protected:
    // The LoudPing must not reach handlers of its base class Ping, and the null event must be
    // ignored; either would add an extra i to the result.
    std::string HeardOfEachKind() {
        EXPECT_TRUE(aggregator.PublishEventAsync(make_shared<Ping>()).IsSucceeded());
        aggregator.PublishEventAsync(make_shared<Pong>());
        aggregator.PublishEventAsync(make_shared<LoudPing>());
        aggregator.PublishEventAsync(shared_ptr<Ping>());
        return std::exchange(listener->heard, {});
    }

    EventAggregator aggregator;
    shared_ptr<Listener> listener = make_shared<Listener>();
};

TEST_F(Events, ASubscriberCountsOncePerFormAndHearsExactClassesOnly) {
    aggregator.AddSubscriber<Ping>(listener);
    // Adding the same pair again creates no second subscription, but its token still refers to the
    // existing one and can remove it later.
    const SubscriptionToken second = aggregator.AddSubscriber<Ping>(listener);
    EXPECT_EQ(HeardOfEachKind(), "i");
    // The listener was added for Ping alone, so removal in the form without an event type finds
    // nothing.
    EXPECT_FALSE(aggregator.RemoveSubscriber(listener));

    aggregator.AddSubscriber(listener);
    // Subscribing as a whole stands beside the Ping subscription, so the listener hears the Ping
    // twice and the Pong once.
    EXPECT_EQ(HeardOfEachKind(), "iio");
    EXPECT_TRUE(aggregator.RemoveSubscriber(second));
    EXPECT_FALSE(aggregator.RemoveSubscriber<Ping>(listener));
    EXPECT_TRUE(aggregator.RemoveSubscriber(listener));
    // An empty handler is not subscribed and yields a null token.
    EXPECT_EQ(aggregator.AddSubscriber<Ping>(EventHandler<Ping>()), nullptr);
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

TEST_F(Events, AScopeRemovesOnlyItsOwnSubscriptions) {
    const auto scope = aggregator.CreateScope();
    aggregator.AddSubscriber<Pong>(listener);
    scope->AddSubscriber<Ping>(listener);
    EXPECT_EQ(HeardOfEachKind(), "io");
    scope->Dispose();
    EXPECT_EQ(HeardOfEachKind(), "o");
    EXPECT_EQ(scope->SubscribersCount(), 0);
}

TEST_F(Events, AScopeForgetsASubscriberOnlyWhenItsRemovalRemovedIt) {
    const auto scope = aggregator.CreateScope();
    const SubscriptionToken token = scope->AddSubscriber<Ping>(listener);
    scope->AddSubscriber(listener);
    // Both subscriptions are removed behind the scope's back, so its two records now point at
    // nothing.
    aggregator.RemoveSubscriber(token);
    aggregator.RemoveSubscriber(listener);

    // By subscriber, a removal that found nothing leaves the scope's record as it was.
    EXPECT_FALSE(scope->RemoveSubscriber<Ping>(listener));
    EXPECT_FALSE(scope->RemoveSubscriber(listener));
    EXPECT_EQ(scope->SubscribersCount(), 2);
    // By token, the record goes in any case; disposing forgets the rest.
    EXPECT_FALSE(scope->RemoveSubscriber(token));
    EXPECT_EQ(scope->SubscribersCount(), 1);
    scope->Dispose();
    EXPECT_EQ(scope->SubscribersCount(), 0);
}

TEST_F(Events, ChangesDuringAPublishCountFromTheNext) {
    SubscriptionToken own;
    // The token exists only after AddSubscriber returns, so the handler captures the variable by
    // reference and reads it when called.
    own = aggregator.AddSubscriber<Ping>([&](shared_ptr<Ping>) {
        aggregator.RemoveSubscriber(own);
        aggregator.RemoveSubscriber<Ping>(listener);
        return Base::CompletedTask();
    });
    aggregator.AddSubscriber<Ping>(listener);
    // The first handler removed the listener before its turn, yet this publish still reaches it.
    EXPECT_EQ(HeardOfEachKind(), "i");
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

TEST_F(Events, ThePublishEndsWithTheLastHandlerAndCarriesEveryFailure) {
    const Base::CompletionSource<> slow;
    const auto failure = std::make_exception_ptr(Base::Error("failed"));
    // One handler fails at once while the other is pending. The publish must wait for the slow one
    // and then report both errors, even though they are the same exception.
    aggregator.AddSubscriber<Ping>([&](shared_ptr<Ping>) { return Base::Task<>::FromError(failure); });
    aggregator.AddSubscriber<Ping>([&](shared_ptr<Ping>) { return slow.GetTask(); });
    const Base::Task<> publish = aggregator.PublishEventAsync(make_shared<Ping>());
    Step();
    EXPECT_FALSE(publish.IsCompleted());

    slow.TrySetError(failure);
    Step();
    try {
        publish.Result();
        ADD_FAILURE();
    } catch (const Base::AggregateError& error) {
        EXPECT_EQ(error.Errors().size(), 2u);
    }
}

TEST_F(Events, TheDispatcherCallsAnActionPerSubscriptionUntilOneThrows) {
    int calls = 0;
    const Base::Callback<void(const Ping&)> count = [&](const Ping&) { ++calls; };
    EventDispatcher::Subscribe(count);
    const SubscriptionToken thrower =
        EventDispatcher::Subscribe<Ping>([](const Ping&) { throw Base::Error("no"); });
    // Unlike the aggregator, the dispatcher keeps a repeated subscription. The first dispatch
    // counts 1 and stops at the thrower; without it the second dispatch adds 2, giving 3.
    EventDispatcher::Subscribe(count);
    EXPECT_THROW(EventDispatcher::Dispatch(make_shared<Ping>()), Base::Error);
    EXPECT_EQ(calls, 1);
    EventDispatcher::Unsubscribe(thrower);
    EventDispatcher::Dispatch(make_shared<Ping>());
    EXPECT_EQ(calls, 3);
}

}  // namespace
