#pragma once

#include <map>
#include <memory>

#include "advertising/ad_service.h"

namespace Modules::General {
class IStatisticsManager;

namespace Abstraction {
class IPrivacyManager;
}
}  // namespace Modules::General

/// What the advertising manager is configured with.
namespace Modules::Advertising {

class AdvertisingManagerSettings : public Abstraction::IAdvertisingManagerSettings {};

using SecondsByModule = std::map<AdModule, float>;

/// The switches and limits of the predefined rules, which read them at every check. Times are in seconds.
class IInGameAdvertisingAbTestData : public virtual Abstraction::IAdvertisingAbTestData {
public:
    /// The least time between two availability events of one placement. Read once, at the start.
    SecondsByModule advertisingAvailabilityEventInfo;
    /// The player's level must be above these.
    int minLevelForBannerShowing = 0;
    int minLevelForInterstitialShowing = 0;
    float delayBetweenInterstitials = 0;
    bool isNeedShowInterstitialBeforeResult = false;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialAfterBackground = false;
    bool isNeedShowInactivityInterstitial = false;
    float delayBetweenInactivityInterstitials = 0;
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShow9ChestInterstitial = false;
    bool isNeedShowInterstitialAfterSegment = false;
};

/// The values that the game plays with.
class DefaultAdvertisingTestData : public IInGameAdvertisingAbTestData {
public:
    DefaultAdvertisingTestData();
};

/// The player's facts from the general privacy and statistics services, which may be registered at any time.
class AdsNecessaryInfoServiceImplementation : public Abstraction::IAdvertisingNecessaryInfo,
                                              public Base::Tracked {
public:
    bool IsPersonalDataDeleted() const override;
    /// -1 without a statistics service.
    int CurrentPlayerLevel() const override;

private:
    mutable std::shared_ptr<Abstraction::IPrivacyManager> privacyManager;
    mutable std::shared_ptr<General::IStatisticsManager> statisticsManager;
};

/// Tells what a rewarded-video placement offers at a level.
class AdsRewardedVideoPlacementsController {
public:
    using SettingsByPlacement = std::map<std::string, Abstraction::AbTestRvSettings>;

    explicit AdsRewardedVideoPlacementsController(SettingsByPlacement settings = {})
        : remoteRewardsSettings(std::move(settings)) {}

    static Abstraction::AbTestRvSettings DefaultRewardSettings() { return {}; }

    /// Levels count from 1. Throws for a lower one, and for an unknown placement.
    Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                     int level) const;
    /// Throws rather than answer false.
    bool IsValidPlacement(const std::string& placement) const;

private:
    SettingsByPlacement remoteRewardsSettings;
};

}  // namespace Modules::Advertising
