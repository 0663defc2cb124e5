/*
 * Routes requests to show, hide, lock or query an ad to the controllers, and decides from the
 * placement rules whether an ad may be shown. Initialize fills the rules before the placements,
 * because a placement copies the rules it names. Those predefined rules call back into this class,
 * which asks the lock lists and the controllers. Controller events return through the Controller_
 * handlers, two of which refresh the banner before the event is passed on. isNeedShowBanner, the
 * locks and the showing state of the full-screen controllers meet in UpdateBannerVisibility, which
 * shows or hides the banner.
 */
#include "advertising/base_advertising_manager.h"

#include <algorithm>
#include <limits>

#include "base/errors.h"
#include "services/custom_debug.h"
#include "services/device/reachability.h"
#include "services/scriptable_singleton.h"

namespace Modules::Advertising {

namespace {

using General::ServicesInitialization::AvailableServicesChange;
using Result = AdActionResultType;
using Text = const std::string&;

/// Asking a network sends an analytics event, so it comes after every other rule.
constexpr int LAST_PRIORITY = std::numeric_limits<int>::max();

Base::Static<BaseAdvertisingManager> instance;

void LogUnsupported(AdModule module) {
    CustomDebug::LogErrorFormat("{0} is not implemented!", ToString(module));
}

// Any status but NotReachable counts as online; this does not tell whether a network has an ad.
bool IsNetworkReachable() {
    return Networking::ReachabilityHandler::Instance().NetworkStatus() !=
           Networking::NetworkStatus::NotReachable;
}

}  // namespace

BaseAdvertisingManager& BaseAdvertisingManager::Instance() {
    return *instance;
}

// Subscribes before Initialize can run, so events raised while the controllers start are heard
// too. Cross-promo events go through the same handlers as the rest.
BaseAdvertisingManager::BaseAdvertisingManager() {
    ListenTo(crossPromoController);
    ListenTo(bannerController);
    ListenTo(interstitialController);
    ListenTo(rewardedVideoController);
}

// The lambdas call the handlers through `this` when an event comes, so an override in a subclass
// is reached although the base constructor subscribes. The trailing `auto&&...` accepts and drops
// the arguments that the manager does not pass on.
void BaseAdvertisingManager::ListenTo(AdvertisingControllerBase& controller) {
    controller.OnAdRespond.Add(this, [this](AdModule module, int, Result result, auto&&...) {
        Controller_OnAdRespond(module, result);
    });
    controller.OnAdShow.Add(
        this, [this](AdModule module, Result result, auto&&...) { Controller_OnAdShow(module, result); });
    controller.OnAdHide.Add(
        this, [this](AdModule module, Result result, auto&&...) { Controller_OnAdHide(module, result); });
    controller.OnAdClick.Add(this, [this](AdModule module, auto&&...) { Controller_OnAdClick(module); });
}

void BaseAdvertisingManager::Initialize(const Abstraction::AdvertisingServices& adServices,
                                        const AdRules& adAvailabilityParameters,
                                        const std::vector<AdPlacementModel>& advertisingPlacements) {
    Abstraction::AdvertisingServices supported = adServices;
    // Each entry is dereferenced, so the list must hold no null service. The caller's list stays
    // as it was, since the copy is filtered.
    std::erase_if(supported, [](const auto& service) { return !service->IsSupportedByCurrentPlatform(); });

    interstitialController.Initialize(supported, analyticsTracker);
    bannerController.Initialize(supported, analyticsTracker);
    rewardedVideoController.Initialize(supported, analyticsTracker);
    crossPromoController.Initialize(supported, analyticsTracker);

    // The order of these four matters. A custom rule named "Default" has to replace the predefined
    // one before the default placements copy it, and the default placements have to exist before a
    // custom placement can name one as its parent.
    FillPreDefinedAvailabilityParameters();
    FillCustomAdAvailabilityParameters(adAvailabilityParameters);
    FillPreDefinedPlacements();
    FillCustomPlacements(advertisingPlacements);

    // Comes last so that a network which reports at once finds the controllers, rules and
    // placements ready.
    ServicesInitializer::Initialize(supported);
}

void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    using namespace AdAvailabilityParameterType;
    const auto add = [this](AdModule module, const char* name, AdPlacementCheck check) {
        availabilityParametersLib.Add({module, name, std::move(check), LAST_PRIORITY});
    };
    // MayShow stands first in these rules, so a locked kind is refused without asking its
    // controller.
    add(AdModule::Interstitial, DefaultParameter, [this](Text placement) {
        return MayShow(AdModule::Interstitial) && interstitialController.IsInterstitialAvailable(placement);
    });
    add(AdModule::Banner, DefaultParameter, [this](Text placement) {
        return MayShow(AdModule::Banner) && bannerController.IsBannerAvailable(placement);
    });
    add(AdModule::RewardedVideo, DefaultParameter, [this](Text placement) {
        return MayShow(AdModule::RewardedVideo) &&
               rewardedVideoController.IsRewardedVideoAvailable(placement);
    });
    // The pointer is to a virtual method, so a subclass that overrides it changes this rule
    // without registering it again.
    add(AdModule::Interstitial, DefaultCrossPromoAvailability,
        {this, &BaseAdvertisingManager::IsCrossPromoInterstitialAvailable});
}

