/*
 * Opens the result screen in its different situations (tutorial, new win, artwork from the
 * gallery) and checks what it shows, when it answers and what it asks of the sharing, recording
 * and advertising services. Most tests go through Open, which puts the screen over an idle
 * gameplay, waits out the fade-in and leaves `results` and `hides` to be compared in order. The
 * last test instead plays a real completed artwork, because photographs and films need something
 * to draw. Studio stands in for the platform and answers its callbacks at once.
 */
#include "game/screens/result/result_screen.h"

#include "device_services/facades/video_recorder.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "game/core/content/artworks_library.h"
#include "game/core/player.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/screens/result/screenshoter.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/toolkit/vq_sprite.h"
#include "screens_test.h"

namespace {

using namespace Engine;
using Kelvary::ResultScreen;
using Quorin::SharingResult;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float FADE_IN_SECONDS = 2.5f;

/// A platform that can share and record, and writes down what it is asked.
class Studio : public Quorin::Sharing_Dummy, public Quorin::Media::NativeVideoRecorder::IFactory {
public:
    std::vector<std::string> calls;
    SharingResult answer = SharingResult::Ok;
    int videoFrames = 0;

private:
    struct Asset : SharingAsset {
        Asset(Studio& owner, std::string name) : studio(owner), kind(std::move(name)) {}

        // Runs the callback before returning, so a test sets `answer` before the tap that should
        // receive it.
        void Answer(const std::string& call, const Quorin::SharingResultDelegate& callback) {
            studio.calls.push_back(call + " " + kind);
            callback(studio.answer);
        }
        void Share(Quorin::ShareDialogOptions, Quorin::SharingResultDelegate done) override {
            Answer("share", done);
        }
        void ShareToInstagram(bool, Quorin::SharingResultDelegate done) override { Answer("post", done); }
        void SaveToGallery(Quorin::SharingResultDelegate done) override { Answer("save", done); }

        // A plain reference: the studio must outlive its assets. The fixture's shared pointer
        // takes care of that.
        Studio& studio;
        std::string kind;
    };

    struct Recorder : Quorin::Media::NativeVideoRecorder {
        explicit Recorder(Studio& owner) : NativeVideoRecorder(1080, 1080), studio(owner) {}

        bool Supported() const override { return true; }
        bool StartRecordingImpl(const std::string&) override { return true; }
        // Hands over the finished path within the call, so the caller must cope with a callback
        // that runs before the return.
        bool StopRecordingImpl(StopRecordingCallback callback) override {
            callback("replay.mp4");
            return true;
        }
        bool AppendFrameImpl(const std::vector<Color32>&, int count, int) override {
            // One call may stand for several frames, so `count` is added and not 1.
            studio.videoFrames += count;
            return true;
        }

        Studio& studio;
    };

    std::shared_ptr<Quorin::ISharingAsset> CreateSharingImageImpl(const Base::Bytes&,
                                                                  const std::string&) override {
        return std::make_shared<Asset>(*this, "image");
    }
    std::shared_ptr<Quorin::ISharingAsset> CreateSharingVideoImpl(const std::string& path,
                                                                  const std::string&) override {
        // The path serves as the kind, so sharing a film would be noted as "share replay.mp4",
        // while pictures are noted as "image".
        return std::make_shared<Asset>(*this, path);
    }
    std::shared_ptr<Quorin::Media::NativeVideoRecorder> Create(int, int) override {
        return std::make_shared<Recorder>(*this);
    }
};

class Result : public Testing::ScreensTest {
protected:
    // Members are initialised before this body runs, so `studio` already exists. It is installed
    // for sharing alone; a test that wants to film installs it as the recorder factory too.
    Result() { Base::Slot<Quorin::Sharing>::Install(studio); }

