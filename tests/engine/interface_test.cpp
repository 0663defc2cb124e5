/*
 * Drives touch gestures, layout groups, animation and language changes through the running engine
 * and compares the events or positions that result. For gestures, raw finger input is queued
 * first, then Run() steps the engine and returns the words that the listeners wrote, so one string
 * checks both which events fired and their order. Layout tests likewise change something, step,
 * and only then read positions. The numbers expected follow from the sizes in the JSON beside
 * them.
 */
#include <gmock/gmock.h>

#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/localization/language_manager.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "support/matchers.h"
#include "support/screen_test.h"

namespace {

using namespace Engine;
using Testing::IsNear;

/// A list that can be dragged, with a button in its middle. A pixel is two units.
class Gestures : public Testing::EngineTest {
protected:
    // Runs after all members are built, so the listeners can append to the text declared last.
    Gestures() {
        Listen(world->GetComponentInChildren<PressGesture>()->Pressed, "press ");
        Listen(world->GetComponentInChildren<ReleaseGesture>()->Released, "release ");
        Listen(world->GetComponentInChildren<TapGesture>()->Tapped, "tap ");
        Listen(drag->TransformStarted, "start ");
        Listen(drag->Transformed, "move ");
        Listen(drag->TransformCompleted, "end ");
    }

    void Listen(Base::Event<>& event, const char* word) {
        event.Add([this, word] { heard += word; });
    }

    // Hands over the words and empties the text, so each check sees just the events since the one
    // before.
    std::string Run(int frames = 3) {
        Step(frames);
        return std::exchange(heard, {});
    }

    // In pixels: the centre of a 540 by 960 screen, where the button lies.
    const Vector2 MIDDLE{270, 480};
    const Ref<SceneObject> world =
        Build(R"({"components": [{"type": "Engine.Camera"}, {"type": "Engine.GestureInput"}],
        "children": [{"name": "List", "rect": {"size": [1000, 1000]},
            "components": [{"type": "Engine.RectCollider"}, {"type": "Engine.TransformGesture", "pinches": true}],
            "children": [{"name": "Button", "position": [0, 0, -1], "scale": [1, 1, 0], "components": [
                {"type": "Engine.CircleCollider", "radius": 50}, {"type": "Engine.PressGesture"},
                {"type": "Engine.ReleaseGesture"}, {"type": "Engine.TapGesture"}]}]}]})");
    // Must stay below the world it searches, as members are initialised in the order they are
    // declared.
    const Ref<TransformGesture> drag = world->GetComponentInChildren<TransformGesture>();
    std::string heard;
};

TEST_F(Gestures, TapsBetweenTwoFramesAreNotLostAndACoverSwallowsThem) {
    // Both taps are queued before a single step, so reading just the latest finger state would
    // lose them. The move of 2 pixels is small enough to remain a tap.
    for (int i = 0; i < 2; ++i) {
        Input::FingerDown(0, MIDDLE);
        Input::FingerMove(0, MIDDLE + Vector2{2, 0});
        Input::FingerUp(0);
    }
    EXPECT_EQ(Run(5), "press release tap press release tap ");

    // At z -2 this box lies in front of the button at -1. It has no gesture of its own and still
    // takes the touch.
    Build(R"({"position": [0, 0, -2], "components": [{"type": "Engine.BoxCollider", "size": [10, 10]}]})");
    Input::FingerDown(0, MIDDLE);
    Input::FingerUp(0);
    EXPECT_EQ(Run(), "");
}

TEST_F(Gestures, ADragFromAButtonReleasesItCancelsItsTapAndSumsEachFrame) {
    Input::FingerDown(0, MIDDLE);
    Input::FingerMove(0, MIDDLE + Vector2{4, 3});
    // Both moves fall in one frame and count as one: 10 and 5 pixels from the start, which are 20
    // and 10 units. That last movement can still be read after the end.
    Input::FingerMove(0, MIDDLE + Vector2{10, 5});
    EXPECT_EQ(Run(2), "press release start move ");
    Input::FingerUp(0);
    EXPECT_EQ(Run(), "end ");
    EXPECT_THAT(drag->DeltaPosition(), IsNear(Vector3{20, 10, 0}));
}

