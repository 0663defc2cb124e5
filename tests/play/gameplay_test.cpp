/*
 * Plays puzzles in the running game and checks what the player sees, what the statistics count and
 * what the next launch finds. Each test calls Start, which stores the player's progress before the
 * launch, and the stored number decides whether play begins in a tutorial puzzle or in the
 * gallery. From the gallery, OpenFirstArtwork leads to a sphere at rest, and CloseResult leaves
 * the result screen after a win. Game time passes by steps and waits, so a test looks at a chosen
 * frame. The lookup helpers search the open scenes anew on each call, so what they name has to be
 * there at that moment.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/effects/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "game/core/content/artworks_library.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/progress_bar_linear.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_object.h"
#include "game/screens/gallery/preview_button.h"
#include "game/screens/story/subscription_manager.h"
#include "game_support/game_test.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "support/allocations.h"

namespace {

using namespace Engine;
using Kelvary::Gameplay;
using Kelvary::Serialization::ArtworkStateData;

class Play : public Testing::GameTest {
protected:
    /// Launches for a player who has seen the story and completed that many artworks.
    void Start(int completed) {
        ChooseLanguage("en");
        // Preferences go in before Launch, so that the game finds them when it starts. With 0 or 1
        // artworks done the tests carry on in Gameplay, while with 4, 15 or 28 they find the
        // Gallery.
        Prefs::SetInt("artworks_conplete_count", completed);
        Prefs::SetInt(SubscriptionManager::FIRST_LAUNCH_KEY, 0);
        Launch();
        WaitForLoader();
    }

    /// Taps the gallery's first preview, and waits until the sphere is at rest.
    void OpenFirstArtwork() {
        WaitForScene("Gallery");
        TapAt(ScreenPositionOf(FindComponent<Kelvary::PreviewButton>()->Owner()));
        WaitForScene("Gameplay");
        StepSeconds(2);
    }

    // A failed ASSERT ends this helper but not the test that called it, which then goes on with
    // the result still open.
    void CloseResult() {
        WaitForScene("Result");
        Tap("Buttons/Close");
        ASSERT_TRUE(StepUntil([this] { return !IsSceneOpen("Result"); }));
        StepSeconds(1);
    }

    // Counts the lines that mention the name, not the mentions: after a hit the search resumes at
    // the next line break, so two mentions in one line count once. After a hit in a last line
    // without a break, both searches give npos and the loop ends. A longer event name that
    // contains this one counts too.
    int CountLoggedEvents(const std::string& name) const {
        const std::string log = Base::Files::ReadText(DataFolder() + "/partner/cloud_log.jsonl");
        int count = 0;
        for (auto at = log.find(name); at != log.npos; at = log.find(name, log.find('\n', at))) {
            ++count;
        }
        return count;
    }

    // Dereferences what it finds, so the path must lead to an object that has a label.
    TextLabel& Label(const std::string& path) const { return *Find(path)->GetComponent<TextLabel>(); }

    static StatisticsManager& Statistics() { return *StatisticsManager::Instance(); }
    static SphereObject& Sphere() { return *FindComponent<SphereObject>(); }
    // Needs a live Gameplay component. Tests that look up the artwork's state after leaving the
    // scene take the name beforehand.
    static std::string ArtworkName() { return FindComponent<Gameplay>()->GetData()->ArtworkData->Name(); }
};

// One launch goes through all three stages, as closing one result leads to the next puzzle and the
// last one to the gallery.
TEST_F(Play, TheTutorialLeadsThroughThreeArtworksToTheGallery) {
    Start(0);
    const struct {
        const char *artwork, *hint;
    } stages[] = {
        {"Apple", "Swipe sideways"}, {"Heart", "Swipe up and down"}, {"Sailboat", "Swipe diagonally"}};
    for (const auto& [artwork, hint] : stages) {
        WaitForScene("Gameplay");
        StepSeconds(2);
        // The back key must do nothing in the tutorial: the checks below still expect the same
        // artwork with its hint, and no back button.
        PressBack();
        EXPECT_EQ(ArtworkName(), artwork);
        EXPECT_EQ(Label("HintText/Heading").Text(), hint);
        EXPECT_EQ(Label("HintText/Heading").GetColor().a, 1);
        EXPECT_TRUE(Find("TutorialFinger"));
        EXPECT_FALSE(Find("Frame/Back"));
        // The product is high only when both parts are: 0.95 and 0.95 give 0.9025 and fail, while
        // 1 and 0.85 pass.
        EXPECT_LT(Sphere().CurrentProgress().x * Sphere().CurrentProgress().y, 0.9f) << "snapped by itself";

        SolvePuzzle();
        EXPECT_FALSE(Find("TutorialFinger"));
        // Read before the result is closed, so the completion has to be stored by the win itself
        // and not on the way out.
        EXPECT_TRUE(ArtworkStateData::Load(artwork)->isComplete);
        CloseResult();
    }
    WaitForScene("Gallery");
    EXPECT_EQ(Statistics().ArtworksCompleteCount(), 3);
    EXPECT_EQ(Player::Instance().FinishedCount, 3);
}

// The flash of a win covers the whole screen, and the bars around it as well, in either theme.
TEST_F(Play, TheFlashOfAWinLightsTheBarsToo) {
    // With one artwork done, two tutorial puzzles are still to come, which gives each theme a win
    // of its own within one launch.
    Start(1);
    for (const bool isLight : {true, false}) {
        WaitForScene("Gameplay");
        Player::Instance().SetLightMode(isLight);
        StepSeconds(2);
        SolvePuzzle();
        // The flash changes from frame to frame, so the worst of 30 frames is kept. A single
        // capture could miss the moment when an edge shows.
        int mostStep = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            // Below the sphere and what bursts from it.
            mostStep = std::max(mostStep, Testing::LargestStepToTheBars(Capture(), false, 0.15f));
        }
        EXPECT_LE(mostStep, 2) << (isLight ? "light" : "dark");
        CloseResult();
    }
}

// Takes a copy of the preferences at the moment of the win and starts the next game from that
// copy. The count must then be 2, the one from Start and the new one.
TEST_F(Play, TheCountIsOnDiskAsSoonAsTheArtworkIs) {
    Start(1);
    SolvePuzzle();
    const std::string file = DataFolder() + "/preferences.json";
    const std::string atTheWin = Base::Files::ReadText(file);
    // The engine stops before the copy is written back. In the other order, anything saved on
    // shutdown could replace the copy and hide a count that was written too late.
    StopEngine();
    Base::Files::WriteAtomically(file, atTheWin);
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("artworks_conplete_count", 0), 2);
}

TEST_F(Play, AWinFillsThePictureAndAReplayDoesNotCountTwice) {
    Start(4);
    OpenFirstArtwork();
    const std::string name = ArtworkName();
    SolvePuzzle();
    WaitForScene("Result");
    StepSeconds(6);
    EXPECT_TRUE(FindComponent<Kelvary::Puzzle>()->IsFullyPainted());
    EXPECT_FALSE(Find("SphereRoot/Sphere"));
    EXPECT_EQ(Label("HelpDescription").GetColor().a, 0) << "the help timer outlived the win";
    CloseResult();

    // A finished artwork opens again with its result, an empty belt and no new attempt. Accepting
    // the dialog is what raises the match count to 2.
    OpenFirstArtwork();
    WaitForScene("Result");
    EXPECT_EQ(FindComponent<Kelvary::Belt>()->Count(), 0);
    EXPECT_EQ(Statistics().MatchCount(), 1) << "looking at a finished artwork is no attempt";
    StepSeconds(2);
    Tap("Buttons/Close");
    WaitForScene("MessageDialog");
    Tap("Frame/OK");
    ASSERT_TRUE(StepUntil([] { return Statistics().MatchCount() == 2; }));
    SolvePuzzle();
    // Four artworks from Start and this one make 5, and the second win leaves it there.
    // FinishedCount and attemptsCount do go up with the replay, to 2. FinishedCount does not
    // include the four that Start stored.
    EXPECT_EQ(Statistics().ArtworksCompleteCount(), 5);
    EXPECT_EQ(Statistics().NotBundleArtworksCompleteCount(), 1);
    EXPECT_EQ(Player::Instance().FinishedCount, 2);
    EXPECT_EQ(ArtworkStateData::Load(name)->attemptsCount, 2);
}

TEST_F(Play, AHardAttemptIsWonAfterItsFlip) {
    Start(15);
    OpenFirstArtwork();
    // This offset tells the kinds of attempt apart: 30 here with 15 artworks done, 50 in the super
    // hard test with 28.
    EXPECT_EQ(Sphere().OffsetDeltaZ(), 30);
    SolvePuzzle();
    EXPECT_TRUE(ArtworkStateData::Load(ArtworkName())->isHardArtwork);
}

TEST_F(Play, ASuperHardAttemptIsWonAfterItsFlip) {
    // Stored before Start, so the game launches with a count of 3. Once the attempt is open, the
    // count must be back at 0.
    Prefs::SetInt("back_button_pressed_count", 3);
    Start(28);
    OpenFirstArtwork();
    EXPECT_EQ(Sphere().OffsetDeltaZ(), 50);
    EXPECT_EQ(Statistics().BackButtonPressedCount(), 0);
    SolvePuzzle();
}

TEST_F(Play, HelpComesAfterATouchShowsTheBarAndThenRestsForFiveMinutes) {
    Start(15);
    OpenFirstArtwork();
    const std::string name = ArtworkName();
    // Six seconds without a touch bring no help. The same six seconds after the sphere is turned
    // do, so the wait starts with the touch.
    StepSeconds(6);
    EXPECT_FALSE(Find("Frame/Help"));
    TurnSphere({20, 0});
    StepSeconds(6);
    Tap("Frame/Help");
    StepSeconds(1.5f);
    const Vector3 progress = Sphere().CurrentProgress();
    // The bar shows the mean of the two parts: 0.4 and 0.8 would fill it to 0.6.
    EXPECT_FLOAT_EQ(FindComponent<ProgressBarLinear>()->FillAmount(), (progress.x + progress.y) / 2);
    // The text tells players that they can get help once every 298 seconds, just under five
    // minutes.
    EXPECT_EQ(Label("HelpDescription").Text(), "玩家每过298秒可获得一次帮助机会");

    PressBack();
    // Also takes the attempt well past the 20 seconds after which giving up marks the artwork as
    // hard. The test that goes back at once expects the opposite.
    StepSeconds(15);
    ASSERT_TRUE(IsSceneOpen("Gameplay")) << "the back key is dead after help";
    Tap("Frame/Back");
    OpenFirstArtwork();
    EXPECT_TRUE(ArtworkStateData::Load(name)->isHardArtwork) << "given up after more than 20 s";
    TurnSphere({20, 0});
    // Longer than the wait that brought help the first time, so the button stays away because of
    // the rest period and not for lack of time.
    StepSeconds(7);
    EXPECT_FALSE(Find("Frame/Help"));
}

TEST_F(Play, AWinAfterHelpDissolvesTheBar) {
    Start(4);
    OpenFirstArtwork();
    TurnSphere({20, 0});
    StepSeconds(6);
    Tap("Frame/Help");
    StepSeconds(1);
    // Taken before the win and still used once the result is open, so the bar must fade out
    // without being destroyed. Its particles are looked for among its children.
    const SceneObject& bar = FindComponent<ProgressBarLinear>()->Owner();
    const auto alpha = [&] { return bar.GetComponentsInChildren<vqBaseSprite>().at(0)->color().a; };
    EXPECT_EQ(alpha(), 1);
    LineUpPuzzle();
    EXPECT_TRUE(StepUntil([&] { return !bar.GetComponentsInChildren<ParticleSystem>().empty(); }, 1));
    WaitForScene("Result");
    EXPECT_EQ(alpha(), 0);
}

TEST_F(Play, AnnouncementsComeAndGoAndSkippingDisablesTheBackKey) {
    Start(15);
    OpenFirstArtwork();
    // Raised by hand through the static event, so the test needs no turn of the sphere that would
    // earn an announcement.
    SphereObject::OnShowAnnouncer->Raise("To the left");
    FindComponent<Gameplay>()->ShowSkipButton();
    StepSeconds(0.7f);
    const auto announcer = FindComponent<CreateAnnouncer>();
    EXPECT_EQ(announcer->GetComponent<TextLabel>()->Text(), "To the left");
    EXPECT_EQ(announcer->GetComponent<TextLabel>()->GetColor().a, 1);
    EXPECT_EQ(Label("Skip/Caption").GetColor().a, 1);

    Tap("Frame/Skip");
    StepSeconds(1);
    PressBack();
    StepSeconds(2);
    EXPECT_TRUE(IsSceneOpen("Gameplay"));
    // The announcement has to remove its own object when it is over, or the root would gather one
    // child for each message.
    EXPECT_EQ(Find("AnnouncerRoot")->GetTransform().ChildCount(), 0);
}

TEST_F(Play, BackCountsOnceAndLeavesNothingOfTheSceneBehind) {
    Start(15);
    WaitForScene("Gallery");
    TapAt(ScreenPositionOf(FindComponent<Kelvary::PreviewButton>()->Owner()));
    // Goes on as soon as the attempt is counted, without waiting for the sphere to rest, so that
    // the presses below fall into the opening of the scene.
    ASSERT_TRUE(StepUntil([] { return Statistics().MatchCount() == 1; }));
    const std::string name = ArtworkName();
    // So early that the hint and the back button are still to come.
    for (int presses = 0; presses < 10; ++presses) {
        // Ten presses, two frames apart, are spread over the first 20 frames or so. Together they
        // must count as one press and log one finished level.
        Step(2);
        PressBack();
    }
    WaitForScene("Gallery");
    StepSeconds(3);
    // Two scenes may stay loaded, so a puzzle scene left behind would make a third.
    EXPECT_EQ(Scenes::All().size(), 2u);
    EXPECT_EQ(Statistics().BackButtonPressedCount(), 1);
    EXPECT_EQ(CountLoggedEvents("level_finish"), 1);
    EXPECT_FALSE(ArtworkStateData::Load(name)->isHardArtwork);
    // The event is static and outlives the scene. A handler that stayed subscribed would be called
    // for a sphere that is gone.
    EXPECT_TRUE(SphereObject::OnProgressChanged->IsEmpty());
}

// The sphere is drawn at one size in world units, so on a screen it shrinks and grows with the camera's
// scale, whatever the window's shape. A drag across the same share of it must turn it alike everywhere.
TEST_F(Play, ADragAcrossTheSameShareOfTheSphereTurnsItAlikeOnEveryScreen) {
    constexpr float SPHERE_DIAMETER = 722;
    const struct {
        int width, height;
    } screens[] = {{540, 960}, {1080, 1920}, {480, 1040}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    // The first is too short to be a drag anywhere.
    const float shares[] = {0.01f, 0.03f, 0.2f};
    // The turns on the first screen, one for each share. Later screens are compared with these and
    // not with fixed angles.
    std::vector<float> firstTurns;
    for (const auto& [width, height] : screens) {
        // The new size is set before the restart, so that the engine starts with it.
        options.screenWidth = width;
        options.screenHeight = height;
        RestartEngine();
        Start(4);
        OpenFirstArtwork();
        // Pixels of the screen's height for one world unit. If 960 pixels showed 1920 units, this
        // would be 0.5, and a share of 0.2 would be a drag of 0.2 * 722 * 0.5 = 72.2 pixels.
        const float pixelsPerUnit = Screen::Size().y / Game::Instance()->ScreenCoords().height;
        for (std::size_t index = 0; index < std::size(shares); ++index) {
            // Measured anew for each share, because the sphere keeps the turn of the drag before.
            const Quaternion before = Sphere().SphereTransform()->Rotation();
            const float pixels = shares[index] * SPHERE_DIAMETER * pixelsPerUnit;
            Drag(Screen::Size() / 2, Screen::Size() / 2 + Vector2{pixels, 0}, 3);
            const float turn = Quaternion::Angle(before, Sphere().SphereTransform()->Rotation());
            if (firstTurns.size() < std::size(shares)) {
                firstTurns.push_back(turn);
                // The first share must not turn the sphere at all, and the two longer ones must.
                EXPECT_EQ(turn > 0, index > 0)
                    << "a drag across " << shares[index] * 100 << "% of the sphere";
            } else {
                // The margin is a tenth of the first turn. For the shortest share that turn is 0,
                // so the margin is 0 too and no screen may turn the sphere.
                EXPECT_NEAR(turn, firstTurns[index], firstTurns[index] * 0.1f)
                    << "a drag across " << shares[index] * 100 << "% of the sphere at " << width << "x"
                    << height;
            }
        }
    }
}

TEST_F(Play, TheLinedUpPiecesLookLikeThePicture) {
    Start(4);
    Player::Instance().EcoMode = true;
    OpenFirstArtwork();
    SolvePuzzle();
    // Taken right after the win, while the lined-up pieces still show. The sphere is then hidden
    // and the picture filled in its place, so both captures cover the same pixels.
    const Picture pieces = Capture();
    Find("SphereRoot/Sphere")->SetActive(false);
    const auto picture = FindComponent<Gameplay>()->Puzzle;
    picture->Owner().SetActive(true);
    picture->Fill(false);
    const Picture whole = Capture();

    int differing = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        // A pixel counts once if it is further off than the tolerance of 40. Fewer than 200 such
        // pixels are accepted over the whole screen.
        differing += Testing::IsNear(pieces.pixels[i], whole.pixels[i], 40) ? 0 : 1;
    }
    EXPECT_LT(differing, 200);
}

TEST_F(Play, ASteadyFrameAllocatesNothingAndTakesFewDrawCalls) {
    Start(4);
    OpenFirstArtwork();
    // Moves the finger between x = 200 on even frames and x = 220 on odd ones, so it has a new
    // position each frame. It is never lifted, so both calls below belong to one touch.
    const auto drag = [this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Input::FingerMove(0, {200.0f + frame % 2 * 20, 400});
            Step();
        }
    };
    Input::FingerDown(0, {270, 480});
    // At 60 frames a second this is eight seconds of warming up, in which buffers can reach their
    // full size before the count is taken.
    drag(8 * 60);
    // Long enough for everything that is polled. Drawing is left to the benchmark, since under the sanitizers
    // the count includes the graphics driver.
    const std::size_t before = Testing::AllocationCount();
    drag(5 * 60);
    // An exact match: a single allocation in the 300 frames between fails the test.
    EXPECT_EQ(Testing::AllocationCount(), before);
    DrawFrame();
    EXPECT_LE(LastDrawStatistics().drawCalls, 20);
}

}  // namespace
