#include "partner_sdk/analytics/vantor_sdk_event.h"

#include "base/serializer.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "partner_sdk/analytics/vantor_big_query.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "partner_sdk/vantor_sdk_util.h"

namespace {

constexpr char FIRST_RUN_KEY[] = "VNFirstRun";
constexpr char FIRST_RUN_TIME_KEY[] = "VNFirstRunTime";

// The partner's servers expect this spelling.
constexpr char VNEvnetIdValue[] = "evnet_id";
constexpr char VNRegtimeValue[] = "regtime";
constexpr char VNAppVersion[] = "app_version";

int ReadId(const std::optional<std::string>& text, std::string_view name) {
    if (const auto id = Base::TryParse<int>(text.value_or(""))) {
        return *id;
    }
    throw Base::FormatError(Base::Format("The partner's configuration has no numeric \"{0}\".", name));
}

Base::Value TextOrNull(const std::optional<std::string>& text) {
    return text ? Base::Value(*text) : Base::Value();
}

void StampFirstRun() {
    if (Engine::Prefs::GetInt(FIRST_RUN_KEY) == 0) {
        Engine::Prefs::SetInt(FIRST_RUN_KEY, 1);
        Engine::Prefs::SetString(FIRST_RUN_TIME_KEY, Base::NumberText(VantorSDKEvent::TimeStamp()));
        Engine::Prefs::Save();
    }
}

}  // namespace

void VantorAliyunEventData::Describe(Base::TypeBuilder<VantorAliyunEventData>& type) {
    using Record = VantorAliyunEventData;
    type.Field("app_id", &Record::app_id)
        .Field("distributor_id", &Record::distributor_id)
        .Field("platform_id", &Record::platform_id)
        .Field("channel_id", &Record::channel_id)
        .Field("event_id", &Record::event_id)
        .Field("event_date", &Record::event_date)
        .Field("event_time", &Record::event_time)
        .Field("open_id", &Record::open_id)
        .Field("server_id", &Record::server_id)
        .Field("role_id", &Record::role_id)
        .Field("role_name", &Record::role_name)
        .Field("role_level", &Record::role_level)
        .Field("log_data", &Record::log_data)
        .Field("is_test", &Record::is_test);
}

VantorSDKEvent::VantorSDKEvent() : VantorBigQuery(std::make_unique<VantorBigQueryTracker>()) {}

VantorSDKEvent::~VantorSDKEvent() = default;

void VantorSDKEvent::InitData() {
    if (InitOnces) {
        FillConstantMembers();
        InitOnces = false;
    }
    StampFirstRun();
    VNFirstRun = Engine::Prefs::GetString(FIRST_RUN_TIME_KEY);
    ReadyToSend = true;
}

void VantorSDKEvent::FillConstantMembers() {
    const VantorConfigData& config = VantorSDKUtil::Instance()->VantorConfigData;
    VantorEventData.app_id = ReadId(config.app_id, VantorConfigData::App_id_Key);
    VantorEventData.distributor_id = ReadId(config.distributor_id, VantorConfigData::Distributor_id_Key);
    VantorEventData.platform_id = ReadId(config.platform_id, VantorConfigData::Platform_id_Key);
    VantorEventData.channel_id = ReadId(config.channel_id, VantorConfigData::Channel_id_Key);
    VantorEventData.open_id = VantorSDKInit::Instance()->Open_id;
}

void VantorSDKEvent::VNSendEvent(const std::string& eventName, const Parameters& parameters) {
    if (!ReadyToSend) {
        return;
    }
    VantorEventData.event_date = Engine::Time::Now().ToString("yyyy-MM-dd");
    VantorEventData.event_time = Engine::Time::UtcNow().ToString("yyyy-MM-dd HH:mm:ss");
    VantorEventData.log_data = LogData(eventName, parameters);
    VantorSDKUtil::Instance()->VNSendAliyun(
        eventName, Base::Serializer().ToJson(VantorEventData, Base::JsonLayout::Indented));
}

std::string VantorSDKEvent::LogData(const std::string& eventName, const Parameters& parameters) const {
    Base::Value data = Base::Value::Object(
        {{VNEvnetIdValue, eventName}, {VNRegtimeValue, VNFirstRun}, {VNAppVersion, TextOrNull(AppVersion)}});
    for (const auto& [name, value] : parameters) {
        if (!data.Has(name)) {
            data.Set(name, TextOrNull(value));
        }
    }
    return Base::ToJson(data, Base::JsonLayout::Indented);
}

std::uint32_t VantorSDKEvent::TimeStamp() {
    return static_cast<std::uint32_t>(Engine::Time::UnixSeconds());
}
