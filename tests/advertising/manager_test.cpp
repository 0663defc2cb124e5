/*
 * Checks the advertising manager against scripted networks that show nothing and merely record
 * what they are told. A test requests an ad, makes the scripted ad report that it appeared or
 * closed, and then compares the answers, commands, sound blocks or analytics lines. The networks
 * and custom rules go into `settings` before `Start`, while readiness, player facts and switches
 * may change afterwards. Waits in seconds are covered by moving the wall clock or by feeding the
 * inactivity timer, so no test has to sit through them.
 */
#include <climits>

#include "advertising_test.h"
#include "base/errors.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "services/contracts/privacy.h"
#include "services/contracts/privacy_events.h"
#include "services/contracts/sound.h"
#include "services/native/native_facades.h"
#include "services/settings/statistics_manager.h"
#include "support/engine_test.h"

namespace {

using namespace Modules::Advertising;
using namespace Modules::General::Abstraction;
using enum AdModule;
using enum AdActionResultType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace General = Modules::General;
using Text = const std::string&;
using Texts = std::vector<std::string>;

/// An ad that records its commands, and reports only what the test tells it to.
template <class Implementor>
struct Scripted : Implementor {
    using Implementor::Implementor;

    // A result other than `Success` plays an ad that was asked for but did not come up properly.
    void Appear(AdActionResultType result = Success) { this->Invoke_OnAdShow(result, 0, {}, "unit"); }
    void Close(AdActionResultType result = Success) { this->Invoke_OnAdHide(result, {}, "unit"); }
    // Leaves the list empty, so that each check covers just the commands since the one before.
    Texts TakeCommands() { return std::exchange(commands, {}); }

    bool isReady = true;
    Texts commands;
};

// Being asked to show reports nothing back: the request stays open until the test calls `Appear`
// or `Close`.
struct ScriptedInterstitial : Scripted<InterstitialModuleImplementor> {
    using Scripted::Scripted;
    bool IsInterstitialAvailable() const override { return isReady; }
    void ShowInterstitial(Text placement) override { commands.push_back(placement); }
};

struct ScriptedVideo : Scripted<RewardedVideoModuleImplementor> {
    using Scripted::Scripted;
    bool IsVideoAvailable() const override { return isReady; }
    void ShowVideo(Text placement) override { commands.push_back(placement); }
};

// Placements and hides go into one list, which lets a test check their order.
struct ScriptedBanner : Scripted<BannerModuleImplementor> {
    using Scripted::Scripted;
    bool IsBannerAvailable() const override { return isReady; }
    void ShowBanner(Text placement) override { commands.push_back(placement); }
    void HideBanner() override { commands.push_back("hide"); }
};

// This kind of ad is shown without a placement, so a fixed word marks the command.
struct ScriptedPromo : Scripted<CrossPromoModuleImplementor> {
    using Scripted::Scripted;
    bool IsInterstitialAvailable() const override { return isReady; }
    void ShowInterstitial() override { commands.push_back("show"); }
};

// A network without ads until `Offer` adds some. It reports `status` from within `Initialize`, so
// a test that wants a failed start must set the status before that.
struct EmptyNetwork : IAdvertisingService {
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return name; }
    std::vector<std::shared_ptr<Base::Object>> SupportedAdsModules() const override { return modules; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override { OnServiceInitialized.Raise(*this, status); }

    template <class Ad>
    Ad& Offer() {
        // The list shares ownership of the ad, so the returned reference stays valid as long as
        // the network keeps it there.
        const auto ad = std::make_shared<Ad>(*this);
        modules.push_back(ad);
        return *ad;
    }

    std::string name = "net";
    General::InitializationStatus status = General::InitializationStatus::Success;
    std::vector<std::shared_ptr<Base::Object>> modules;
};

// The base class is built first, so `modules` already exists when these initializers add to it.
struct Network : EmptyNetwork {
    ScriptedInterstitial& interstitial = Offer<ScriptedInterstitial>();
    ScriptedVideo& video = Offer<ScriptedVideo>();
    ScriptedBanner& banner = Offer<ScriptedBanner>();
};

// Records the blocking calls; the other members are there to satisfy the interface.
struct Sound : ISoundManager {
    void SetBlocked(bool isBlocked, Text) override { blocks.push_back(isBlocked); }