// Placements with unknown names are derived from these, so a kind without a default placement can
// answer only for names added explicitly.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    for (const AdModule module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner}) {
        AddPlacement({module,
                      Abstraction::AdPlacementType::DefaultPlacement,
                      {AdAvailabilityParameterType::DefaultParameter},
                      {}});
    }
}

void BaseAdvertisingManager::FillCustomAdAvailabilityParameters(const AdRules& rules) {
    availabilityParametersLib.Add(rules);
}

// Models are added in list order, and a parent must already be there. With "B" based on "A", the
// list [A, B] works, while [B, A] throws at B unless an "A" of that kind was added before.
void BaseAdvertisingManager::FillCustomPlacements(const std::vector<AdPlacementModel>& models) {
    for (const AdPlacementModel& model : models) {
        AddPlacement(model);
    }
}

void BaseAdvertisingManager::AddPlacement(const AdPlacementModel& model) {
    const AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    adPlacementsController.AddPlacement(builder.CreatePlacementSpec(model));
}

// Looks up the exact concrete type, because that is the key under which services are stored;
// asking for an interface type finds nothing. The returned pointer shares ownership, so the
// service outlives its removal from the map for as long as the caller holds it.
std::shared_ptr<IAdvertisingService> BaseAdvertisingManager::FindService(std::type_index type) {
    const std::lock_guard lock(_availableServicesMutex);
    const auto found = availableAdvertisingServices.find(type);
    if (found == availableAdvertisingServices.end()) {
        CustomDebug::LogErrorFormat("Service with type {0} is empty", InternalSingleton::ClassNameOf(type));
        return nullptr;
    }
    return found->second;
}

void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(const AvailableServicesChange& change) {
    // The collection may also hold services that are not ad networks; the cast gives null for
    // those and they are ignored.
    const auto service = std::dynamic_pointer_cast<IAdvertisingService>(change.service);
    if (!service) {
        return;
    }
    const std::lock_guard lock(_availableServicesMutex);
    if (change.kind == AvailableServicesChange::Kind::Add) {
        // A second service of the same concrete type takes the place of the first.
        availableAdvertisingServices[typeid(*service)] = service;
    } else {
        availableAdvertisingServices.erase(typeid(*service));
    }
}

bool BaseAdvertisingManager::IsFullScreen(AdModule module) {
    return module == AdModule::Interstitial || module == AdModule::RewardedVideo;
}

bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController.IsShowing() || rewardedVideoController.IsShowing() ||
           crossPromoController.IsShowing();
}

// Takes only the three kinds that have a lock list; LockReasons throws for others.
bool BaseAdvertisingManager::MayShow(AdModule module) {
    return !IsFullScreenAdShowing() && LockReasons(module).empty();
}

bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(Text placement) {
    return MayShow(AdModule::Interstitial) && crossPromoController.IsInterstitialAvailable(placement);
}

bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, Text placement) {
    if (!IsFullScreen(module) && module != AdModule::Banner) {
        LogUnsupported(module);
        return false;
    }
    // While a full-screen ad is up, no rule is asked and no unknown placement gets added.
    return !IsFullScreenAdShowing() &&
           adPlacementsController.IsAdModuleByPlacementAvailable(module, placement);
}

