#include <gmock/gmock.h>

#include <optional>

#include "base/files.h"
#include "engine/core/prefs.h"
#include "engine/scene/scene_object.h"
#include "game/core/statistics_manager.h"
#include "game_support/autopilot_test.h"
#include "presentation/text/text_label.h"
#include "support/faulty_disk.h"

namespace {

namespace Files = Base::Files;

class HeldPreferences : public Testing::AutopilotTest {
protected:
    /// The first pack's header, as "4/18".
    std::string FirstPackCaption() const {
        for (const auto& child : Find("Page/Content")->Children()) {
            if (child->Name() == "PackHeader") {
                return child->GetComponentInChildren<TextLabel>()->Text();
            }
        }
        return "no pack header";
    }

    /// Plays on from the result screen, which is on top, until the gallery: never into a game, nor back to
    /// the result screen.
    void LeaveResultForTheGallery(bool isByBack) {
        ASSERT_EQ(WaitForTurn(), "Result");
        if (isByBack) {
            PressBack();
        } else {
            Tap("Buttons/Close");
        }
        for (int move = 0;; ++move) {
            ASSERT_LT(move, 10) << "the gallery never came";
            const std::string top = WaitForTurn();
            if (top == "Gallery") {
                return;
            }
            ASSERT_NE(top, "Gameplay") << "a finished picture is offered again";
            ASSERT_NE(top, "Result") << "the result screen came back";
            PlayOn();
        }
    }
};

TEST_F(HeldPreferences, WinsMadeWhileTheyCouldNotBeReadCountOnceAndTheTutorialStaysFinished) {
    const std::string copies[] = {DataFolder() + "/preferences.json", DataFolder() + "/preferences_bak.json"};
    for (const bool isByBack : {false, true}) {
        SCOPED_TRACE(isByBack ? "back" : "Close");
        StopEngine();
        Files::DeleteFolder(DataFolder());
        Files::CreateFolder(DataFolder());
        RestartEngine();
        // Two launches, with two of the tutorial's three pictures won.
        Launch();
        CompleteOneMore();
        CompleteOneMore();
        Relaunch();
        WaitForTurn();
        StopEngine();
        ASSERT_EQ(SavedAsComplete().size(), 2u);
        RestartEngine();
        // The second launch has opened the third picture too.
        const int matchesBefore = Engine::Prefs::GetInt("match_count", 0);
        const float secondsBefore = Engine::Prefs::GetFloat("total_seconds_in_game_spend", 0);
        float secondsAlone = 0;
        {
            // The third launch cannot read the preferences until after its second win.
            std::optional<Files::FaultyDisk> disk;
            disk.emplace();
            for (const std::string& copy : copies) {
                disk->FailAll(Files::Step::Read, copy);
            }
            RestartEngine();
            Launch();
            CompleteOneMore();
            CompleteOneMore();
            secondsAlone = StatisticsManager::Instance()->SecondsInGame();
            disk.reset();
            GetRuntime().SetPaused(true);
            GetRuntime().SetPaused(false);
        }
        TakeErrors();
        ASSERT_EQ(SavedAsComplete().size(), 4u);
        ASSERT_NO_FATAL_FAILURE(LeaveResultForTheGallery(isByBack));
        EXPECT_EQ(FirstPackCaption(), "4/18");
        // The time played alone, and what was played since, in the gallery.
        StepSeconds(2);
        GetRuntime().SetPaused(true);
        GetRuntime().SetPaused(false);
        EXPECT_GT(Engine::Prefs::GetFloat("total_seconds_in_game_spend", 0),
                  secondsBefore + secondsAlone + 2);
        // The fourth launch.
        Relaunch();
        ASSERT_EQ(WaitForTurn(), "Gallery");
        EXPECT_EQ(FirstPackCaption(), "4/18");
        const std::pair<const char*, int> counts[] = {
            {"artworks_conplete_count", 4},
            {"not_bundle_artworks_complete_count", 4},
            {"sessions_count_key", 4},
            {"match_count", matchesBefore + 2},
        };
        for (const auto& [key, count] : counts) {
            EXPECT_EQ(Engine::Prefs::GetInt(key, 0), count) << key;
        }
        StopEngine();
        TakeErrors();
    }
}

}  // namespace