    bool IsSoundEnabled() const override { return true; }
    void SetSoundEnabled(bool) override {}
    bool IsMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void SetMutedGlobally(bool) override {}
    void AddSound(Text, std::shared_ptr<ISoundConfig>, bool, int) override {}
    void AddSound(Text, std::shared_ptr<Engine::AudioClip>, bool, int) override {}
    bool ContainsSound(Text) const override { return false; }
    Playing Play(Text, FinishCallback) override { return {}; }
    Playing AddSoundAndPlay(Text, std::shared_ptr<Engine::AudioClip>, FinishCallback) override { return {}; }
    Playing Play(Text, const Engine::Vector3&, FinishCallback) override { return {}; }
    void Pause(const Playing&, Text) override {}
    void PauseAll(Text) override {}
    void Unpause(const Playing&, Text) override {}
    void UnpauseAll(Text) override {}
    void Mute(const Playing&, Text) override {}
    void MuteAll(Text) override {}
    void Unmute(const Playing&, Text) override {}
    void UnmuteAll(Text) override {}
    bool Stop(const Playing&) override { return false; }
    void StopAll() override {}
    void SetMuted(const Playing&, bool, Text) override {}
    void SetMutedAll(bool, Text) override {}
    void ToggleSoundAvailability(bool) override {}

    std::vector<bool> blocks;
};

class AdManager : public Testing::AdvertisingTest<Testing::EngineTest> {
protected:
    // Runs after the member initializers, so `net` exists by now. Tests that need other networks
    // replace or extend this list before `Start`.
    AdManager() { settings->AdServices = {net}; }

    // Asks whether an ad could be shown, without requesting one.
    static bool IsOpen(Text placement, AdModule module = Interstitial) {
        return Ads().IsAdModuleByPlacementAvailable(module, placement);
    }

