#include "partner_sdk/analytics/vantor_big_query.h"

#include "base/errors.h"
#include "base/text.h"
#include "engine/core/time.h"
#include "partner_sdk/utilities/vn_util.h"
#include "partner_sdk/vantor_sdk_util.h"

namespace {

void RequireText(const std::string& text, const char* parameter, const char* message) {
    if (Base::IsBlank(text)) {
        throw Base::ArgumentNullError(parameter, message);
    }
}

}  // namespace

void VantorBigQueryTracker::SetActiveGroups(const std::vector<std::string>& groups) {
    ActiveGroupIds = std::set(groups.begin(), groups.end());
}

std::unique_ptr<IVantorBigQueryEventBuilder> VantorBigQueryTracker::CreateBuilder(const std::string& groupId,
                                                                                  const std::string& eventId,
                                                                                  bool /*forceActive*/) {
    RequireText(groupId, "groupId", "Event group ID can't be null or empty!");
    RequireText(eventId, "eventId", "Event ID can't be null or empty!");
    EventID = Base::Format("{0}-{1}", groupId, eventId);
    auto builder = std::make_unique<VantorBigQueryEventBuilder>(*this);
    builder->SetGroupId(groupId).SetEventId(eventId);
    return builder;
}

void VantorBigQueryTracker::ConfigureBuilder(IVantorBigQueryEventBuilder& builder) {
    builder.SetTime(UtcNowMilliseconds())
        .SetTimeZoneOffset(static_cast<int>(TimeZoneOffset().TotalMilliseconds()))
        .SetSessionId(SessionId());
}

void VantorBigQueryTracker::AddEvent(int eventID, const std::string& data) {
    if (IsDisabled()) {
        return;
    }
    RequireText(data, "data", "Event data can't be null or empty!");
    VantorSDKUtil::Instance()->AdCustomizeEvent(eventID, data);
}

bool VantorBigQueryTracker::IsGroupActive(const std::string& groupId) const {
    return !IsDisabled() && (EnableAllGroups() || ActiveGroupIds.contains(groupId));
}

std::int64_t VantorBigQueryTracker::UtcNowMilliseconds() {
    return VNUtil::NowTimestampMillisecond();
}

Base::TimeSpan VantorBigQueryTracker::TimeZoneOffset() {
    const Base::DateTime now = Engine::Time::UtcNow();
    return now.ToLocalTime() - now;
}

bool VantorBigQueryEventBuilder::Add(int eventID) {
    _tracker.ConfigureBuilder(*this);
    _tracker.AddEvent(eventID, Base::ToJson(Data));
    return true;
}

IVantorBigQueryEventBuilder& VantorBigQueryEventBuilder::Set(std::string_view member, Base::Value value) {
    Data.Set(member, std::move(value));
    return *this;
}
