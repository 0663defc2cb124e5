/*
 * Drives the Scroll and PageSelector controls with a simulated finger and checks where their
 * content comes to rest. DragTest converts world units to pixels and runs a frame after each of
 * its finger events, so the frames stepped between the last move and the lift decide the speed of
 * a release. Scrolling and Paging build their controls from JSON on top of that and record the
 * events raised.
 */
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "presentation/controls/page_selector.h"
#include "presentation/controls/scroll.h"
#include "presentation/presentation_test.h"

namespace {

using Engine::Ref;
using Engine::Vector2;
using Border = Scroll::Border;

/// A finger over a camera that shows two units to a pixel.
class DragTest : public Testing::PresentationTest {
protected:
    DragTest() {
        host.worldCamera = Make<Engine::Camera>();
        Make<Engine::GestureInput>();
    }

    void Press() {
        _finger = {270, 480};
        Engine::Input::FingerDown(0, _finger);
        Step();
    }

    /// One frame; in world units.
    void Move(float x, float y) {
        // Move(0, 20) shifts the finger by 10 pixels and dragged content by 20 units. Moves add up
        // until Press resets the finger.
        _finger += Vector2{x, y} / 2;
        Engine::Input::FingerMove(0, _finger);
        Step();
    }

    void Lift() {
        Engine::Input::FingerUp(0);
        Step();
    }

private:
    Vector2 _finger;
};

/// Its content can move 500 units each way.
class Scrolling : public DragTest {
protected:
    Scrolling() {
        // The viewport is 1000 wide and the borders 2000, which leaves (2000 - 1000) / 2 = 500
        // units of travel either way.
        scroll = Build(R"({"rect": {"size": [1000, 1000]}, "children": [{"name": "Content", "components": [
            {"type": "Engine.BoxCollider", "size": [9000, 9000]},
            {"type": "Scroll", "Borders": [0, 0, 2000, 2000]}]}]})")
                     ->GetComponentInChildren<Scroll>();
        scroll->OnBorderReached.Add([this](Scroll&, Border border) { reached.push_back(border); });
        Step();
    }

    Vector2 Position() const { return scroll->GetTransform().LocalPosition().XY(); }

    Ref<Scroll> scroll;
    std::vector<Border> reached;
};

TEST_F(Scrolling, AFlingStartsAtTheMeanOfTheLastMovesAndDiesDown) {
    scroll->ActiveAxis = Scroll::Axis::Y;
    Press();
    Move(0, 20);
    Move(0, 20);
    Move(30, 0);
    Move(0, 40);
    EXPECT_NEAR(Position().y, 80, 0.01f);

    // The last move counts twice, and the sideways one not at all.
    Lift();
    // The mean is (20 + 20 + 40 + 40) / 4 = 30, and the frame inside Lift already applies it.
    EXPECT_NEAR(Position().y, 80 + 30, 0.01f);
    StepSeconds(0.6f);
    const Vector2 rest = Position();
    EXPECT_GT(rest.y, 200);
    Step(5);
    EXPECT_EQ(Position(), rest);
    EXPECT_EQ(rest.x, 0);
    EXPECT_TRUE(reached.empty());
}

TEST_F(Scrolling, AHardEdgeStopsADragAndAFling) {
    Press();
    Move(-700, 0);
    EXPECT_NEAR(Position().x, -500, 0.01f);
    // The 200 units pulled past the edge are forgotten; had they been kept, this move would leave
    // the content at -500.
    Move(100, 0);
    EXPECT_NEAR(Position().x, -400, 0.01f) << "it follows as soon as the finger turns";
    Engine::Input::CancelFingers();
    Step(10);
    EXPECT_NEAR(Position().x, -400, 0.01f) << "a cancelled drag does not coast";

    Press();
    Move(0, 200);
    Lift();
    StepSeconds(1);
    EXPECT_EQ(Position().y, 500);
    EXPECT_EQ(reached, std::vector{Border::Bottom});
}

TEST_F(Scrolling, AnElasticEdgeResistsAndSpringsBack) {
    scroll->ElasticZone = 50;
    Press();
    // The pull is 50 past the edge and shows as 50 * sin 30 = 25. At 150 past, sin 90 gives the
    // whole zone, and pulling further adds nothing.
    Move(0, -550);
    EXPECT_NEAR(Position().y, -525, 0.01f) << "sin 30 degrees of the zone";
    Move(0, -100);
    EXPECT_NEAR(Position().y, -550, 0.01f);
    Move(0, -200);
    EXPECT_NEAR(Position().y, -550, 0.01f);
    Lift();
    StepSeconds(1);
    EXPECT_NEAR(Position().y, -500, 2);
    EXPECT_EQ(reached, std::vector{Border::Top});
}

TEST_F(Scrolling, ATouchThatNeverMovesLeavesTheContentWhereItIs) {
    Press();
    Move(100, 0);
    Lift();
    const Vector2 caught = Position();
    const auto gesture = scroll->GetComponent<Engine::TransformGesture>();
    // Raised directly, with no move between them, while the fling from Lift is still running. The
    // touch has to stop that fling and must not start another.
    gesture->StateChanged.Raise(Engine::GestureState::Began);
    gesture->StateChanged.Raise(Engine::GestureState::Ended);
    Step(5);
    EXPECT_EQ(Position(), caught);
}

