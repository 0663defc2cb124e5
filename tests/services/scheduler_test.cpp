/*
 * Drives a scheduler's task list with chosen time steps and checks in which pass each call fires.
 * One shared action adds to a counter, and a helper joins the counts of successive passes into a
 * string, so a single comparison shows a whole timeline. Later tests use the Scheduler singleton
 * with engine steps, and the last ones follow singletons from creation to loss.
 */
#include "services/scheduling/scheduler.h"

#include <thread>

#include "base/errors.h"
#include "engine/core/time.h"
#include "services/scriptable_singleton.h"
#include "services/singleton_behaviour.h"
#include "services_test.h"

namespace {

using namespace Modules::General;

class Scheduling : public Testing::ServicesTest {
protected:
    /// How many calls each of the passes makes, as digits.
    std::string Passes(std::initializer_list<float> steps) {
        std::string counts;
        for (const float seconds : steps) {
            calls = 0;
            tasks.RunPass(seconds, seconds);
            counts += std::to_string(calls);
        }
        return counts;
    }

    SchedulerTaskList tasks;
    int calls = 0;
    const Base::Action count = [this] { ++calls; };
};

// The first two passes gather 0.8 of the 1 second; the third reaches 1.2 and runs both calls. The
// leading 0 also shows that neither the call with a null target nor the cancelled one ran, though
// their delay was 0.
TEST_F(Scheduling, EachDelayedCallRunsOnceInThePassThatReachesItsTime) {
    const auto task = tasks.CallMethodWithDelay(this, count, 1);
    tasks.CallMethodWithDelay(this, count, 1);
    tasks.CallMethodWithDelay(nullptr, count, 0);
    tasks.UnscheduleTask(tasks.CallMethodWithDelay(this, count, 0));
    EXPECT_EQ(Passes({0.4f, 0.4f}), "00");
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 0.2f);
    EXPECT_EQ(Passes({0.4f, 5, 5}), "200");
}

// The 2.5 seconds pay for a call in the first pass and another in the second, which adds no time.
// The 0.5 left over needs two more quarters to reach the next call.
TEST_F(Scheduling, ARepeatedCallCatchesUpOnePassAtATime) {
    tasks.ScheduleMethod(this, count, 1);
    EXPECT_EQ(Passes({2.5f, 0, 0, 0.25f, 0.25f}), "11001");
}

TEST_F(Scheduling, SchedulingAgainRestartsTheCallEvenRightAfterCancellingIt) {
    tasks.ScheduleMethod(this, count, 1);
    Passes({0.5f});
    // Had the 0.5 already gathered been kept, the 1.5 pass would reach 2 and call at once.
    tasks.ScheduleMethod(this, count, 2);
    EXPECT_EQ(Passes({1.5f, 0.5f}), "01");
    EXPECT_TRUE(WasLogged("from: 1 to: 2"));

    tasks.UnscheduleMethod(this, count);
    tasks.ScheduleMethod(this, count);
    EXPECT_EQ(Passes({0, 0}), "11");
}

TEST_F(Scheduling, APauseKeepsTheGatheredTimeAndTouchesOnlyItsTarget) {
    tasks.CallMethodWithDelay(this, count, 1);
    tasks.CallMethodWithDelay(&calls, count, 2);
    Passes({0.5f});
    tasks.PauseAllMethodForTarget(this);
    EXPECT_EQ(Passes({9, 9}), "10");
    tasks.UnpauseMethod(this, count);
    // The 0.5 from before the pause plus two quarters make 1; the 18 seconds spent paused do not
    // count.
    EXPECT_EQ(Passes({0.25f, 0.25f}), "01");
}

// The count cancelled by the first call still runs in that pass, hence the 1; the call added there
// gives the 5 in the second.
TEST_F(Scheduling, ChangesMadeInAPassWaitForTheNext) {
    const auto change = [this] {
        tasks.UnscheduleAllMethodForTarget(this);
        tasks.CallMethodWithDelay(
            this, [this] { calls += 5; }, 0);
    };
    tasks.CallMethodWithDelay(this, change, 0);
    tasks.ScheduleMethod(this, count);
    EXPECT_EQ(Passes({1, 1, 1}), "150");
}

