/*
 * Opens the result of a finished artwork straight from the gallery and disturbs it with back
 * presses and repeated taps. Open stops as soon as the result is there, so a test can choose the
 * frame in which it interferes. ExpectOnly then checks that one scene is left, with touch on and
 * the curtain clear.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/graphics.h"
#include "game/core/content/artworks_library.h"
#include "game/core/game.h"
#include "game/puzzle/gameplay.h"
#include "game/screens/story/subscription_manager.h"
#include "game_support/game_test.h"
#include "presentation/scenes/transaction_screen.h"

namespace {

class OldArtwork : public Testing::GameTest {
protected:
    OldArtwork() {
        CustomPrefs::SetBool(SubscriptionManager::FIRST_LAUNCH_KEY, false);
        CustomPrefs::SetInt("artworks_conplete_count", 4);
        Launch();
        WaitForLoader();
        WaitForScene("Gallery");
    }

    /// Stops in the first frame of its result screen.
    void Open() {
        const auto data = std::make_shared<Kelvary::Data>();
        data->ArtworkData = Kelvary::ArtworksLibrary::Instance().GetArtworkByName("Apple");
        data->ArtworkStateData = data->ArtworkData->CachedStateData();
        // A complete state makes Gameplay pass on to the result instead of starting an attempt.
        data->ArtworkStateData->isComplete = true;
        Kelvary::Gameplay::Switch(Engine::Scenes::Find("Gallery_01"), data);
        ASSERT_TRUE(StepUntil([this] { return IsSceneOpen("Result"); }));
    }

    void ExpectOnly(const std::string& scene) {
        WaitForScene(scene);
        // Leaves time for a second, unwanted switch to show itself.
        StepSeconds(2);
        for (const char* other : {"Gallery", "Gameplay", "Result", "MessageDialog"}) {
            EXPECT_EQ(IsSceneOpen(other), other == scene) << other;
        }
        EXPECT_TRUE(IsTouchOn());
        EXPECT_EQ(Game::Instance()->transactionScreen->fadeSprite->GetColor().a, 0);
    }
};

TEST_F(OldArtwork, BackKeyLeadsToTheGalleryAtAnyMoment) {
    for (const int frames : {0, 3, 20, 80, 131, 160}) {
        SCOPED_TRACE(frames);
        Open();
        Step(frames);
        // The limit ends the loop if the screen never closes, and ExpectOnly then reports it.
        for (int press = 0; press < 200 && IsSceneOpen("Result"); ++press) {
            PressBack();
        }
        ExpectOnly("Gallery");
    }
}

TEST_F(OldArtwork, ImpatientTapsReplayItOnce) {
    Open();
    Step(5);
    Tap("Close");
    Tap("Close");
    Tap("Retry");
    WaitForScene("MessageDialog");
    Tap("OK");
    Tap("OK");
    ASSERT_TRUE(StepUntil([this] { return !IsSceneOpen("Result"); }));
    StepSeconds(1);
    ExpectOnly("Gameplay");
    // Shows that the dialog's answer led to a replay, not to another look at the result.
    EXPECT_TRUE(Engine::FindComponent<Kelvary::Gameplay>()->GetData()->isRestarted);
}

}  // namespace
