/*
 * Supplies the limits, player facts and reward offers that the rest of the advertising code asks
 * for. The default test data fixes limits and switches, the info service answers the player's
 * level and privacy state, and the placements controller turns a placement and a level into an
 * offer. The info service looks up its sources on demand, keeps them once found, and from then on
 * passes their changes on through its own events.
 */
#include "advertising/advertising_data.h"

#include "base/errors.h"
#include "services/contracts/privacy.h"
#include "services/contracts/privacy_events.h"
#include "services/contracts/statistics.h"
#include "services/services.h"

namespace Modules::Advertising {

namespace {

using Abstraction::RewardedVideoShowingAdsState;

// Runs through `RewardedMain` once, then repeats `RewardedLoop`. With 3 main and 2 loop entries,
// level 7 gives index 6, and (6 - 3) % 2 = 1 picks the second loop entry.
RewardedVideoShowingAdsState StateAt(const Abstraction::AbTestRvSettings& settings, std::size_t index) {
    if (index < settings.RewardedMain.size()) {
        return settings.RewardedMain[index];
    }
    // The size of the loop is the divisor below, so an empty one must be caught first.
    if (settings.RewardedLoop.empty()) {
        return RewardedVideoShowingAdsState::None;
    }
    return settings.RewardedLoop[(index - settings.RewardedMain.size()) % settings.RewardedLoop.size()];
}

}  // namespace

DefaultAdvertisingTestData::DefaultAdvertisingTestData() {
    advertisingAvailabilityEventInfo = {
        {AdModule::RewardedVideo, 10}, {AdModule::Interstitial, 15}, {AdModule::Banner, 5}};
    delayBetweenInterstitials = 30;
    isNeedShowInterstitialBeforeResult = true;
    isNeedShowInterstitialAfterBackground = true;
    isNeedShowInactivityInterstitial = true;
    delayBetweenInactivityInterstitials = 60;
    isNeedShow9ChestInterstitial = true;
    isNeedShowInterstitialAfterSegment = true;
}

bool AdsNecessaryInfoServiceImplementation::IsPersonalDataDeleted() const {
    using Deletion = Abstraction::PrivacyPersonalDataDeletingDetected;
    // A failed lookup is tried again at the next call. Deletion events are forwarded only after a
    // call here has found the manager, and the subscription is made once.
    if (!privacyManager) {
        privacyManager = General::Services::PrivacyManager();
        if (!privacyManager) {
            return false;
        }
        const auto forward = [this](const Deletion&) { OnPersonalDataDeletingDetect.Raise(); };
        Quorin::Ioc::EventDispatcher::Subscribe<Deletion>(
            Base::Callback<void(const Deletion&)>(this, forward));
    }
    return privacyManager->WasPersonalDataDeleted();
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    if (!statisticsManager) {
        statisticsManager = General::Services::StatisticsManager();
        if (!statisticsManager) {
            return -1;
        }
        // Listeners get the level as read anew, not the number in the report, so they agree with
        // the getter.
        statisticsManager->OnCurrentLevelChanged.Add(
            this, [this](int) { OnPlayerLevelUpdate.Raise(CurrentPlayerLevel()); });
    }
    return statisticsManager->CurrentLevelNumber();
}

Abstraction::RewardedVideoPlacementSettings AdsRewardedVideoPlacementsController::GetPlacementSettings(
    const std::string& placement, int level) const {
    IsValidPlacement(placement);
    // The -1 that stands for a missing statistics service is refused here too.
    if (level <= 0) {
        throw Base::Error("Not valid level for " + placement);
    }
    const Abstraction::AbTestRvSettings& settings = remoteRewardsSettings.at(placement);
    return {StateAt(settings, static_cast<std::size_t>(level - 1)), settings.RewardValue};
}

bool AdsRewardedVideoPlacementsController::IsValidPlacement(const std::string& placement) const {
    if (!remoteRewardsSettings.contains(placement)) {
        throw Base::Error("Placement " + placement + " is not valid");
    }
    return true;
}

}  // namespace Modules::Advertising