TEST_F(Scrolling, JumpsKeepWithinTheBorders) {
    // Shifting the borders by 100 moves the travel the other way, from -500..500 to -600..400.
    scroll->Borders.x = 100;
    scroll->JumpTo({900, -900}, false);
    EXPECT_EQ(Position(), (Vector2{400, -500}));
    scroll->JumpTo({-900, 0}, true);
    StepSeconds(0.5f);
    EXPECT_GT(Position().x, -590);
    StepSeconds(0.6f);
    EXPECT_NEAR(Position().x, -600, 1);
}

TEST_F(Scrolling, ContentGrowsToItsViewport) {
    const auto viewport = Build(R"({"rect": {"size": [300, 200]},
        "components": [{"type": "ScrollViewContent", "_rectTransform": "Content"}],
        "children": [{"name": "Content", "rect": {"size": [100, 900]}}]})");
    Step();
    EXPECT_EQ(viewport->GetTransform().Child(0).GetRect()->SizeDelta(), (Vector2{300, 900}));
}

/// Five pages of 200 units.
class Paging : public DragTest {
protected:
    Paging() {
        pager = Build(R"({"components": [{"type": "PageSelector", "content": "Strip", "sfx": "page"}],
            "children": [{"name": "Strip", "rect": {}, "components": [
                {"type": "Engine.BoxCollider", "size": [9000, 9000]}, {"type": "Engine.TransformGesture"}]}]})")
                    ->GetComponent<PageSelector>();
        pager->Init(200, 5);
        pager->PageSwitched.Add([this] { ++switches; });
    }

    // Page n lies at -200 * (n - 1), so the strip runs from 0 to -800.
    float X() const { return pager->content->AnchoredPosition().x; }

    Ref<PageSelector> pager;
    int switches = 0;
};

TEST_F(Paging, AReleaseSnapsByDistanceAndSpeed) {
    // Drags start on page 2, at -200. After a hold of 30 frames position decides: -60 ends at
    // -260, nearest page 2, and -540 at -740, nearest page 5. The exact halves, -300 and -100, go
    // the way of the drag. Without a hold, -20 turns the page if swipes are enabled, and inertia
    // carries -60 on to page 4.
    const struct {
        float distance;
        int heldFrames;
        bool swipes, inertia;
        int page;
    } cases[] = {
        {-60, 30, true, false, 2},  {-100, 30, false, false, 3}, {-540, 30, false, false, 5},
        {100, 30, false, false, 1}, {900, 30, false, false, 1},  {-20, 0, true, false, 3},
        {-20, 0, false, false, 2},  {-60, 0, false, true, 4},
    };
    for (const auto& [distance, heldFrames, swipes, inertia, page] : cases) {
        pager->swipesEnabled = swipes;
        pager->inertion = inertia;
        pager->SwitchToPage(2);
        host.playedSounds.clear();
        Press();
        Move(distance, 0);
        Step(heldFrames);
        Lift();
        StepSeconds(2);
        EXPECT_EQ(X(), -200.0f * static_cast<float>(page - 1)) << distance << " over " << heldFrames;
        EXPECT_EQ(pager->currentPageNumber(), page);
        EXPECT_EQ(host.playedSounds, std::vector<std::string>{"page"});
    }
}

TEST_F(Paging, ADragThatTakesNoTimeHasNoSpeed) {
    pager->inertion = true;
    const auto gesture = pager->content->GetComponent<Engine::TransformGesture>();
    gesture->TransformStarted.Raise();
    pager->content->SetAnchoredPosition({-100, 0});
    // Start and end fall in the same frame, so there is no elapsed time to divide by. Position
    // alone has to decide, and -100 goes on to page 2.
    gesture->TransformCompleted.Raise();
    StepSeconds(2);
    EXPECT_EQ(X(), -200);
}

TEST_F(Paging, TheStripIsHeavyBeyondItsEndsAndANewDragEndsTheSnap) {
    Press();
    Move(40, 0);
    Move(80, 0);
    EXPECT_NEAR(X(), 50, 0.01f);
    Lift();
    Press();
    Move(-220, 0);
    Step(20);
    EXPECT_NEAR(X(), -220, 0.01f);
    EXPECT_EQ(switches, 1) << "for crossing into the second page";
}

TEST_F(Paging, AGlideCoversTenPagesASecond) {
    pager->SoftSwitchToPage(1);
    Step(3);
    EXPECT_EQ(switches, 0);
    pager->SoftSwitchToPage(9);
    Step(15);
    // Ten pages of 200 units make 2000 a second, so 15 frames of a sixtieth cover 500.
    EXPECT_NEAR(X(), -500, 1);
    EXPECT_EQ(pager->currentPageNumber(), 3);
    Step(30);
    EXPECT_EQ(X(), -800);
    // The 800 units to the last page take 24 frames, so a glide raises PageSwitched about once a
    // frame, not once a page.
    EXPECT_NEAR(switches, 24, 1);
}

}  // namespace
