#pragma once

#include "advertising/base_advertising_manager.h"
#include "base/date_time.h"

namespace Modules::Advertising {

/// The advertising service of the start-up queue. It adds the rules that depend on the player and on time,
/// gives cross-promotions precedence over other interstitials, and itself asks for an interstitial after a
/// time without a touch and on a return from the background.
class AdvertisingManager : public BaseAdvertisingManager,
                           public Abstraction::IAdvertisingManager,
                           public General::InitializationQueue::IInitializableService {
public:
    /// Null until the queue has registered it.
    static std::shared_ptr<Abstraction::IAdvertisingManager> Instance();

    /// Fails when the container has no `IAdvertisingManagerSettings`.
    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;
    /// Of several A/B objects of one kind the last holds, but rewards add up.
    void Initialize(const Abstraction::AdvertisingServices& adServices,
                    std::shared_ptr<Abstraction::IAdvertisingNecessaryInfo> advertisingInfo,
                    const Abstraction::AdvertisingAbTests& abTestData,
                    const AdRules& adAvailabilityParameters,
                    const std::vector<AdPlacementModel>& advertisingPlacements) override;

    void TryShowAdByModule(AdModule module, const std::string& placement,
                           AdResultCallback callback = {}) override;
    Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) override;
    void UpdateInactivityTimer(float deltaTime) override;
    void ResetInactivityTimer() override { inactivityTimer = 0; }

private:
    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    void Controller_OnAdRespond(AdModule module, AdActionResultType result) override;
    void Controller_OnAdShow(AdModule module, AdActionResultType result) override;
    void Controller_OnAdHide(AdModule module, AdActionResultType result) override;

    void ReportStart(General::InitializationStatus status);
    void ReadAbTestData(const Abstraction::AdvertisingAbTests& abTestData);
    void OnApplicationEnteredBackground(bool isInBackground);
    void ShowDefaultBanner();

    void AddRule(AdModule module, const char* name, Base::Callback<bool()> passes, int priority = 0);
    void AddPlayerRules();
    void AddCrossPromoRules();
    void AddTimeRules();
    bool IsCrossPromoAvailable() const;
    bool IsCrossPromoTurn() const;

    // These throw while their object is missing.
    const Abstraction::IAdvertisingNecessaryInfo& NecessaryInfo() const;
    const IInGameAdvertisingAbTestData& InGameData() const;
    const Abstraction::ICrossPromoAdvertisingAbTestData& CrossPromoData() const;

    Base::Action _onStarted;
    ErrorCallback _onStartFailed;
    std::shared_ptr<Abstraction::IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::shared_ptr<Abstraction::ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    AdsRewardedVideoPlacementsController adsRewardedVideoPlacementsController;
    /// When the last full-screen ad of any kind ended.
    Base::DateTime lastInterstitialShowDateTime;
    /// In this run, cross-promotions included.
    int interstitialTimesShown = 0;
    float inactivityTimer = 0;
};

}  // namespace Modules::Advertising