    /// Over a gameplay that never runs, so that only the result screen acts.
    void Open(int completeArtworks, bool isGallery = false) {
        // Done once per test, since Open may be called again after the screen has closed. Adding
        // the listener a second time would record each hide twice.
        if (!_gameplay) {
            LaunchToGallery();
            Scenes::Unload(Scenes::Find("Gallery_01"));
            const auto object = SceneObject::Create("IdleGameplay");
            // The object is switched off before the component is added, so the gameplay has no
            // active moment in which to start.
            object->SetActive(false);
            _gameplay = object->AddComponent<Kelvary::Gameplay>();
            ResultScreen::OnResultHideBegin->Add([this](bool isRestarted) { hides.push_back(isRestarted); });
        }
        StatisticsManager::Instance()->SetArtworksCompleteCount(completeArtworks);
        _gameplay->isFirstTimeCompleted = !isGallery;
        ResultScreen::Show([this](const std::string& result) { results.push_back(result); }, true, _gameplay,
                           {}, isGallery);
        Step(10);
        // Noted ten frames in, before the long wait, so that a test can still ask about it after
        // Open returns.
        hadAnnouncer = static_cast<bool>(Find("FX_Announcer"));
        StepSeconds(FADE_IN_SECONDS);
    }

    // Calls Close directly, which works whichever buttons the current mode shows.
    void Leave() {
        FindComponent<ResultScreen>()->Close(ResultScreen::RES_EXIT);
        WaitUntilClosed("Result");
    }

    float AlphaOf(const std::string& name) const {
        return Find(name)->GetComponent<vqBaseSprite>()->color().a;
    }

