/*
 * Plays the parts of the puzzle without its screen: the picture with its numbered pieces, the
 * belt, the gestures, the tutorial finger, the effects, and the sphere on which pieces are turned
 * into place. The fixture launches the core and the tests step time by hand, so positions and
 * alphas can be checked at known moments. Prepare hands an artwork mesh to a Puzzle and keeps the
 * pieces it reports, which the sphere then hangs up. The sphere tests build a new sphere for each
 * case, turn it by a swipe or by setting angles, and read back where it ended.
 */
#include "game/puzzle/puzzle.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/localization/language_manager.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics.h"
#include "game/core/app_delegate.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/decorations.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/piece_effects.h"
#include "game/puzzle/sphere_aberration_color.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/transform_gesture_target.h"
#include "game_support/game_test.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/targets.h"
#include "presentation/tween/tweens.h"
#include "services/scheduling/scheduler.h"
#include "support/matchers.h"

namespace {

using namespace Engine;
using namespace Kelvary;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsNear;
using TutorialType = TutorialFinger::TutorialType;

/// One piece for each three corners.
std::shared_ptr<Mesh> Artwork(const std::vector<Vector3>& corners) {
    std::vector<Vector3> normals;
    std::vector<int> indices;
    for (int i = 0; i < std::ssize(corners); ++i) {
        // Pieces are numbered from 1 in the normal's x: corners 0 to 2 get 1, corners 3 to 5 get
        // 2. As numbers and fills live in the normals, no two pieces may share a vertex.
        normals.push_back({static_cast<float>(i / 3 + 1), 0, 0});
        indices.push_back(i);
    }
    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(corners);
    mesh->SetNormals(normals);
    mesh->SetTriangles(indices);
    mesh->SetColors(std::vector(corners.size(), Color::White()));
    mesh->SetUvs(std::vector(corners.size(), Vector2()));
    return mesh;
}

/// Right triangles with the incentres (10, 10), (110, 10) and (210, 10), in a box of 240 x 30.
std::shared_ptr<Mesh> ThreePieces() {
    std::vector<Vector3> corners;
    for (const float x : {0, 100, 200}) {
        // Legs of 30 and 40 give a hypotenuse of 50 and an inradius of (30 + 40 - 50) / 2 = 10, so
        // the incentre lies 10 in from both legs.
        corners.insert(corners.end(), {{x, 0, 0}, {x, 30, 0}, {x + 40, 0, 0}});
    }
    return Artwork(corners);
}

/// The core object runs, with its tweens and its touch, but it opens no screen.
class PuzzleTest : public Testing::GameTest {
protected:
    PuzzleTest() { StartCore(); }

    void StartCore() {
        Launch();
        Step(2);
        // The launch has to come first, as the delegate is looked up in the running scene. With
        // its scheduled calls removed it cannot carry on to a screen; the loader is then hidden
        // and touch switched on by hand.
        Modules::General::Scheduler::Instance().UnscheduleAllMethodForTarget(
            FindComponent<AppDelegate>().Get());
        Find("Loader")->SetActive(false);
        Game::Instance()->SetActiveTouch(true);
    }

    Ref<Puzzle> Prepare(const std::shared_ptr<Mesh>& mesh, const Vector2& size = {},
                        bool createFrame = true) {
        const auto picture = Make<Puzzle>("Picture");
        picture->SetMesh(mesh);
        // Postprocess can return without reporting pieces, as it does for a mesh that fits
        // already. Clearing first keeps those of an earlier picture from being taken for its own.
        pieces.clear();
        picture->Postprocess(
            size, [this](const std::vector<PolygonData>& made) { pieces = made; }, createFrame);
        return picture;
    }

