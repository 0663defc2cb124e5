#pragma once

#include <map>
#include <mutex>

#include "advertising/ad_controllers.h"
#include "advertising/placements.h"
#include "services/startup/services_initializer.h"

namespace Modules::Advertising {

/// Starts the ad networks and passes requests on to them. It knows nothing of the player: its only rules are
/// that an ad is ready, its kind is not locked, and no full-screen ad is up.
class BaseAdvertisingManager : public General::ServicesInitialization::ServicesInitializer,
                               public virtual Abstraction::IAdPresenter {
public:
    /// A bare manager, which is not the one that the queue starts.
    static BaseAdvertisingManager& Instance();

    BaseAdvertisingManager();

    /// Drops the networks that this platform does not support. A custom rule or placement replaces the
    /// predefined one of its name.
    void Initialize(const Abstraction::AdvertisingServices& adServices,
                    const AdRules& adAvailabilityParameters,
                    const std::vector<AdPlacementModel>& advertisingPlacements);

    void TryShowAdByModule(AdModule module, const std::string& placement,
                           AdResultCallback callback = {}) override;
    void TryHideAdByModule(AdModule module, AdResultCallback callback = {}) override;
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placement) override;
    void LockAd(AdModule module, const std::string& reason) override;
    void UnlockAd(AdModule module, const std::string& reason) override;
    bool IsFullScreenAdShowing() const override;

protected:
    static bool IsFullScreen(AdModule module);

    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placement);
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();
    void FillCustomAdAvailabilityParameters(const AdRules& rules);
    void FillCustomPlacements(const std::vector<AdPlacementModel>& models);
    void AddPlacement(const AdPlacementModel& model);

    virtual void Controller_OnAdRespond(AdModule module, AdActionResultType result);
    virtual void Controller_OnAdShow(AdModule module, AdActionResultType result);
    virtual void Controller_OnAdHide(AdModule module, AdActionResultType result);

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    AdAnalyticsTracker analyticsTracker;
    CrossPromoController crossPromoController;
    BannerController bannerController;

private:
    std::shared_ptr<IAdvertisingService> FindService(std::type_index type) override;
    void AvailableServices_OnCollectionChanged(
        const General::ServicesInitialization::AvailableServicesChange& change) override;

    void ListenTo(AdvertisingControllerBase& controller);
    void Controller_OnAdClick(AdModule module);
    void ShowAdByModule(AdModule module, const std::string& placement, const AdResultCallback& callback);
    void UpdateBannerVisibility(const AdResultCallback& callback = {});
    std::vector<std::string>& LockReasons(AdModule module);
    bool MayShow(AdModule module);

    InterstitialController interstitialController;
    RewardedVideoController rewardedVideoController;
    /// Networks may report their start from another thread.
    std::mutex _availableServicesMutex;
    std::map<std::type_index, std::shared_ptr<IAdvertisingService>> availableAdvertisingServices;
    /// A wanted banner comes back whenever it may.
    bool isNeedShowBanner = false;
    std::map<AdModule, std::vector<std::string>> lockAdReasons{
        {AdModule::Banner, {}}, {AdModule::Interstitial, {}}, {AdModule::RewardedVideo, {}}};
};

}  // namespace Modules::Advertising
