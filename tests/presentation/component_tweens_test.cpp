/*
 * Checks the tweens that animate a component's scale, rotation, colour or camera. A tween turns
 * time into a factor, shapes it by a method or curve and hands it to TweenUpdateRuntime, which
 * applies it to the target. The first tests watch that factor and the order of callbacks through a
 * probe, and the later ones read the values that real tweens leave on their targets. Sample
 * applies a factor directly, while the tests of timing step the clock.
 */
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/legacy/tweens/color_tweens.h"
#include "presentation/legacy/tweens/view_tweens.h"
#include "presentation/presentation_test.h"
#include "presentation/toolkit/vq_sprite.h"

namespace {

using namespace Modules::Legacy::Tweens;
using Engine::Color;
using Engine::Vector3;
using Notes = std::vector<std::string>;

// Records instead of animating: the last factor goes to shown, while the final sample, messages
// and callbacks go to notes in the order they come.
struct Probe : Tweener {
    void TweenUpdateRuntime(float factor, bool isFinished) override {
        shown = factor;
        if (isFinished) {
            notes.push_back("sampled");
        }
    }

    bool HandleMessage(const std::string& name, const std::string&) override {
        notes.push_back(name);
        return true;
    }

    TweenCallback Note(std::string note) {
        // Captures the probe itself, so the callback must not be run after the probe is gone.
        return [this, note](ITweener&) { notes.push_back(note); };
    }

    // Outside the range of 0 to 1, so a probe that was never sampled can be told from one at its
    // begin state.
    float shown = -1;
    Notes notes;
};

// Offers a colour of its own through ITweenColor, to show whether a tween has used it or passed it
// by.
struct Tinted : Engine::Component, ITweenColor {
    Engine::Color Color() const override { return color; }
    void SetColor(const Engine::Color& value) override { color = value; }