    std::vector<PolygonData> pieces;
};

TEST_F(PuzzleTest, AMeshIsFittedUnlessOneSideMatchesAlready) {
    const struct {
        Vector2 size, fitted;
        bool isPrepared;
    } cases[] = {{{450, 300}, {900, 600}, true},
                 {{100, 300}, {300, 900}, true},
                 {{900, 600}, {900, 600}, false},
                 {{1800, 900}, {1800, 900}, false}};
    // The smaller ratio wins: 450 x 300 in a box of 900 grows by min(2, 3) = 2. One side equal to
    // the box is enough to leave a mesh alone, even at 1800 x 900, which is twice as wide as the
    // box, and no pieces are reported then.
    for (const auto& [size, fitted, isPrepared] : cases) {
        const auto mesh = Artwork({{0, 0, 0}, {0, size.y, 0}, {size.x, 0, 0}});
        EXPECT_THAT(Prepare(mesh, {900, 900}, false)->Mesh()->GetBounds().size.XY(), IsNear(fitted));
        EXPECT_EQ(!pieces.empty(), isPrepared) << size.x;
        EXPECT_EQ(mesh->GetBounds().size.XY(), size) << "the artwork's own mesh was changed";
    }
}

TEST_F(PuzzleTest, PiecesAreCentredOnTheirIncentresAndADegenerateOneKeepsItsPlace) {
    std::vector<Vector3> corners = ThreePieces()->Vertices();
    // Three equal corners enclose no area. The piece takes their common point (7, 8) as its
    // centre, and the pieces after it are still made.
    corners[3] = corners[4] = corners[5] = {7, 8, 0};
    const auto picture = Prepare(Artwork(corners));
    EXPECT_TRUE(WasLogged("Found degenerated polygon! [id: 2]"));
    // Numbers start at 1 and are clamped to the pieces there are: 0 gives the first and 9 the
    // third.
    EXPECT_THAT(picture->GetIncenter(0), IsNear(Vector2{10, 10}));
    EXPECT_THAT(picture->GetIncenter(2), IsNear(Vector2{7, 8}));
    EXPECT_THAT(picture->GetIncenter(9), IsNear(Vector2{210, 10}));
    // A vertex carries its piece's incentre in the UV, and the reported corners are relative to
    // it: (240, 0) - (210, 10) = (30, -10).
    EXPECT_THAT(picture->Mesh()->Uvs()[8], IsNear(Vector2{210, 10}));
    EXPECT_THAT(pieces[2].Vertices->at(2), IsNear(Vector3{30, -10, 0}));
    EXPECT_THAT(pieces[2].ToString(), testing::StartsWith("[3]: 3 vertices, color: "));
}

TEST_F(PuzzleTest, FillsReachTheMeshAndTheSharedProgress) {
    const auto progress = std::make_shared<std::vector<float>>(std::vector{0.0f, 0.5f, 0.0f});
    Make<Puzzle>()->ApplyProgress(progress);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("before Postprocess")));

    const auto picture = Prepare(ThreePieces());
    picture->ApplyProgress(progress);
    // FillPolygon counts from 1, so 3 is the last piece, while 0 and 4 name none and are ignored.
    // The fill shows up in the caller's vector, because the picture works on the same one.
    for (const int idx : {0, 3, 4}) {
        picture->FillPolygon(idx);
    }
    EXPECT_THAT(*progress, ElementsAre(0, 0.5f, 1));
    // The normal's y holds the fill. Filled counts complete pieces, so the half-filled second one
    // is left out.
    EXPECT_EQ(picture->Mesh()->Normals()[8].y, 1);
    EXPECT_EQ(picture->Filled(), 1);
    EXPECT_FALSE(picture->IsFullyPainted());
    picture->Fill(false);
    EXPECT_THAT(picture->GetProgress(), ElementsAre(1, 1, 1));
}

TEST_F(PuzzleTest, AWaveRunsForItsTimeAndAHistoryCanBeUndone) {
    const auto picture = Prepare(ThreePieces());
    picture->Fill(true);
    int frames = 0;
    // The wave starts from piece 2, whose incentre has x = 110. Stopping it later moves the source
    // far off the picture.
    picture->InvokeWave(2, [&] { ++frames; });
    EXPECT_NEAR(picture->Material()->GetVector("_Source").x, 110, 0.01f);
    StepSeconds(2);
    EXPECT_EQ(frames, 71);
    picture->StopWave();
    EXPECT_EQ(picture->Material()->GetVector("_Source").x, -10000);

    // The history lists pieces from 0. Its second entry, 0, brings the first piece to the second
    // place, so vertex 3 has x = 0 instead of 100. The restore has to bring back vertices and
    // normals alike.
    picture->ApplyHistoryToNumbers({2, 0, 1});
    EXPECT_EQ(picture->Mesh()->Vertices()[3].x, 0);
    EXPECT_EQ(picture->Mesh()->Normals()[6].x, 1);
    picture->RestoreOriginalData();
    EXPECT_EQ(picture->Mesh()->Vertices(), ThreePieces()->Vertices());
    EXPECT_EQ(picture->Mesh()->Normals(), ThreePieces()->Normals());
}