TEST_F(Scheduling, AFailingCallEndsThePassAndIsNotRepeated) {
    tasks.CallMethodWithDelay(
        this, [] { throw Base::Error("broken"); }, 0);
    tasks.CallMethodWithDelay(this, count, 0);
    EXPECT_THROW(Passes({1}), Base::Error);
    // The call behind the throwing one was not reached, so it runs now. The throwing one is gone,
    // or this would throw too.
    EXPECT_EQ(Passes({1, 1}), "10");
}

TEST_F(Scheduling, ACallEndsWithItsComponentUnlessItIsLasting) {
    const auto owner = Make<Scheduler>();
    tasks.CallMethodWithDelay(owner.Get(), count, 1);
    // Here the target lives on but the action is bound to the component, which is enough to end
    // the call.
    tasks.CallMethodWithDelay(this, {owner.Get(), count}, 1);
    tasks.CallMethodWithDelay(SchedulerTarget::Lasting(), count, 1);
    Engine::DestroyNow(owner);
    EXPECT_EQ(Passes({1}), "1");
}

TEST_F(Scheduling, OnlyUnscaledCallsRunWhileTimeStandsStill) {
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
    Engine::Time::SetScale(0);
    Scheduler::Instance().CallMethodWithDelay(this, count, 0.5f, true);
    Scheduler::Instance().CallMethodWithDelay(this, count, 0.5f);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Scheduling, CallsFromAnotherThreadAllRunInOrder) {
    constexpr int CALLS = 2000;
    int outOfOrder = 0;
    const std::jthread other([&] {
        for (int index = 0; index < CALLS; ++index) {
            // The closures run inside RunPass, so both counters stay on the test's thread. The
            // calls made so far must equal the index, or the order was lost.
            tasks.CallMethodWithDelay(
                this, [&, index] { outOfOrder += index != calls++; }, 0);
        }
    });
    ASSERT_TRUE(WaitUntil([&] {
        tasks.RunPass(0, 0);
        return calls == CALLS;
    }));
    EXPECT_EQ(outOfOrder, 0);
}

TEST_F(Scheduling, AfterItsDestructionTheSchedulerTakesCallsAndMakesNone) {
    Scheduler::Instance();
    Engine::DestroyNow(Engine::SceneObject::Find("Scheduler"));
    Step();
    Scheduler::Instance().CallMethodWithDelay(this, count, 0);
    Step();
    EXPECT_EQ(calls, 0);
}

struct Lighthouse : SingletonBehaviour<Lighthouse> {};
struct TideSettings : ScriptableSingleton<TideSettings> {};

using Singletons = Testing::ServicesTest;

TEST_F(Singletons, AComponentIsMadeOnDemandButNeverAfterTheLastIsGone) {
    EXPECT_FALSE(Lighthouse::InstanceIfExist());
    const auto made = Lighthouse::Instance();
    EXPECT_EQ(made->Owner().Path(), "AutoSingletons/Lighthouse");

    const auto second = Make<Lighthouse>();
    EXPECT_TRUE(WasLogged("More than one awake of SingletonBehaviour Lighthouse"));
    Engine::DestroyNow(second);
    EXPECT_EQ(Lighthouse::Instance(), made);

    Engine::DestroyNow(made);
    // Once the last one is destroyed, the accessor gives nothing until the engine has restarted.
    EXPECT_FALSE(Lighthouse::Instance());

    RestartEngine();
    const auto placed = Make<Lighthouse>();
    EXPECT_EQ(Lighthouse::Instance(), placed);
}

TEST_F(Singletons, MissingSettingsAreReplacedByOneDefaultObject) {
    EXPECT_FALSE(TideSettings::DoesInstanceExist());
    EXPECT_EQ(&TideSettings::Instance(), &TideSettings::Instance());
    EXPECT_TRUE(WasLogged("No instance of TideSettings found, using default values"));
    EXPECT_TRUE(TideSettings::DoesInstanceExist());
}

}  // namespace
