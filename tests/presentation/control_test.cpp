/*
 * Checks buttons, their effects and the scalers that fit objects to a rectangle. For buttons, a
 * simulated finger touches the middle of the screen, and the handlers hung on the button write
 * what they hear into one string, whose order is then compared. The test host stands for the game
 * around the controls: it decides whether the gate is open and keeps the sounds played. The
 * decorations have no finger and are judged by their values after a given time.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/rect_transform.h"
#include "presentation/controls/button_effects.h"
#include "presentation/controls/glare.h"
#include "presentation/controls/rect_scalers.h"
#include "presentation/controls/scale_button.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation_test.h"
#include "support/fake_shell.h"

namespace {

using Engine::NetworkReachability;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using testing::ElementsAre;

// Six indices make two triangles, the number that the fill button is expected to hand to its
// material.
constexpr const char* TWO_TRIANGLES = R"(
    {"type": "Engine.MeshFilter", "mesh": {"vertices": [[0, 0], [9, 0], [0, 9]], "triangles": [0, 1, 2, 2, 1, 0]}})";

class Buttons : public Testing::PresentationTest {
protected:
    // A finger reaches a button through the camera and the gesture input, so both exist before a
    // button is built.
    Buttons() {
        Make<Engine::Camera>();
        Make<Engine::GestureInput>();
    }

    template <class T>
    Ref<T> Watched(const std::string& json) {
        // The handlers capture the fixture and append to events, so the order of the words is the
        // order of the calls. The step at the end lets the button start before it is touched.
        const Ref<T> button = Build(json)->GetComponent<T>();
        button->OnPressEffect.Add([this](Button&) { events += "down "; });
        button->OnReleaseEffect.Add([this](Button&) { events += "up "; });
        button->OnPressed.Add([this](Button&) { events += "pressed "; });
        button->OnRequirementFail.Add([this](Button&) { events += "refused "; });
        Step();
        return button;
    }

    void Down() {
        // The objects are built without a position and so lie in the middle of the view, under
        // this point.
        Engine::Input::FingerDown(0, Engine::Screen::Size() / 2);
        Step(3);
    }

    void Up() {
        Engine::Input::FingerUp(0);
        Step();
    }

    std::string Tap() {
        // Cleared first, so the result holds this tap alone.
        events.clear();
        Down();
        Up();
        return events;
    }

    std::string events;
};

TEST_F(Buttons, OnlyAnOpenGateLetsAPressThrough) {
    const auto button = Watched<Button>(R"({"components": [{"type": "Button"}]})");
    // A press that does not get through still shows its effects and plays its sound. It is
    // reported as refused when the requirement is not met, but not when the network or the gate
    // alone stops it. With pressing disabled there is neither an effect nor a sound.
    const struct {
        bool isOnline, isGateOpen, meetsRequirement, isPressEnabled;
        const char* events;
    } cases[] = {{true, true, true, true, "down up pressed "},
                 {false, true, true, true, "down up "},
                 {true, false, true, true, "down up "},
                 {true, false, false, true, "down up refused "},
                 {true, true, true, false, ""}};
    for (const auto& test : cases) {
        Engine::Application::SetReachability(test.isOnline ? NetworkReachability::Carrier
                                                           : NetworkReachability::NotReachable);
        host.isButtonGateOpen = test.isGateOpen;
        host.playedSounds.clear();
        // Refers to the loop's current case, so it has to be set again in each pass and replaced
        // after the loop.
        button->PressRequirement = [&test] { return test.meetsRequirement; };
        button->SetIsPressEnabled(test.isPressEnabled);
        EXPECT_EQ(Tap(), test.events) << "case " << &test - cases;
        EXPECT_EQ(host.playedSounds.size(), test.isPressEnabled ? 1u : 0u);
    }

    button->PressRequirement = [] { return false; };
    // The last tap left events empty. This call from code goes through despite the unmet
    // requirement and the disabled pressing. The closed gate stops the second call and the
    // disabled component the third, both without a word.
    button->Press(false);
    host.isButtonGateOpen = false;
    button->Press(false);
    host.isButtonGateOpen = true;
    button->SetEnabled(false);
    button->Press(false);
    EXPECT_EQ(events, "pressed ");
}

TEST_F(Buttons, PlayTheirOwnSoundTheDefaultOrNone) {
    const auto button = Make<Button>();
    button->PressEffect();
    button->PressedSfx = "own";
    button->PressEffect();
    button->DisableSfx = true;
    button->PressEffect();
    EXPECT_THAT(host.playedSounds, ElementsAre(Testing::TestHost::DEFAULT_BUTTON_SOUND, "own"));
}

TEST_F(Buttons, OnlyAColliderOfTheirOwnMakingIsEnlarged) {
    const auto touchArea = [&](const std::string& sibling) {
        return Build(R"({"components": [)" + sibling + R"(, {"type": "Button"}]})")
            ->GetComponent<Engine::BoxCollider>()
            ->Size();
    };
    // The button makes its own collider from the sprite and raises the height of 20 to 90, while
    // the width of 200 is enough. A collider that is already there keeps its size, however small.
    EXPECT_EQ(touchArea(R"({"type": "vqSprite", "sprite": "dot", "size": [200, 20]})"), (Vector2{200, 90}));
    EXPECT_EQ(touchArea(R"({"type": "Engine.BoxCollider", "size": [10, 10]})"), (Vector2{10, 10}));
}

TEST_F(Buttons, ShrinkAtOnceAndSpringBack) {
    const auto button = Watched<ScaleButton>(R"({"template": "Templates/Common/PillButton"})");
    const Engine::Transform& view = *button->View;
    Down();
    EXPECT_NEAR(view.LocalScale().x, 0.95f, 1e-4);
    EXPECT_EQ(view.LocalScale().z, 1);
    Up();
    Step(2);
    // Caught on the way back, so that the next press comes while the release is still running and
    // has to end it.
    EXPECT_THAT(view.LocalScale().x, testing::AllOf(testing::Gt(0.96f), testing::Lt(0.999f)));
    Down();
    StepSeconds(0.3f);
    EXPECT_NEAR(view.LocalScale().x, 0.95f, 1e-4) << "the release went on under the second press";
    Up();
    StepSeconds(0.3f);
    EXPECT_NEAR(view.LocalScale().x, 1, 1e-4);
}

TEST_F(Buttons, ASwitchFlipsOnAcceptedPressesOnly) {
    const auto button = Watched<TriggerScaleButton>(R"({"template": "Templates/SwitchButton"})");
    Tap();
    // The switch starts on. The first tap turns it off, the one at a closed gate leaves it off,
    // and the last turns it on again.
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(button->GetTransform().Find("Off")->Owner().IsActive());
    host.isButtonGateOpen = false;
    Tap();
    EXPECT_FALSE(button->Enabled());
    host.isButtonGateOpen = true;
    Tap();
    EXPECT_TRUE(button->Enabled());
}

TEST_F(Buttons, ALinkOpensOnAcceptedPressesOnly) {
    const auto shell = std::make_shared<Testing::FakeShell>();
    // Installed before the button is built, so that the address is recorded by the fake.
    Base::Slot<Engine::IShell>::Install(shell);
    Watched<Button>(R"({"components": [{"type": "HyperlinkButton", "URL": "https://example.org/terms"}]})");
    Tap();
    host.isButtonGateOpen = false;
    Tap();
    EXPECT_THAT(shell->urls, ElementsAre("https://example.org/terms"));
}

TEST_F(Buttons, AHandlerPassesEventsOnByName) {
    struct Listener : Engine::Component {
        bool HandleMessage(const std::string& method, const std::string&) override {
            heard += method;
            return true;
        }
        std::string heard;
    };
    const auto object = Build(R"({"components": [{"type": "Button"}, {"type": "ButtonHandler",
        "OnPressed": [{"target": ".", "method": "Go"}], "OnPressEffect": [{"target": ".", "method": "Ready"}]}]})");
    // Added after the handler was built, and still found: "." means the handler's own object.
    // "Ready" comes before "Go" because the effect precedes the press.
    const auto listener = object->AddComponent<Listener>();
    Tap();
    EXPECT_EQ(listener->heard, "ReadyGo");
}

TEST_F(Buttons, SelectingFillsFromEmptyAndDeselectingFromFull) {
    const auto button = Watched<SelectScaleButton>(R"({"components": [)" + std::string(TWO_TRIANGLES) + R"(,
        {"type": "Engine.MeshRenderer", "material": "Materials/ButtonFill"},
        {"type": "SelectScaleButton", "_renderer": ".", "_filter": "."}]})");
    const Engine::Material& material = *button->Material();
    EXPECT_EQ(material.GetFloat("_NumberOfPolygons"), 2);
    button->SetSelected(true);
    Step(2);
    // Selecting again changes nothing. The fill grows by 4 / 60 a frame and the first call counts
    // as one, so two steps later it is 3 · 4 / 60 = 0.2.
    button->SetSelected(true);
    EXPECT_NEAR(material.GetFloat("_Filled"), 0.2f, 1e-4);
    button->SetSelected(false);
    // Starts down from full, not from the 0.2 reached so far, and has taken its first step within
    // the call.
    EXPECT_NEAR(material.GetFloat("_Filled"), 1 - 4 / 60.0f, 1e-4);
    StepSeconds(1);
    // The last step may carry the fill below 0, by 4 / 60 = 0.067 at most, which is what this
    // range allows.
    EXPECT_NEAR(material.GetFloat("_Filled"), -0.035f, 0.036f);
    // The button writes to a material of its own; the loaded one must stay without the value, as
    // others may share it.
    EXPECT_FALSE(Engine::Resources::Load<Engine::Material>("Materials/ButtonFill")->Find("_Filled"));
}

using Decorations = Testing::PresentationTest;

TEST_F(Decorations, WaiterDotsStartInTurnAndCycle) {
    const auto waiter =
        Build(R"({"template": "Templates/Subscribe/ButtonWaiter", "components": [{"type": "ButtonWaiter",
        "Curve": "linear", "Delay": 0.4, "Width": 100, "AnimationTime": 1}]})")
            ->GetComponent<ButtonWaiter>();
    // A dot travels from -50 to 50, the width of 100 around the middle, in one second.
    const auto x = [&](int dot) { return waiter->Dots[dot]->GetTransform().LocalPosition().x; };
    // At 0.5 seconds the first dot is in the middle and fully opaque. The second started at 0.4
    // and has gone a tenth of the way, to -40, and the third waits for 0.8.
    Step(30);
    EXPECT_NEAR(x(0), 0, 2);
    EXPECT_NEAR(waiter->Dots[0]->color().a, 1, 0.05f);
    EXPECT_NEAR(x(1), -40, 2);
    EXPECT_EQ(x(2), -50);
    EXPECT_EQ(waiter->Dots[2]->color().a, 0);
    // At 1.25 seconds the first dot is a quarter into its second round, at -25. The second is at
    // 0.85 of its first and fading: 2 · (1 - 0.85) = 0.3.
    Step(45);
    EXPECT_NEAR(x(0), -25, 2);
    EXPECT_NEAR(waiter->Dots[1]->color().a, 0.3f, 0.05f);
}

TEST_F(Decorations, AWaveComesWithItsPeriodOrOnRequest) {
    const auto wave =
        Build(R"({"components": [{"type": "Engine.MeshRenderer", "material": "Materials/ButtonWave"},
        {"type": "ButtonWaveAnimation", "Period": 1, "Speed": 1}]})")
            ->GetComponent<ButtonWaveAnimation>();
    const auto progress = [&] {
        return wave->GetComponent<Engine::Renderer>()->SharedMaterial()->GetFloat("_Progress");
    };
    StepSeconds(0.9f);
    EXPECT_EQ(progress(), 0);
    // 1.5 seconds in all: one period of waiting and half a second of the wave, which runs from 0
    // to 1000 in a second at this speed.
    StepSeconds(0.6f);
    EXPECT_NEAR(progress(), 500, 40);
    // The wave under way still runs to its end and stays there, but no new one follows. Invoke
    // starts one all the same.
    wave->EnabledWave = false;
    StepSeconds(2);
    EXPECT_GT(progress(), 980);
    wave->Invoke();
    EXPECT_EQ(progress(), 0);
}

TEST_F(Decorations, AGlareRepeatsUnlessItIsOneTime) {
    for (const bool isOneTime : {false, true}) {
        const auto glare = Build(R"({"components": [{"type": "Engine.MeshRenderer"},
            {"type": "LabelGlare", "_meshRenderer": ".", "period": 1}]})")
                               ->GetComponent<LabelGlare>();
        glare->isOneTime = isOneTime;
        // An offset of -1 means that the glare is at rest.
        const auto isSweeping = [&] { return glare->Material()->GetFloat("_Offset") != -1; };
        // Nothing may happen during the first period. The sweep then begins shortly after it and
        // is over half a second later.
        EXPECT_FALSE(StepUntil(isSweeping, 1));
        EXPECT_TRUE(StepUntil(isSweeping, 0.3f));
        StepSeconds(0.5f);
        EXPECT_FALSE(isSweeping());
        EXPECT_EQ(glare->GetTransform().LocalScale(), Vector3::One());
        EXPECT_EQ(StepUntil(isSweeping, 1), !isOneTime);
    }
}

TEST_F(Decorations, ScalersFollowTheirRectangle) {
    const auto root = Build(R"({"rect": {"size": [64, 96]}, "children": [
        {"name": "Plain", "rect": "fill", "components": [{"type": "SpriteScaler"}, {"type": "vqSprite", "sprite": "dot"}]},
        {"name": "Sliced", "rect": "fill", "components": [{"type": "vqSlicedSprite", "sprite": "bar", "_scale": [2, 4, 1]}, {"type": "SlicedScaler"}]},
        {"name": "Object", "rect": "fill", "components": [{"type": "RectObjectScaler", "referenceSize": [100, 50]}]},
        {"name": "Box", "rect": "fill", "components": [{"type": "BoxScaler", "Box": ".", "Depth": 3}]},
        {"name": "Area", "rect": "fill", "components": [{"type": "Engine.BoxCollider"}, {"type": "BoxCollider2dScaler", "_left": 10}]}]})");
    Engine::Transform& parent = root->GetTransform();
    // The sprite is 32 units wide and high: 64 / 32 = 2 and 96 / 32 = 3.
    EXPECT_EQ(root->GetComponentInChildren<vqSprite>()->scale(), (Vector3{2, 3, 0}));

    // No step follows, so the scalers have to answer the new size at once.
    parent.GetRect()->SetSize({200, 100});
    root->GetComponentInChildren<BoxCollider2dScaler>()->SetTop(20);
    EXPECT_EQ(root->GetComponentInChildren<vqSprite>()->GetBounds().size.XY(), (Vector2{200, 100}));
    // The sprite's own scale is divided out: 200 / 2 = 100 and 100 / 4 = 25.
    EXPECT_EQ(root->GetComponentInChildren<vqSlicedSprite>()->dimensions(), (Vector2{100, 25}));
    // The size is measured against the reference of 100 by 50, which gives 2 both ways.
    EXPECT_EQ(parent.Find("Object")->LocalScale(), (Vector3{2, 2, 0}));
    EXPECT_EQ(parent.Find("Box")->LocalScale(), (Vector3{200, 100, 3}));
    const auto area = root->GetComponentInChildren<Engine::BoxCollider>();
    // The margins of 10 on the left and 20 at the top are cut off, and the centre moves away from
    // them by half: 5 to the right and 10 down.
    EXPECT_EQ(area->Size(), (Vector2{190, 80}));
    EXPECT_EQ(area->Offset(), (Vector2{5, -10}));
}

}  // namespace