TEST_F(PuzzleTest, OnlyDarkPiecesInTheDarkThemeGetAnOutline) {
    const auto belt = Make<Belt>();
    const auto add = [&](int idx, float grey) {
        const auto data =
            PolygonData::Create(idx, {{0, 0, 0}, {0, 9, 0}, {9, 0, 0}}, {}, {grey, grey, grey, 1});
        return belt->AddPolygon(data, 4, {}, 1);
    };
    EXPECT_EQ(add(7, 0)->Mesh()->VertexCount(), 3);
    // The theme counts at the moment a polygon is added. Grey 0.2 is already too light for an
    // outline. Black gets one of two triangles on each of its three sides, which with the piece
    // itself makes 7 * 3 = 21 indices.
    Player::Instance().SetLightMode(false);
    EXPECT_EQ(add(1234, 0.2f)->Mesh()->VertexCount(), 3);
    const auto outlined = add(8, 0)->Mesh();
    EXPECT_EQ(outlined->Triangles().size(), 21u);
    EXPECT_THAT(outlined->Uvs().at(4), IsNear(Vector2{1, 1}));
    EXPECT_TRUE(Find("Polygon007") && Find("Polygon1234"));

    belt->Clear();
    Step();
    EXPECT_FALSE(FindComponent<Polygon>());
}

TEST_F(PuzzleTest, ThePictureZoomsTowardsATapAndIsPulledBackFromBeyondItsBorder) {
    const auto object = Build(R"({"components": [
        {"type": "Engine.BoxCollider", "size": [900, 900]}, {"type": "Engine.TransformGesture"},
        {"type": "Engine.TapGesture"},
        {"type": "Kelvary.TransformGestureTarget", "Touch": ".", "Tap": ".", "Collider": ".", "MaxScale": 4}]})");
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition({500, -100, 0});
    object->GetComponent<TransformGestureTarget>()->ClampPosition();
    EXPECT_THAT(transform.LocalPosition(), IsNear(Vector3{462, -100, 0}));

    transform.SetLocalPosition({});
    Step();
    TapAt({320, 480});
    StepSeconds(1.1f);
    // The tapped pixel lies at x = 100 in the world. At scale 4 that point stays under the tap
    // only if the picture moves to 100 - 4 * 100 = -300.
    EXPECT_THAT(transform.TransformPoint({100, 0, 0}), IsNear(Vector3{100, 0, 0}, 1));
    EXPECT_NEAR(transform.LocalScale().x, 4, 0.01f);
    TapAt({320, 480});
    StepSeconds(0.3f);
    EXPECT_THAT(transform.TransformPoint({100, 0, 0}), IsNear(Vector3{100, 0, 0}));

    // Ten steps of 10 units, and a glide of 10 * 0.86 / (1 - 0.86).
    Drag({270, 480}, {320, 480}, 10, false);
    StepSeconds(1);
    // The 100 units dragged and the 61.4 of the glide add up from 0, as the second tap has brought
    // the picture back.
    EXPECT_NEAR(transform.LocalPosition().x, 161.4f, 0.5f);
}

TEST_F(PuzzleTest, TheFingerLoopsUntilItIsStoppedEvenWhileFading) {
    const auto finger = TutorialFinger::Create({});
    const auto x = [&] { return finger->GetTransform().Position().x; };
    finger->SetCenterPosition({100, 0, 0});
    finger->StartTutorial(TutorialType::RightToLeft);
    // A swipe spans 250 to either side of the centre: from 350 to -150 around x = 100.
    EXPECT_EQ(x(), 350);
    StepSeconds(1.6f);
    EXPECT_NEAR(x(), -150, 0.01f);
    StepSeconds(1);
    EXPECT_EQ(x(), 350);
    StepSeconds(1.4f);
    // Stopping must also cancel a swipe that was only just resumed: from left to right the finger
    // would cross x = 0 on its way from -150 to 350.
    finger->ResumeTutorial(TutorialType::LeftToRight);
    finger->StopTutorial(false);
    EXPECT_FALSE(StepUntil([&] { return x() > 0; }, 5));
    // The finger is hidden, not destroyed: Find no longer sees it, but the reference still works
    // and can resume it.
    EXPECT_FALSE(Find("Finger"));
    finger->ResumeTutorial(TutorialType::DownToUp);
    StepSeconds(3.1f);
    EXPECT_THAT(finger->GetTransform().Position(), IsNear(Vector3{100, -250, 0}));
}

