/*
 * Checks how the screen's size, the platform and authored factors turn into sizes and places of
 * objects. UseScreen and UseSmallBase set the measures, Build makes an object tree from JSON, and
 * a step lets setters and layouters do their work before the results are read back by object name.
 * The measures come before the objects, because a setter applies its factors just once. The later
 * tests turn the device and move scrolled content to see the layout follow.
 */
#include "engine/input/collider.h"
#include "presentation/legacy/layout/gui_layouter.h"
#include "presentation/presentation_test.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/size_setters.h"
#include "presentation/toolkit/vq_sprite.h"

namespace {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using Rotation = GUILayouterRotationType;

/// Unless a test says otherwise, the screen measures 640 x 1136 units.
class LayoutCells : public Testing::PresentationTest {
protected:
    // Writes the platform into the system asset and the size into the engine's options, and
    // restarts the engine last so that both are in force. Call it before building objects.
    void UseScreen(int width, int height, const std::string& platform) {
        WriteAsset(
            "vq/vqSystem.json",
            R"({"type": "vqSystem", "autoDetectPlatform": false, "usePlatform": ")" + platform + "\"}");
        options.screenWidth = width;
        options.screenHeight = height;
        RestartEngine();
    }

    /// Makes the width factor 2 and the height factor 4.
    static void UseSmallBase() {
        // Against the screen of 640 x 1136 units this gives 640 / 320 = 2 and 1136 / 284 = 4.
        SizeHelperSettings::Instance().baseWidth = 320;
        SizeHelperSettings::Instance().baseHeight = 284;
    }

    static Vector3 PositionOf(const char* name) {
        return Engine::SceneObject::Find(name)->GetTransform().LocalPosition();
    }

    template <class T>
    static Ref<T> Find(const char* name) {
        return Engine::SceneObject::Find(name)->GetComponent<T>();
    }
};

TEST_F(LayoutCells, TheScreenIsMeasuredInEvenReferenceUnits) {
    const struct {
        int width, height;
        const char* platform;
        int unitsWide, unitsHigh;
    } cases[] = {
        {1080, 1920, "4x", 1278, 2272}, {1080, 2340, "4x", 1154, 2500}, {1080, 1920, "2x", 640, 1136}};
    // The width follows the screen's shape and ends on an even number. On the 2x platform 1136 *
    // 1080 / 1920 is 639, which becomes 640; on the tall 4x screen 2500 * 1080 / 2340 is about
    // 1153.8, which becomes 1154.
    for (const auto& [width, height, platform, unitsWide, unitsHigh] : cases) {
        UseScreen(width, height, platform);
        EXPECT_EQ(ScreenDimensions::Width(), unitsWide);
        EXPECT_EQ(ScreenDimensions::Height(), unitsHigh);
    }
}

TEST_F(LayoutCells, FactorsScaleTheirAxesAndRoundingGoesAwayFromZero) {
    UseSmallBase();
    using enum SizeFactor;
    const std::pair<SizeFactor, Vector2> cases[] = {{One, {1, 1}},
                                                    {MaxFactor, {4, 4}},
                                                    {MinFactor, {2, 2}},
                                                    {TwoFactor, {2, 4}},
                                                    {HeightFactor, {4, 4}},
                                                    {WidthFactor, {2, 2}},
                                                    {MirrorTwoFactor, {4, 2}},
                                                    {OnlyWidhtFactor, {2, 1}},
                                                    {OnlyHeightFactor, {1, 4}}};
    for (const auto& [factor, expected] : cases) {
        // Starting from 1 on both axes makes the result equal to the factors themselves, and the z
        // of 7 has to pass through unchanged.
        EXPECT_EQ(SizeHelper::RecalculateByFactor({1, 1, 7}, factor), Vector3::From(expected, 7))
            << static_cast<int>(factor);
    }
    // The fit replaces y with half the screen's height, 1136 / 2 = 568, and leaves x and z alone.
    EXPECT_EQ(SizeHelper::RecalculateByFit({1, 1, 7}, Fit::Height, true), (Vector3{1, 568, 7}));
    EXPECT_FLOAT_EQ(SizeHelper::RoundFloat(2.345f, RoundFloatEnum::RoundTo2DiginAfterPoint), 2.35f);
    EXPECT_EQ(SizeHelper::RoundFloat(-0.5f, RoundFloatEnum::RoundToInteger), -1);
}