TEST_F(Gestures, ADragThatRestedOrWasCancelledEndsWithoutMomentum) {
    for (const GestureState ending : {GestureState::Ended, GestureState::Cancelled}) {
        // Starts on the list, well left of the button, so no press is heard.
        Input::FingerDown(0, {100, 480});
        Input::FingerMove(0, {150, 480});
        // Ten steps let the finger rest, which clears the movement before it lifts. In the other
        // round the gesture input is switched off while the finger is down, and that cancels the
        // drag.
        Step(ending == GestureState::Ended ? 10 : 2);
        world->GetComponent<GestureInput>()->SetEnabled(ending == GestureState::Ended);
        Input::FingerUp(0);
        EXPECT_EQ(Run(), "start move end ");
        EXPECT_EQ(drag->State(), ending);
        EXPECT_EQ(drag->DeltaPosition(), Vector3());
    }
    // The cancelled round comes last and leaves the gesture input disabled, so even a touch on the
    // button raises no event.
    Input::FingerDown(0, MIDDLE);
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(Input::IsPointerHeld()) << "raw input goes on";
}

TEST_F(Gestures, TwoFingersPinchInOneUpdate) {
    // The fingers go from 100 to 200 pixels apart, a scale of 2. Their midpoint goes from 220 to
    // 250, and those 30 pixels are 60 units. Both touch the list away from the button.
    Input::FingerDown(0, {170, 300});
    Input::FingerDown(1, {270, 300});
    Step();
    Input::FingerMove(0, {150, 300});
    Input::FingerMove(1, {350, 300});
    EXPECT_EQ(Run(), "start move ");
    EXPECT_FLOAT_EQ(drag->DeltaScale(), 2);
    EXPECT_THAT(drag->DeltaPosition(), IsNear(Vector3{60, 0, 0}));
    Input::FingerUp(0);
    Input::FingerUp(1);
    EXPECT_EQ(Run(), "end ");
}

using Interface = Testing::EngineTest;

TEST_F(Interface, ACanvasCoversTheViewAndIsNeverSmallerThanItsReference) {
    // The scale is the smaller of the two ratios to 1080 by 1920. For 768 by 1024 they are 0.711
    // and 0.533; dividing by the latter gives 1440 by 1920, so the spare room goes to the width.
    const struct {
        int width, height;
        Vector2 canvas;
    } screens[] = {{540, 960, {1080, 1920}}, {540, 1200, {1080, 2400}}, {768, 1024, {1440, 1920}}};
    for (const auto& [width, height, canvas] : screens) {
        options.screenWidth = width;
        options.screenHeight = height;
        // The screen size is set before the restart so that the new engine starts with it; the
        // camera and page are then built anew.
        RestartEngine();
        Build(R"({"components": [{"type": "Engine.Camera"}]})");
        const auto page = Build(
            R"({"components": [{"type": "Engine.Canvas", "planeDistance": -15}, {"type": "Engine.CanvasScaler"}]})");
        const RectTransform& rect = *page->GetTransform().GetRect();
        EXPECT_THAT(rect.Size(), IsNear(canvas));
        // The view stays 1920 units high on each screen, so half the height is 960 and half the
        // width follows the aspect ratio.
        EXPECT_THAT(rect.WorldCorners()[2], IsNear(Vector3{960.0f * width / height, 960, -15}));
    }
}

TEST_F(Interface, AStackOfGridsGrowsDownwardsAndFollowsItsChildren) {
    const auto stack =
        Build(R"({"rect": {"size": [1000, 0]}, "components": [{"type": "Engine.ContentSizeFitter"},
            {"type": "Engine.VerticalLayoutGroup", "controlsWidth": true, "controlsHeight": true, "expandsWidth": true,
             "padding": {"top": 10}}],
        "children": [{"name": "Title", "components": [{"type": "Engine.LayoutElement", "preferredHeight": 90}]},
            {"name": "Grid", "components": [{"type": "Engine.GridLayoutGroup", "cellSize": [450, 450], "childAlignment": "MiddleCenter"}]}]})");
    Transform& grid = *stack->GetTransform().Find("Grid");
    Step();
    // The top padding of 10 and the title's 90; the empty grid adds nothing yet.
    EXPECT_EQ(stack->GetTransform().GetRect()->Size().y, 100);

    for (int i = 0; i < 3; ++i) {
        SceneObject::Create("Cell", grid)->AddComponent<RectTransform>();
    }
    Step();
    // Two cells of 450 fit into the width of 1000, so three need two rows: 100 + 900. The grid's
    // centre is then 100 + 450 below the top.
    EXPECT_EQ(stack->GetTransform().GetRect()->Size().y, 1000);
    EXPECT_EQ(grid.GetRect()->AnchoredPosition(), (Vector2{500, -550}));
    // The two columns take 900 of 1000, leaving 50 on either side: 50 + 450 + 225 = 725. The third
    // cell starts the next row on the left, at 50 + 225, and is not centred alone.
    EXPECT_EQ(grid.Child(1).GetRect()->AnchoredPosition(), (Vector2{725, -225}));
    EXPECT_EQ(grid.Child(2).GetRect()->AnchoredPosition(), (Vector2{275, -675}));

    // An inactive child gives up its room, so the grid moves up by 90, to 10 + 450 below the top.
    stack->GetTransform().Find("Title")->Owner().SetActive(false);
    Step();
    EXPECT_EQ(grid.GetRect()->AnchoredPosition().y, -460);
}

