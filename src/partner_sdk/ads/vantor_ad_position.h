#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "partner_sdk/ads/ad_enums.h"

namespace Base {
class Value;
}

/// What the SDK's status messages have said so far: each overwrites only the members that it carries.
struct VantorADState {
    /// A message that cannot be read leaves the state `adError`.
    void SetAsJson(const Base::Value& node);

    ::VNADStateEnum VNADStateEnum = ::VNADStateEnum::adNone;
    ::VNADPositionEnum VNADPositionEnum = ::VNADPositionEnum::none;
    std::string SubType;
    /// Watched to the end.
    bool IsComplete = false;
    int AdViewConfigWidth = 0;
    int AdViewConfigHeight = 0;
    std::string AdPositionId;
    std::string AdErrcode;
    std::string AdErrmsg;
    int AdEcpm = 0;
    std::string AdEcpmCurrencyy;
};

/// The configured settings of one position.
struct VantorADPositionData {
    static constexpr float IntervalDefault = 60;
    static constexpr int SortDefault = 1;

    VantorADPositionData(std::int64_t startTime, std::int64_t endTime)
        : StartTime(startTime), EndTime(endTime) {}

    static bool ValidCheck(int adType, const std::string& channelAd, int subType);

    void SetAsJson(const Base::Value& node);
    void SetAdAdPositionId(std::string id) { AdPositionId = std::move(id); }
    void SetPriorityAndInterval(float interval, int sort);
    void ResetFirstFetch() { FirstFetch = false; }

    bool IsValid = false;
    ::VNADPositionEnum VNADPositionEnum = ::VNADPositionEnum::none;
    /// The ad unit that a fetch asks for.
    std::string ChannelAd;
    int SubType = std::numeric_limits<int>::min();
    std::string AdPositionId;
    /// The configuration's period, in seconds since 1970.
    std::int64_t StartTime;
    std::int64_t EndTime;
    /// The least seconds between two fetches.
    float Interval = IntervalDefault;
    /// Smaller is fetched first.
    int Sort = SortDefault;
    bool FirstFetch = true;
};

/// One place where an ad can be fetched and shown.
class VantorADPosition {
public:
    VantorADPosition(std::int64_t startTime, std::int64_t endTime, float preTime)
        : PreTime(preTime), VantorADPositionData(startTime, endTime) {}
    virtual ~VantorADPosition() = default;

    void SetAsJson(const Base::Value& node) { VantorADPositionData.SetAsJson(node); }
    void SetAdAdPositionId(std::string id) { VantorADPositionData.SetAdAdPositionId(std::move(id)); }
    void SetPriorityAndInterval(float interval, int sort);

    const std::string& AdPositionId() const { return VantorADPositionData.AdPositionId; }
    const std::string& ChannelAd() const { return VantorADPositionData.ChannelAd; }
    bool IsValid() const { return VantorADPositionData.IsValid; }
    ::VNADPositionEnum VNADPositionEnum() const { return VantorADPositionData.VNADPositionEnum; }
    int SubType() const { return VantorADPositionData.SubType; }
    std::int64_t StartTime() const { return VantorADPositionData.StartTime; }
    std::int64_t EndTime() const { return VantorADPositionData.EndTime; }
    int Sort() const { return VantorADPositionData.Sort; }
    /// As the logic's record has it now, whichever position its last message named.
    bool ADComplete() const { return VantorADState && VantorADState->IsComplete; }

    virtual void AdStateUpdata(std::shared_ptr<const ::VantorADState> record);
    /// Whether a fetch is allowed now; true uses that permission up.
    virtual bool WaitToFetch();

    ::VNADStateEnum VNADStateEnum = ::VNADStateEnum::adNone;
    /// The real time since start-up from which the interval counts.
    float PreTime;

private:
    ::VantorADPositionData VantorADPositionData;
    std::shared_ptr<const ::VantorADState> VantorADState;
};

/// One entry of an ad type's priority list.
struct VantorADPriority {
    void SetAsJson(const Base::Value& node);

    int Sort = 0;
    int SubType = 0;
};

/// One entry of the interval list.
struct VantorADInterval {
    /// An interval that is no whole number leaves the previous one.
    void SetAsJson(const Base::Value& node);

    std::string Adposition;
    int Interval = 0;
};
