/*
 * Loads the ad configuration and spreads its positions over the banner, reward and interstitial
 * logics. Init must come before InitData, since the logics have to exist when the answer arrives.
 * A good answer is parsed into positions, priorities and intervals, which UpdataADPosition joins
 * and hands to the logics before their first fetch. A bad answer or a failed request leads to a
 * limited number of retries. Afterwards OnAdCallBack passes each status message to the logic for
 * its ad type.
 */
#include "partner_sdk/ads/vantor_sdk_ad.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/time.h"
#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/utilities/vn_util.h"

namespace {

constexpr char SERVER_ID[] = "1";

// LogicFor must return a logic for each type listed here, because the loops use its result without
// a check.
constexpr VNADPositionEnum SCHEDULED_TYPES[] = {VNADPositionEnum::banner, VNADPositionEnum::reward,
                                                VNADPositionEnum::interstitial};

// Missing or unreadable text gives 0, so a period without an end time counts as over.
std::int64_t SecondsIn(const Base::Value& node) {
    return Base::TryParse<std::int64_t>(node.TextOr()).value_or(0);
}

// Looks up without inserting, unlike the map's own index operator.
template <class Key>
int ValueOr(const std::map<Key, int>& map, const Key& key, int fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

void VantorSDKAD::Init() {
    VantorADBannerLogic = ::VantorADBannerLogic::Instance();
    VantorADRewardLogic = ::VantorADRewardLogic::Instance();
    VantorADInterstitialLogic = ::VantorADInterstitialLogic::Instance();
    for (const VNADPositionEnum type : SCHEDULED_TYPES) {
        LogicFor(type)->GetTransform().SetParent(GetTransform());
    }
}

// Types without a logic, such as native, give an empty reference that callers outside the
// SCHEDULED_TYPES loops must check.
Engine::Ref<VantorADLogicBase> VantorSDKAD::LogicFor(VNADPositionEnum type) const {
    switch (type) {
        case VNADPositionEnum::banner:
            return VantorADBannerLogic;
        case VNADPositionEnum::reward:
            return VantorADRewardLogic;
        case VNADPositionEnum::interstitial:
            return VantorADInterstitialLogic;
        default:
            return {};
    }
}

// Clears its own flag, so later calls neither request again nor replace the listener.
void VantorSDKAD::InitData() {
    if (!InitOnces) {
        return;
    }
    RequestConfiguration();
    VNSDK::Instance().SetAdListener({this, &VantorSDKAD::OnAdCallBack});
    InitOnces = false;
}

void VantorSDKAD::RequestConfiguration() {
    VNSDK::Instance().initAd(SERVER_ID, {this, &VantorSDKAD::OnLoadAdSuccess},
                             {this, &VantorSDKAD::OnLoadAdFail});
}

// An answer that was delivered but cannot be used is treated like a failed request, retries
// included.
void VantorSDKAD::OnLoadAdSuccess(const std::string& message) {
    if (LoadAdSuccessParse(message)) {
        LoadAdSuccess();
    } else {
        LoadAdFail();
    }
}

void VantorSDKAD::OnLoadAdFail(const std::string& message) {
    LoadAdFailParse(message);
    LoadAdFail();
}

void VantorSDKAD::LoadAdSuccess() {
    VNSDKInitEnum = ::VNSDKInitEnum::Sucess;
    // Has to precede the fetches: it sorts the positions, and FetchAd does nothing before that.
    UpdataADPosition();
    for (const VNADPositionEnum type : SCHEDULED_TYPES) {
        LogicFor(type)->FetchAd();
    }
}

void VantorSDKAD::LoadAdFail() {
    VNSDKInitEnum = ::VNSDKInitEnum::Fail;
    // Counts down on each failure: a value of 2 allows two retries, and the third failure ends at
    // -1.
    if (--AdLoadAgainTimes >= 0) {
        StartRoutine(WaitToLogin());
    }
}

Engine::Routine VantorSDKAD::WaitToLogin() {
    co_await Engine::Seconds(WaitToLoginTime);
    // Checked after the wait, as the configuration may have loaded in the meantime.
    if (!Sucess()) {
        RequestConfiguration();
    }
}

// Needs the word success, at least one period and a priority list; intervals are optional. An
// answer with no current period still succeeds but adds no positions.
bool VantorSDKAD::LoadAdSuccessParse(const std::string& message) {
    const Base::Value answer = VNUtil::Parse(message);
    const Base::Value& periods = answer["data"];
    if (answer["message"].TextOr() != "success" || !periods.IsArray() || periods.Size() == 0) {
        return false;
    }
    const std::int64_t now = VNUtil::NowTimestampSecond();
    for (const Base::Value& period : periods.Items()) {
        const std::int64_t start = SecondsIn(period["start_time"]);
        const std::int64_t end = SecondsIn(period["end_time"]);
        // Both ends belong to the period, so one that ends this very second still counts.
        if (start <= now && now <= end) {
            ParseADPosition(period, start, end);
        }
    }
    const Base::Value& priorityLists = answer["priority_configs"];
    if (!priorityLists.IsArray()) {
        return false;
    }
    for (const Base::Value& list : priorityLists.Items()) {
        ParseADPriority(list);
    }
    ParseADInterval(answer["interval_configs"]);
    return true;
}

void VantorSDKAD::LoadAdFailParse(const std::string& message) {
    VNDebug::LogT("No ad configuration: {0}", VNUtil::Parse(message)["message"].TextOr());
}

// The positions are JSON text inside the period, an object keyed by position id. Invalid entries
// are skipped without rejecting the others.
bool VantorSDKAD::ParseADPosition(const Base::Value& node, std::int64_t startTime, std::int64_t endTime) {
    const Base::Value positions = VNUtil::Parse(node["ad_position"].TextOr());
    if (!positions.IsObject()) {
        return false;
    }
    // Intervals count from this moment, though a position's first fetch does not wait for its
    // interval.
    const auto now = static_cast<float>(Engine::Time::RealTimeSinceStart());
    for (const auto& [id, settings] : positions.Members()) {
        const auto position = std::make_shared<VantorADPosition>(startTime, endTime, now);
        position->SetAsJson(settings);
        position->SetAdAdPositionId(id);
        // An answer that failed further on has left its positions; a copy would never get a status.
        if (position->IsValid() && !IsListed(*position)) {
            VantorADPositions.push_back(position);
        }
    }
    return true;
}

// The period is part of the match, so one id in two overlapping periods gives two positions.
bool VantorSDKAD::IsListed(const VantorADPosition& position) const {
    return std::any_of(VantorADPositions.begin(), VantorADPositions.end(), [&](const auto& listed) {
        return listed->AdPositionId() == position.AdPositionId() &&
               listed->StartTime() == position.StartTime() && listed->EndTime() == position.EndTime();
    });
}

void VantorSDKAD::ParseADPriority(const Base::Value& node) {
    // Creates an empty map for a type seen for the first time and adds to the existing one
    // otherwise, so several lists for one type are merged.
    std::map<int, int>& sorts = VantorADPriority[node["ad_type"].IntOr(0)];
    if (!node["priority"].IsArray()) {
        return;
    }
    ::VantorADPriority entry;
    for (const Base::Value& item : node["priority"].Items()) {
        entry.SetAsJson(item);
        // The smallest value wins: 3 and then 2 for one sub type gives 2. The right side is
        // evaluated before the index operator inserts the key, so a new sub type is compared with
        // itself and not with 0.
        sorts[entry.SubType] = std::min(entry.Sort, ValueOr(sorts, entry.SubType, entry.Sort));
    }
}

void VantorSDKAD::ParseADInterval(const Base::Value& array) {
    if (!array.IsArray()) {
        return;
    }
    // One record for all entries, so that an unreadable interval inherits the one before it.
    ::VantorADInterval entry;
    for (const Base::Value& item : array.Items()) {
        entry.SetAsJson(item);
        // The longest interval wins: 30 and then 45 for one position gives 45. An unreadable first
        // entry has nothing to inherit and counts as 0.
        VantorADInterval[entry.Adposition] =
            std::max(entry.Interval, ValueOr(VantorADInterval, entry.Adposition, entry.Interval));
    }
}

// Positions without a configured interval or sort get the defaults. Those whose type has no logic
// are given their settings but never handed on.
void VantorSDKAD::UpdataADPosition() {
    for (const auto& position : VantorADPositions) {
        const VNADPositionEnum type = position->VNADPositionEnum();
        const int interval = ValueOr(VantorADInterval, position->AdPositionId(), DefualtInterval);
        const int sort = ValueOr(VantorADPriority[static_cast<int>(type)], position->SubType(), DefualtSort);
        position->SetPriorityAndInterval(static_cast<float>(interval), sort);
        if (const auto logic = LogicFor(type)) {
            logic->AddADPosition(position);
        }
    }
    // Sorting waits until all positions are handed out, because it also sets HaveADPos.
    for (const VNADPositionEnum type : SCHEDULED_TYPES) {
        LogicFor(type)->SortADPositionPriority();
    }
}

// A std::exception from parsing or from a logic is logged and stops here instead of reaching the
// SDK's callback. Messages of a type without a logic are dropped.
void VantorSDKAD::OnAdCallBack(const std::string& msg) {
    try {
        const Base::Value node = VNUtil::Parse(msg);
        if (const auto logic = LogicFor(VNUtil::GetVNADPositionEnum(node["ad_type"].TextOr()))) {
            logic->OnAdCallBack(node);
        }
    } catch (const std::exception& error) {
        VNDebug::Log(error.what());
    }
}
