/*
 * Plays the game's start-up on a clock that the tests step by hand, from the launch until the
 * loader lets go. Saved state outlives Relaunch, so a second launch in the same test meets the
 * language, progress and session count of the first. Options, preferences and handlers are put in
 * place before the steps in which the launch uses them, so the order of those lines matters.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/localization/language_manager.h"
#include "game/core/app_delegate.h"
#include "game/core/content/artworks_library.h"
#include "game/core/game.h"
#include "game/core/loader_screen.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/theme/background.h"
#include "game_support/game_test.h"
#include "support/matchers.h"

namespace {

using namespace Engine;

class StartUp : public Testing::GameTest {
protected:
    // The time counts from the engine's start, not from this call. Relaunch starts the clock
    // again, which is why the second wait in a test reads 6.8 and not 8.8 + 6.8.
    static double SecondsUntilGateOpens(StartUp& test) {
        EXPECT_TRUE(test.StepUntil([] { return !LoaderScreen::VNTipShow(); }));
        return Time::RealTimeSinceStart();
    }
};

TEST_F(StartUp, TheLoaderWaitsForTheLoginOnlyTheFirstTime) {
    Launch();
    EXPECT_NEAR(SecondsUntilGateOpens(*this), 8.8, 0.2);
    EXPECT_TRUE(IsSceneOpen("StartSubscribeDialog"));
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage().code, "cn");
    ChooseLanguage("en");
    Relaunch();
    EXPECT_NEAR(SecondsUntilGateOpens(*this), 6.8, 0.2);
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage().code, "en");
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 2);
    // An open gate does not mean that the splash has already gone, so it gets one more second.
    StepSeconds(1);
    EXPECT_FALSE(Find("Loader/Splash"));
}

TEST_F(StartUp, AnOpenTipHoldsTheLoaderAndALostNetworkShowsItsNotice) {
    Launch();
    Step(2);
    Tap("TipIcon");
    // Far longer than the 8.8 seconds of a first launch, so nothing but the open tip can still be
    // holding the gate.
    StepSeconds(15);
    EXPECT_TRUE(LoaderScreen::VNTipShow());
    Tap("TipPanel/Close");
    EXPECT_FALSE(LoaderScreen::VNTipShow());

    std::vector<bool> reports;
    Game::OnInternetReachabilityChanged->Add([&](bool isReachable) { reports.push_back(isReachable); });
    for (const auto reachability : {NetworkReachability::NotReachable, NetworkReachability::Carrier}) {
        Application::SetReachability(reachability);
        StepSeconds(1);
        EXPECT_EQ(static_cast<bool>(Find("Reconnect/Notice")),
                  reachability == NetworkReachability::NotReachable);
    }
    EXPECT_THAT(reports, testing::ElementsAre(false, true));
}

TEST_F(StartUp, AnEarlyQuestionOrASecondCoreObjectChangesNothingOfTheLaunch) {
    Launch();
    const Ref<Game> game = Game::Instance();
    std::string heard;
    // Added before the first step, because the launch is announced during the steps that follow.
    Game::Launch->Add([&] { heard += "launch "; });
    game->Resume.Add([&] { heard += "resume "; });
    game->Pause.Add([&] { heard += "pause "; });
    game->Quit.Add([&] { heard += "quit"; });
    Step(2);
    const Ref<SceneObject> second = Instantiate(Resources::LoadTemplate("Templates/worldCamera"));
    Step(2);
    // The second core object is gone after two frames and the first remains the instance. A
    // repeated start would show as another "launch " in the text below.
    EXPECT_FALSE(second);
    EXPECT_EQ(Game::Instance(), game);
    GetRuntime().SetPaused(true);
    StopEngine();
    EXPECT_EQ(heard, "launch resume pause quit");
}

TEST_F(StartUp, AnUpdateIsAnnouncedOnceAndLetsTheCatalogueDecideAgain) {
    // Both passes do the same, yet the first counts as an update and the second does not, since by
    // then the version has been seen.
    for (const bool isUpdate : {true, false}) {
        Relaunch();
        CustomPrefs::SetBool(Kelvary::ArtworksLibrary::INITIALIZED_KEY, true);
        bool wasAnnounced = false;
        AppDelegate::OnApplicationUpdated->Add([&] { wasAnnounced = true; });
        Step(2);
        EXPECT_EQ(wasAnnounced, isUpdate);
        EXPECT_EQ(CustomPrefs::HasKey(Kelvary::ArtworksLibrary::INITIALIZED_KEY), !isUpdate);
    }
}

TEST_F(StartUp, TheDebugSwitchWipesEveryKindOfProgress) {
    // Looked up anew at each call, so that after Relaunch it reads what the new run has loaded.
    const auto firstState = [] {
        return Kelvary::ArtworksLibrary::Instance().AllArtworks().front()->CachedStateData();
    };
    Launch();
    StepSeconds(2);
    firstState()->isComplete = true;
    // Without saving, the state would be lost in the relaunch anyway and the check for the wipe
    // would prove nothing.
    firstState()->Save();
    Player::Instance().EcoMode = true;

    Relaunch();
    // Has to be set before the first step, as the wipe is part of the launch. It takes the session
    // count too, so the second launch reads 1 instead of 2.
    Game::Instance()->clearPrefs = true;
    StepSeconds(2);
    EXPECT_FALSE(firstState()->isComplete);
    EXPECT_FALSE(Player::Instance().EcoMode);
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 1);
}

TEST_F(StartUp, AWorldUnitIsACanvasUnitOnEveryScreen) {
    const struct {
        int width, height;
        Vector2 canvas;
    } screens[] = {{540, 1170, {1080, 2340}}, {768, 1024, {1440, 1920}}};
    // Both canvases keep the screen's proportions and cover 1080 by 1920: the narrow screen is
    // scaled by 1080 / 540 = 2, the wide one by 1920 / 1024 = 1.875.
    for (const auto& [width, height, canvas] : screens) {
        options.screenWidth = width;
        options.screenHeight = height;
        Relaunch();
        Step(2);
        EXPECT_THAT(Game::Instance()->ScreenCoords().Size(), Testing::IsNear(canvas, 0.01f));
        EXPECT_THAT(Presentation::Host().BackgroundSize(), Testing::IsNear(canvas, 0.01f));
    }
}

}  // namespace
