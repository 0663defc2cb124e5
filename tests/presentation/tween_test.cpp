/*
 * Runs tweens through their lives and checks them mostly by a text trace. Probes add marks to one
 * string owned by the fixture, so a single comparison settles which calls came, in what order and
 * with what progress. Some tests run tweens with RunTween and step the engine; others go through
 * Drive, which hands progress values straight to the tween without the manager. The path,
 * rotation, ease and colour tests read what the tween leaves on its target instead. The trace
 * piles up until TakeTrace returns and clears it, so tests often take it once early to drop the
 * starts.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "base/errors.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/tween/targets.h"
#include "presentation/tween/tween_curves_collection.h"
#include "presentation/tween/tween_manager.h"
#include "presentation/tween/tweens.h"
#include "presentation_test.h"
#include "support/allocations.h"

namespace QuorinTween {
namespace {

using Engine::Color;
using Engine::Space;
using Engine::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

/// Writes "A<" when started, "A>" when stopped and "A0.5" when updated.
class Probe : public TweenInterval {
public:
    // Holds a reference to the trace, not a copy, so the string must outlive the probe and any
    // tween made from it.
    Probe(std::string& trace, char name, float duration)
        : TweenInterval(duration), _trace(trace), _name(name) {}

    void Start(ITarget& target) override {
        TweenInterval::Start(target);
        Note("<");
    }

    void Stop() override {
        TweenInterval::Stop();
        Note(">");
    }

    // Three significant digits hide the rounding of float progress, so the middle of a two-frame
    // tween reads as plain A0.5.
    void Update(float progress) override { Note(fmt::format("{:.3g}", progress)); }

private:
    // The space goes only between marks, so a trace that has just been taken starts again without
    // one.
    void Note(const std::string& what) { _trace += (_trace.empty() ? "" : " ") + (_name + what); }

    std::string& _trace;
    char _name;
};

/// A probe whose stop fails, and whose updates fail too when asked.
class FailingProbe : public Probe {
public:
    FailingProbe(std::string& trace, char name, float duration, bool failsUpdates)
        : Probe(trace, name, duration), _failsUpdates(failsUpdates) {}

    void Stop() override {
        // The mark is written before the throw, so the trace shows that the stop was reached
        // although it failed.
        Probe::Stop();
        throw Base::Error("stop failed");
    }

    void Update(float progress) override {
        Probe::Update(progress);
        if (_failsUpdates) {
            throw Base::Error("update failed");
        }
    }

private:
    bool _failsUpdates;
};

class Painted : public TargetBehaviour {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }

    // The tests that add to a channel start from these values: an alpha of 0.8 raised by 0.5 must
    // end at 1.3.
    Color color{0.2f, 0.4f, 0.6f, 0.8f};
};

class Tweens : public Testing::PresentationTest {
protected:
    // Runs before the fixture's members are destroyed, so the engine stops while the trace that
    // running probes write to still exists.
    ~Tweens() override { StopEngine(); }

    Probe P(char name, float duration = 1) { return {trace, name, duration}; }
    FailingProbe FailingStop(char name, float duration = 1, bool failsUpdates = false) {
        return {trace, name, duration, failsUpdates};
    }
    std::string TakeTrace() { return std::exchange(trace, {}); }

    /// Starts the tween by hand and gives it these progress values, with "|" before each in the trace.
    std::string Drive(const Tween& tween, const std::vector<float>& progresses) {
        // No Stop follows the updates, so the child that a composite has started last shows no ">"
        // in the trace.
        tween->Start(*target);
        for (const float progress : progresses) {
            trace += " |";
            tween->Update(progress);
        }
        return TakeTrace();
    }

    std::string trace;
    Engine::Ref<Painted> target = Make<Painted>();
    Engine::Transform& transform = target->GetTransform();
};

// One engine step in seconds, so durations can be given in frames: 2 * FRAME gives 0, 0.5 and 1 on
// three steps in a row.
constexpr float FRAME = 1.0f / 60;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2);
    EXPECT_NEAR(actual.y, expected.y, 1e-2);
    EXPECT_NEAR(actual.z, expected.z, 1e-2);
}

void ExpectNear(const Color& actual, const Color& expected) {
    ExpectNear(Vector3{actual.r, actual.g, actual.b}, {expected.r, expected.g, expected.b});
    EXPECT_NEAR(actual.a, expected.a, 1e-3);
}

// RunTween starts a tween at once, and its first step gives it progress 0. Even Z, with no
// duration, gets 0 on one step and 1 on the next. Once finished, the tween lets go of its target,
// and a second run gives the same trace as the first.
TEST_F(Tweens, TimeCountsFromTheSecondStepAndAFinishedTweenCanRunAgain) {
    const Tween tween = RunTween(target, P('A', 2 * FRAME));
    RunTween(target, P('Z', 0));
    Step(5);
    EXPECT_EQ(TakeTrace(), "A< Z< A0 Z0 A0.5 Z1 Z> A1 A>");
    EXPECT_FALSE(tween->Target());

    RunTween(target, tween);
    Step(5);
    EXPECT_EQ(TakeTrace(), "A< A0 A0.5 A1 A>");
}

// With the scale at 0, S gets 0 on both steps while U and D reach 1. The default is switched only
// after S has started, so the test also shows that a running tween keeps the mode it was started
// with.
TEST_F(Tweens, OnlyUnscaledTweensMoveWhileTimeStandsStill) {
    Engine::Time::SetScale(0);
    RunTween(target, P('S', FRAME));
    RunTween(target, P('U', FRAME), TimeMode::UnscaledTime);
    TweenManager::Instance().IgnoreTimeScaleByDefault = true;
    RunTween(target, P('D', FRAME));
    Step(2);
    EXPECT_EQ(TakeTrace(), "S< U< D< S0 U0 D0 S0 U1 U> D1 D>");
}

// Two tweens share tag 7, and one stop by tag ends just the first of them, A. The unused tag 8, a
// null tween and a tween that runs on another target stop nothing. L has the same tag but another
// target, so it still gets its update at the end.
TEST_F(Tweens, StoppingPicksOneTweenOfOneTarget) {
    RunTween(transform, Tagged(7, P('A')));
    RunTween(transform, Tagged(7, P('B')));
    const Tween third = RunTween(transform, P('C'));
    RunTween(target, Tagged(7, P('L')));
    TakeTrace();

    StopTween(transform, 7);
    StopTween(transform, 8);
    StopTween(transform, Tween());
    StopTween(target, third);
    EXPECT_EQ(TakeTrace(), "A>");
    StopTween(transform, third);
    StopAllTweens(transform);
    Step();
    EXPECT_EQ(TakeTrace(), "C> B> L0");
    // Three tweens were run on the bare transform, yet they share one TransformTarget component.
    EXPECT_EQ(target->Owner().GetComponents<TransformTarget>().size(), 1u);
}

// The call comes in the middle of the target's own walk, after A was updated. Stopping everything
// ends A and B, so B gets no update and X never starts. N starts at once and has its first update
// in the same step, but after T.
TEST_F(Tweens, ACallMayReplaceTheTweensOfItsOwnTarget) {
    const auto replace = [this] {
        StopAllTweens(target);
        RunTween(target, P('N'));
    };
    RunTween(target, P('A'));
    RunTween(target, Sequence{InvokeAction(replace), P('X')});
    RunTween(target, P('B'));
    RunTween(transform, P('T'));
    TakeTrace();
    Step();
    EXPECT_EQ(TakeTrace(), "A0 A> B> N< T0 N0");
}

// The first target loses its only tween while the second is being walked. If the walk went by
// position and the list closed up at once, B or C would miss its update.
TEST_F(Tweens, RemovingAnEarlierTargetDuringTheWalkSkipsNobody) {
    const auto last = Make<Painted>();
    RunTween(target, P('A'));
    RunTween(transform, InvokeAction([this] { StopAllTweens(target); }));
    RunTween(transform, P('B'));
    RunTween(last, P('C'));
    TakeTrace();
    Step();
    EXPECT_EQ(TakeTrace(), "A0 A> B0 C0");
}

// The failing sequence is dropped for good, so X never starts, and A, next on the same target, has
// to wait for the following step. T belongs to another target and keeps its pace, which is why T0
// comes before A0.
TEST_F(Tweens, AThrowingTweenIsDroppedAndDelaysOnlyItsOwnTarget) {
    RunTween(target, Sequence{InvokeAction([] { throw Base::Error("broken"); }), P('X')});
    RunTween(target, P('A'));
    RunTween(transform, P('T', FRAME));
    TakeTrace();
    Step(2);
    EXPECT_EQ(TakeTrace(), "T0 A0 T1 T>");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Tweens, AFailingStopIsLoggedAndTheOtherTweensStillRunAndStop) {
    // In each case F fails to stop, and T, started afterwards on a fresh target, must still run to
    // its end. The error count shows that no failure is swallowed: a tween that fails in both its
    // update and its stop logs two.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* trace;
        size_t errors;
    } cases[] = {
        {"a finished tween", [this] { RunTween(target, FailingStop('F', 0)); }, "F< T< F0 T0 F1 F> T1 T>", 1},
        {"a failing tween", [this] { RunTween(target, FailingStop('F', 1, true)); }, "F< T< F0 F> T0 T1 T>",
         2},
        {"a stop by the caller",
         [this] {
             RunTween(target, FailingStop('F'));
             RunTween(target, P('B'));
             StopAllTweens(target);
         },
         "F< B< F> B> T< T0 T1 T>", 1},
        {"a union",
         [this] {
             RunTween(target, Union{FailingStop('F'), P('B')});
             StopAllTweens(target);
         },
         "F< B< F> B> T< T0 T1 T>", 1},
        {"a destroyed target",
         [this] {
             // This case must stay last, because it destroys the target that the cases before it
             // use. The stops come in the first step after the destruction, hence T< before F>.
             RunTween(target, FailingStop('F'));
             RunTween(target, P('B'));
             Engine::DestroyNow(target->Owner());
         },
         "F< B< T< F> B> T0 T1 T>", 1},
    };
    for (const auto& [name, act, expected, errors] : cases) {
        act();
        RunTween(Make<Painted>(), P('T', FRAME));
        Step(2);
        EXPECT_EQ(TakeTrace(), expected) << name;
        EXPECT_EQ(TakeErrors().size(), errors) << name;
    }
}

// Both tweens live on one object but end at different times: the transform's stops during the
// destruction, the one on the Painted component in the next step.
TEST_F(Tweens, ADestroyedTargetIsNeverTouchedAgain) {
    RunTween(target, P('L'));
    RunTween(transform, P('T'));
    TakeTrace();
    Engine::DestroyNow(target->Owner());
    EXPECT_EQ(TakeTrace(), "T>");
    Step(2);
    EXPECT_EQ(TakeTrace(), "L>");

    const auto doomed = Make<Painted>();
    const auto destroy = [doomed] { Engine::DestroyNow(doomed->Owner()); };
    // The first child of the union destroys the object, so the scale and opacity tweens beside it
    // would touch a dead target if they went on. Ninety steps last 1.5 seconds, longer than the
    // union, and X must still not start.
    RunTween(doomed, Sequence{Union{InvokeAction(destroy), ScaleTo(2.0f, 1), OpacityTo(0, 1)}, P('X')});
    Step(90);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Tweens, SteppingAllocatesNothing) {
    int calls = 0;
    RunTween(target, RepeatForever(Sequence{Union{EaseBackOut(ScaleBy(1.0f, 0.05f)), OpacityTo(0, 0.03f)},
                                            Repeat(PositionBy(1, 0, 0.02f), 3),
                                            InvokeAction([&] { ++calls; }, true)}));
    // The first step lies outside the count, so whatever is set up once may still allocate.
    Step();
    const auto before = Testing::AllocationCount();
    for (int frame = 0; frame < 60; ++frame) {
        // Calls the manager directly, so allocations made by the rest of an engine step are not
        // counted.
        TweenManager::Instance().Update();
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
    // One round lasts 0.05 + 3 * 0.02 = 0.11 seconds, so sixty frames hold several. This shows
    // that restarts are part of what was measured.
    EXPECT_GT(calls, 3);
}

// A sequence gives each child a share of the progress by its duration. With durations 1, 1 and 2
// the shares are 0.25, 0.25 and 0.5, so 0.75 finishes A and B and puts C at 0.5. Going back to
// 0.125 rewinds C and B to 0 before A restarts at 0.5. A union measures against its longest child
// instead, so 0.25 of 2 seconds is 0.5 for A. Progress outside 0 to 1 is passed on: 1.25 gives B
// (1.25 - 0.5) / 0.5 = 1.5.
TEST_F(Tweens, CompositesShareOutTheirProgress) {
    const struct {
        Tween tween;
        std::vector<float> progresses;
        const char* trace;
    } cases[] = {
        {Sequence{P('A'), P('B')}, {0, 0.5f, 0.75f, 1}, "A< | A0 | A1 | A1 A> B< B0.5 | B1"},
        {Sequence{P('A'), P('B'), P('C', 2)},
         {0.75f, 0.125f},
         "A< | A1 A> B< B1 B> C< C0.5 | C0 C> B< B0 B> A< A0.5"},
        {Sequence{P('A'), P('B')}, {-0.25f, 1.25f}, "A< | A-0.5 | A1 A> B< B1.5"},
        {Union{P('A'), P('B', 2), P('Z', 0)},
         {0, 0.25f, 1},
         "A< B< Z< | A0 B0 Z0 | A0.5 B0.25 Z1 | A1 B1 Z1"},
        {Repeat(P('A'), 4), {0.375f, 0.125f}, "A< | A1 A> A< A0.5 | A0 A> A< A0.5"},
        {Repeat(P('A'), 2), {0, 1}, "A< | A0 | A1 A> A< A1"},
    };
    for (const auto& [tween, progresses, expected] : cases) {
        EXPECT_EQ(Drive(tween, progresses), expected);
    }
    // The union counts as its longest child and the repeat as three rounds: 1 + 2 + 3 = 6.
    EXPECT_EQ((Sequence{P('A'), Union{P('B', 2), P('C')}, Repeat(P('D'), 3)}).Duration(), 6);
    EXPECT_THROW(Repeat(P('A'), 0), Base::ArgumentError);
    EXPECT_THROW(RunTween(target, Sequence(std::vector<FiniteTween>())), Base::IndexOutOfRangeError);
}

TEST_F(Tweens, ASequenceThatRoundsPastItsLastChildStillEnds) {
    // These 41 shares add up to less than the largest float below 1.
    int calls = 0;
    std::vector<FiniteTween> steps(41, Delay(1));
    steps.push_back(InvokeAction([&] { ++calls; }, true));
    const Tween sequence = Sequence(steps);
    // This progress lies past the sum of the shares, so a search for the child by adding them up
    // finds none. The last child must be taken then, or its call would be lost.
    Drive(sequence, {std::nextafter(1.0f, 0.0f)});
    EXPECT_EQ(calls, 1);
    sequence->Update(1);
    sequence->Stop();
    // The call may fire again on a new run, but finishing and stopping this one must not repeat
    // it.
    EXPECT_EQ(calls, 1);
}

// On the step that ends a round, the tween is stopped, started and given 0 at once. The next step
// gives 0 again, since time counts from the second update, so a one-frame round takes two steps.
// After the stop a further step adds nothing.
TEST_F(Tweens, RepeatForeverRestartsUntilStopped) {
    const Tween tween = RunTween(target, RepeatForever(P('A', FRAME)));
    Step(4);
    StopTween(target, tween);
    Step();
    EXPECT_EQ(TakeTrace(), "A< A0 A1 A> A< A0 A0 A1 A> A< A0 A>");
}

TEST_F(Tweens, AOneShotCallFiresOnceInItsLife) {
    int once = 0;
    int always = 0;
    Engine::Ref<ITarget> given;
    // The first call has no repeat flag and adds its 10 on the first run only; the second has the
    // flag and fires on both. A null action is passed over, and the delegate receives the target
    // that was made for the transform.
    const Tween tween =
        Sequence{InvokeActionWith([&](int step) { once += step; }, 10), InvokeAction([&] { ++always; }, true),
                 InvokeAction(nullptr), InvokeDelegate([&](const Engine::Ref<ITarget>& on) { given = on; })};
    for (int run = 0; run < 2; ++run) {
        RunTween(transform, tween);
        Step(2);
    }
    EXPECT_EQ(once, 10);
    EXPECT_EQ(always, 2);
    EXPECT_TRUE(given.As<TransformTarget>());
}

TEST_F(Tweens, DestroyObjectWaitsOutItsOwnDelay) {
    const auto victim = Engine::SceneObject::Create("Victim");
    // The two waits add up to one second, so the object is still there at 0.9 and gone at 1.1. The
    // reference turns false although the test still holds it.
    RunTween(target, Sequence{Delay(0.5f), DestroyObject(victim, 0.5f)});
    StepSeconds(0.9f);
    EXPECT_TRUE(victim);
    StepSeconds(0.2f);
    EXPECT_FALSE(victim);
}

TEST_F(Tweens, MovesFollowTheirPaths) {
    const auto parent = Engine::SceneObject::Create("Parent");
    // Moves local and world positions 100 apart in x. The world move to 50 starts at 110, stands
    // at 95 after a quarter and so gives -5 locally.
    parent->GetTransform().SetPosition({100, 0, 0});
    transform.SetParent(parent->GetTransform());
    const struct {
        Tween tween;
        Vector3 atAQuarter;
    } cases[] = {
        {PositionBy(0, 40, 1), {10, 30, 5}},
        {PositionTo(50, 0, 1), {20, 15, 5}},
        {ChangePosition::ToX(50, 1, Space::World), {-5, 20, 5}},
        {ChangePosition::ToZ(1, 1), {10, 20, 4}},
        {JumpBy({8, 8, 8}, 2, 3, 1), {12, 25, 13}},
        {JumpTo({10, 20, 0}, 0, 4, 1), {10, 23, 0}},
        {PositionDropTo({26, 36, 0}, 1, 2), {18, 21, 0}},
        {PositionDropTo({26, 36, 0}, 1, 2, true), {11, 28, 0}},
    };
    // Flat moves keep z, but jumps and drops take the z of their end at once. The jump by 8 makes
    // two hops of height 3, so a quarter is the top of the first: 20 + 2 + 3 = 25. Zero hops count
    // as one: 4 * 4 * 0.25 * 0.75 = 3. A drop of 16 runs x by the square root of progress (8) and
    // y by its square (1); the last flag swaps the two.
    for (const auto& [tween, atAQuarter] : cases) {
        SCOPED_TRACE(typeid(*tween).name());
        transform.SetLocalPosition({10, 20, 5});
        Drive(tween, {0.25f});
        ExpectNear(transform.LocalPosition(), atAQuarter);
    }

    // The tween picks a random point, so only its distance of 2 from the centre can be checked.
    // The centre's z of 99 must be ignored.
    const float depth = transform.LocalPosition().z;
    Drive(PositionRandom({3, 4, 99}, 2, 2, 1), {1});
    EXPECT_NEAR(std::hypot(transform.LocalPosition().x - 3, transform.LocalPosition().y - 4), 2, 1e-4);
    EXPECT_EQ(transform.LocalPosition().z, depth);
}

TEST_F(Tweens, TweensOnDifferentAxesAndChannelsWorkSideBySide) {
    RunTween(target, ChangePosition::ByX(5, 0.1f));
    RunTween(target, Sequence{ChangePosition::ToY(7, 0.1f), ChangePosition::ByY(1, 0.1f)});
    RunTween(target, ScaleTo(2, 3, 0.2f));
    RunTween(target, ScaleBy(4, 0.1f, Axes::Z));
    RunTween(target, ChangeColor::ToRGB(255, 51, 0, 0.2f));
    RunTween(target, ChangeColor::ByA(0.5f, 0.1f));
    StepSeconds(0.3f);
    // Here y goes to 7 and then by 1, z scale grows from 1 by 4, and green is 51 / 255 = 0.2.
    // Alpha may pass 1.
    ExpectNear(transform.LocalPosition(), {5, 8, 0});
    ExpectNear(transform.LocalScale(), {2, 3, 5});
    ExpectNear(target->color, {1, 0.2f, 0, 1.3f});
}

TEST_F(Tweens, RotationsTakeTheAskedWayRound) {
    using enum RotationDirection;
    const struct {
        Vector3 from, to;
        RotationDirection direction;
        Vector3 halfway;
    } cases[] = {
        {{0, 0, 350}, {0, 0, 0}, ShortestArc, {0, 0, 355}},
        {{0, 10, 0}, {0, 330, 0}, Clockwise, {0, 350, 0}},
        {{0, 10, 0}, {0, 330, 0}, Counterclockwise, {0, 170, 0}},
        {{0, 0, 20}, {0, 0, 60}, Clockwise, {0, 0, 220}},
        // Of a change of 740 degrees, y keeps 20 and z keeps 380.
        {{0, 0, 0}, {0, 740, 740}, ShortestArc, {0, 10, 190}},
    };
    // Clockwise means falling angles: from 20 to 60 it goes by -320, so halfway is 20 - 160 =
    // -140, read back as 220.
    for (const auto& [from, to, direction, halfway] : cases) {
        transform.SetLocalEulerAngles(from);
        Drive(RotationTo(to, 1, direction), {0.5f});
        ExpectNear(transform.LocalEulerAngles(), halfway);
    }
}

TEST_F(Tweens, EasesBendByTheirFormulas) {
    // A slide in x from 0 to 1 makes the position equal to the eased progress. Each ease gets a
    // slide of its own.
    const auto slide = [] { return PositionTo(1, 0, 1); };
    // Worked out separately, in double precision.
    const struct {
        Tween ease;
        float atAQuarter, atThreeQuarters;
    } cases[] = {
        {EaseSinIn(slide()), 0.07612f, 0.61732f},
        {EaseSinOut(slide()), 0.38268f, 0.92388f},
        {EaseSinInOut(slide()), 0.14645f, 0.85355f},
        {EaseExponentialIn(slide()), 0.00552f, 0.17678f},
        {EaseExponentialOut(slide()), 0.82322f, 0.99448f},
        {EaseExponentialInOut(slide()), 0.01562f, 0.98438f},
        {EaseRateIn(slide(), 3), 0.01562f, 0.42188f},
        {EaseRateOut(slide()), 0.50000f, 0.86603f},
        {EaseRateInOut(slide()), 0.12500f, 0.87500f},
        {EaseBackIn(slide()), -0.06414f, 0.18259f},
        {EaseBackOut(slide()), 0.81741f, 1.06414f},
        {EaseBackInOut(slide()), -0.09968f, 1.09968f},
        {EaseBounceIn(slide()), 0.02734f, 0.52734f},
        {EaseBounceOut(slide()), 0.47266f, 0.97266f},
        {EaseBounceInOut(slide()), 0.11719f, 0.88281f},
        {EaseElasticIn(slide()), 0.00530f, -0.07357f},
        {EaseElasticOut(slide()), 1.07357f, 0.99470f},
        {EaseElasticInOut(slide()), -0.01021f, 1.01021f},
        {EaseElasticInOut(slide(), 0), 0.01197f, 0.98803f},
    };
    for (const auto& [ease, atAQuarter, atThreeQuarters] : cases) {
        SCOPED_TRACE(typeid(*ease).name());
        const auto valueAt = [&](float progress) {
            // A tween reads its starting point when it is started, so x has to be put back to 0
            // before every drive.
            transform.SetLocalPosition({0, 0, 0});
            Drive(ease, {progress});
            return transform.LocalPosition().x;
        };
        EXPECT_EQ(valueAt(0), 0);
        EXPECT_NEAR(valueAt(0.25f), atAQuarter, 2e-5);
        EXPECT_NEAR(valueAt(0.75f), atThreeQuarters, 2e-5);
        EXPECT_FLOAT_EQ(valueAt(1), 1);
    }
}

TEST_F(Tweens, ACurveEaseFindsItsCurveByTag) {
    EXPECT_THROW(EaseCurve(Engine::Curve(), P('A')), Base::ArgumentNullError);
    WriteAsset("TweenCurvesCollection.json", R"({"type": "QuorinTween.TweenCurvesCollection", "_items": [
        {"Tag": "double", "_curve": [[0, 0], [1, 2]]}, {"Tag": "double"}]})");
    // The curve maps time 1 to 2, so progress 0.5 and 1 arrive as 1 and 2. The second item has the
    // same tag and no curve, and the first one wins.
    RunTween(target, EaseCurve("double", P('A', 2 * FRAME)));
    Step(4);
    EXPECT_EQ(TakeTrace(), "A< A0 A1 A2 A>");
    // Tags are matched by case, so the capital letter alone makes this one unknown.
    EXPECT_THAT([&] { EaseCurve("Double", P('A')); },
                testing::ThrowsMessage<Base::KeyNotFoundError>("There is no tween curve with tag 'Double'"));
    EXPECT_THROW(TweenCurvesCollection::Instance()->RemoveAt(2), Base::ArgumentOutOfRangeError);
}

TEST_F(Tweens, EachKindOfTargetColoursItsOwnThing) {
    const Color white{1, 1, 1, 1};
    const Color red{1, 0, 0, 1};
    const auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetColors({white, white, white});
    const auto material = std::make_shared<Engine::Material>();
    material->SetMainColor(white);
    // All renderers made here share one mesh and one material, so a target that colours the shared
    // one instead of its own shows up in the others.
    const auto makeRenderer = [&] {
        const auto renderer = Make<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->Owner().AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        return renderer;
    };

    const auto byVertex = makeRenderer();
    byVertex->Owner().AddComponent<MeshTweenTarget>();
    RunTween(byVertex->GetComponent<Engine::MeshFilter>(), ColorTo(red, 0));
    const auto byOwnMaterial = makeRenderer();
    RunTween(byOwnMaterial->Owner().AddComponent<MeshMatTweenTarget>(), ColorTo(red, 0));
    const auto sprite = Make<Engine::SpriteRenderer>();
    RunTween(sprite, ColorTo(Engine::Color32{255, 0, 0, 255}, 0));
    Step(2);
    EXPECT_THAT(byVertex->GetComponent<Engine::MeshFilter>()->SharedMesh()->Colors(),
                ElementsAre(red, red, red));
    EXPECT_EQ(byOwnMaterial->SharedMaterial()->MainColor(), red);
    EXPECT_EQ(sprite->GetColor(), red);
    // The two tween targets coloured copies of their own, so the shared mesh and material are
    // still white.
    EXPECT_EQ(mesh->Colors()[0], white);
    EXPECT_EQ(material->MainColor(), white);

    // A renderer without a tween target colours the shared material itself, so this has to come
    // after the checks that it is white.
    RunTween(makeRenderer(), ColorTo(red, 0));
    RunTween(transform, ColorTo(red, 0));
    Step(2);
    EXPECT_EQ(material->MainColor(), red);
    EXPECT_TRUE(
        WasLogged("Color is not supported by unspecified TweenTarget component on game object Object"));

    mesh->SetColors({});
    EXPECT_THROW(makeRenderer()->Owner().AddComponent<MeshTweenTarget>()->GetColor(),
                 Base::IndexOutOfRangeError);
}

}  // namespace
}  // namespace QuorinTween