    std::shared_ptr<Network> net = std::make_shared<Network>();
};

// With null settings the fixture registers none, and the manager has to report the failure itself.
TEST_F(AdManager, FailsToStartWithoutSettings) {
    settings = nullptr;
    EXPECT_EQ(Start(), Status::Failed);
}

TEST_F(AdManager, FailsToStartWhenANetworkDoes) {
    net->status = Status::Failed;
    EXPECT_EQ(Start(), Status::Failed);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed")));
}

TEST_F(AdManager, UsesTheFirstStartedNetworkThatHasAnAd) {
    const auto shaky = std::make_shared<Network>();
    const auto last = std::make_shared<Network>();
    // A network that starts with a warning is passed over, although it stands first and its video
    // is ready.
    shaky->status = Status::Warning;
    settings->AdServices = {shaky, net, last};
    ASSERT_EQ(Start(), Status::Success);

    for (const bool isReady : {true, false}) {
        // In the first round `net` has a video and gets the request; in the second it has none,
        // and the request moves on to `last`.
        net->video.isReady = isReady;
        Request(RewardedVideo, isReady ? "First" : "Second");
        net->video.Close();
    }
    EXPECT_THAT(shaky->video.commands, IsEmpty());
    EXPECT_THAT(net->video.commands, ElementsAre("First"));
    EXPECT_THAT(last->video.commands, ElementsAre("Second"));

    // All three networks have this type, and the last one is returned. The base type finds
    // nothing, so a derived network does not count as a match.
    EXPECT_EQ(Ads().GetService<Network>(), last);
    EXPECT_EQ(Ads().GetService<EmptyNetwork>(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is empty")));
}

TEST_F(AdManager, EachPlacementFollowsItsOwnSwitch) {
    using Data = IInGameAdvertisingAbTestData;
    const struct {
        const char* placement;
        // A pointer to the switch lets one loop read and flip a different field for each row.
        bool Data::*isOn;
        bool isOnByDefault;
    } cases[] = {{"GalleryOpen", &Data::isNeedShowGalleryOpenInterstitials, false},
                 {"GalleryClose", &Data::isNeedShowGalleryCloseInterstitials, false},
                 {"SettingsOpen", &Data::isNeedShowSettingsOpenInterstitials, false},
                 {"SettingsClose", &Data::isNeedShowSettingsCloseInterstitials, false},
                 {"InGameRestart", &Data::isNeedShowInGameRestartInterstitial, false},
                 {"AfterResult", &Data::isNeedShowInterstitialAfterResult, false},
                 {"BeforeResult", &Data::isNeedShowInterstitialBeforeResult, true},
                 {"Background", &Data::isNeedShowInterstitialAfterBackground, true},
                 {"Inactivity", &Data::isNeedShowInactivityInterstitial, true},
                 {"9ChestInterstitial", &Data::isNeedShow9ChestInterstitial, true},
                 {"NextLevelSegment", &Data::isNeedShowInterstitialAfterSegment, true}};
    // Two sets of the same kind are given. The flips below are made on the second, so the test
    // also shows that the later set decides.
    settings->AbTestData = {std::make_shared<Data>(), data};
    // Without a delay the "Inactivity" placement depends on its switch at once, like the other
    // rows.
    data->delayBetweenInactivityInterstitials = 0;
    Start();
    for (const auto& [placement, isOn, isOnByDefault] : cases) {
        EXPECT_EQ(IsOpen(placement), isOnByDefault) << placement;
        (*data).*isOn = !isOnByDefault;
        // The switch is put back after this check, so that each row is tested with the others at
        // their defaults.
        EXPECT_EQ(IsOpen(placement), !isOnByDefault) << placement;
        (*data).*isOn = isOnByDefault;
    }
    // A misspelt placement would fall back to the default one and might still pass; the missing
    // log line shows that every name was found.
    EXPECT_FALSE(WasLogged("Can't find"));
}

TEST_F(AdManager, ThePlayersLevelAndDeletedDataCloseThePlacements) {
    Start();
    const auto open = [] {
        return std::vector{IsOpen("Default"), IsOpen("Default", Banner), IsOpen("HelpButton", RewardedVideo),
                           IsOpen("9ChestInterstitial")};
    };
    EXPECT_THAT(open(), ElementsAre(true, true, true, true));
    // Level 0 closes the default interstitial and banner, but neither the rewarded video nor the
    // chest placement.
    player->level = 0;
    EXPECT_THAT(open(), ElementsAre(false, false, true, true));
    // The level is restored first, so that the deleted data alone accounts for the four closed
    // placements.
    player->level = 1;
    player->isDeleted = true;
    EXPECT_THAT(open(), ElementsAre(false, false, false, false));
}

TEST_F(AdManager, AnyFullScreenAdHoldsInterstitialsBackForHalfAMinute) {
    Start();
    Request(RewardedVideo);
    EXPECT_TRUE(Ads().IsFullScreenAdShowing());
    // This placement ignores the half minute after an ad, as seen below, but not an ad that is
    // still showing.
    EXPECT_FALSE(IsOpen("9ChestInterstitial"));
    // The long showing proves that the wait runs from the close: at the next check 129 seconds
    // have passed since the request, but just 29 since the close, and "Background" is still shut.
    AdvanceClock(100);
    net->video.Close();
    AdvanceClock(29);
    EXPECT_FALSE(IsOpen("Background"));
    EXPECT_TRUE(IsOpen("9ChestInterstitial"));
    AdvanceClock(1);
    EXPECT_TRUE(IsOpen("Background"));
}

TEST_F(AdManager, LocksAreCountedForEachKind) {
    Start();
    Ads().LockAd(Interstitial, "RateUs");
    Ads().LockAd(Interstitial, "RateUs");
    // Unlocking under a name that holds no lock must not use up another's. "RateUs" goes from two
    // locks to one here, so interstitials stay closed until its second unlock.
    Ads().UnlockAd(Interstitial, "Subscription");
    Ads().UnlockAd(Interstitial, "RateUs");
    EXPECT_FALSE(IsOpen("Default"));
    EXPECT_TRUE(IsOpen("Default", RewardedVideo));
    Ads().UnlockAd(Interstitial, "RateUs");
    EXPECT_TRUE(IsOpen("Default"));
    // `None` is not a kind that can be locked, and the call throws instead of adding an entry.
    EXPECT_THROW(Ads().LockAd(None, "RateUs"), Base::KeyNotFoundError);
}

TEST_F(AdManager, AFullScreenRequestIsAnsweredExactlyOnce) {
    Start();
    Request(RewardedVideo);
    // Even a skipped appearance leaves the request open; the answer waits for the close.
    net->video.Appear(Skip);
    EXPECT_THAT(answers, IsEmpty());
    // A second request during the showing is turned down at once, and the first one keeps its own
    // answer for later.
    Request(RewardedVideo);
    EXPECT_THAT(TakeAnswers(), ElementsAre(NotAvailable));
    net->video.Close(Skip);
    // The repeated close finds no open request and so adds no answer.
    net->video.Close();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Skip));

    Request(RewardedVideo);
    // A failed appearance, on the other hand, ends the request immediately. The close that follows
    // must not answer it a second time.
    net->video.Appear(Error);
    EXPECT_FALSE(Ads().IsFullScreenAdShowing());
    net->video.Close();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Error));

    Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);
    // Gives the lost connection 1.1 seconds to reach the manager; the test says nothing about
    // requests made sooner.
    StepSeconds(1.1f);
    Request(RewardedVideo);
    EXPECT_THAT(TakeAnswers(), ElementsAre(NoInternet));
}

