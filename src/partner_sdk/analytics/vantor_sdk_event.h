#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "partner_sdk/vantor_singleton.h"

class VantorBigQueryTracker;

/// One record of the cloud log. Names and order are the wire format's.
struct VantorAliyunEventData {
    static void Describe(Base::TypeBuilder<VantorAliyunEventData>& type);

    int app_id = 0;
    int distributor_id = 0;
    int platform_id = 0;
    int channel_id = 0;
    int event_id = 0;
    /// Local.
    std::string event_date;
    /// UTC.
    std::string event_time;
    std::optional<std::string> open_id;
    std::string server_id;
    std::string role_id;
    std::string role_name;
    int role_level = 0;
    /// The event's parameters as JSON text.
    std::string log_data;
    int is_test = 0;
};

/// Where all analytics end: each event becomes one record of the partner's cloud log.
class VantorSDKEvent : public VantorMoveBehaviourSingleton<VantorSDKEvent> {
public:
    /// In the order they are written; an absent value is written as null.
    using Parameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

    VantorSDKEvent();
    ~VantorSDKEvent() override;

    /// Gets ready to send. Throws, and stays unready, when an id of the configuration is no number.
    void InitData() override;

    /// Dropped before the first login. Parameters cannot replace "evnet_id", "regtime" and "app_version".
    void VNSendEvent(const std::string& eventName, const Parameters& parameters);
    void SetAppVersion(std::optional<std::string> value) { AppVersion = std::move(value); }

    /// Whole seconds since 1970.
    static std::uint32_t TimeStamp();
    VantorBigQueryTracker& VNEvent() const { return *VantorBigQuery; }

private:
    void FillConstantMembers();
    std::string LogData(const std::string& eventName, const Parameters& parameters) const;

    VantorAliyunEventData VantorEventData;
    bool InitOnces = true;
    bool ReadyToSend = false;
    /// When the game first ran, in seconds since 1970.
    std::string VNFirstRun;
    std::optional<std::string> AppVersion;
    std::unique_ptr<VantorBigQueryTracker> VantorBigQuery;
};