TEST_F(PuzzleTest, TheFirstSwipeShowsTheFingerAtOnceAndTheNextOnesFadeIn) {
    const auto finger = TutorialFinger::Create({});
    finger->SetCenterPosition({});
    finger->StartTutorial(TutorialType::LeftToRight);
    Step();
    const struct {
        const char* name;
        float alpha;
    } sprites[] = {{"Finger/Touch", 160 / 255.0f}, {"Finger/Hand", 1}};
    for (const auto& [name, alpha] : sprites) {
        EXPECT_FLOAT_EQ(Find(name)->GetComponent<vqBaseSprite>()->color().a, alpha) << name;
    }
    // Taken now, because Find cannot reach the hand while the finger is hidden.
    const auto hand = Find("Finger/Hand")->GetComponent<vqBaseSprite>();
    ASSERT_TRUE(StepUntil([&] { return !Find("Finger"); }));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Find("Finger")); }));
    StepSeconds(0.1f);
    EXPECT_GT(hand->color().a, 0);
    EXPECT_LT(hand->color().a, 0.5f);
}

TEST_F(PuzzleTest, TheFringeStaysOffInEconomyMode) {
    const auto fringe =
        Build(R"({"components": [{"type": "Engine.Camera"}, {"type": "SphereAberrationColor"}]})")
            ->GetComponent<SphereAberrationColor>();
    const auto image = Make<Engine::RawImage>();
    Step();
    fringe->ShowOn(image);
    EXPECT_EQ(image->GetTexture(), fringe->RenderTexture());
    // In economy mode the component is disabled and the image does not get its material, though it
    // has had the render texture since ShowOn.
    for (const bool isEco : {true, false}) {
        Player::Instance().EcoMode = isEco;
        fringe->StartAbberation();
        EXPECT_EQ(fringe->IsEnabled(), !isEco);
        EXPECT_EQ(image->SharedMaterial() == fringe->Material(), !isEco) << "in economy mode: " << isEco;
    }
    EXPECT_FLOAT_EQ(fringe->Material()->GetFloat("_ChromaticAberration"), 0.015f);
    fringe->SetAberrationFactor(1);
    EXPECT_FLOAT_EQ(fringe->Material()->GetFloat("_ChromaticAberration"), 0.1f);
    fringe->SetEnabled(false);
    EXPECT_NE(image->SharedMaterial(), fringe->Material());
}

TEST_F(PuzzleTest, ThereIsOneAnnouncerAndItIsBriefWithNewPlayers) {
    LanguageManager::Instance().ChangeLanguage("en");
    const auto announcer = Announcer::Create({});
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(Announcer::Create({}), announcer);
        EXPECT_THAT(announcer->GetComponent<TextLabel>()->Text(), testing::AnyOf("Great!", "Superb!"));
    }
    StepSeconds(3);
    EXPECT_NEAR(announcer->GetTransform().LocalScale().x, 0, 0.001f);
}

TEST_F(PuzzleTest, BackgroundSpritesFlyInWanderAndFlyAway) {
    const auto back = Build(R"({"components": [{"type": "BackSprites", "_sprites": ["Dot"]}], "children": [
        {"name": "Dot", "position": [100, 0], "components": [{"type": "vqSprite", "sprite": "dot"}]}]})")
                          ->GetComponent<BackSprites>();
    const Transform& dot = back->_sprites[0]->GetTransform();
    Step(2);
    // A sprite enters 50 units farther out than its place at 100, then stays within 15 of that
    // place, and leaves to 500.
    EXPECT_NEAR(dot.LocalPosition().x, 150, 0.1f);
    StepSeconds(9);
    EXPECT_THAT(dot.LocalPosition(), IsNear(Vector3{100, 0, 0}, 15));
    back->FlyAway();
    StepSeconds(9);
    EXPECT_THAT(dot.LocalPosition(), IsNear(Vector3{500, 0, 0}, 0.1f));
    // The alpha alone is taken over; the black is dropped and the colour stays white.
    back->SetColor({0, 0, 0, 0.5f});
    EXPECT_EQ(back->GetColor(), Color::White().WithAlpha(0.5f));
}

