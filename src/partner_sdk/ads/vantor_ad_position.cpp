/*
 * Reads ad settings and status messages from JSON and decides when a position may be fetched
 * again. VantorADPositionData holds a position's configured settings, and VantorADPosition adds
 * its current state and fetch time. The logic merges each message into one VantorADState and
 * passes that to the position named by it. Priority and interval entries are parsed on their own
 * and reach a position through SetPriorityAndInterval.
 */
#include "partner_sdk/ads/vantor_ad_position.h"

#include "base/errors.h"
#include "base/text.h"
#include "engine/core/time.h"
#include "partner_sdk/utilities/vn_util.h"

// Fields read before an error keep their new values; only the state is forced to adError.
void VantorADState::SetAsJson(const Base::Value& node) {
    try {
        if (const auto status = VNUtil::TextOf(node["ad_status"])) {
            VNADStateEnum = VNUtil::GetVNADStateEnum(*status);
        }
        if (const auto type = VNUtil::TextOf(node["ad_type"])) {
            VNADPositionEnum = VNUtil::GetVNADPositionEnum(*type);
        }
        SubType = node["sub_type"].TextOr(SubType);
        // A close message without this field keeps an earlier true, which ADComplete then reports
        // when the ad finishes.
        if (node.Has("is_complete")) {
            IsComplete = node["is_complete"].BoolOr(false);
        }
        AdPositionId = node["ad_position_id"].TextOr(AdPositionId);
        AdErrcode = node["ad_errcode"].TextOr(AdErrcode);
        AdErrmsg = node["ad_errmsg"].TextOr(AdErrmsg);
        // The view size is JSON text inside the message, so it is parsed separately; a missing
        // dimension becomes 0.
        if (const auto viewText = VNUtil::TextOf(node["ad_view_config"])) {
            const Base::Value view = Base::ParseJson(*viewText);
            AdViewConfigWidth = view["width"].IntOr(0);
            AdViewConfigHeight = view["height"].IntOr(0);
        }
    } catch (const Base::Error& error) {
        VNDebug::Log(error.what());
        VNADStateEnum = ::VNADStateEnum::adError;
    }
}

// Relies on the order of the enum: 1 (reward) to 4 (native) pass, while 0 (none) and 5 (later) do
// not.
bool VantorADPositionData::ValidCheck(int adType, const std::string& channelAd, int subType) {
    const auto type = static_cast<::VNADPositionEnum>(adType);
    return type >= ::VNADPositionEnum::reward && type <= ::VNADPositionEnum::native && !channelAd.empty() &&
           subType > 0;
}

// An error leaves IsValid false, though members read before it keep their values.
void VantorADPositionData::SetAsJson(const Base::Value& node) {
    try {
        const int adType = Base::Parse<int>(node["ad_type"].TextOr());
        VNADPositionEnum = static_cast<::VNADPositionEnum>(adType);
        ChannelAd = node["channel_ad"].TextOr();
        SubType = Base::Parse<int>(node["sub_type"].TextOr());
        IsValid = ValidCheck(adType, ChannelAd, SubType);
    } catch (const Base::Error& error) {
        VNDebug::Log(error.what());
        IsValid = false;
    }
}

void VantorADPositionData::SetPriorityAndInterval(float interval, int sort) {
    Interval = interval;
    Sort = sort;
}

void VantorADPosition::SetPriorityAndInterval(float interval, int sort) {
    VantorADPositionData.SetPriorityAndInterval(interval, sort);
}

// The state is copied, so it stays with this position, but the record is the logic's own and
// changes with later messages.
void VantorADPosition::AdStateUpdata(std::shared_ptr<const ::VantorADState> record) {
    VNADStateEnum = record->VNADStateEnum;
    VantorADState = std::move(record);
}

bool VantorADPosition::WaitToFetch() {
    // The first fetch leaves PreTime alone. Created at 5 seconds with an interval of 60, a
    // position may fetch at 6, then not before 65; a fetch at 65 moves the next to 125.
    if (VantorADPositionData.FirstFetch) {
        VantorADPositionData.ResetFirstFetch();
        return true;
    }
    const auto now = static_cast<float>(Engine::Time::RealTimeSinceStart());
    if (now - PreTime < VantorADPositionData.Interval) {
        return false;
    }
    PreTime = now;
    return true;
}

void VantorADPriority::SetAsJson(const Base::Value& node) {
    Sort = node["sort"].IntOr(0);
    SubType = node["sub_type"].IntOr(0);
}

// A missing position name becomes empty, whereas the interval keeps its value.
void VantorADInterval::SetAsJson(const Base::Value& node) {
    Adposition = node["ad_position"].TextOr();
    Interval = Base::TryParse<int>(node["interval"].TextOr()).value_or(Interval);
}