TEST_F(AdManager, ARequestThatFindsNoAdAtTheLastMomentIsNotAnsweredAgain) {
    // The placement has no rules, so it counts as open even without a ready ad. The request
    // therefore passes the placement check and fails only when an ad is looked for.
    settings->AdvertisingPlacements = {{RewardedVideo, "Always", {}, {}}};
    net->video.isReady = false;
    Start();
    Request(RewardedVideo, "Always");
    net->video.Close();
    EXPECT_THAT(answers, ElementsAre(NotAvailable));
}

TEST_F(AdManager, AFullScreenAdCannotBeHidden) {
    Start();
    for (const AdModule module : {Interstitial, RewardedVideo}) {
        const auto record = [this](Result result) { answers.push_back(result); };
        // The caller is told twice: the callback receives `Error`, and the exception still comes
        // through.
        EXPECT_THROW(Ads().TryHideAdByModule(module, record), Base::NotImplementedError);
        EXPECT_THAT(TakeAnswers(), ElementsAre(Error));
    }
    // An unknown kind is closed and logged, not thrown, unlike in `LockAd`.
    EXPECT_FALSE(IsOpen("Default", None));
    EXPECT_THAT(TakeErrors(), ElementsAre("None is not implemented!"));
}

TEST_F(AdManager, SoundIsBlockedOnlyByAnAdThatAppears) {
    const auto sound = std::make_shared<Sound>();
    General::Services::CreateServiceSingleton<ISoundManager, Sound>(sound);
    Start();
    // A banner leaves the sound alone, and so does an interstitial that fails to appear. The two
    // recorded calls come from the last pair: blocked on appearing, released on closing.
    net->banner.Appear();
    net->interstitial.Appear(Error);
    EXPECT_THAT(sound->blocks, IsEmpty());
    net->interstitial.Appear();
    net->interstitial.Close();
    EXPECT_THAT(sound->blocks, ElementsAre(true, false));
}