TEST_F(LayoutCells, SettersApplyOnceAndMayRemoveThemselves) {
    UseSmallBase();
    const auto object = Build(R"({"position": [10.2, 5, 3], "components": [
        {"type": "Engine.BoxCollider", "size": [10, 10], "offset": [1, 1]},
        {"type": "vqUIMask", "size": [30, 40]},
        {"type": "ColliderSetter", "colliderFactorType": "TwoFactor", "colliderFitType": "Width",
         "roundFloatPreference": "RoundToInteger", "destroyAfterInit": true},
        {"type": "MaskSetter", "positionFactorType": "One"},
        {"type": "ScaleSetter"}]})");
    Step();
    // With destroyAfterInit the setter is gone after one step, but the collider keeps what it was
    // given.
    EXPECT_FALSE(object->GetComponent<ColliderSetter>());
    // The width is fitted to the screen's 640, while the height still takes its factor: 10 * 4 =
    // 40.
    EXPECT_EQ(object->GetComponent<Engine::BoxCollider>()->Size(), (Vector2{640, 40}));
    EXPECT_EQ(object->GetComponent<Engine::BoxCollider>()->Offset(), (Vector2{2, 4}));
    EXPECT_EQ(object->GetComponent<vqUIMask>()->MeshBounds().size.XY(), (Vector2{60, 80}));
    // 10.2 * 2 = 20.4 is rounded to 20, and 5 becomes 10. Three setters share this object, yet the
    // position is scaled a single time.
    EXPECT_EQ(object->GetTransform().LocalPosition(), (Vector3{20, 10, 3}));

    // The step has already applied this setter, so a second Init changes nothing. ForceInit skips
    // that check and multiplies again, from 2 to 4.
    object->GetComponent<ScaleSetter>()->Init();
    EXPECT_EQ(object->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    object->GetComponent<ScaleSetter>()->ForceInit();
    EXPECT_EQ(object->GetTransform().LocalScale(), (Vector3{4, 4, 1}));
}

TEST_F(LayoutCells, ALayouterSharesTheScreenAmongNestedCells) {
    Build(
        R"({"components": [{"type": "GUILayouter", "direction": "Vertical", "isRootLayouter": true, "isInversed": true}],
      "children": [
        {"name": "Head", "position": [7, 0, -1], "components": [
            {"type": "GUILayoutCell", "sizeValue": 136, "layoutHandlerObjects": ["Head"]},
            {"type": "Engine.BoxCollider"}, {"type": "ColliderResizer", "xCoof": 0.5}]},
        {"name": "Body", "components": [{"type": "GUILayoutCell", "cellType": "Flexible", "sizeValue": 3,
                                         "cellContentAnchor": "Left", "layoutHandlerObjects": ["Row"]}],
         "children": [{"name": "Row", "components": [{"type": "GUILayouter"}], "children": [
            {"name": "Side", "components": [{"type": "GUILayoutCell", "cellType": "RelativeFixedSize", "sizeValue": 0.25,
                                             "cellContentAnchor": "Top", "layoutHandlerObjects": ["Icon"]}],
             "children": [{"name": "Icon", "scale": 3, "components": [{"type": "ColorQuad", "size": [50, 50]}, {"type": "GUIMesh"}]}]},
            {"name": "Rest", "components": [{"type": "GUILayoutCell", "cellType": "Flexible", "sizeValue": 1}]}]}]},
        {"name": "Foot", "components": [
            {"type": "GUILayoutCell", "cellType": "Flexible", "sizeValue": 1, "layoutHandlerObjects": ["Foot"]},
            {"type": "Engine.BoxCollider"}, {"type": "GUICellColliderSetter", "sizeMultiplier": 2}]}]})");
    Step();
    // The fixed Head takes 136 of 1136, and the weights 3 and 1 split the other 1000 into 750 and
    // 250. Inversed, the column starts at the top while y counts from the bottom, so the centres
    // are 1136 - 68 = 1068, 250 + 375 = 625 and 125. Head keeps its authored x and z.
    EXPECT_EQ(PositionOf("Head"), (Vector3{7, 1068, -1}));
    EXPECT_EQ(PositionOf("Body").y, 625);
    EXPECT_EQ(PositionOf("Foot").y, 125);
    // Row is anchored to the left edge of a cell 640 wide, so it stands at -320 and its own cells
    // count from there. Side takes 0.25 * 640 = 160 with its centre at 80, and Rest takes the
    // other 480 with its centre at 160 + 240 = 400.
    EXPECT_EQ(PositionOf("Row").x, -320);
    EXPECT_EQ(PositionOf("Side").x, 80);
    EXPECT_EQ(PositionOf("Rest").x, 400);
    // Icon is anchored to the top of a cell 750 high, 375 above the centre.
    EXPECT_EQ(PositionOf("Icon").y, 375);
    // The authored scale of 3 is replaced: a mesh of 50 fits the cell's width of 160 at 160 / 50 =
    // 3.2, where the height would have allowed 15.
    EXPECT_FLOAT_EQ(Find<Engine::Transform>("Icon")->LocalScale().y, 3.2f);
    // ColliderResizer halves the cell's width, 640 * 0.5 = 320, and keeps its height. Foot's
    // setter doubles both sides of its 640 x 250.
    EXPECT_EQ(Find<Engine::BoxCollider>("Head")->Size(), (Vector2{320, 136}));
    EXPECT_EQ(Find<Engine::BoxCollider>("Foot")->Size(), (Vector2{1280, 500}));
}