    std::shared_ptr<Studio> studio = std::make_shared<Studio>();
    std::vector<bool> hides;
    bool hadAnnouncer = false;

private:
    Ref<Kelvary::Gameplay> _gameplay;
};

// Share is present but transparent, while Caption and Retry cannot be found at all. The answer
// arrives with the tap, and closing must not send it again.
TEST_F(Result, TutorialWinShowsOnlyTheWayOnAndAnswersAtOnce) {
    Open(1);
    EXPECT_EQ(AlphaOf("Close"), 1);
    EXPECT_EQ(AlphaOf("Share"), 0);
    EXPECT_FALSE(Find("Caption"));
    EXPECT_FALSE(Find("Retry"));

    Tap("Close");
    EXPECT_THAT(results, ElementsAre("NEXT_TUTORIAL"));
    WaitUntilClosed("Result");
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(IsTouchOn());
}

// The reverse of the tutorial: the answer is held back until the screen has closed, and touch
// stays off for whoever comes next. The second half finds the border of the notification, not
// registered after 4 artworks but registered after 5.
TEST_F(Result, PlainExitAnswersAfterTheFadeAndLeavesTouchToTheNextScreen) {
    Open(4);
    EXPECT_EQ(AlphaOf("Share"), 1);
    EXPECT_FLOAT_EQ(AlphaOf("Caption"), 0.8f);
    Tap("Close");
    EXPECT_THAT(results, IsEmpty());
    WaitUntilClosed("Result");
    EXPECT_THAT(results, ElementsAre("EXIT_COMPLETE"));
    EXPECT_THAT(hides, ElementsAre(false));
    EXPECT_FALSE(IsTouchOn());
    EXPECT_FALSE(StatisticsManager::Instance()->IsGeneralNotificationRegistered());

    Open(5);
    Leave();
    EXPECT_TRUE(StatisticsManager::Instance()->IsGeneralNotificationRegistered());
}

TEST_F(Result, AnnouncerGreetsEveryFourthWinAndOldArtworksDoNotCount) {
    std::string greeted;
    for (const bool isGallery : {false, false, true, false, false, false}) {
        Open(4, isGallery);
        greeted += hadAnnouncer ? 'A' : '-';
        Leave();
    }
    // The wins are openings 1, 2, 4, 5 and 6. The first and the fifth win are greeted, four apart;
    // had the gallery visit counted, the second greeting would have come one opening earlier.
    EXPECT_EQ(greeted, "A----A");
    EXPECT_EQ(Player::Instance().CompletedArtworks, 5);
}

// In gallery mode the button named Close asks about a replay, and the one named Retry exits
// without asking.
TEST_F(Result, OldArtworkIsReplayedOnlyAfterAConfirmation) {
    Open(10, true);
    Tap("Close");
    // Second request in the same moment as the tap; a single back press must then be enough to
    // clear the question.
    FindComponent<ResultScreen>()->Replay();
    WaitForScene("MessageDialog");
    PressBack();
    StepSeconds(2);
    EXPECT_FALSE(IsSceneOpen("MessageDialog")) << "A double tap asks once.";
    EXPECT_THAT(hides, IsEmpty());

    Tap("Close");
    WaitForScene("MessageDialog");
    Tap("OK");
    WaitUntilClosed("Result");
    EXPECT_THAT(hides, ElementsAre(true));

    Open(10, true);
    Tap("Retry");
    WaitUntilClosed("Result");
    EXPECT_THAT(results, ElementsAre("REPLAY", "EXIT_COMPLETE")) << "and nobody is asked for a rating";
}

// The rating needs both the tenth win and a network: 9 artworks is refused, and so is 10 while
// offline.
TEST_F(Result, TenthWinAsksForARatingAndClosesOnceHoweverOftenBackIsPressed) {
    Open(9);
    EXPECT_FALSE(ResultScreen::IsRateUsDialogAvailable());
    StatisticsManager::Instance()->SetArtworksCompleteCount(10);
    Application::SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(ResultScreen::IsRateUsDialogAvailable());
    Application::SetReachability(NetworkReachability::LocalNetwork);

    Tap("Close");
    WaitForScene("RateUsDialog");
    EXPECT_THAT(hides, IsEmpty());
    // Keeps pressing back through the dialog and the fade behind it. The limit of 120 ends the
    // loop if the screen never closes.
    for (int frame = 0; frame < 120 && IsSceneOpen("Result"); ++frame) {
        PressBack();
    }
    StepSeconds(1);
    EXPECT_FALSE(IsSceneOpen("RateUsDialog"));
    EXPECT_THAT(hides, ElementsAre(false));
    EXPECT_THAT(results, ElementsAre("EXIT_COMPLETE"));
    EXPECT_TRUE(StatisticsManager::Instance()->IsCustomRatePopupWasShowed());
}

TEST_F(Result, WaitsForItsInterstitialWhichTheTutorialIsSpared) {
    // Has to come before Open, which launches the game on its first call.
    const auto ads = InstallAds();
    Open(2);
    Leave();
    EXPECT_FALSE(ads->showing.contains("AfterResult"));

    Open(4);
    Tap("Close");
    // Back during the ad must not start a second hide.
    PressBack();
    StepSeconds(1);
    EXPECT_TRUE(IsTouchOn()) << "The ad has a close button.";
    EXPECT_EQ(hides.size(), 1u);

    // A failed ad releases the screen too. `at` throws if no ad was requested for this placement.
    ads->showing.at("AfterResult")(Testing::Ad::AdActionResultType::Error);
    EXPECT_FALSE(IsTouchOn());
    WaitUntilClosed("Result");
    EXPECT_THAT(results, ElementsAre("NEXT_TUTORIAL", "EXIT_COMPLETE"));
    EXPECT_TRUE(IsTouchOn());
}

TEST_F(Result, SharesAreASecondApartAndARefusalIsExplained) {
    Open(4);
    Tap("Share");
    // Comes too soon after Share and is dropped, not queued: a second later the list still holds
    // one call.
    Tap("Post");
    StepSeconds(1);
    EXPECT_THAT(studio->calls, ElementsAre("share image"));

    FindComponent<ResultScreen>()->LocalShare();
    StepSeconds(1.1f);
    EXPECT_EQ(CountLabelsSaying("Saved to your photos"), 1);

    studio->answer = SharingResult::PermissionDenied;
    Tap("Post");
    WaitForScene("PermissionDialog");
    EXPECT_THAT(studio->calls, ElementsAre("share image", "save image", "post image"));
}

TEST_F(Result, HashtagIsCopiedOnceAndToastsComeOneAtATime) {
    Open(4);
    // The toast returns in the second round, but the text is copied just the first time, so
    // `copies` ends with one entry.
    for (int round = 0; round < 2; ++round) {
        Tap("Caption");
        Tap("Caption");
        EXPECT_EQ(CountLabelsSaying("Hashtags copied"), 1);
        ASSERT_TRUE(StepUntil([] { return !FindComponent<Kelvary::PopupMessage>(); }));
    }
    EXPECT_THAT(shell->copies, ElementsAre("#mosaro #art #poly"));
}

TEST_F(Result, ControlsComeBackWhenNothingCanBeRecorded) {
    Open(4);
    const auto screen = FindComponent<ResultScreen>();
    bool isComplete = false;
    screen->StartRoutine(screen->ShowHistoryRoutine([&] { isComplete = true; }));
    // No frame has passed yet, so the routine must hide the controls as soon as it is started.
    EXPECT_FALSE(Find("Close"));

    StepSeconds(3);
    EXPECT_TRUE(isComplete);
    EXPECT_FALSE(FindComponent<Kelvary::PopupMessage>());
    EXPECT_EQ(AlphaOf("Share"), 1);
    Tap("Close");
    WaitUntilClosed("Result");
}

TEST_F(Result, PhotographsAndFilmsTheArtworkBeneathIt) {
    Base::Slot<Quorin::Media::NativeVideoRecorder::IFactory>::Install(studio);
    LaunchToGallery(4);
    const auto data = std::make_shared<Kelvary::Data>();
    data->ArtworkData = Kelvary::ArtworksLibrary::Instance().GetArtworkByName("Fox");
    data->ArtworkStateData = data->ArtworkData->CachedStateData();
    // Marking the state complete takes the gameplay to the result screen without any play.
    data->ArtworkStateData->isComplete = true;
    Kelvary::Gameplay::Switch(Scenes::Find("Gallery_01"), data);
    WaitForScene("Result");
    StepSeconds(FADE_IN_SECONDS);

    const auto photo = FindComponent<Kelvary::Screenshoter>()->Take();
    EXPECT_EQ(photo->Width(), 1080);
    EXPECT_TRUE(Testing::IsNear(Color32::From(photo->GetPixel(540, 540)), PixelAtWorld(0, 0), 24));
    // The centre must also differ from the left edge, or a picture of one flat colour would pass.
    EXPECT_FALSE(
        Testing::IsNear(Color32::From(photo->GetPixel(540, 540)), Color32::From(photo->GetPixel(5, 540)), 8));

    const auto screen = FindComponent<ResultScreen>();
    const auto gameplay = FindComponent<Kelvary::Gameplay>();
    bool isComplete = false;
    screen->StartRoutine(screen->ShowHistoryRoutine([&] { isComplete = true; }));
    StepSeconds(1);
    EXPECT_FALSE(IsTouchOn());
    EXPECT_FALSE(gameplay->Puzzle->Owner().IsActive());
    EXPECT_GT(gameplay->sphereTransform->ChildCount(), 10);

    ASSERT_TRUE(StepUntil([&] { return isComplete; }, 8));
    // 7.4 × 28.4 is about 210 frames, and the two stills make 212; the tolerance of 1 absorbs
    // rounding.
    EXPECT_NEAR(studio->videoFrames, 212, 1) << "7.4 s at 28.4 a second, and a still at each end";
    EXPECT_TRUE(IsTouchOn());
    EXPECT_TRUE(gameplay->Puzzle->Owner().IsActive());
}

}  // namespace