    Engine::Color color = Engine::Color::White();
};

class ComponentTweens : public Testing::PresentationTest {
protected:
    Engine::Ref<Probe> tween = Make<Probe>();
};

TEST_F(ComponentTweens, MethodsShapeTheFactor) {
    // A factor of 1.5 is clamped to 1. The steeper curves square: EaseIn turns 0.5 into 0.25,
    // EaseOut turns it into 1 - 0.25 = 0.75. EaseInOut takes sin(2π · 0.25) / 2π = 0.15915 from
    // 0.25, leaving 0.09085; its steeper form doubles that to 0.1817, squares it and halves it to
    // 0.01651.
    const struct {
        Method method;
        bool isSteeper;
        float factor, eased;
    } cases[] = {{Method::Linear, true, 1.5f, 1},
                 {Method::EaseIn, false, 2.0f / 3, 0.5f},
                 {Method::EaseIn, true, 2.0f / 3, 0.25f},
                 {Method::EaseOut, false, 1.0f / 3, 0.5f},
                 {Method::EaseOut, true, 1.0f / 3, 0.75f},
                 {Method::EaseInOut, false, 0.25f, 0.09085f},
                 {Method::EaseInOut, true, 0.25f, 0.01651f},
                 {Method::EaseInOut, true, 0.75f, 0.98349f}};
    for (const auto& [method, isSteeper, factor, eased] : cases) {
        tween->method = method;
        tween->steeperCurves = isSteeper;
        tween->Sample(factor, false);
        EXPECT_NEAR(tween->shown, eased, 0.0001f) << static_cast<int>(method) << " at " << factor;
    }
    // The curve's value is passed on even above 1: halfway along a line from 0 to 4 it is 2.
    tween->animationCurve = Engine::Curve::Linear(0, 0, 1, 4);
    tween->SwitchOnCurve();
    tween->Sample(0.5f, false);
    EXPECT_NEAR(tween->shown, 2, 0.0001f);
}

TEST_F(ComponentTweens, ItSleepsThenWaitsRunsAndReportsInOrder) {
    // The tween runs on real time, so the first run below moves on although scaled time stands
    // still.
    Engine::Time::SetScale(0);
    Step(5);
    EXPECT_TRUE(tween->IsBeginStateSet());
    tween->AddOnFinishedDelegate(tween->Note("replaced"));
    tween->AddTimedCallback("half", 0.51f, tween->Note("half"));
    // The key is already taken, so the first callback stays and this one is never heard.
    tween->AddTimedCallback("half", 0.7f, tween->Note("same key"));
    tween->SetTimedCallback(0.81f, tween->Note("late"));
    tween->invokeWhenFinished.script = tween;
    tween->invokeWhenFinished.method = "message";
    // The callback given here takes the place of "replaced". Half a second of delay comes first.
    tween->SetEndState(0.5f, tween->Note("finished"));
    StepSeconds(0.75f);
    // 0.75 seconds less the delay of 0.5 leaves a quarter of the one-second run.
    EXPECT_NEAR(tween->shown, 0.25f, 0.02f);
    Engine::Time::SetScale(1);
    StepSeconds(1);
    EXPECT_EQ(tween->notes, (Notes{"half", "late", "sampled", "finished", "message"}));
    EXPECT_TRUE(tween->IsEndStateSet());

    tween->notes.clear();
    // Otherwise the way back would end with "message" as well.
    tween->invokeWhenFinished.Reset();
    tween->SetBeginState();
    // Enough for one second of running, but not for another delay of 0.5: the delay belonged to
    // the earlier call.
    StepSeconds(1.1f);
    EXPECT_EQ(tween->notes, Notes{"sampled"}) << "timed callbacks are for the way up";
    EXPECT_TRUE(tween->IsBeginStateSet());
}

TEST_F(ComponentTweens, WithoutTimeOrAnActiveObjectItJumps) {
    tween->duration = 0;
    tween->Play(true);
    Step();
    EXPECT_TRUE(tween->IsEndStateSet());

    // An inactive object gets no updates, so the tween has to reach its state and report within
    // the call itself, whatever the delay. No step follows before the checks.
    tween->Owner().SetActive(false);
    tween->SetBeginState(5, tween->Note("finished"));
    EXPECT_EQ(tween->shown, 0);
    EXPECT_EQ(tween->notes.back(), "finished");
}

TEST_F(ComponentTweens, LoopsWrapAndPingPongsTurnInBothDirections) {
    // Backward runs start at 1. After 1.25 seconds a backward loop has reached 0, wrapped to 1 and
    // come down to 0.75, while a backward ping-pong has turned at 0 and risen to 0.25. After 2.4
    // seconds a forward ping-pong has gone up, down and up again to 0.4.
    const struct {
        Style style;
        bool forward;
        float seconds, factor;
    } cases[] = {{Style::Loop, true, 1.25f, 0.25f},
                 {Style::Loop, false, 1.25f, 0.75f},
                 {Style::PingPong, true, 1.25f, 0.75f},
                 {Style::PingPong, false, 1.25f, 0.25f},
                 {Style::PingPong, true, 2.4f, 0.4f}};
    for (const auto& [style, forward, seconds, factor] : cases) {
        tween = Make<Probe>();
        tween->style = style;
        tween->Play(forward);
        // Called after Play, because the place to start from depends on the direction.
        tween->ResetTween();
        StepSeconds(seconds);
        EXPECT_NEAR(tween->shown, factor, 0.02f) << static_cast<int>(style) << ", forward " << forward;
        EXPECT_TRUE(tween->IsRun());
    }
}

TEST_F(ComponentTweens, WaitTimersRunSideBySideUntilReset) {
    int calls = 0;
    const WaitAction count = [&] { return ++calls > 0; };
    tween->RunWaitTimer(0.2f, count);
    tween->RunWaitTimer(0.4f, count);
    tween->RunWaitTimer(0.8f, count);
    StepSeconds(0.5f);
    // The timers of 0.2 and 0.4 seconds have fired by now and the one of 0.8 is dropped. The timer
    // added next must not bring it back, and its own 9 seconds are far from over, so the count
    // stays at 2.
    tween->ResetWaitTimer();
    tween->RunWaitTimer(9, count);
    StepSeconds(0.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(ComponentTweens, TheRealClockRestartsOnEnablingIgnoresTheTimeScaleAndIsCapped) {
    Engine::Time::SetScale(0);
    // These frames pass before the tween is enabled and must not count: the 15 after Play give 15
    // / 60 = 0.25 seconds, not 0.75.
    Step(30);
    tween->Play(true);
    Step(15);
    EXPECT_NEAR(tween->UpdateRealDeltaTime(), 0.25f, 2e-5);
    // Two seconds pass, but one reading gives 1 at most, and the next starts from now.
    Step(120);
    EXPECT_EQ(tween->UpdateRealDeltaTime(), 1);
    EXPECT_NEAR(tween->UpdateRealDeltaTime(), 0, 2e-5) << "what the cap cut off is not owed";
}

TEST_F(ComponentTweens, StartersRunFromTheCurrentValue) {
    const auto object = Build(R"({"scale": 2, "rotation": [0, 0, 10]})");
    const auto follower = Build(R"({"position": [0, 0, 5]})");
    const auto goal = Build(R"({"position": [100, 50, 0], "rotation": [0, 0, 30]})");
    // The starters take the present value as their beginning, so the light has to be black before
    // its tween is started.
    Engine::SetAmbientLight(Color::Black());
    TweenScale::SetScale(*object, {4, 2, 2}, 1);
    // The angle is blended as a plain number: halfway from 10 to 310 is 160, not the short way
    // round through 0.
    TweenRotation::SetRotation(*object, {0, 0, 310}, 1);
    // The goal lies at z 0, but the follower keeps its own 5.
    TweenTransform::SetTransform(*follower, goal->GetTransform(), 0.25f)->ignoreZ = true;
    TweenAmbientLight::SetGlobalAmbientColor(*object, Color::White(), 2);
    // Half a second: midway for scale and rotation, past the end for the follower, and a quarter
    // of the way for the light.
    Step(30);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 3, 0.001f);
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 160, 0.01f);
    EXPECT_LT(Vector3::Distance(follower->GetTransform().Position(), {100, 50, 5}), 0.001f);
    EXPECT_NEAR(follower->GetTransform().EulerAngles().z, 30, 0.01f);
    EXPECT_NEAR(Engine::AmbientLight().g, 0.25f, 0.001f);
}

TEST_F(ComponentTweens, AuthoredCameraTweensChangeTheView) {
    const auto object = Build(R"({"components": [{"type": "Engine.Camera"},
        {"type": "Modules.Legacy.Tweens.TweenFOV", "beginFOV": 20, "endFOV": 60},
        {"type": "Modules.Legacy.Tweens.TweenCameraHeight", "beginHeight": 1, "endHeight": 0},
        {"type": "Modules.Legacy.Tweens.TweenCameraSize", "beginSize": 100, "endSize": 500, "shouldSetBeginStateAtStart": true}]})");
    const auto camera = object->GetComponent<Engine::Camera>();
    // Already at its begin size without a step, because of shouldSetBeginStateAtStart.
    EXPECT_EQ(camera->OrthographicSize(), 100);
    for (const auto& each : object->GetComponents<Tweener>()) {
        each->Sample(0.25f, false);
    }
    EXPECT_EQ(camera->FieldOfView(), 30);
    // The height is 0.75 at a quarter of the way from 1 to 0, and the view stays centred: (1 -
    // 0.75) / 2 = 0.125 below it.
    EXPECT_EQ(camera->Viewport(), (Engine::Rect{0, 0.125f, 1, 0.75f}));
    EXPECT_EQ(camera->OrthographicSize(), 200);
}

