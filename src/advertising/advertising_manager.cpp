/*
 * Starts the ad service, chooses who answers each request to show an ad, and records what the ads
 * report. `InitilizeService` passes the container's settings to `Initialize`, which subscribes to
 * the player's facts, reads the A/B data and then starts the base class; `ReportStart` hands the
 * outcome to the caller. Reports of shown and hidden ads update the counter and the time that the
 * availability rules read at later requests, and they block or release the sound.
 */
#include "advertising/advertising_manager.h"

#include "base/errors.h"
#include "engine/core/time.h"
#include "framework/ioc/service_container.h"
#include "services/contracts/sound.h"
#include "services/native/native_facades.h"
#include "services/scheduling/scheduler.h"
#include "services/services.h"

namespace Modules::Advertising {

namespace {

namespace Placement = Abstraction::AdPlacementType;
using General::InitializationStatus;
using Result = AdActionResultType;

constexpr const char* SOUND_BLOCK_REASON = "Modules.Advertising.AdvertisingManager";

template <class T>
const T& Required(const std::shared_ptr<T>& value, const char* complaint) {
    if (!value) {
        throw Base::NotImplementedError(complaint);
    }
    return *value;
}

void BlockSound(bool isBlocked) {
    if (const auto sound = General::Services::SoundManager()) {
        sound->SetBlocked(isBlocked, SOUND_BLOCK_REASON);
    }
}

// `emplace` keeps an existing entry and reports the clash, so a placement named by two data
// objects is refused instead of one silently winning. `rewards` already holds the entries of the
// earlier objects.
void CollectRewards(const Abstraction::IAbTestRewardSettingsData& data,
                    AdsRewardedVideoPlacementsController::SettingsByPlacement& rewards) {
    for (const auto& [placement, settings] : data.GetRewardsSettings()) {
        if (!rewards.emplace(placement, settings).second) {
            throw Base::ArgumentError("The rewards of placement \"" + placement + "\" are given twice.");
        }
    }
}

}  // namespace

std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager::Instance() {
    return General::Services::AdvertisingManager();
}

void AdvertisingManager::InitilizeService(Quorin::Ioc::IServiceContainer& container,
                                          Base::Action onCompleteCallback, ErrorCallback onErrorCallback) {
    const auto settings = Quorin::Ioc::GetService<Abstraction::IAdvertisingManagerSettings>(container);
    if (!settings) {
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // The callbacks and the subscription must be in place before `Initialize`, since the start may
    // be reported before that call returns.
    _onStarted = std::move(onCompleteCallback);
    _onStartFailed = std::move(onErrorCallback);
    OnInitialized.Add(this, &AdvertisingManager::ReportStart);
    Initialize(settings->AdServices, settings->AdvertisingInfo, settings->AbTestData,
               settings->AdAvailabilityParameters, settings->AdvertisingPlacements);
}

// Answers once: it unsubscribes and empties both members before it calls out, so callbacks stored
// by a new start are not wiped. Any status but `Failed` counts as a start.
void AdvertisingManager::ReportStart(InitializationStatus status) {
    OnInitialized.Remove(this, &AdvertisingManager::ReportStart);
    const Base::Action onStarted = std::exchange(_onStarted, nullptr);
    const ErrorCallback onFailed = std::exchange(_onStartFailed, nullptr);
    if (status == InitializationStatus::Failed) {
        onFailed(*this, status);
    } else {
        onStarted();
    }
}

void AdvertisingManager::Initialize(const Abstraction::AdvertisingServices& adServices,
                                    std::shared_ptr<Abstraction::IAdvertisingNecessaryInfo> advertisingInfo,
                                    const Abstraction::AdvertisingAbTests& abTestData,
                                    const AdRules& adAvailabilityParameters,
                                    const std::vector<AdPlacementModel>& advertisingPlacements) {
    if (!advertisingInfo) {
        throw Base::ArgumentNullError("advertisingInfo");
    }
    General::ZmApplicationStateRegister::OnApplicationEnteredBackground->Add(
        this, &AdvertisingManager::OnApplicationEnteredBackground);
    advertisingNecessaryInfo = std::move(advertisingInfo);
    advertisingNecessaryInfo->OnPersonalDataDeletingDetect.Add(
        this, [this] { TryHideAdByModule(AdModule::Banner); });
    // A new level may be the first to pass the banner's level rule, so the banner is asked for
    // again.
    advertisingNecessaryInfo->OnPlayerLevelUpdate.Add(this, [this](int) { ShowDefaultBanner(); });
    // Must come before the base class starts, because a rule that needs missing A/B data throws
    // when checked.
    ReadAbTestData(abTestData);
    BaseAdvertisingManager::Initialize(adServices, adAvailabilityParameters, advertisingPlacements);
}

// One object may be of several kinds, so each is tried against all three. Rewards gather in a
// local map that replaces the old one at the end: when a duplicate throws, the old rewards stay,
// though the other data may already have changed.
void AdvertisingManager::ReadAbTestData(const Abstraction::AdvertisingAbTests& abTestData) {
    AdsRewardedVideoPlacementsController::SettingsByPlacement rewards;
    for (const auto& data : abTestData) {
        if (const auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data)) {
            inGameAdvertisingAbTestData = inGame;
            analyticsTracker.SetAdvertisingAvailabilityEventInfo(inGame->advertisingAvailabilityEventInfo);
        }
        if (const auto rewardData = std::dynamic_pointer_cast<Abstraction::IAbTestRewardSettingsData>(data)) {
            CollectRewards(*rewardData, rewards);
        }
        if (const auto promo =
                std::dynamic_pointer_cast<Abstraction::ICrossPromoAdvertisingAbTestData>(data)) {
            crossPromoAdvertisingAbTestData = promo;
        }
    }
    adsRewardedVideoPlacementsController = AdsRewardedVideoPlacementsController(std::move(rewards));
}

const Abstraction::IAdvertisingNecessaryInfo& AdvertisingManager::NecessaryInfo() const {
    return Required(advertisingNecessaryInfo,
                    "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
}

const IInGameAdvertisingAbTestData& AdvertisingManager::InGameData() const {
    return Required(inGameAdvertisingAbTestData, "Empty value for inGameAdvertisingAbTestData.");
}

const Abstraction::ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoData() const {
    return Required(crossPromoAdvertisingAbTestData, "Empty value for advertisingAbTestData.");
}

// An available cross-promotion takes the place of a network's interstitial, yet the requested
// placement must still pass its own rules. If it does not, the answer is `NotAvailable` and the
// base class is not tried.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& placement,
                                           AdResultCallback callback) {
    if (module != AdModule::Interstitial || !IsCrossPromoAvailable()) {
        BaseAdvertisingManager::TryShowAdByModule(module, placement, std::move(callback));
    } else if (IsAdModuleByPlacementAvailable(module, placement)) {
        bannerController.HideBanner();
        crossPromoController.ShowInterstitial(placement, std::move(callback));
    } else {
        callback(Result::NotAvailable);
    }
}

Abstraction::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(
    const std::string& placement) {
    return adsRewardedVideoPlacementsController.GetPlacementSettings(placement,
                                                                     NecessaryInfo().CurrentPlayerLevel());
}

// Counts the seconds since the last reset and asks for an ad as soon as the placement allows one.
// With the default delay of 60, a timer at 59.9 and a step of 0.2 gives 60.1, which passes the
// timer rule. The answer resets the timer whatever the result, so a failed show also costs a full
// wait.
void AdvertisingManager::UpdateInactivityTimer(float deltaTime) {
    inactivityTimer += deltaTime;
    if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, Placement::Inactivity)) {
        TryShowAdByModule(AdModule::Interstitial, Placement::Inactivity,
                          {this, [this](Result) { ResetInactivityTimer(); }});
    }
}