TEST_F(AdManager, AWantedBannerGivesWayAndComesBack) {
    Start();
    Request(Banner, "Menu");
    net->banner.Appear();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Success, Success));
    // The banner is already up, so this request sends no command, but its placement is remembered:
    // "Map", not "Menu", is what returns after the lock.
    Request(Banner, "Map");
    EXPECT_THAT(net->banner.TakeCommands(), ElementsAre("Menu"));

    Ads().LockAd(Banner, "Dialog");
    Ads().UnlockAd(Banner, "Dialog");
    EXPECT_THAT(net->banner.TakeCommands(), ElementsAre("hide", "Map"));
    // A full-screen ad works like a lock: the banner is hidden for it and shown again after the
    // close.
    Request(Interstitial);
    net->interstitial.Close();
    EXPECT_THAT(net->banner.TakeCommands(), ElementsAre("hide", "Map"));

    // Once the data deletion is announced, the banner is no longer wanted. It is hidden a single
    // time and does not return when the video closes.
    player->OnPersonalDataDeletingDetect.Raise();
    Request(RewardedVideo);
    net->video.Close();
    EXPECT_THAT(net->banner.TakeCommands(), ElementsAre("hide"));

    // A successful response brings the banner up under "Default", the explicit hide removes it,
    // and the new player level brings it back.
    net->banner.Invoke_OnAdRespond(0, Success, {}, "unit");
    Ads().TryHideAdByModule(Banner);
    player->OnPlayerLevelUpdate.Raise(2);
    EXPECT_THAT(net->banner.TakeCommands(), ElementsAre("Default", "hide", "Default"));
}

TEST_F(AdManager, AMinuteWithoutATouchBringsAnInterstitial) {
    // Removes the general wait between interstitials, so that inactivity alone decides.
    data->delayBetweenInterstitials = 0;
    Start();
    Ads().UpdateInactivityTimer(59);
    // Without the reset the two steps would add up to 118 seconds and trigger the ad; with it, the
    // count stands at 59.
    Ads().ResetInactivityTimer();
    Ads().UpdateInactivityTimer(59);
    EXPECT_THAT(net->interstitial.commands, IsEmpty());
    Ads().UpdateInactivityTimer(1);
    net->interstitial.Close(Skip);
    // The count starts again after an ad, so another 59 seconds bring no second one.
    Ads().UpdateInactivityTimer(59);
    EXPECT_THAT(net->interstitial.commands, ElementsAre("Inactivity"));
}

TEST_F(AdManager, AReturnFromTheBackgroundBringsAnInterstitialInTheNextFrame) {
    Start();
    // False means that the application leaves, true that it returns. The return itself shows
    // nothing; the ad comes with the next frame.
    General::ZmApplicationStateRegister::ApplicationChangedState(false);
    Step(2);
    General::ZmApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_THAT(net->interstitial.commands, IsEmpty());
    Step();
    EXPECT_THAT(net->interstitial.commands, ElementsAre("Background"));
}