TEST_F(ComponentTweens, AFadeKeepsMaskedChannelsAndHidesAClearSprite) {
    const auto sprite =
        Build(R"({"components": [{"type": "vqSprite", "sprite": "square"}]})")->GetComponent<vqSprite>();
    sprite->SetColor({1, 0, 0, 1});
    const auto fade = TweenColor::SetColor(sprite->Owner(), {0, 1, 0, 0}, 0.5f);
    // True marks the channels that the tween may change. Red and green therefore keep their
    // values, although the target colour asks for others.
    fade->useChanelMask = {false, false, false, true};
    StepSeconds(0.6f);
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 0}));
    EXPECT_FALSE(sprite->CachedRenderer().IsEnabled());
    // The renderer was switched off at alpha 0 and has to come back as soon as the sprite is
    // visible again.
    fade->Play(false);
    Step(2);
    EXPECT_TRUE(sprite->CachedRenderer().IsEnabled());
}

TEST_F(ComponentTweens, AColourReachesWhateverTheTargetDrawsWith) {
    options.isDebugBuild = true;
    RestartEngine();
    const Color half{0.5f, 0.5f, 0.5f, 1};
    // Each text is pasted in behind "type":, which lets the last one bring its material along as a
    // second field.
    for (const std::string component :
         {R"("vqTextMesh")", R"("ColorQuad")", R"("Engine.MeshRenderer", "material": "Materials/Sprite")"}) {
        const auto fade = TweenColor::SetColor(*Build(R"({"components": [{"type": )" + component + "}]}"),
                                               Color::Black(), 1);
        fade->Sample(0.5f, false);
        EXPECT_EQ(fade->CurrentColor(), half) << component;
    }

    const auto drawable = Build(R"({"components": [{"type": "DrawableMesh"},
        {"type": "Engine.MeshFilter", "mesh": {"vertices": [[0, 0]], "colors": ["#ff00ff"]}}]})");
    const auto fade = TweenColor::SetColor(*drawable, Color::Black(), 1);
    // Going to black first shows that sampling starts from the remembered begin colour: half of
    // magenta, not half of the black now on the mesh.
    fade->SetEndStateImmediately();
    fade->Sample(0.5f, false);
    EXPECT_EQ(drawable->GetComponent<Engine::MeshFilter>()->SharedMesh()->Colors().at(0),
              (Color{0.5f, 0, 0.5f, 1}));

    // This renderer was made without a material, so there is no colour to read: the tween logs it
    // and reports black, not the half magenta of the last target.
    fade->SetTarget(Make<Engine::MeshRenderer>()->Owner());
    EXPECT_TRUE(WasLogged("Wrong material!"));
    EXPECT_EQ(fade->CurrentColor(), Color::Black());
}

