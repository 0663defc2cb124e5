/*
 * Pins down the conventions of the math and transform classes: turning order, inversion, curves,
 * random ranges, parenting and anchored rectangles. The first tests work on plain values. Those
 * under Transforms build small object trees from JSON, change one node and read the effect on it
 * or on a related node.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"
#include "support/matchers.h"

namespace {

using namespace Engine;
using Testing::IsNear;

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_THAT(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), IsNear(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler({90, 0, 0}) * Vector3::Up(), IsNear(Vector3::Forward()));
    // Traced: the turn about Z takes right to up, the one about X takes up to forward, and the one
    // about Y takes forward back to right. Other orders end elsewhere.
    EXPECT_THAT(Quaternion::Euler({90, 90, 90}) * Vector3::Right(), IsNear(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler({90, 90, 0}) * Vector3::Up(), IsNear(Vector3::Right()));
}

TEST(Rotation, EulerAnglesSurviveManyRoundTripsEvenAtThePoles) {
    // Angles read back are in a normal form from 0 up to 360, so -30 reads as 330. A pitch of 120
    // becomes 60 with half turns about the other two axes. At the poles Y and Z turn about the
    // same axis, so Z is folded into Y: 40 - 10 = 30 at 90 degrees, 40 + 10 = 50 at -90.
    const struct {
        Vector3 given, read;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-30, -45, 400}, {330, 315, 40}}, {{120, 0, 0}, {60, 180, 180}},
        {{90, 40, 0}, {90, 40, 0}},    {{90, 40, 10}, {90, 30, 0}},       {{-90, 40, 10}, {270, 50, 0}},
        {{360, -360, 720}, {0, 0, 0}},
    };
    for (const auto& [given, read] : cases) {
        Vector3 angles = given;
        // A small error per conversion would add up over a hundred trips and exceed the tolerance.
        for (int trip = 0; trip < 100; ++trip) {
            angles = Quaternion::Euler(angles).EulerAngles();
        }
        EXPECT_THAT(angles, IsNear(read, 0.01f));
    }
}

TEST(Matrix, InvertsAlsoWithoutDepth) {
    // A depth of 0 makes the matrix singular. The inverse must still recover x and y; the point
    // has z = 0 so that the same expectation holds for both depths.
    for (const float depth : {3.0f, 0.0f}) {
        const Matrix matrix = Matrix::Compose({1, 2, 3}, Quaternion::Euler({20, 30, 40}), {2, 4, depth});
        EXPECT_THAT(matrix.Inverse().TransformPoint(matrix.TransformPoint({5, -6, 0})),
                    IsNear(Vector3{5, -6, 0}));
    }
}

TEST(Curve, FollowsItsTangentsAndHoldsItsEnds) {
    // Keys hold time, value and the incoming and outgoing slope. Slopes 0 and 4 make this segment
    // exactly the square of the time, so 1.5 gives 2.25; outside the keys the end values 0 and 4
    // hold.
    const Curve square({{0, 0, 0, 0}, {2, 4, 4, 4}});
    for (const auto& [time, value] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.25f}, {1.5f, 2.25f}, {2, 4}, {9, 4}}) {
        EXPECT_NEAR(square.Evaluate(time), value, 1e-5f) << "at " << time;
    }
    // With weights 1 and 0 both inner control points sit at time 1, with values 0 and 1. Halfway
    // along the segment the time is 0.375 + 0.375 + 0.125 = 0.875 and the value 0.375 + 0.125 =
    // 0.5.
    const Curve weighted({{0, 0, 0, 0, 0, 1, WeightedMode::Out}, {1, 1, 0, 0, 0, 0, WeightedMode::In}});
    EXPECT_NEAR(weighted.Evaluate(0.875f), 0.5f, 1e-4f);
}

TEST(Random, WholeNumbersLeaveOutTheUpperEnd) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(Random::Range(-1, 2));
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    // An empty range yields its lower bound instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

using Transforms = Testing::EngineTest;

TEST_F(Transforms, WorldValuesFollowEveryAncestorAndReparentingKeepsThem) {
    const auto top = Build(R"({"position": [10, 0], "children": [{"name": "Arm", "scale": 2,
        "children": [{"name": "Hand", "position": [0, 0, 1]}]}]})");
    Transform& hand = *top->GetTransform().Find("Arm/Hand");
    // The arm doubles the hand's offset of 1, giving z = 2 beside the top's x = 10. The quarter
    // turn that follows, about an axis that need not have unit length, takes (10, 0, 2) to (2, 0,
    // -10).
    EXPECT_THAT(hand.Position(), IsNear(Vector3{10, 0, 2}));
    top->GetTransform().RotateAround({0, 0, 0}, {0, 5, 0}, 90);
    EXPECT_THAT(hand.Position(), IsNear(Vector3{2, 0, -10}));

    hand.SetParent(Build(R"({"position": [1, 2, 3], "rotation": [30, 0, 70], "scale": 4})")->GetTransform());
    EXPECT_THAT(hand.Position(), IsNear(Vector3{2, 0, -10}));
    EXPECT_THAT(hand.EulerAngles(), IsNear(Vector3{0, 90, 0}));
    // The world scale of 2 is kept under a parent scaled by 4, so the local scale becomes one
    // half.
    EXPECT_THAT(hand.LocalScale(), IsNear(Vector3::One() / 2));
    // A parent placed below its own child would close a loop, so this is refused.
    EXPECT_THROW(hand.Parent()->SetParent(hand), Base::ArgumentError);
}

TEST_F(Transforms, AFlattenedParentStillPlacesItsChildren) {
    const auto flat =
        Build(R"({"position": [5, 5, 5], "scale": [2, 2, 0], "children": [{"name": "Child"}]})");
    flat->GetTransform().Child(0).SetPosition({9, 7, 1});
    // x is (9 - 5) / 2 and y is (7 - 5) / 2. With a z scale of 0 no local z could reach the
    // requested depth, so it becomes 0 rather than infinite.
    EXPECT_THAT(flat->GetTransform().Child(0).LocalPosition(), IsNear(Vector3{2, 1, 0}));
}

struct SizeWatcher : Component {
    void HandleRectChange() override { ++changes; }
    int changes = 0;
};

TEST_F(Transforms, ARectangleHangsFromItsAnchorsAndReportsOnlyRealChanges) {
    const auto page =
        Build(R"({"rect": {"size": [400, 200]}, "children": [{"name": "Bar", "position": [0, -10],
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 50]}}]})");
    Transform& transform = page->GetTransform().Child(0);
    RectTransform& bar = *transform.GetRect();
    const auto watcher = bar.Owner().AddComponent<SizeWatcher>();
    // The anchors span the page's top edge, so the width is 400 - 40 = 360 and the height stays
    // 50. The pivot hangs 10 below that edge, which puts the top at y = 100 - 10 = 90.
    EXPECT_EQ(bar.Size(), (Vector2{360, 50}));
    EXPECT_EQ(bar.OffsetMin(), (Vector2{20, -60}));
    EXPECT_EQ(transform.Position(), (Vector3{0, 90, 0}));

    // Moving the top edge from 100 to 300 carries the bar along without altering its width or
    // height.
    page->GetTransform().GetRect()->SetSize({400, 600});
    EXPECT_EQ(transform.Position(), (Vector3{0, 290, 0}));
    transform.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(bar.AnchoredPosition(), (Vector2{5, -300}));
    EXPECT_EQ(watcher->changes, 1);

    // Setting the upper right offset leaves the lower left one at (25, -350). The left edge is
    // therefore -200 + 25 = -175 and the bottom 300 - 350 = -50, and this resize is the second
    // report.
    bar.SetOffsetMax({0, 0});
    EXPECT_EQ(bar.WorldCorners()[0], (Vector3{-175, -50, 0}));
    EXPECT_EQ(bar.WorldCorners()[2], (Vector3{200, 300, 0}));
    EXPECT_EQ(watcher->changes, 2);
}

}  // namespace
