#pragma once

#include <optional>
#include <string>

#include "services/contracts/advertising.h"

/// What an ad network offers: one implementor for each kind of ad, listed by its `IAdvertisingService`.
namespace Modules::Advertising {

namespace Abstraction = General::Abstraction;

using Abstraction::AdActionResultType;
using Abstraction::AdModule;
using Abstraction::AdResultCallback;
using Abstraction::IAdvertisingService;

/// Analytics tells an absent description from an empty one.
using AdError = std::optional<std::string>;

/// The reports of one kind of ad. The raisers of `EventAdsImplementor` name the arguments.
class IEventAds : public virtual Base::Object {
public:
    template <class... Args>
    using Report = Base::Event<IAdvertisingService&, AdModule, Args...>;
    using Text = const std::string&;

    Report<Text, Text, float> OnImpressionDataReceive;
    Report<Text> OnAdRequested;
    Report<int, AdActionResultType, const AdError&, Text> OnAdRespond;
    /// An `Error` ends the show; after any other result a hide report must follow.
    Report<AdActionResultType, int, const AdError&, Text> OnAdShow;
    /// `Success` when watched to the end, `Skip` when closed early.
    Report<AdActionResultType, const AdError&, Text> OnAdHide;
    Report<Text> OnAdClick;
    Report<int, Text> OnAdExpire;
};

/// Raises each report with its service, which owns it, and its kind of ad. The availability getters of the
/// derived classes may be asked in every frame.
class EventAdsImplementor : public IEventAds, public Base::Tracked {
public:
    explicit EventAdsImplementor(IAdvertisingService& service) : advertisingService(service) {}

    virtual Abstraction::AdModule AdModule() const = 0;

    virtual void Invoke_OnImpressionDataReceive(Text json, Text adIdentifier, float revenue) {
        OnImpressionDataReceive.Raise(advertisingService, AdModule(), json, adIdentifier, revenue);
    }

    virtual void Invoke_OnAdRequested(Text adIdentifier) {
        OnAdRequested.Raise(advertisingService, AdModule(), adIdentifier);
    }

    virtual void Invoke_OnAdRespond(int delay, AdActionResultType result, const AdError& error,
                                    Text adIdentifier) {
        OnAdRespond.Raise(advertisingService, AdModule(), delay, result, error, adIdentifier);
    }

    virtual void Invoke_OnAdShow(AdActionResultType result, int delay, const AdError& error,
                                 Text adIdentifier) {
        OnAdShow.Raise(advertisingService, AdModule(), result, delay, error, adIdentifier);
    }

    virtual void Invoke_OnAdHide(AdActionResultType result, const AdError& error, Text adIdentifier) {
        OnAdHide.Raise(advertisingService, AdModule(), result, error, adIdentifier);
    }

    virtual void Invoke_OnAdClick(Text adIdentifier) {
        OnAdClick.Raise(advertisingService, AdModule(), adIdentifier);
    }

    virtual void Invoke_OnAdExpire(int delay, Text adIdentifier) {
        OnAdExpire.Raise(advertisingService, AdModule(), delay, adIdentifier);
    }

private:
    IAdvertisingService& advertisingService;
};

class InterstitialModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;

    Abstraction::AdModule AdModule() const override { return Abstraction::AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

class RewardedVideoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;

    Abstraction::AdModule AdModule() const override { return Abstraction::AdModule::RewardedVideo; }
    virtual bool IsVideoAvailable() const = 0;
    virtual void ShowVideo(const std::string& placementName) = 0;
};

class BannerModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;

    Abstraction::AdModule AdModule() const override { return Abstraction::AdModule::Banner; }
    virtual bool IsBannerAvailable() const = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

/// Interstitials for our own other games.
class CrossPromoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;

    Abstraction::AdModule AdModule() const override { return Abstraction::AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace Modules::Advertising