TEST_F(AdManager, CrossPromotionsTakeTheirTurnsUpToADailyLimit) {
    const auto promoter = std::make_shared<EmptyNetwork>();
    promoter->name = "crosspromo";
    ScriptedPromo& promo = promoter->Offer<ScriptedPromo>();
    const auto promoData = std::make_shared<ICrossPromoAdvertisingAbTestData>();
    // Promotions are due at the interstitials numbered 2, 5, 8, 11, 14 and so on, of which two a
    // day may be shown.
    promoData->xPromoFirstInterstitialShowNumber = 2;
    promoData->xPromoIntersititalPresentationOffset = 3;
    promoData->xPromoInterstitialMaxPerDay = 2;
    data->delayBetweenInterstitials = 0;
    settings->AdServices.push_back(promoter);
    settings->AbTestData.push_back(promoData);
    Start();

    const auto watch = [&](int count) {
        std::string shown;
        for (int i = 0; i < count; ++i) {
            // This placement is switched off by default. Its refused request must not count as a
            // turn, or the pattern would shift.
            Request(Interstitial, "SettingsOpen");
            Request(Interstitial);
            const bool isPromo = !promo.TakeCommands().empty();
            // The ad that got the command must be the one to report, since it decides whose turn
            // is counted.
            isPromo ? promo.Appear() : net->interstitial.Appear();
            isPromo ? promo.Close() : net->interstitial.Close();
            EXPECT_THAT(TakeAnswers(), ElementsAre(NotAvailable, Success));
            shown += isPromo ? 'P' : '-';
        }
        return shown;
    };
    // The 2nd and 5th are promotions. The 8th would be due as well, but the two for the day are
    // used up.
    EXPECT_EQ(watch(9), "-P--P----");
    EXPECT_EQ(Engine::Prefs::GetInt("interstitialTimesShown"), 2);
    EXPECT_EQ(Engine::Prefs::GetInt("interstitialFirstShown"), Engine::Time::UnixSeconds());
    // Exactly one day is not enough: number 11 falls into this round and is still held back. One
    // second later the limit is lifted, and number 14, the second of the last round, is a
    // promotion.
    AdvanceClock(86'400);
    EXPECT_EQ(watch(3), "---");
    AdvanceClock(1);
    EXPECT_EQ(watch(3), "-P-");
    // The promotions were shown too, yet no line carries the name of their network.
    EXPECT_THAT(events->lines, testing::Each(testing::StartsWith("net_")));
}

TEST_F(AdManager, TheFirstCrossPromotionCheckStoresADailyCountOfZero) {
    const auto promoter = std::make_shared<EmptyNetwork>();
    promoter->name = "crosspromo";
    promoter->Offer<ScriptedPromo>();
    settings->AdServices.push_back(promoter);
    Start();
    ASSERT_FALSE(Engine::Prefs::HasKey("interstitialTimesShown"));
    // The placement is closed and nothing is shown, but the check alone is enough to write the
    // count.
    Request(Interstitial, "SettingsOpen");
    EXPECT_TRUE(Engine::Prefs::HasKey("interstitialTimesShown"));
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt("interstitialTimesShown", -1), 0);
}

TEST_F(AdManager, CustomRulesAndPlacementsJoinThePredefinedOnes) {
    Texts asked;
    // Makes a rule that notes its name and the placement it was asked about, and then gives a
    // fixed answer.
    const auto note = [&asked](std::string name, bool passes) {
        return [&asked, name, passes](Text placement) {
            asked.push_back(name + " " + placement);
            return passes;
        };
    };
    // The first rule reuses a predefined name and so replaces that rule; "Default" and the
    // placements below it then use the new one. The number at the end sets the order, lowest
    // first.
    settings->AdAvailabilityParameters = {{Interstitial, "PersonalDataNotDeleted", note("inherited", true)},
                                          {Interstitial, "Own", note("own", true)},
                                          {Interstitial, "Late", note("late", true), INT_MAX},
                                          {Interstitial, "Early", note("early", true), INT_MIN},
                                          {Interstitial, "Never", note("never", false), -1}};
    settings->AdvertisingPlacements = {
        {Interstitial, "Shop", "Default", {"Late", "Own", "Early"}, note("parent", true)},
        {Interstitial, "Sale", "Shop", {}, note("child", false)},
        {Interstitial, "Shut", "Shop", {"Never"}, {}}};
    Start();
    EXPECT_TRUE(WasLogged("Update Interstitial placement PersonalDataNotDeleted availability"));
    // "Sale" collects the rules of "Shop" and "Default", and each is asked about "Sale", not about
    // the parent. Conditions come after the rules, the child's first, and the parent's is asked
    // even though the child's has already refused.
    EXPECT_FALSE(IsOpen("Sale"));
    EXPECT_THAT(std::exchange(asked, {}), ElementsAre("early Sale", "own Sale", "inherited Sale", "late Sale",
                                                      "child Sale", "parent Sale"));
    // A rule that refuses stops the rest: "never" at -1 comes right after "early", so "own",
    // "inherited" and "late" are not asked.
    EXPECT_FALSE(IsOpen("Shut"));
    EXPECT_THAT(asked, ElementsAre("early Shut", "never Shut"));
    EXPECT_TRUE(IsOpen("Shop"));
    // An unknown name is treated as "Default", with a note in the log.
    EXPECT_TRUE(IsOpen("Unheard"));
    EXPECT_TRUE(WasLogged("Can't find Interstitial placement for Unheard. Default placements"));
}

