/*
 * Follows advertising from the game's own manager down to a single network. The first tests launch
 * the game or raise its focus event and watch what the manager reports, mutes and counts. The last
 * one leaves the game out and drives an Advertising object with a stub network, where the test
 * itself plays the part of the ad that starts and finishes. Answers are collected in lists, so a
 * missing, doubled or reordered answer shows.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/ads/advertising_manager.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "screens_test.h"
#include "services/services.h"

namespace {

using namespace Modules::General::Abstraction;
using testing::ElementsAre;
namespace Services = Modules::General::Services;

using GameAds = Testing::ScreensTest;

TEST_F(GameAds, TheGameStartsAManagerThatAnswersAtOnceWithoutAnAd) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return AdvertisingManager::HasFoundInstance(); }));
    StatisticsManager::Instance()->SetArtworksCompleteCount(5);
    StepSeconds(2);
    EXPECT_EQ(Services::AdvertisingManagerSettings()->AdvertisingInfo->CurrentPlayerLevel(), 5);
    EXPECT_EQ(AdvertisingManager::Instance()->AdvertisingId(), "None");

    std::vector<AdActionResultType> answers;
    // The answer has to arrive before this call returns, as no step is run between it and the
    // check.
    Services::AdvertisingManager()->TryShowAdByModule(
        AdModule::Interstitial, "Background", [&](AdActionResultType result) { answers.push_back(result); });
    EXPECT_THAT(answers, ElementsAre(AdActionResultType::NotAvailable));

    const auto sound = SoundManager::Instance();
    // The music is muted by choice before the ad mutes everything. Unmuting after the ad must
    // bring back the effects alone and leave that choice standing.
    sound->SetMuteMusic(true);
    AdvertisingManager::Instance()->MuteSounds();
    EXPECT_TRUE(sound->MuteSfx());
    AdvertisingManager::Instance()->UnmuteSounds();
    EXPECT_FALSE(sound->MuteSfx());
    EXPECT_TRUE(sound->MuteMusic());
}

TEST_F(GameAds, TheLossOfFocusIsRememberedOnlyOnceInitialized) {
    const auto ads = AdvertisingManager::Instance();
    // This first loss of focus leaves no date behind: the value is still MinValue after the cross
    // promo query and the return of focus. The second loss sets it.
    Game::ApplicationFocused->Raise(false);
    EXPECT_FALSE(ads->IsCrossPromoAvailable());
    Game::ApplicationFocused->Raise(true);
    EXPECT_EQ(ads->LatestMaximizeCrossPromoDate(), Base::DateTime::MinValue());
    Game::ApplicationFocused->Raise(false);
    // Equality holds because no step is run between the event and this reading of the engine's
    // clock.
    EXPECT_EQ(ads->LatestMaximizeCrossPromoDate(), Engine::Time::Now());
}

TEST_F(GameAds, IdleTimeCountsAfterTheTutorialButNotUnderAFingerOrAnAd) {
    // The replacement is installed before the launch, so that the game finds it in place and the
    // test can read its counter.
    const auto ads = InstallAds();
    Launch();
    StepSeconds(1);
    EXPECT_EQ(ads->idleSeconds, 0);
    StatisticsManager::Instance()->SetArtworksCompleteCount(3);
    StepSeconds(0.5f);
    // A shown ad halts the count but keeps it: of the two half seconds just the first is added. A
    // finger, further down, sets it back to 0.
    ads->showing["Inactivity"] = {};
    StepSeconds(0.5f);
    EXPECT_NEAR(ads->idleSeconds, 0.5f, 0.02f);

    ads->showing.clear();
    Engine::Input::FingerDown(0, {10, 10});
    Step(2);
    EXPECT_EQ(ads->idleSeconds, 0);
}

// A network without ads of its own. hasAd decides whether one is on offer, and showing does
// nothing, so a request stays open until the test calls VideoShow or VideoFinish.
struct Platform : AdvertisingPlatform {
    Platform() : AdvertisingPlatform(AdType::MoPub) {}

    std::string SDKVersion() const override { return "1"; }
    bool IsVideoAvailable(const std::string&) const override { return hasAd; }
    bool IsInterstitialAvailable(const std::string&) const override { return hasAd; }
    void InitializeInternal() override {}
    void ShowVideoInternal(const std::string&) override {}
    void ShowInterstitialInternal(const std::string&) override {}
    void ShutdownInternal() override {}

    bool hasAd = false;
};

// Makes the table of networks accessible, so that a test can plug in its own.
struct OpenAdvertising : Advertising {
    using Advertising::advertisingPlatforms;
};

TEST_F(GameAds, APluggedInNetworkAnswersEachRequestOnce) {
    using enum ShowVideoStatus;
    std::vector<ShowVideoStatus> answers;
    OpenAdvertising advertising;
    const auto request = [&] {
        advertising.ShowVideo(
            {AdType::MoPub}, [&](ShowVideoStatus status) { answers.push_back(status); }, "Help");
    };
    advertising.Initialize({AdType::MoPub}, {CrossPromoType::Tapdaq});
    request();
    const auto platform = std::make_shared<Platform>();
    advertising.advertisingPlatforms[AdType::MoPub] = platform;
    request();
    platform->Initialize();
    request();
    // In turn: no network in the table, a network not yet initialized, and an initialized one
    // without an ad. The exchange empties the list for the second half.
    EXPECT_THAT(std::exchange(answers, {}),
                ElementsAre(NoVideoAvailable, InitializeFailed, NoVideoAvailable));

    platform->hasAd = true;
    request();
    // The first request is still open, so this one is refused at once. Its answer therefore comes
    // before the first one's Success.
    request();
    platform->VideoFinish(true);
    request();
    platform->VideoShow(false);
    // The failed start has already answered the request with VideoCancelled, so this finish must
    // add nothing.
    platform->VideoFinish(true);
    Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);
    request();
    EXPECT_THAT(answers, ElementsAre(NoVideoAvailable, Success, VideoCancelled, NoInternetAvailable));
}

}  // namespace
