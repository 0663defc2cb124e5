/*
 * Plays the whole game through the autopilot, from the first launch to the last artwork, in one
 * long test. The steps build on each other: switches flipped and artworks completed early on are
 * checked again after the last relaunch, so a change in the middle shifts the counts that follow.
 * The helpers note which screens are passed, and the test compares those and the saved completions
 * with fixed numbers.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/screens/gallery/gallery.h"
#include "game_support/autopilot_test.h"

namespace {

using testing::ElementsAre;

class WholeGame : public Testing::AutopilotTest {
protected:
    /// The screens that a player passes on the way, each named once for a stay.
    std::vector<std::string> RoadTo(const std::string& scene) {
        std::vector<std::string> road;
        // Ends at the wanted scene, which is not itself part of the road, or once twenty names are
        // noted.
        while (road.size() < 20 && WaitForTurn() != scene) {
            const std::string passed = PlayOn();
            // The three pages of the story make one entry, while a later return to Gameplay is
            // noted again.
            if (road.empty() || road.back() != passed) {
                road.push_back(passed);
            }
        }
        return road;
    }

    std::vector<bool> Switches() const {
        const Player& player = Player::Instance();
        // The same order as the taps in FlipEverySwitch. Economy is the one switch that starts
        // off, hence the single true after flipping.
        return {player.SfxEnabled(), player.BgmEnabled(), player.TapticEnabled,
                player.HintsEnabled, player.EcoMode,      player.LightMode()};
    }

    void FlipEverySwitch() {
        Tap("Menu");
        WaitForScene("Settings");
        for (const char* name : {"FirstLine/Sound", "FirstLine/Music", "FirstLine/Vibration",
                                 "SecondLine/Hints", "SecondLine/Economy", "SecondLine/Theme"}) {
            Tap(name);
        }
        PlayUntil("Gallery");
    }

    // A finished artwork opens on its result, and playing it again has to be confirmed first. A
    // failed ASSERT leaves this helper but not the test that called it.
    void Replay(const std::string& name) {
        ScrollTo(name);
        Tap(name);
        WaitForScene("Result");
        StepSeconds(3);
        Tap("Buttons/Close");
        ASSERT_EQ(WaitForTurn(), "MessageDialog");
        Tap("OK");
        ASSERT_EQ(PlayOn(), "Gameplay");
    }
};

TEST_F(WholeGame, CanBePlayedFromTheFirstLaunchToTheLastArtworkWithAFinger) {
    Launch();
    ASSERT_THAT(RoadTo("Gallery"), ElementsAre("StartSubscribeDialog", "Gameplay", "Result", "Gameplay",
                                               "Result", "Gameplay", "Result"));
    FlipEverySwitch();
    const std::vector<bool> flipped = {false, false, false, false, true, false};
    EXPECT_EQ(Switches(), flipped);

    CompleteOneMore();
    PlayUntil("Gallery");
    Replay(PlainArtworks().front());
    PlayUntil("Gallery");
    // Three results on the road to the gallery and one more completion make 4.
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 4) << "a replay is no new completion";

    std::vector<std::size_t> ratingAsked, packsOpened;
    while (!NextInGallery().empty()) {
        // Read before the completion, so that a pack opened by it shows as a higher index.
        const int openPacks = Kelvary::Gallery::LastOpenIndex();
        CompleteOneMore();
        // The dialog counts when it is the last screen before the gallery. back() needs a road
        // that is not empty, so CompleteOneMore has to stop short of the gallery.
        if (RoadTo("Gallery").back() == "RateUsDialog") {
            ratingAsked.push_back(SavedAsComplete().size());
        }
        if (Kelvary::Gallery::LastOpenIndex() > openPacks) {
            packsOpened.push_back(SavedAsComplete().size());
        }
    }
    EXPECT_THAT(ratingAsked, ElementsAre(10));
    EXPECT_THAT(packsOpened, ElementsAre(18, 32));
    ASSERT_EQ(SavedAsComplete().size(), 44u) << "the bundle waits for another day";

    // A day later the remaining four can be played: 44 + 4 = 48.
    Relaunch(Engine::Time::Now().AddDays(1));
    for (int artwork = 0; artwork < 4; ++artwork) {
        CompleteOneMore();
    }
    PlayUntil("Gallery");

    // Nothing is played after this relaunch, so the counts and switches below come from what was
    // saved.
    Relaunch();
    EXPECT_EQ(WaitForTurn(), "Gallery");
    EXPECT_EQ(SavedAsComplete().size(), 48u);
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 48);
    EXPECT_EQ(NextInGallery(), "");
    EXPECT_EQ(Switches(), flipped);
}

}  // namespace
