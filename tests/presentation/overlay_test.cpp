/*
 * Checks what covers the screen and comes over it: the transition curtain, the shade, and popups
 * with their messages. The tests start an animation, step to known moments and compare colours or
 * poses, often breaking in before a fade has ended. Popups share one PopupManager, built by the
 * fixture with linear curves and round times so that expected poses can be worked out by hand. A
 * last test covers the dictionary that serialized data uses.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "presentation/controls/button_effects.h"
#include "presentation/legacy/serializable_dictionary.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/scenes/dialog_shade.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation_test.h"
#include "support/matchers.h"

namespace {

using Engine::Vector3;
using Testing::IsNear;

using Overlays = Testing::PresentationTest;

TEST_F(Overlays, TheCurtainFadesAndEveryFadeCallsBack) {
    host.worldCamera = Make<Engine::Camera>();
    const auto curtain = Build(R"({"rect": "fill", "components": [
        {"type": "Engine.Canvas"}, {"type": "Engine.Image", "color": "#00000000"},
        {"type": "TransactionScreen", "fadeSprite": ".", "mainCanvas": ".", "showColor": "#ff0000",
         "hideColor": "#00000000"}]})")
                             ->GetComponent<TransactionScreen>();
    // The curtain's canvas takes its camera from the host at launch, so the camera has to be set
    // before this.
    host.Launch().Raise();
    EXPECT_EQ(curtain->mainCanvas->GetCamera(), host.worldCamera);

    std::string calls;
    curtain->Show([&] { calls += "covered "; });
    Step(16);
    EXPECT_NEAR(curtain->fadeSprite->GetColor().r, 0.5f, 1e-4);
    EXPECT_NEAR(curtain->fadeSprite->GetColor().a, 0.5f, 1e-4);
    // Hide arrives when Show is half done. Show's callback must still run, and before Hide's, or
    // code waiting for the covered screen would be left hanging.
    curtain->Hide([&] { calls += "clear"; });
    Step(20);
    EXPECT_EQ(calls, "covered ");
    Step(20);
    EXPECT_EQ(calls, "covered clear");
    EXPECT_EQ(curtain->fadeSprite->GetColor().a, 0);
}

TEST_F(Overlays, TheSolidShadeTurnsRoundInMidFade) {
    const auto shade = Build(R"({"components": [{"type": "SolidColorShade", "Shade": "Sprite"}], "children": [
        {"name": "Sprite", "active": false, "components": [{"type": "vqSprite", "_color": [0, 0, 1, 0.6]}]}]})")
                           ->GetComponent<SolidColorShade>();
    const vqSprite& sprite = *shade->Shade;
    // The authored alpha of 0.6 is remembered as the target, while the sprite itself starts out
    // clear.
    EXPECT_EQ(sprite.color().a, 0);
    // Show and Hide return true when they change the direction, and false when the shade is
    // already shown or hidden, or on its way there.
    EXPECT_FALSE(shade->Hide());

    EXPECT_TRUE(shade->Show());
    EXPECT_FALSE(shade->Show());
    StepSeconds(0.1f);
    EXPECT_TRUE(shade->Hide());
    StepSeconds(0.2f);
    // The shade turns round twice before a fade has ended and must still arrive at exactly 0.6,
    // not at whatever alpha it had when it turned.
    EXPECT_TRUE(shade->Show());
    StepSeconds(0.5f);
    EXPECT_TRUE(sprite.Owner().IsActive());
    EXPECT_FLOAT_EQ(sprite.color().a, 0.6f);

    shade->Hide();
    StepSeconds(0.5f);
    EXPECT_FALSE(sprite.Owner().IsActive());
    // Fading out touches the alpha alone, so the blue is kept for the next time.
    EXPECT_EQ(sprite.color(), (Engine::Color{0, 0, 1, 0}));
}

class Popups : public Testing::PresentationTest {
protected:
    /// Every step takes a second.
    Popups() {
        Build(R"({"components": [{"type": "PopupManager",
            "showAndHideCurve": "linear", "showScalingCurveCenter": "linear",
            "showScalingTimeToCenter": 1, "showScalingTimeToRight": 1, "showMovingTimeToCenter": 1,
            "showMovingTimeToRight": 1, "hideMovingTime": 1, "hideScalingTime": 1,
            "showMovingTimePopupMessage": 1, "hideMovingTimePopupMessage": 1,
            "showScalingSettingsStart": [0.5, 0.5, 0.5], "showScalingSettingsToRight": [0.9, 0.9, 0.9],
            "showMovingSettingsToRight": [40, 0, -30], "hideScalingSettings": [0.7, 0.7, 0.7],
            "showScalingSettingsPopupMessageStart": [0.4, 0.4, 0.4],
            "showMovingSettingsPopupMessageToUp": [0, 60, -1000],
            "showScalingSettingsPopupMessageToUp": [0.8, 0.8, 0.8], "hidePopupMessageUp": [1.1, 1.1, 1.1]}]})");
    }

    struct Pose {
        Vector3 position;
        float scale;
    };

    /// One pose for the start, and then one for each second.
    void ExpectPoses(std::initializer_list<Pose> poses) {
        int frames = 1;
        for (const auto& [position, scale] : poses) {
            // The first pose is read after 1 frame and each later one 60 frames on, so four poses
            // use 1 + 3 * 60 = 181 frames. Steps that follow a call count on from there.
            Step(std::exchange(frames, 60));
            EXPECT_THAT(panel->GetTransform().LocalPosition(), IsNear(position, 0.1f));
            EXPECT_NEAR(panel->GetTransform().LocalScale().x, scale, 1e-3);
        }
    }

    Engine::Ref<Engine::RectTransform> panel = Make<Engine::RectTransform>();
};

TEST_F(Popups, APanelSlidesInFromTheLeftAndOutToTheRight) {
    int calls = 0;
    PopupManager::Instance()->Show(*panel, [&] { ++calls; });
    // The start lies one background width, 1080, to the left. The panel then moves past the
    // centre, grows to 0.9, moves back to 0, and grows to 1 in a fourth second that these poses
    // leave out.
    ExpectPoses({{{-1080, 0, 0}, 0.5f}, {{40, 0, -30}, 0.5f}, {{40, 0, -30}, 0.9f}, {{0, 0, -30}, 0.9f}});
    // 181 + 58 = 239 frames is just short of the four seconds, and 4 more pass them, so the
    // callback comes at the end of the last stage and not earlier.
    Step(58);
    EXPECT_EQ(calls, 0);
    Step(4);
    EXPECT_EQ(calls, 1);

    PopupManager::Instance()->Hide(*panel, [&] { ++calls; });
    // It shrinks in place during the first second and leaves to the right in the next. The
    // callback follows within two frames of the last pose.
    ExpectPoses({{{0, 0, -30}, 1}, {{0, 0, -30}, 0.7f}, {{1080, 0, 0}, 0.7f}});
    Step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(Popups, AMessageRisesHoldsAndIsDestroyed) {
    PopupManager::Instance()->ShowAndHidePopupMessage(panel->GetTransform());
    const Vector3 top{0, 60, -1000};
    const Vector3 rest{0, 0, -1000};
    // The rest of 1.5 seconds begins at second 4. At second 6 the scale is halfway from 1 to 1.1,
    // which is 1.05, and at second 7 halfway from 1.1 to 0, which is 0.55.
    ExpectPoses({{{540, -1920, -1000}, 0.4f},
                 {top, 0.4f},
                 {top, 0.8f},
                 {rest, 0.8f},
                 {rest, 1},
                 {rest, 1},
                 {rest, 1.05f},
                 {rest, 0.55f}});
    // The shrinking ends at 7.5 seconds, or 450 frames; 421 + 32 = 453 is just past it. The
    // reference then turns false because its object is gone.
    Step(32);
    EXPECT_FALSE(panel);
}

TEST_F(Popups, AWaitingMessageStaysWithItsDotsUntilHidden) {
    // The template is authored inactive and must be on disk before the message is shown.
    WriteAsset("Templates/Subscribe/ButtonWaiter.json",
               R"({"active": false, "components": [{"type": "ButtonWaiter"}]})");
    PopupManager::Instance()->ShowPopupMessage(panel->GetTransform(), false);
    // This kind of message starts from where the panel stands and at full scale, with no jump
    // below the screen.
    ExpectPoses({{{0, 0, 0}, 1}, {{0, -410, -1000}, 1}, {{0, -410, -1000}, 0.8f}, {{0, -480, -1000}, 0.8f}});
    StepSeconds(5);
    const auto waiter = panel->Owner().GetComponentInChildren<ButtonWaiter>();
    ASSERT_TRUE(waiter);
    EXPECT_THAT(waiter->GetTransform().LocalPosition(), IsNear(Vector3{0, -30, 0}));

    PopupManager::Instance()->HidePopupMessage(panel->GetTransform());
    // Hiding takes two stages of one second, and the dots go together with the panel they hang on.
    StepSeconds(2.1f);
    EXPECT_FALSE(panel || waiter);
}

using SerializableDictionary = Testing::EngineTest;

TEST_F(SerializableDictionary, TheLaterOfTwoPairsWinsAndTheLookupIsBuiltOnce) {
    options.isDebugBuild = true;
    RestartEngine();
    Presentation::SerializableDictionary<std::string, int> dictionary;
    dictionary.pairData = {{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(dictionary.TryGetValue("a"), 3);
    EXPECT_EQ(dictionary.TryGetIndexOfKey("a"), 2);

    dictionary.pairData.emplace_back("c", 4);
    // The index is looked up among the pairs as they are now, while values come from the table
    // built at the first lookup. A pair added later therefore has an index but no value.
    EXPECT_EQ(dictionary.TryGetIndexOfKey("c"), 3);
    EXPECT_FALSE(dictionary.TryGetValue("c"));
    EXPECT_THAT(dictionary.Keys(), testing::ElementsAre("a", "b"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Duplicate keys")));
}

}  // namespace
