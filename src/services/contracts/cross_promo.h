#pragma once

#include <string>

#include "base/event.h"

/// The contracts of advertising for our other games. The game ships without it.
namespace Modules::General::Abstraction {

class ICrossPromoAdData : public virtual Base::Object {
public:
    virtual std::string AppId() const = 0;
    virtual std::string AppName() const = 0;
    virtual std::string StoreId() const = 0;
    virtual std::string StoreUrl() const = 0;
    virtual std::string DeepLink() const = 0;
    virtual std::string VideoPortraitUrl() const = 0;
    virtual std::string VideoLandscapeUrl() const = 0;
    virtual std::string CampaignName() const = 0;
    virtual std::string CampainId() const = 0;
    virtual std::string ClickLookbackPeriod() const = 0;
    virtual std::string ViewthroughLookbackPeriod() const = 0;
    virtual std::string MediaSource() const = 0;
    virtual std::string PortraitContentName() const = 0;
    virtual std::string PromotionId() const = 0;
    virtual std::string PromotionName() const = 0;
    virtual std::string LandscapeContentName() const = 0;
    virtual std::string CurrentAppId() const = 0;
};

class ICrossPromoTracker : public virtual Base::Object {
public:
    Base::Event<> OnConversionDataReceived;

    virtual std::string CampaignName() const = 0;
    virtual void Initialize() = 0;
    virtual void TrackImpression(const ICrossPromoAdData& data, const std::string& placement,
                                 const std::string& version) = 0;
    virtual void TrackClickAndOpenStore(const ICrossPromoAdData& data, const std::string& placement,
                                        const std::string& version) = 0;
    virtual void TrackAdShow(const std::string& eventName, const std::string& status,
                             const ICrossPromoAdData& data, bool isWatched) = 0;
};

}  // namespace Modules::General::Abstraction
