/*
 * Runs the shows of each kind of ad across the services that offer it. Initialize subscribes a
 * controller to those services, and one that reports a successful start joins the started list,
 * from which a show request takes the first with an ad ready. The services' reports come back
 * through the base's handlers, which log them, send analytics and in part raise the controller's
 * own events. Requests and handlers share the callback, the placement and the showing flag: a
 * full-screen request is answered at once if refused, otherwise by a failed show or by the hide,
 * and a banner's by its show.
 */
#include "advertising/ad_controllers.h"

#include <utility>

#include "base/errors.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "services/custom_debug.h"

namespace Modules::Advertising {

namespace {

using Result = AdActionResultType;

constexpr const char* TIMES_SHOWN_KEY = "interstitialTimesShown";
constexpr const char* FIRST_SHOWN_KEY = "interstitialFirstShown";
constexpr std::int64_t SECONDS_PER_DAY = 86'400;

/// The cross-promotion service sends its own answers, shows and clicks.
bool IsTracked(const IAdvertisingService& service) {
    // Requests, expiries and impression data go to analytics without this test.
    return service.ServiceName() != "crosspromo";
}

// The details follow the identifier with nothing in between, so a caller passes the separator
// along with them.
void LogReport(const IAdvertisingService& service, const char* report, AdModule module,
               const std::string& adIdentifier, const std::string& details) {
    CustomDebug::LogFormat("On {0} {1}: AdType = {2}; AdId = {3}{4}", service.ServiceName(), report,
                           ToString(module), adIdentifier, details);
}

std::string Outcome(Result result, const AdError& error) {
    return Base::Format("; Result = {0}; Error: {1};", ToString(result), error.value_or(""));
}

// Carries on after the closing semicolon of the shorter form: with no error and a delay of 3 the
// text ends in "Error: ; Delay = 3".
std::string Outcome(Result result, const AdError& error, int delay) {
    return Base::Format("{0} Delay = {1}", Outcome(result, error), delay);
}

// Goes by the interface that a module implements, not by the kind it names. If several of a
// service's modules fit, only the first is returned; null means that the service offers none.
template <class T>
std::shared_ptr<T> FirstImplementor(const IAdvertisingService& service) {
    for (const auto& candidate : service.SupportedAdsModules()) {
        if (auto implementor = std::dynamic_pointer_cast<T>(candidate)) {
            return implementor;
        }
    }
    return nullptr;
}

}  // namespace

// The pointers name the base's members, so a derived controller's own handler, such as the
// banner's for shows, is reached only through virtual dispatch.
void AdvertisingControllerBase::SubscribeOnServiceEvents(IEventAds& implementor) {
    using Self = AdvertisingControllerBase;
    implementor.OnAdClick.Add(this, &Self::AdvertisingService_OnAdClick);
    implementor.OnAdShow.Add(this, &Self::AdvertisingService_OnAdShow);
    implementor.OnAdHide.Add(this, &Self::AdvertisingService_OnAdHide);
    implementor.OnAdExpire.Add(this, &Self::AdvertisingService_OnAdExpire);
    implementor.OnAdRequested.Add(this, &Self::AdvertisingService_OnAdRequested);
    implementor.OnAdRespond.Add(this, &Self::AdvertisingService_OnAdRespond);
    implementor.OnImpressionDataReceive.Add(this, &Self::AdvertisingService_OnImpressionDataReceive);
}

// Empties the field before the caller runs the callback. A callback that begins another request
// can then store its own without having it cleared afterwards, and the old one is not answered
// twice.
AdResultCallback AdvertisingControllerBase::TakeCallback() {
    return std::exchange(advertisingHideCallback, nullptr);
}

void AdvertisingControllerBase::RefuseToHide(const AdResultCallback& callback, const char* message) {
    // The flag and the answer come before the throw, since nothing after it would run. The
    // callback answered is the one given to the hide call; the one from the show request stays
    // where it is.
    _isShowing = false;
    callback(Result::Error);
    throw Base::NotImplementedError(message);
}

void AdvertisingControllerBase::AdvertisingService_OnImpressionDataReceive(Service service, AdModule module,
                                                                           Text json, Text adIdentifier,
                                                                           float revenue) {
    analyticsTracker->SendImpressionDataReceive(service, module, json, adIdentifier, revenue);
    LogReport(service, "ImpressionDataReceive", module, adIdentifier, ";");
}

void AdvertisingControllerBase::AdvertisingService_OnAdRequested(Service service, AdModule module,
                                                                 Text adIdentifier) {
    analyticsTracker->SendAdRequested(service, module, adIdentifier);
    LogReport(service, "AdRequested", module, adIdentifier, "");
}

void AdvertisingControllerBase::AdvertisingService_OnAdRespond(Service service, AdModule module, int delay,
                                                               Result result, const AdError& error,
                                                               Text adIdentifier) {
    // Stored before the event is raised, so that listeners already find the new identifier. A
    // failed answer leaves the last good one in place.
    if (result == Result::Success) {
        RememberUnitId(service, adIdentifier);
    }
    if (IsTracked(service)) {
        analyticsTracker->SendAdRespond(service, module, delay, result, error, adIdentifier);
    }
    LogReport(service, "AdRespond", module, adIdentifier, Outcome(result, error, delay));
    OnAdRespond.Raise(module, delay, result, error, adIdentifier);
}

void AdvertisingControllerBase::AdvertisingService_OnAdExpire(Service service, AdModule module, int delay,
                                                              Text adIdentifier) {
    analyticsTracker->SendAdExpire(service, module, delay, adIdentifier);
    LogReport(service, "AdExpire", module, adIdentifier, Base::Format("; Delay = {0}", delay));
}

void AdvertisingControllerBase::AdvertisingService_OnAdShow(Service service, AdModule module, Result result,
                                                            int delay, const AdError& error,
                                                            Text adIdentifier) {
    // A copy: the callback may begin the next request.
    const std::string placement = advertisingPlacement;
    if (IsTracked(service)) {
        analyticsTracker->SendAdShow(service, module, result, delay, error, adIdentifier, placement);
    }
    // An ad that failed to show will not be hidden, so the request is answered here instead of in
    // the hide handler. The flag is cleared first, or a callback that asks for another ad would be
    // refused. After a success both the flag and the callback stay until the hide.
    if (result == Result::Error) {
        _isShowing = false;
        TakeCallback()(result);
    }
    LogReport(service, "AdShow", module, adIdentifier, Outcome(result, error, delay));
    OnAdShow.Raise(module, result, delay, error, adIdentifier, placement);
}

void AdvertisingControllerBase::AdvertisingService_OnAdHide(Service service, AdModule module, Result result,
                                                            const AdError& error, Text adIdentifier) {
    _isShowing = false;
    // Taken first: a listener may begin the next request.
    const AdResultCallback callback = TakeCallback();
    LogReport(service, "AdHide", module, adIdentifier, Outcome(result, error));
    // Listeners hear of the hide before the requester does. If one of them starts a new show, that
    // show's callback sits in the field while the old one is still answered below.
    OnAdHide.Raise(module, result, error, adIdentifier);
    callback(result);
}

void AdvertisingControllerBase::AdvertisingService_OnAdClick(Service service, AdModule module,
                                                             Text adIdentifier) {
    if (IsTracked(service)) {
        analyticsTracker->SendAdClick(service, module, adIdentifier, advertisingPlacement);
    }
    LogReport(service, "AdClick", module, adIdentifier, ";");
    OnAdClick.Raise(module, adIdentifier, advertisingPlacement);
}

template <class T>
void AdvertisingController<T>::Initialize(const Abstraction::AdvertisingServices& services,
                                          const AdAnalyticsTracker& tracker) {
    // Only the address is kept, so the tracker must outlive the controller.
    analyticsTracker = &tracker;
    for (const auto& service : services) {
        if (const auto implementor = FirstImplementor<T>(*service)) {
            // Being offered is not enough to be asked for ads: the info waits here until its
            // service reports success. The unit identifier stays empty until an ad has loaded.
            _offeredServices.push_back(std::make_shared<AdvertisingServiceInfo<T>>(service, implementor, ""));
            service->OnServiceInitialized.Add(this, &AdvertisingController::Service_OnServiceInitialized);
            SubscribeOnServiceEvents(*implementor);
        }
    }
}

template <class T>
void AdvertisingController<T>::Service_OnServiceInitialized(
    General::ServicesInitialization::IInitializable& service, General::InitializationStatus status) {
    // The subscription survives a failure, so a later successful attempt by the same service still
    // counts.
    if (status != General::InitializationStatus::Success) {
        return;
    }
    // Unsubscribing after a success keeps a repeated report from listing the service twice.
    service.OnServiceInitialized.Remove(this, &AdvertisingController::Service_OnServiceInitialized);
    const std::lock_guard lock(_servicesMutex);
    for (const Info& info : _offeredServices) {
        if (info->advertisingService.get() == &service) {
            // Services are listed in the order they started, not the order given to Initialize,
            // and FindReady asks them in this order. The info is shared with the offered list, not
            // duplicated.
            advertisingServiceInfos.push_back(info);
        }
    }
}

template <class T>
auto AdvertisingController<T>::StartedServices() const -> std::vector<Info> {
    // The lock covers just the copying. Callers then loop over their own list, so a service that
    // starts meanwhile cannot upset the loop, and no call into a service is made with the mutex
    // held.
    const std::lock_guard lock(_servicesMutex);
    return advertisingServiceInfos;
}

template <class T>
void AdvertisingController<T>::RememberUnitId(Service service, Text adIdentifier) {
    // The list is a copy but its infos are shared, so the identifier reaches the real one. For a
    // service that has not started nothing matches, and the identifier is dropped.
    for (const Info& info : StartedServices()) {
        if (info->advertisingService.get() == &service) {
            info->unitId = adIdentifier;
        }
    }
}

// Stops at the first service with an ad. Of three started services where only the second is ready,
// the first is reported to the tracker as unavailable, the second as available, and the third is
// not asked. Null means that none had an ad.
template <class T>
auto AdvertisingController<T>::FindReady(bool (T::*isReady)() const, Text placement) const -> Info {
    for (const Info& info : StartedServices()) {
        const T& implementor = *info->controlledElement;
        const bool hasAd = (implementor.*isReady)();
        analyticsTracker->SendAdAvailabilityCheck(*info->advertisingService, implementor.AdModule(), hasAd,
                                                  placement);
        if (hasAd) {
            return info;
        }
    }
    return nullptr;
}

// A null result means that the callback has already been answered; with any other the caller must
// go on to start the show on the returned service, because the flag is already set.
template <class T>
auto AdvertisingController<T>::BeginFullScreenShow(Text placement, AdResultCallback callback,
                                                   const Base::Callback<Info()>& findReady) -> Info {
    // Refused before anything is stored, so the placement and callback of a show in progress stay
    // intact.
    if (IsShowing() || StartedServices().empty()) {
        callback(Result::NotAvailable);
        return nullptr;
    }
    SetPlacement(placement);
    advertisingHideCallback = std::move(callback);
    const Info info = findReady();
    if (info) {
        // Flag and callback are both in place before the service is told to show. It may report a
        // failure from within that call, and the handler has to find the callback and clear the
        // flag.
        SetIsShowing(true);
    } else {
        TakeCallback()(Result::NotAvailable);
    }
    return info;
}

// The template's members are defined in this source file, so other files can link only against the
// kinds instantiated here. A new kind of ad needs its own line.
template class AdvertisingController<InterstitialModuleImplementor>;
template class AdvertisingController<RewardedVideoModuleImplementor>;
template class AdvertisingController<BannerModuleImplementor>;
template class AdvertisingController<CrossPromoModuleImplementor>;

auto InterstitialController::IsInterstitialAvailable(Text placement) const -> Info {
    return FindReady(&InterstitialModuleImplementor::IsInterstitialAvailable, placement);
}

void InterstitialController::ShowInterstitial(Text placement, AdResultCallback callback) {
    // Capturing by reference is fine because the search runs before BeginFullScreenShow returns.
    const auto findReady = [&] { return IsInterstitialAvailable(placement); };
    if (const Info info = BeginFullScreenShow(placement, std::move(callback), findReady)) {
        info->controlledElement->ShowInterstitial(placement);
    }
}

void InterstitialController::HideInterstitial(const AdResultCallback& callback) {
    RefuseToHide(callback, "HideInterstitial method for IInterstitial not implemented");
}

auto RewardedVideoController::IsRewardedVideoAvailable(Text placement) const -> Info {
    return FindReady(&RewardedVideoModuleImplementor::IsVideoAvailable, placement);
}

void RewardedVideoController::ShowVideo(Text placement, AdResultCallback callback) {
    const auto findReady = [&] { return IsRewardedVideoAvailable(placement); };
    if (const Info info = BeginFullScreenShow(placement, std::move(callback), findReady)) {
        info->controlledElement->ShowVideo(placement);
    }
}

void RewardedVideoController::HideRewardedVideo(const AdResultCallback& callback) {
    RefuseToHide(callback, "HideRewardedVideo method for IRewardedVideo not implemented");
}

auto BannerController::IsBannerAvailable(Text placement) const -> Info {
    return FindReady(&BannerModuleImplementor::IsBannerAvailable, placement);
}

void BannerController::ShowBanner(Text placement, AdResultCallback callback) {
    // An empty placement keeps the one from before. A new one is taken even while a banner is up,
    // and later clicks are then reported under it.
    if (!placement.empty()) {
        SetPlacement(placement);
    }
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(AdResultCallback callback) {
    advertisingHideCallback = callback;
    if (IsShowing()) {
        // The banner on the screen serves the new request too, so no service is asked.
        callback(Result::Success);
    } else if (const Info info = IsBannerAvailable(Placement())) {
        // Set ahead of the call for the same reason as with full-screen ads: a failure reported
        // from within it must be able to clear the flag.
        SetIsShowing(true);
        activeBannerServiceInfo = info;
        info->controlledElement->ShowBanner(Placement());
    } else {
        callback(Result::NotAvailable);
    }
}

// Hiding when no banner is up counts as a success, so callers need not check first.
void BannerController::HideBanner(const AdResultCallback& callback) {
    if (IsShowing()) {
        if (!activeBannerServiceInfo) {
            callback(Result::Error);
            CustomDebug::Log("No active banner showing");
            return;
        }
        SetIsShowing(false);
        // The field is emptied before the service is called, so anything it reports from within
        // HideBanner finds no active banner. The exchanged pointer keeps the info alive until the
        // call is over.
        std::exchange(activeBannerServiceInfo, nullptr)->controlledElement->HideBanner();
    }
    callback(Result::Success);
}

// A successful show answers the banner's request here, after the base has raised its event, where
// a full-screen request would wait for the hide.
void BannerController::AdvertisingService_OnAdShow(Service service, AdModule module, Result result, int delay,
                                                   const AdError& error, Text adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, error, adIdentifier);
    std::exchange(advertisingHideCallback, nullptr)(result);
}

// Does its own search instead of using FindReady, so these checks send no availability events. It
// also brings the daily count up to date, which is why it cannot be const.
auto CrossPromoController::IsInterstitialAvailable(Text) -> Info {
    UpdateInterstitialDailyData();
    for (const Info& info : StartedServices()) {
        if (info->controlledElement->IsInterstitialAvailable()) {
            return info;
        }
    }
    return nullptr;
}

void CrossPromoController::ShowInterstitial(Text placement, AdResultCallback callback) {
    const auto findReady = [&] { return IsInterstitialAvailable(placement); };
    if (const Info info = BeginFullScreenShow(placement, std::move(callback), findReady)) {
        // By now the search has reset a count from an earlier day. Raising it before the call lets
        // the show handler find 1 for the first show of a day, even if the service reports from
        // within the call.
        SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
        info->controlledElement->ShowInterstitial();
    }
}

// The day runs from its first show, not from midnight. With a first show at second 1,000,000 the
// count still stands at 1,086,400, exactly a day later, and goes back to 0 at 1,086,401. The
// stored time stays old until the next first show, so the day keeps counting as over until then.
void CrossPromoController::UpdateInterstitialDailyData() {
    const std::int64_t now = static_cast<int>(Engine::Time::UnixSeconds());
    // This may run in every frame, so a stored count of 0 is not written again; a missing one is.
    const bool isStoredZero = Engine::Prefs::HasKey(TIMES_SHOWN_KEY) && CountInterstitialShownPerDay() == 0;
    if (now - FirstInterstitialShownDataInSeconds() > SECONDS_PER_DAY && !isStoredZero) {
        SetCountInterstitialShownPerDay(0);
    }
}

int CrossPromoController::CountInterstitialShownPerDay() const {
    return Engine::Prefs::GetInt(TIMES_SHOWN_KEY);
}

void CrossPromoController::SetCountInterstitialShownPerDay(int count) {
    Engine::Prefs::SetInt(TIMES_SHOWN_KEY, count);
}

int CrossPromoController::FirstInterstitialShownDataInSeconds() const {
    // With no show stored, -1 lies more than a day before any present time, so the count is set to
    // 0 at the first update.
    return Engine::Prefs::GetInt(FIRST_SHOWN_KEY, -1);
}

void CrossPromoController::SetFirstInterstitialShownDataInSeconds(int seconds) {
    Engine::Prefs::SetInt(FIRST_SHOWN_KEY, seconds);
}

void CrossPromoController::AdvertisingService_OnAdShow(Service service, AdModule module, Result result,
                                                       int delay, const AdError& error, Text adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, error, adIdentifier);
    // Only the first show sets the start of the day. If the second or third did too, the day would
    // move along with each show and the count might not be reset.
    if (CountInterstitialShownPerDay() == 1) {
        SetFirstInterstitialShownDataInSeconds(static_cast<int>(Engine::Time::UnixSeconds()));
    }
}

}  // namespace Modules::Advertising