TEST_F(Interface, ARowCentresOrSpreadsItsChildren) {
    const auto row = Build(R"({"rect": {"size": [400, 200]},
        "components": [{"type": "Engine.HorizontalLayoutGroup", "spacing": -20, "childAlignment": "MiddleCenter"}],
        "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}]})");
    Step();
    // Two children of 100 that overlap by 20 take 180, centred from -90 to 90, so the second has
    // its centre at 40.
    EXPECT_EQ(row->GetTransform().Child(1).Position(), (Vector3{40, 0, 0}));
    row->GetComponent<LineLayoutGroup>()->SetExpandsChildren(true, false);
    Step();
    // Spread out, each gets a slot of (400 + 20) / 2 = 210. The second slot runs from -10 to 200,
    // with its centre at 95.
    EXPECT_EQ(row->GetTransform().Child(1).Position(), (Vector3{95, 0, 0}));
}

TEST_F(Interface, AFadeEndsAlsoOnAnInactiveObjectAndALoopRestsWhenDisabled) {
    const auto star =
        Build(R"({"components": [{"type": "Engine.Image"}, {"type": "Engine.Animator", "firstClip": "Bounce",
        "clips": [{"name": "Bounce", "loops": true, "tracks": [{"curve": [[0, 1], [1, 2]]}]}]}]})");
    const auto image = star->GetComponent<Image>();
    int completions = 0;
    Fade(image, 0, 2, {}, [&] { ++completions; });
    // The fade has run three quarters of its 2 seconds, leaving 0.25. The loop is halfway through
    // its second pass, so the scale is again between 1 and 2.
    StepSeconds(1.5f);
    EXPECT_NEAR(image->GetColor().a, 0.25f, 0.001f);
    EXPECT_NEAR(star->GetTransform().LocalScale().x, 1.5f, 0.001f);
    // The fade's last half second must run out and report once although the object is inactive,
    // while the loop goes back to its first value.
    star->SetActive(false);
    StepSeconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(star->GetTransform().LocalScale().x, 1);
}

TEST_F(Interface, ALanguageChangeIsAnnouncedAndAnUnknownOneChangesNothing) {
    WriteAsset("languages/en.json",
               R"({"type": "Engine.LanguageTable", "texts": {"Hi": "Hello"}, "fontSizes": {"Hi": 30}})");
    EXPECT_FALSE(LanguageManager::Exists());
    LanguageManager& languages = LanguageManager::Instance();
    EXPECT_FALSE(languages.GetEntry("Hi").text);
    std::string heard;
    // Reads the text inside the handler, so the new table must be in place before the change is
    // announced.
    languages.LanguageChanged.Add([&](LanguageManager& manager) { heard += manager.GetTextValue("Hi"); });
    languages.ChangeLanguage("en");
    languages.ChangeLanguage("xx");
    // A second announcement would have added the word again; the unknown language leaves one error
    // and the old table instead.
    EXPECT_EQ(heard, "Hello");
    EXPECT_EQ(languages.GetEntry("Hi").fontSize, 30);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

using Images = Testing::ScreenTest;

TEST_F(Images, AFilledImageShowsOnlyItsLeftPart) {
    MakeCamera();
    Build(
        R"({"rect": {"size": [400, 100]}, "components": [{"type": "Engine.Image", "color": "#ff0000", "fillAmount": 0.25}]})");
    Step();
    // The image spans -200 to 200, and a quarter of 400 ends at -100, between the two pixels.
    EXPECT_EQ(PixelAtWorld(-110, 0).r, 255);
    EXPECT_NE(PixelAtWorld(-90, 0).r, 255);
}

}  // namespace