TEST_F(PuzzleTest, BackgroundMeshesFadeTogetherAndKeepTheirColours) {
    const auto back = Build(R"({"components": [{"type": "BackMeshes", "_meshes": ["A", "B"], "MoveSize": 0}],
        "children": [
        {"name": "A", "components": [{"type": "Engine.MeshFilter"}, {"type": "MeshTweenTarget"}]},
        {"name": "B", "position": [0, 100],
         "components": [{"type": "Engine.MeshFilter"}, {"type": "MeshTweenTarget"}]}]})")
                          ->GetComponent<BackMeshes>();
    for (const auto& element : back->_meshes) {
        element->GetComponent<MeshFilter>()->SetSharedMesh(ThreePieces());
    }
    MeshTweenTarget& second = *back->_meshes[1];
    second.SetColor({1, 0, 0, 1});
    Step(2);
    EXPECT_NEAR(second.GetTransform().LocalPosition().y, 155, 0.1f);
    // The tween runs on the group, which passes on the alpha and leaves the red of the second mesh
    // as it is. With MoveSize 0 nothing wanders, so the resting place below is exact.
    QuorinTween::RunTween(back, QuorinTween::OpacityTo(0, 1));
    StepSeconds(7);
    EXPECT_EQ(second.GetColor(), (Color{1, 0, 0, 0}));
    EXPECT_THAT(second.GetTransform().LocalPosition(), IsNear(Vector3{0, 100, 0}));
}

TEST_F(PuzzleTest, ThePictureDriftsAgainstTheViewAtTwoTopSpeeds) {
    const auto picture = Build(R"({"components": [
        {"type": "Engine.BoxCollider"}, {"type": "Engine.TransformGesture"}, {"type": "Engine.TapGesture"},
        {"type": "Kelvary.TransformGestureTarget", "Touch": ".", "Tap": ".", "Collider": "."},
        {"type": "Kelvary.Puzzle", "GestureTarget": ".", "HorizontaShift": "Left", "VerticalShift": "Up"}]})")
                             ->GetComponent<Puzzle>();
    const auto nextStep = [&] {
        // As the picture starts from the origin, the returned position is the distance covered in
        // that one frame.
        picture->GetTransform().SetLocalPosition({});
        Step();
        return picture->GetTransform().LocalPosition();
    };
    StepSeconds(2);
    EXPECT_NEAR(picture->GetTransform().LocalPosition().x, 424 + 20, 0.1f) << "held at the elastic border";
    EXPECT_THAT(nextStep(), IsNear(Vector3{20, -13.82f, 0}, 0.01f));
    // A pass with None forgets the speed reached: Right then begins at about 0.01 a frame, where
    // Left had 20.
    picture->HorizontaShift = Puzzle::Horizontal::None;
    EXPECT_EQ(nextStep().x, 0);
    picture->HorizontaShift = Puzzle::Horizontal::Right;
    EXPECT_NEAR(nextStep().x, -0.0107f, 0.001f) << "the ramp starts over";
}

TEST_F(PuzzleTest, APerimeterIsDrawnUpToThePairOfZeros) {
    // Points are taken in pairs, one line for each. A pair of two zeros ends the list, so (5, 5)
    // to (6, 6) is not drawn; the single zero in the first pair does not end it.
    Prepare(ThreePieces())->DrawPerimeter({{0, 0}, {1, 0}, {1, 0}, {1, 2}, {0, 0}, {0, 0}, {5, 5}, {6, 6}});
    EXPECT_THAT(Find("Picture/line2")->GetComponent<LineRenderer>()->Positions(),
                ElementsAre(Vector3{1, 0, 0}, Vector3{1, 2, 0}));
    EXPECT_EQ(Find("Picture")->GetComponentsInChildren<LineRenderer>().size(), 2u);
}

TEST_F(PuzzleTest, AGlareEndsByItselfAndAGlowStays) {
    Prepare(ThreePieces());
    const auto piece = Make<Belt>()->AddPolygon(pieces[0], 4, {}, 1);
    piece->Shine();
    const auto glare = FindComponent<PolygonGlare>();
    const auto glow = PolygonGlow::Create(piece->GetTransform(), *piece, 7, 8);
    Step(2);
    EXPECT_EQ(glare->GetTransform().LocalPosition(), (Vector3{0, 0, -1}));
    EXPECT_EQ(glow->meshFilter->SharedMesh()->Vertices(), *pieces[0].Vertices);
    StepSeconds(10);
    // The reference turns false once the glare has destroyed itself.
    EXPECT_FALSE(glare);
    EXPECT_THAT(glow->GetTransform().Position(), IsNear(Vector3{7, 8, -1}));
}