void AdvertisingManager::OnApplicationEnteredBackground(bool isInBackground) {
    if (!isInBackground) {
        const auto show = [this] { TryShowAdByModule(AdModule::Interstitial, Placement::Background); };
        General::Scheduler::Instance().CallMethodWithDelay(this, show, 0);
    }
}

void AdvertisingManager::ShowDefaultBanner() {
    TryShowAdByModule(AdModule::Banner, Placement::DefaultPlacement);
}

void AdvertisingManager::Controller_OnAdRespond(AdModule module, Result result) {
    BaseAdvertisingManager::Controller_OnAdRespond(module, result);
    // An earlier request may have been refused because no network had a banner yet, so a loaded
    // one is the moment to ask again.
    if (module == AdModule::Banner && result == Result::Success) {
        ShowDefaultBanner();
    }
}

void AdvertisingManager::Controller_OnAdShow(AdModule module, Result result) {
    BaseAdvertisingManager::Controller_OnAdShow(module, result);
    // `IsCrossPromoTurn` works out the turns from this number, so failed shows must not move it.
    if (module == AdModule::Interstitial && result == Result::Success) {
        ++interstitialTimesShown;
    }
    // No hide report follows an error, so nothing would lift the block.
    if (IsFullScreen(module) && result != Result::Error) {
        BlockSound(true);
    }
}

void AdvertisingManager::Controller_OnAdHide(AdModule module, Result result) {
    BaseAdvertisingManager::Controller_OnAdHide(module, result);
    // Each full-screen ad restarts the wait of the `DelayBetweenInterstitials` rule: with the
    // default 30 seconds, an ad that closes at 12:00:00 makes that rule refuse until 12:00:30. A
    // show that ends in an error has no hide report and leaves the time as it was.
    if (IsFullScreen(module)) {
        lastInterstitialShowDateTime = Engine::Time::Now();
        BlockSound(false);
    }
}

}  // namespace Modules::Advertising