TEST_F(LayoutCells, BadlyAuthoredCellsAreReportedAndStayInPlace) {
    options.isDebugBuild = true;
    RestartEngine();
    Build(R"({"name": "Bar", "components": [{"type": "GUILayouter"}], "children": [
        {"name": "Empty", "components": [{"type": "GUILayoutCell", "cellType": "Flexible", "layoutHandlerObjects": [null]}]},
        {"name": "Next", "components": [{"type": "GUILayoutCell", "sizeValue": 100}]}]})");
    Step();
    // Empty has no sizeValue, so the flexible weights add up to 0. That is reported once and the
    // cell takes no room, which lets Next start at 0 with its centre at 100 / 2 = 50.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Bar: Weights for flexible cells is 0!"});
    // A null among the handlers is marked in the object's name, so the lookup needs the longer
    // name.
    EXPECT_EQ(PositionOf("Empty(NOT_FOUND_HANDLERS)").x, 0);
    EXPECT_EQ(PositionOf("Next").x, 50);
}

TEST_F(LayoutCells, FixedSizesDoubleOnARetinaPlatform) {
    UseScreen(1080, 1920, "4x");
    const auto cell = Build(R"({"components": [{"type": "GUILayoutCell", "sizeValue": 100}]})")
                          ->GetComponent<GUILayoutCell>();
    // A size read from the asset and one given to SetSizeValue are both doubled here.
    // SetFixedSizeValue stores the number as it is.
    EXPECT_EQ(cell->SizeValue(), 200);
    cell->SetSizeValue(60);
    EXPECT_EQ(cell->SizeValue(), 120);
    cell->SetFixedSizeValue(60);
    EXPECT_EQ(cell->SizeValue(), 60);
}

TEST_F(LayoutCells, TurningTheDeviceSwapsTheLayouts) {
    using enum Engine::DeviceOrientation;
    const auto root = [&](const std::string& rotation) {
        return Build(R"({"components": [{"type": "GUILayouter", "isRootLayouter": true, "rotationType": ")" +
                     rotation + "\"}]}")
            ->GetComponent<GUILayouter>();
    };
    // Three root layouters stand side by side, one for each rotation type, so that one turn shows
    // who is switched on and off.
    const auto tall = root("Portrait"), wide = root("Landscape"), both = root("Both");
    *Engine::CurrentDeviceRotation = {Unknown, {Portrait, LandscapeLeft}};
    GUIOrientationManager::Instance();
    std::vector<Rotation> turns;
    GUIOrientationManager::OnDeviceOrientationChanged->Add(
        [&](Rotation rotation) { turns.push_back(rotation); });
    Step();
    // While the orientation is still Unknown, the portrait layout is the one shown.
    EXPECT_TRUE(tall->Owner().IsActive() && both->Owner().IsActive() && !wide->Owner().IsActive());

    for (const auto orientation : {Portrait, FaceUp, Portrait, LandscapeRight, LandscapeLeft}) {
        Engine::CurrentDeviceRotation->orientation = orientation;
        Step(2);
    }
    // The five orientations lead to three events: two for Portrait, and a single Landscape for the
    // last two orientations together.
    EXPECT_EQ(turns, (std::vector{Rotation::Portrait, Rotation::Portrait, Rotation::Landscape}));
    EXPECT_TRUE(!tall->Owner().IsActive() && both->Owner().IsActive() && wide->Owner().IsActive());
    // The layouter for both rotations stays active and takes the screen with its sides swapped,
    // and the base width of the size helper follows.
    EXPECT_EQ(both->OccupiedPixels(), (Engine::Rect{0, 0, 1136, 640}));
    EXPECT_EQ(SizeHelperSettings::Instance().baseWidth, 1136);
}

TEST_F(LayoutCells, AScrollBarKeepsItsWholeBarOnTheTrack) {
    const auto bar = Build(R"({"components": [
        {"type": "vqScrollView", "contentContainer": "Content", "contentLength": 1000},
        {"type": "SimpleScrollBar", "scrollView": ".", "beginTransform": "Begin", "endTransform": "End", "barSprite": "Bar"}],
      "children": [{"name": "Content"}, {"name": "Begin", "position": [100, 0]}, {"name": "End", "position": [500, 0]},
        {"name": "Bar", "scale": 2, "components": [{"type": "vqSprite", "sprite": "square", "size": [20, 5]}]}]})")
                         ->GetComponent<SimpleScrollBar>();
    bar->RepositionForCell({});
    // The bar is 20 * 2 = 40 wide, so its centre may run from 100 + 20 = 120 to 500 - 20 = 480.
    // Content at -250 of 1000 puts it a quarter of the way, 120 + 0.25 * 360 = 210. Content pulled
    // past either end leaves the bar at that end.
    for (const auto& [content, expected] : {std::pair(50.0f, 120.0f), {-250, 210}, {-2000, 480}}) {
        Find<Engine::Transform>("Content")->SetLocalPosition({content, 0, 0});
        // The content is moved through its transform, so the event that tells the bar is raised by
        // hand.
        bar->GetComponent<vqScrollView>()->OnContentPositionChange.Raise();
        EXPECT_NEAR(PositionOf("Bar").x, expected, 0.01f);
    }
}

}  // namespace