TEST_F(ComponentTweens, AColourGoesToTheRenderersMaterialBeforeAnObjectsOwnColour) {
    const auto tinted = Make<Tinted>();
    const auto renderer = tinted->Owner().AddComponent<Engine::MeshRenderer>();
    // Assigned before the tween starts, since the material's colour is where the fade begins.
    renderer->SetSharedMaterial(Engine::Resources::Load<Engine::Material>("Materials/Sprite"));
    const auto fade = TweenColor::SetColor(tinted->Owner(), Color::Black(), 1);
    fade->Sample(0.5f, false);
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(tinted->color, Color::White());
}

TEST(CurveEdges, AreMovedAndRoundedToTheEvenStep) {
    Engine::Curve curve = Engine::Curve::Linear(0.1f, 0.25f, 0.9f, 0.75f);
    // The outer keys move to times 0 and 1, and their values go to a multiple of 0.5. Both lie
    // exactly between two steps and go to the even one: 0.25 / 0.5 = 0.5 becomes 0, and 0.75 / 0.5
    // = 1.5 becomes 2, which is 1.
    AnimationCurveExtention::RoundEdges(curve, 0, 1, 0.5f);
    EXPECT_EQ(curve.Keys().front().time, 0);
    EXPECT_EQ(curve.Keys().front().value, 0);
    EXPECT_EQ(curve.Keys().back().time, 1);
    EXPECT_EQ(curve.Keys().back().value, 1);
}

}  // namespace