TEST_F(PuzzleTest, AFloatingCountRisesAndGoes) {
    const auto text = Build(R"({"template": "Templates/Common/Label",
        "components": [{"type": "Kelvary.FloatingText", "_label": "."}]})")
                          ->GetComponent<FloatingText>();
    const auto label = text->GetComponent<TextLabel>();
    EXPECT_EQ(label->GetColor().a, 0);
    text->Show(12, {}, {30, 40, 0});
    StepSeconds(2);
    EXPECT_EQ(label->Text(), "+12");
    EXPECT_NEAR(label->GetColor().a, 1, 0.01f);
    // The text rises 100 above the point it is given: 40 + 100 = 140.
    EXPECT_THAT(text->GetTransform().LocalPosition(), IsNear(Vector3{30, 140, 0}, 0.2f));
    StepSeconds(1);
    EXPECT_FALSE(text);
}

TEST_F(PuzzleTest, ConfettiBurstsThreeTimesAtThreePlacesAndOnlyOnce) {
    std::vector<Vector2> places;
    const auto note = [&] { places.push_back(FindComponent<Confetti>()->GetTransform().Position().XY()); };
    // Both calls are given the callback, yet three places are noted in all, so the extra Explode
    // adds no second series. The callback reads the position at the moment of a burst, as the
    // object moves between them.
    Confetti::InvokeConfetti(0.5f, note)->Explode(0, note);
    StepSeconds(5);
    EXPECT_THAT(places, ElementsAre(Vector2{0, 600}, Vector2{-250, 480}, Vector2{250, 510}));
    EXPECT_FALSE(FindComponent<Confetti>());
    EXPECT_TRUE(Resources::Load<AudioClip>(SFX::Confetti));
}

TEST_F(PuzzleTest, ACircleWaveWaitsToBeAskedAndHexelsDriveTheirOwnMaterial) {
    const auto ring = Build(R"({"components": [{"type": "Engine.SpriteRenderer"},
        {"type": "SlowmoCircleWave", "currentSpriteRenderer": ".", "scalePower": [4, 4, 1],
         "scaleCurve": "linear", "progressCurve": [[0, 1]]}]})");
    StepSeconds(1);
    EXPECT_EQ(ring->GetTransform().LocalScale(), Vector3::One());
    ring->GetComponent<SlowmoCircleWave>()->Restart();
    StepSeconds(1);
    EXPECT_NEAR(ring->GetTransform().LocalScale().x, 2, 0.1f);
    EXPECT_NEAR(ring->GetComponent<SpriteRenderer>()->SharedMaterial()->GetFloat("_DisplacementPower"), 0.1f,
                0.01f);

    const auto picture = Prepare(ThreePieces());
    // The value goes to a material that belongs to this renderer, so the one the picture holds
    // stays at 0.
    picture->Owner().AddComponent<HexelsController>()->SetAnimationProgress(0.25f);
    EXPECT_EQ(picture->MeshRenderer()->SharedMaterial()->GetFloat("_Value"), 0.25f);
    EXPECT_EQ(picture->Material()->GetFloat("_Value"), 0) << "the shared material was changed";
}

class SphereTest : public PuzzleTest {
protected:
    /// Drives the sphere as the gameplay does.
    struct Driver : Component {
        void HandleFrame() override { GetComponent<SphereObject>()->UpdateSphere(Time::DeltaTime()); }
    };

    void Begin(int completed, const Vector3& rotation, DifficultyType difficulty = DifficultyType::Default) {
        if (sphere) {
            // Destroyed at once, so that the sphere of the case before is gone while the new one
            // is built and measured.
            DestroyNow(sphere->Owner());
        }
        StatisticsManager::Instance()->SetArtworksCompleteCount(completed);
        sphere = Build(R"({"components": [
            {"type": "Engine.BoxCollider", "size": [6000, 6000]}, {"type": "Engine.TransformGesture"},
            {"type": "Kelvary.Belt"},
            {"type": "SphereObject", "transformGesture": ".", "sphereTransform": "Sphere", "belt": ".",
             "targetRotationtransform": ".", "animationCurve": [[0, 1]], "autocompleteAnimationCurve": "linear"}],
            "children": [{"name": "Sphere"}]})")
                     ->GetComponent<SphereObject>();
        sphere->Owner().AddComponent<Driver>();
        sphere->puzzle = Prepare(ThreePieces());
        for (const PolygonData& piece : pieces) {
            sphere->belt->AddPolygon(piece, 4, {}, 1);
        }
        // The unturned sphere is measured before the attempt begins, as in the game.
        Step();
        Vector3 start;
        // Fewer than three completed artworks mean a tutorial stage, which is told its start
        // angles here. In other attempts the angles are simply set afterwards, and the step that
        // follows hands them to UpdateSphere.
        sphere->Initialize(start, completed < 3 ? rotation : Vector3(), difficulty);
        SetAngles(rotation);
        Step();
    }

    // Turns the sphere without a touch, so it does not count as a swipe.
    void SetAngles(const Vector3& degrees) { sphere->sphereTransform->SetEulerAngles(degrees); }
    Vector3 Angles() const { return sphere->sphereTransform->EulerAngles(); }

    Ref<SphereObject> sphere;
};

