#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "advertising/ad_analytics_tracker.h"

/// One controller for each kind of ad stands between the manager and the networks.
namespace Modules::Advertising {

/// The current request of one kind of ad, and what the networks' reports do to it.
class AdvertisingControllerBase : public Base::Tracked {
public:
    using Text = const std::string&;

    virtual ~AdvertisingControllerBase() = default;

    /// From the command to show until the ad is reported hidden or failed.
    bool IsShowing() const { return _isShowing; }
    void SetIsShowing(bool isShowing) { _isShowing = isShowing; }
    const std::string& Placement() const { return advertisingPlacement; }
    void SetPlacement(Text placement) { advertisingPlacement = placement; }

    // The reports of `IEventAds`, without the service; a show and a click end with the placement.

    Base::Event<AdModule, int, AdActionResultType, const AdError&, Text> OnAdRespond;
    Base::Event<AdModule, AdActionResultType, int, const AdError&, Text, Text> OnAdShow;
    Base::Event<AdModule, AdActionResultType, const AdError&, Text> OnAdHide;
    Base::Event<AdModule, Text, Text> OnAdClick;

protected:
    using Service = IAdvertisingService&;

    virtual void SubscribeOnServiceEvents(IEventAds& implementor);
    virtual void AdvertisingService_OnAdShow(Service service, AdModule module, AdActionResultType result,
                                             int delay, const AdError& error, Text adIdentifier);
    virtual void RememberUnitId(Service service, Text adIdentifier) = 0;
    /// The callback to answer the request with. It is handed out once.
    virtual AdResultCallback TakeCallback();
    [[noreturn]] void RefuseToHide(const AdResultCallback& callback, const char* message);

    const AdAnalyticsTracker* analyticsTracker = nullptr;
    AdResultCallback advertisingHideCallback;

private:
    void AdvertisingService_OnImpressionDataReceive(Service service, AdModule module, Text json,
                                                    Text adIdentifier, float revenue);
    void AdvertisingService_OnAdRequested(Service service, AdModule module, Text adIdentifier);
    void AdvertisingService_OnAdRespond(Service service, AdModule module, int delay,
                                        AdActionResultType result, const AdError& error, Text adIdentifier);
    void AdvertisingService_OnAdExpire(Service service, AdModule module, int delay, Text adIdentifier);
    void AdvertisingService_OnAdHide(Service service, AdModule module, AdActionResultType result,
                                     const AdError& error, Text adIdentifier);
    void AdvertisingService_OnAdClick(Service service, AdModule module, Text adIdentifier);

    std::string advertisingPlacement = "EMPTY_PLACEMENT";
    bool _isShowing = false;
};

template <class T>
struct AdvertisingServiceInfo {
    std::shared_ptr<IAdvertisingService> advertisingService;
    std::shared_ptr<T> controlledElement;
    /// Of the last ad that loaded.
    std::string unitId;
};

/// Knows the networks that have an implementor of type `T`.
template <class T>
class AdvertisingController : public AdvertisingControllerBase {
public:
    /// What the availability functions answer: the first network with an ad ready, or null.
    using Info = std::shared_ptr<AdvertisingServiceInfo<T>>;

    /// A network is heard from now on, but asked only once it has started. The tracker must outlive this.
    void Initialize(const Abstraction::AdvertisingServices& services, const AdAnalyticsTracker& tracker);

protected:
    /// A copy, since networks may report their start from another thread.
    std::vector<Info> StartedServices() const;
    /// Tells analytics of each network that it asks.
    Info FindReady(bool (T::*isReady)() const, Text placement) const;
    /// Makes this the current request if none is running and a network has an ad; else answers it.
    Info BeginFullScreenShow(Text placement, AdResultCallback callback,
                             const Base::Callback<Info()>& findReady);

private:
    void Service_OnServiceInitialized(General::ServicesInitialization::IInitializable& service,
                                      General::InitializationStatus status);
    void RememberUnitId(Service service, Text adIdentifier) override;

    mutable std::mutex _servicesMutex;
    std::vector<Info> _offeredServices;
    /// In the order they started.
    std::vector<Info> advertisingServiceInfos;
};

class InterstitialController : public AdvertisingController<InterstitialModuleImplementor> {
public:
    Info IsInterstitialAvailable(Text placement) const;
    void ShowInterstitial(Text placement, AdResultCallback callback);
    /// Not supported: answers `Error` and throws.
    void HideInterstitial(const AdResultCallback& callback);
};

class RewardedVideoController : public AdvertisingController<RewardedVideoModuleImplementor> {
public:
    Info IsRewardedVideoAvailable(Text placement) const;
    void ShowVideo(Text placement, AdResultCallback callback);
    /// Not supported: answers `Error` and throws.
    void HideRewardedVideo(const AdResultCallback& callback);
};

/// A banner request is answered when the banner appears, not when it goes.
class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    Info IsBannerAvailable(Text placement) const;
    /// An empty placement stands for the last one.
    void ShowBanner(Text placement, AdResultCallback callback);
    void ShowBanner(AdResultCallback callback);
    void HideBanner(const AdResultCallback& callback = {});

private:
    void AdvertisingService_OnAdShow(Service service, AdModule module, AdActionResultType result, int delay,
                                     const AdError& error, Text adIdentifier) override;
    AdResultCallback TakeCallback() override { return advertisingHideCallback; }

    Info activeBannerServiceInfo;
};

/// Also keeps a stored count of its ads, which lapses a day after the first of them.
class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    Info IsInterstitialAvailable(Text placement);
    void ShowInterstitial(Text placement, AdResultCallback callback);
    void UpdateInterstitialDailyData();

    int CountInterstitialShownPerDay() const;
    void SetCountInterstitialShownPerDay(int count);
    /// Unix time; -1 before the first.
    int FirstInterstitialShownDataInSeconds() const;
    void SetFirstInterstitialShownDataInSeconds(int seconds);

private:
    void AdvertisingService_OnAdShow(Service service, AdModule module, AdActionResultType result, int delay,
                                     const AdError& error, Text adIdentifier) override;
};

}  // namespace Modules::Advertising