TEST_F(AdManager, APlacementNeedsItsRulesAndItsParent) {
    const AdAvailabilityParametersLib rules;
    AdPlacementsController placements;
    const AdPlacementBuilder builder(rules, placements);
    // An unknown rule and an unknown parent are told apart by their errors. With four arguments
    // the third is the list of rules, with five it is the parent.
    EXPECT_THROW(builder.CreatePlacementSpec({Banner, "A", {"Missing"}, {}}), Base::KeyNotFoundError);
    EXPECT_THROW(builder.CreatePlacementSpec({Banner, "A", "Missing", {}, {}}), Base::ArgumentError);

    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(Banner, "A"));
    placements.AddPlacement({Banner, "A", {}, {}});
    // "B" falls back to "Default", which was not added either, so the second message names
    // "Default" and not "B".
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(Banner, "B"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Can't find Banner placement for A", "Can't find Banner placement for Default"));
}

TEST_F(AdManager, ReportsBecomeAnalyticsEventsButBannersSendFewer) {
    // Without these entries the availability check made by the request sends no event, and the
    // list below holds the reports alone.
    data->advertisingAvailabilityEventInfo.clear();
    net->banner.isReady = false;
    Start();
    std::vector<AdModule> clicked;
    Ads().OnAdClick.Add([&](AdModule module) { clicked.push_back(module); });
    Request(RewardedVideo, "Help");
    // Both ads send the same five reports. The video turns each into an event, while the banner's
    // request, answer and expiry are dropped. The banner was not requested, so its lines carry the
    // substitute placement.
    for (EventAdsImplementor* ad : std::initializer_list<EventAdsImplementor*>{&net->video, &net->banner}) {
        ad->Invoke_OnAdRequested("u");
        ad->Invoke_OnAdRespond(3, Error, "no fill", "u");
        ad->Invoke_OnAdExpire(9, "u");
        ad->Invoke_OnAdShow(Success, 1, {}, "u");
        ad->Invoke_OnAdClick("u");
    }
    net->banner.Invoke_OnImpressionDataReceive("{}", "u", 0.5f);
    EXPECT_THAT(
        events->lines,
        ElementsAre("net_video_request unit_id=u",
                    "net_video_answer delay=3 unit_id=u status=Error error_description=no fill",
                    "net_video_expire unit_id=u delay=9",
                    "net_video_show delay=1 placement=Help unit_id=u status=Success error_description=null",
                    "net_video_click placement=Help unit_id=u",
                    "net_banner_show delay=1 placement=EMPTY_PLACEMENT unit_id=u status=Success "
                    "error_description=null",
                    "net_banner_click placement=EMPTY_PLACEMENT unit_id=u",
                    "af_net_ilrd_revenue unit_id=u af_revenue=0.50000000000000000 impression_json_data={}"));
    // Listeners hear of a click on either kind.
    EXPECT_THAT(clicked, ElementsAre(RewardedVideo, Banner));
}

TEST_F(AdManager, AvailabilityIsReportedOnceAnIntervalForEachPlacement) {
    Start();
    // A banner check leaves no line, as the list below shows.
    IsOpen("Default", Banner);
    IsOpen("Background");
    AdvanceClock(14);
    net->interstitial.isReady = false;
    // One second too early for a second report, although the readiness has changed. "BeforeResult"
    // has its own interval and is reported right away; at 15 seconds "Background" follows with its
    // new state.
    IsOpen("Background");
    IsOpen("BeforeResult");
    AdvanceClock(1);
    IsOpen("Background");
    const std::string check = "net_interstitial_availability_check ad_availability_status=";
    EXPECT_THAT(events->lines,
                ElementsAre(check + "True placement=Background", check + "False placement=BeforeResult",
                            check + "False placement=Background"));
    // The time of the last report is kept in the preferences, under a key for each placement.
    EXPECT_TRUE(Engine::Prefs::HasKey("last_send_interstitial_Background"));
}