TEST_F(SphereTest, PiecesHangAtTheirPlacesSpreadInDepthAndFaceThePlayer) {
    Begin(5, {20, 40, 60}, DifficultyType::Hard);
    EXPECT_THAT(Angles(), IsNear(Vector3{20, 40, 60}, 0.01f)) << "snapped on a measurement from before";
    const auto& polygons = sphere->belt->Polygons;
    // x and y are those of the incentres; the depth alone is spread, by 90 between the first and
    // the third piece.
    EXPECT_THAT(polygons[0]->GetTransform().LocalPosition(), IsNear(Vector3{10, 10, -67.5f}));
    EXPECT_THAT(polygons[2]->GetTransform().LocalPosition(), IsNear(Vector3{210, 10, 22.5f}));
    EXPECT_THAT(polygons[1]->GetTransform().EulerAngles(), IsNear(Vector3{0, 0, 90}, 0.01f));
    // Also a piece that hangs elsewhere, between two on the sphere.
    const Ref<SceneObject> tilted = SceneObject::Create("Tilted");
    tilted->GetTransform().SetEulerAngles({10, 70, 30});
    // Facing has to be worked out from the rotation of a piece's own parent; the sphere's alone
    // would leave this one tilted.
    polygons[1]->GetTransform().SetParent(tilted->GetTransform());
    SetAngles({25, 40, 60});
    Step();
    for (const auto& polygon : polygons) {
        EXPECT_THAT(polygon->GetTransform().EulerAngles(), IsNear(Vector3{0, 0, 90}, 0.01f))
            << polygon->Owner().Path();
    }

    Begin(5, {20, 40, 60});
    EXPECT_THAT(Angles(), IsNear(Vector3{20, 40, 60}, 0.01f)) << "snapped on a measurement from before";
}

TEST_F(SphereTest, ItSnapsOnlyWithBothAxesCloseWhateverTheRoll) {
    const struct {
        Vector3 angles;
        bool snaps;
    } cases[] = {
        {{5.39f, -5.39f, 120}, true}, {{5.41f, 0, 0}, false}, {{0, -5.41f, 0}, false}, {{0, 180, 0}, false}};
    // The limit lies between 5.39 and 5.41 degrees and holds for x and y separately. A roll of 120
    // does not matter and is cleared by the snap, since the rotation must then equal the identity.
    for (const auto& [angles, snaps] : cases) {
        Begin(5, angles);
        Step();
        EXPECT_EQ(sphere->sphereTransform->Rotation() == Quaternion::Identity(), snaps)
            << angles.x << " " << angles.y;
    }
}

TEST_F(SphereTest, LeavingDuringTheHoldStartsItOverAndTheWinIsReportedOnce) {
    std::vector<std::pair<float, int>> wins;
    SphereObject::OnTargetAchieved->Add(
        [&](float seconds, int swipes) { wins.emplace_back(seconds, swipes); });
    Begin(5, {0, 90, 0});
    StepSeconds(5);
    TurnSphere({30, 0});
    // Three visits of 0.25 s make 0.75 s, more than the hold of 0.35 s, so a hold that added up
    // would win here. A yaw of 20 is well outside the snap range and resets it.
    for (int visit = 0; visit < 3; ++visit) {
        SetAngles({});
        StepSeconds(0.25f);
        SetAngles({0, 20, 0});
        Step(2);
    }
    EXPECT_TRUE(IsTouchOn());
    SetAngles({});
    StepSeconds(0.4f);
    EXPECT_FALSE(IsTouchOn());
    // Runs on long past the win, so that a second report would be seen. The visits count as 3 *
    // (0.25 + 2 / 60) = 0.85 s.
    StepSeconds(5);
    // The swipe, the three visits, the hold and the finishing turn; not the wait before the first touch.
    EXPECT_THAT(wins, ElementsAre(testing::Pair(testing::FloatNear(0.27f + 0.85f + 0.35f + 1.15f, 0.1f), 1)));
}

