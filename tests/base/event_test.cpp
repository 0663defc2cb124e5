/*
 * Checks callbacks, events and resettable statics, above all when objects disappear at awkward
 * moments. An Action ties a function or member to a receiver and falls silent once a tracked
 * receiver is destroyed; an Event keeps a list of such callbacks and raises them in order. Bell is
 * the receiver, and the text it appends to shows who was called and when.
 */
#include "base/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Base::Action;
using Base::Event;

struct Bell : Base::Tracked {
    explicit Bell(std::string& sounds) : heard(sounds) {}
    void Ring() { heard += "ring "; }
    void Knock() { heard += "knock "; }
    // Not zero, so that a real call differs from the 0 that a callback returns once its receiver
    // is gone.
    int Pitch() const { return 440; }
    std::string& heard;
};

void DoNothing() {}

TEST(Callback, EqualsByFunctionByReceiverAndMemberOrAsACopy) {
    std::string heard;
    Bell one(heard), other(heard);
    const auto closure = [] {};
    const Action held = closure;

    EXPECT_EQ(Action(DoNothing), Action(DoNothing));
    EXPECT_EQ(Action(&one, &Bell::Ring), Action(&one, &Bell::Ring));
    EXPECT_EQ(held, Action(held));
    EXPECT_NE(Action(&one, &Bell::Ring), Action(&one, &Bell::Knock));
    EXPECT_NE(Action(&one, &Bell::Ring), Action(&other, &Bell::Ring));
    // Closures cannot be compared, so two callbacks made from the same one differ, and a copy of a
    // callback equals it.
    EXPECT_NE(held, Action(closure));
    EXPECT_NE(held, Action());
}

TEST(Callback, DoesNothingOnceItsReceiverIsGoneEvenIfAnotherTakesItsPlace) {
    std::string heard;
    std::optional<Bell> bell(heard);
    const Action ring(&*bell, &Bell::Ring);
    const Action closure(&*bell, [&] { heard += "closure "; });
    const Base::Callback<int()> pitch(&*bell, &Bell::Pitch);
    EXPECT_EQ(pitch(), 440);

    // Destroys the bell and builds a new one at the same address, so comparing addresses could not
    // tell the two apart.
    bell.emplace(heard);
    ring();
    closure();
    EXPECT_EQ(heard, "");
    EXPECT_EQ(pitch(), 0);
    EXPECT_NE(ring, Action(&*bell, &Bell::Ring));
}

TEST(Event, KeepsOrderAndDuplicatesAndRemovesTheLastEqualListener) {
    std::string heard;
    Bell bell(heard);
    Event<> event;
    event.Add(&bell, &Bell::Ring);
    event.Add(&bell, &Bell::Knock);
    event.Add(&bell, &Bell::Ring);
    event.Raise();
    EXPECT_TRUE(event.Remove(&bell, &Bell::Ring));
    event.Raise();
    EXPECT_EQ(heard, "ring knock ring ring knock ");
}

TEST(Event, ARaiseCallsThoseWhoListenedWhenItBegan) {
    std::string heard;
    Bell bell(heard);
    auto doomed = std::make_unique<Bell>(heard);
    auto event = std::make_unique<Event<>>();
    // Changes everything in the middle of the raise. The removed Ring is still called, the added
    // Knock is not, and the listener whose receiver has died is skipped. Even the event may be
    // destroyed while it is being raised.
    event->Add([&] {
        event->Remove(&bell, &Bell::Ring);
        event->Add(&bell, &Bell::Knock);
        doomed.reset();
        event.reset();
    });
    event->Add(doomed.get(), &Bell::Knock);
    event->Add(&bell, &Bell::Ring);
    event->Raise();
    EXPECT_EQ(heard, "ring ");
}

std::string farewells;

template <char NAME>
struct Guest {
    ~Guest() { farewells += NAME; }
    int visits = 0;
};

TEST(Statics, AreDestroyedInReverseOrderOfFirstUseAndStartAfresh) {
    static Base::Static<Guest<'a'>> a;
    static Base::Static<Guest<'b'>> b;
    // b is used first although a is declared first, so "ab" can come only from the order of use.
    ++b->visits;
    ++a->visits;
    Base::ResetStatics();
    EXPECT_EQ(farewells, "ab");
    EXPECT_FALSE(a.Exists());
    EXPECT_EQ(a->visits, 0);
}

}  // namespace
