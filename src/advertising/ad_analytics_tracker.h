#pragma once

#include "advertising/advertising_data.h"

namespace Modules::Advertising {

/// Turns the networks' reports into analytics events. Banners reload all the time, so only their shows,
/// clicks and impressions are sent.
class AdAnalyticsTracker {
public:
    using Service = const IAdvertisingService&;
    using Text = const std::string&;

    void SetAdvertisingAvailabilityEventInfo(SecondsByModule intervals) {
        advertisingAvailabilityEventInfo = std::move(intervals);
    }

    void SendAdRequested(Service service, AdModule module, Text adIdentifier) const;
    void SendAdRespond(Service service, AdModule module, int delay, AdActionResultType result,
                       const AdError& error, Text adIdentifier) const;
    void SendImpressionDataReceive(Service service, AdModule module, Text json, Text adIdentifier,
                                   float revenue) const;
    void SendAdShow(Service service, AdModule module, AdActionResultType result, int delay,
                    const AdError& error, Text adIdentifier, Text placement) const;
    void SendAdClick(Service service, AdModule module, Text adIdentifier, Text placement) const;
    void SendAdExpire(Service service, AdModule module, int delay, Text adIdentifier) const;
    /// At most one for a kind and placement in the kind's interval, even across runs; none without an
    /// interval.
    void SendAdAvailabilityCheck(Service service, AdModule module, bool available, Text placementName) const;

private:
    SecondsByModule advertisingAvailabilityEventInfo;
};

}  // namespace Modules::Advertising
