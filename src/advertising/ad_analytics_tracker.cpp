/*
 * Turns what the ad services report into analytics events, each with the service's name and,
 * except for impression data, a short name for the kind of ad. Availability checks are also held
 * to an interval: the time of the last one sent is kept in CustomPrefs and compared with the
 * interval set for that kind, so the intervals have to be set before any check can go out.
 */
#include "advertising/ad_analytics_tracker.h"

#include "base/text.h"
#include "device_services/analytics/common_events.h"
#include "engine/core/time.h"
#include "services/custom_prefs.h"

namespace Modules::Advertising {

namespace {

namespace Events = Analytics::CommonEvents;

constexpr const char* LAST_SEND_KEY = "last_send_{0}_{1}";

// These names go into the events and into the stored keys, so a changed name also loses touch with
// the time saved under the old one. A value outside the four cases gives an empty string.
std::string TypeOf(AdModule module) {
    switch (module) {
        case AdModule::None:
            return "None";
        case AdModule::Banner:
            return "banner";
        case AdModule::Interstitial:
            return "interstitial";
        case AdModule::RewardedVideo:
            return "video";
    }
    return {};
}

}  // namespace

void AdAnalyticsTracker::SendAdRequested(Service service, AdModule module, Text adIdentifier) const {
    if (module != AdModule::Banner) {
        Events::SendAdRequest(service.ServiceName(), TypeOf(module), adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdRespond(Service service, AdModule module, int delay, AdActionResultType result,
                                       const AdError& error, Text adIdentifier) const {
    if (module != AdModule::Banner) {
        Events::SendAdRespond(service.ServiceName(), TypeOf(module), delay, ToString(result), error,
                              adIdentifier);
    }
}

void AdAnalyticsTracker::SendImpressionDataReceive(Service service, AdModule, Text json, Text adIdentifier,
                                                   float revenue) const {
    // The event carries no kind of ad, which is why that parameter is left unnamed.
    Events::SendImpressionData(service.ServiceName(), json, adIdentifier, revenue);
}

void AdAnalyticsTracker::SendAdShow(Service service, AdModule module, AdActionResultType result, int delay,
                                    const AdError& error, Text adIdentifier, Text placement) const {
    Events::SendAdShow(service.ServiceName(), TypeOf(module), ToString(result), delay, error, adIdentifier,
                       placement);
}

void AdAnalyticsTracker::SendAdClick(Service service, AdModule module, Text adIdentifier,
                                     Text placement) const {
    Events::SendAdClick(service.ServiceName(), TypeOf(module), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(Service service, AdModule module, int delay, Text adIdentifier) const {
    if (module != AdModule::Banner) {
        Events::SendAdExpire(service.ServiceName(), TypeOf(module), delay, adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(Service service, AdModule module, bool available,
                                                 Text placementName) const {
    const auto interval = advertisingAvailabilityEventInfo.find(module);
    if (module == AdModule::Banner || interval == advertisingAvailabilityEventInfo.end()) {
        return;
    }
    // The key holds neither the service nor the answer: a rewarded video checked at "shop" uses
    // last_send_video_shop whichever service was asked. With an interval of 60, a check 59 seconds
    // after the last one sent is dropped, even if the availability has changed, and one after 60
    // seconds is sent.
    const std::string key = Base::Format(LAST_SEND_KEY, TypeOf(module), placementName);
    const Base::DateTime now = Engine::Time::Now();
    if ((now - CustomPrefs::GetDateTime(key)).TotalSeconds() >= interval->second) {
        Events::SendAdAvailabilityCheck(service.ServiceName(), TypeOf(module), available, placementName);
        // Only a check that was sent moves the time. If dropped ones did too, frequent checks
        // would keep putting the next event off.
        CustomPrefs::SetDateTime(key, now, true);
    }
}

}  // namespace Modules::Advertising