TEST_F(SphereTest, OnlyAFlickOfMoreThanTenUnitsGlides) {
    // A pixel is two units. The drag turns 0.5 degrees a unit, the glide 0.08 of the last step each frame.
    const struct { float pixelsPerFrame, glide; } cases[] = {{4.9f, 0}, {6, 12 * 0.08f * 60}};
    for (const auto& [pixelsPerFrame, glide] : cases) {
        // The slow drag moves 9.8 units a frame, under the limit of ten. The fast one moves 12: 60
        // degrees of drag and 57.6 of glide end at 200 - 117.6 = 82.4, clear of the snap at 0.
        Begin(5, {0, 200, 0});
        Drag({200, 480}, {200 + 10 * pixelsPerFrame, 480}, 10, false);
        StepSeconds(2);
        EXPECT_NEAR(Angles().y, 200 - 10 * pixelsPerFrame - glide, 1);
    }
}

TEST_F(SphereTest, AHardSphereSnapsOnlyAfterBeingTippedFarEnough) {
    using enum DifficultyType;
    const struct {
        DifficultyType difficulty;
        float pitch;
        bool isFlipped;
    } cases[] = {{Hard, 79, false},       {Hard, 81, true},       {Hard, -79, false},
                 {Hard, -81, true},       {SuperHard, 85, false}, {SuperHard, 88, true},
                 {SuperHard, -85, false}, {SuperHard, -88, true}};
    for (const auto& [difficulty, pitch, isFlipped] : cases) {
        Begin(5, {}, difficulty);
        // The sphere is tipped first and then put 2 degrees from the target, well within the snap
        // range, so the pitch reached before decides. The limit lies between 79 and 81 for Hard
        // and between 85 and 88 for SuperHard.
        TurnSphere({0, pitch});
        SetAngles({2, 0, 0});
        Step(2);
        EXPECT_EQ(Angles().x == 0, isFlipped) << pitch;
    }
}

TEST_F(SphereTest, EachTutorialStageIgnoresTheOtherDirections) {
    const struct {
        Vector3 start;
        Vector2 swipe;
    } stages[] = {{{0, 60, 0}, {0, 30}}, {{30, 0, 0}, {30, 0}}, {{35.26f, 315, 0}, {-30, 30}}};
    for (int stage = 0; stage < 3; ++stage) {
        Begin(stage, stages[stage].start);
        // Stage 0 turns sideways, stage 1 up and down, and stage 2 along one diagonal. The swipes
        // here run across those directions, so the angles must stay at the start.
        TurnSphere(stages[stage].swipe);
        EXPECT_THAT(Angles(), IsNear(stages[stage].start, 0.01f)) << "stage " << stage;
    }
}

TEST_F(SphereTest, TheTutorialStopsAWildSwipeSpringsBackAndShowsTheWay) {
    const struct {
        int stage;
        Vector3 start;
        Vector2 swipe;
        TutorialType wayBack;
        float restingYaw, restingPitch;
    } cases[] = {{0, {0, 60, 0}, {-200, 0}, TutorialType::LeftToRight, 100, 0},
                 {0, {0, 60, 0}, {230, 0}, TutorialType::RightToLeft, 310, 0},
                 {1, {30, 0, 0}, {0, 250}, TutorialType::UpToDown, 0, 42},
                 {1, {30, 0, 0}, {0, -250}, TutorialType::DownToUp, 0, 320},
                 {2, {35.26f, 315, 0}, {80, 80}, TutorialType::Diagonal2, 235, 39},
                 {2, {35.26f, 315, 0}, {-110, -110}, TutorialType::Diagonal1, 55, 321}};
    std::vector<TutorialType> hints;
    SphereObject::OnTransformCompleted->Add([&](TutorialType type) { hints.push_back(type); });
    StepSeconds(3);
    for (const auto& [stage, start, swipe, wayBack, restingYaw, restingPitch] : cases) {
        // The handler is added once for the whole loop, so hints of the case before have to go.
        hints.clear();
        Begin(stage, start);
        // A swipe that goes too far is cut short: from yaw 60, a swipe of 200 comes to rest at
        // 100. The hint points against the swipe, so one to the left gives LeftToRight.
        TurnSphere(swipe, 10);
        StepSeconds(2);
        EXPECT_THAT(hints, ElementsAre(wayBack));
        // DeltaAngle compares across the full turn, so 359 and 0 are one degree apart.
        EXPECT_NEAR(Math::DeltaAngle(Angles().y, restingYaw), 0, 1.5f);
        EXPECT_NEAR(Math::DeltaAngle(Angles().x, restingPitch), 0, 1.5f);
    }
}

}  // namespace