void BaseAdvertisingManager::TryShowAdByModule(AdModule module, Text placement, AdResultCallback callback) {
    // A banner that cannot be shown now is still wanted for later.
    if (module == AdModule::Banner) {
        ShowAdByModule(module, placement, callback);
    }
    // For a full-screen ad, reachability is tested before the placement, so an offline request
    // ends in NoInternet without any rule being asked.
    if (!IsNetworkReachable()) {
        callback(Result::NoInternet);
    } else if (IsAdModuleByPlacementAvailable(module, placement)) {
        ShowAdByModule(module, placement, callback);
    } else {
        callback(Result::NotAvailable);
    }
}

// Does not check the rules for full-screen ads; the caller must have done so.
void BaseAdvertisingManager::ShowAdByModule(AdModule module, Text placement,
                                            const AdResultCallback& callback) {
    switch (module) {
        case AdModule::RewardedVideo:
            // Hides the banner but leaves isNeedShowBanner alone, so that Controller_OnAdHide can
            // bring the banner back afterwards.
            bannerController.HideBanner();
            rewardedVideoController.ShowVideo(placement, callback);
            break;
        case AdModule::Interstitial:
            bannerController.HideBanner();
            interstitialController.ShowInterstitial(placement, callback);
            break;
        case AdModule::Banner:
            // The flag and the placement must both be set before the update, which reads them
            // instead of taking them as arguments.
            isNeedShowBanner = true;
            bannerController.SetPlacement(placement);
            UpdateBannerVisibility(callback);
            break;
        default:
            LogUnsupported(module);
    }
}

// Safe to repeat after any change of state, since it works out the banner's visibility afresh. The
// flag is tested first, so an unwanted banner costs no rule check. The callback goes along only
// with a show.
void BaseAdvertisingManager::UpdateBannerVisibility(const AdResultCallback& callback) {
    const std::string placement = bannerController.Placement();
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement)) {
        bannerController.ShowBanner(placement, callback);
    } else {
        bannerController.HideBanner();
    }
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, AdResultCallback callback) {
    switch (module) {
        case AdModule::RewardedVideo:
            rewardedVideoController.HideRewardedVideo(callback);
            break;
        case AdModule::Interstitial:
            interstitialController.HideInterstitial(callback);
            break;
        case AdModule::Banner:
            // Cleared before hiding, so that a later unlock, load or closed full-screen ad does
            // not bring the banner back.
            isNeedShowBanner = false;
            bannerController.HideBanner(callback);
            break;
        default:
            LogUnsupported(module);
    }
}

std::vector<std::string>& BaseAdvertisingManager::LockReasons(AdModule module) {
    // Uses find because operator[] would quietly create an empty list for an unknown kind and so
    // treat it as unlocked. The keys are fixed at construction, which keeps the returned reference
    // valid.
    const auto reasons = lockAdReasons.find(module);
    if (reasons == lockAdReasons.end()) {
        throw Base::KeyNotFoundError(ToString(module) + " is not a kind of ad that can be locked.");
    }
    return reasons->second;
}

void BaseAdvertisingManager::LockAd(AdModule module, Text reason) {
    LockReasons(module).push_back(reason);
    // Only the banner reacts at once. A full-screen ad that is already up stays, and the lock
    // counts from the next request.
    if (module == AdModule::Banner) {
        UpdateBannerVisibility();
    }
}

void BaseAdvertisingManager::UnlockAd(AdModule module, Text reason) {
    std::vector<std::string>& reasons = LockReasons(module);
    // Removes one entry, so locks with the same reason add up: after LockAd twice with "shop", one
    // UnlockAd leaves one "shop" and the kind stays locked. A reason that was not added changes
    // nothing.
    if (const auto found = std::ranges::find(reasons, reason); found != reasons.end()) {
        reasons.erase(found);
    }
    if (module == AdModule::Banner) {
        UpdateBannerVisibility();
    }
}

void BaseAdvertisingManager::Controller_OnAdRespond(AdModule module, Result result) {
    // A banner that was wanted before it had loaded gets its chance to appear here.
    if (module == AdModule::Banner && result == Result::Success) {
        UpdateBannerVisibility();
    }
    OnAdRespond.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdShow(AdModule module, Result result) {
    OnAdShow.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule module, Result result) {
    // The banner returns only if the controller has already stopped reporting IsShowing when it
    // raises this event, because the availability check refuses while a full-screen ad is up.
    if (IsFullScreen(module)) {
        UpdateBannerVisibility();
    }
    OnAdHide.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdClick(AdModule module) {
    OnAdClick.Raise(module);
}

}  // namespace Modules::Advertising