TEST_F(AdManager, RewardsRunThroughTheMainSequenceAndThenTheLoop) {
    using State = RewardedVideoShowingAdsState;
    struct Rewards : IAbTestRewardSettingsData {
        std::vector<RvPlacementAbTestData> GetRewardsSettings() const override {
            // "Help" keeps the default sequences; "Once" has a main sequence of one step, an empty
            // loop and a reward of 7.
            return {{"Help", {}}, {"Once", {{State::Rewarded}, {}, 7}}};
        }
    };
    settings->AbTestData.push_back(std::make_shared<Rewards>());
    Start();
    std::vector<State> states;
    for (player->level = 1; player->level <= 7; ++player->level) {
        states.push_back(Ads().GetPlacementSettings("Help").showAdsState);
    }
    EXPECT_THAT(states, ElementsAre(State::None, State::FreeReward, State::None, State::Rewarded,
                                    State::Rewarded, State::None, State::Rewarded));
    // The loop above leaves the level at 8. That is past the single step of "Once", and with
    // nothing to repeat the state is `None`, while the reward stays 7.
    EXPECT_EQ(Ads().GetPlacementSettings("Once").showAdsState, State::None);
    EXPECT_EQ(Ads().GetPlacementSettings("Once").reward, 7);
    EXPECT_THROW(Ads().GetPlacementSettings("Other"), Base::Error);
    // Levels count from 1, so level 0 has no step and throws.
    player->level = 0;
    EXPECT_THROW(Ads().GetPlacementSettings("Help"), Base::Error);

    // Two sets of reward settings are refused as ambiguous, not merged.
    const AdvertisingAbTests twice{std::make_shared<Rewards>(), std::make_shared<Rewards>()};
    EXPECT_THROW(AdvertisingManager().Initialize({}, player, twice, {}, {}), Base::ArgumentError);
}

TEST_F(AdManager, TheGeneralPlayerFactsPickUpServicesThatComeLate) {
    struct Privacy : IPrivacyManager {
        bool IsPrivacyButtonAvailable() const override { return false; }
        bool WasPersonalDataDeleted() const override { return true; }
        void SetPersonalDataDeleted(bool) override {}
        void GetTermsAndPolicyURI(Base::Callback<void(bool, Text)>) override {}
    };
    AdsNecessaryInfoServiceImplementation facts;
    Texts heard;
    facts.OnPlayerLevelUpdate.Add([&](int level) { heard.push_back(std::to_string(level)); });
    facts.OnPersonalDataDeletingDetect.Add([&] { heard.push_back("deleted"); });
    // Without the services the level reads -1 and the data counts as not deleted.
    EXPECT_EQ(facts.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(facts.IsPersonalDataDeleted());

    General::Services::CreateServiceSingleton<IPrivacyManager, Privacy>();
    General::Services::CreateServiceSingleton<General::IStatisticsManager, General::StatisticsManager>();
    // The facts object was made before the services, yet it finds them now. The second round
    // guards against subscribing on every read, which would put "5" and "deleted" into `heard`
    // more than once.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(facts.CurrentPlayerLevel(), 1);
        EXPECT_TRUE(facts.IsPersonalDataDeleted());
    }
    General::Services::StatisticsManager()->SetCurrentLevelNumber(5);
    Modules::Quorin::Ioc::EventDispatcher::Dispatch(std::make_shared<PrivacyPersonalDataDeletingDetected>());
    EXPECT_THAT(heard, ElementsAre("5", "deleted"));
}

}  // namespace
