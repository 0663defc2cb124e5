#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "partner_sdk/ads/ad_enums.h"

/// Throughout the plug-in, a null value stands for "no JSON node".
namespace VNUtil {

/// Null for text that is not JSON.
Base::Value Parse(std::string_view jsonData);
Base::Value JSONParse(const std::optional<std::string>& message);
/// A number reads as its text; a missing member is absent.
std::optional<std::string> TextOf(const Base::Value& node);

/// By exact name or decimal number; anything else is an `ArgumentError`.
VNADStateEnum GetVNADStateEnum(std::string_view value);
VNADPositionEnum GetVNADPositionEnum(std::string_view value);

/// Since 1970, UTC.
std::int64_t NowTimestampMillisecond();
std::int64_t NowTimestampSecond();

}  // namespace VNUtil

/// Between JSON arrays and collections of text; what is absent stays absent.
namespace VantorNodeJsonUtils {

/// Wraps whatever is neither null nor an array.
Base::Value EnsureJsonArray(const Base::Value& node);
Base::Value CreateJsonArray(const std::optional<std::vector<std::string>>& items);
std::optional<std::vector<std::string>> CreateList(const Base::Value& node);
std::optional<std::set<std::string>> CreateHashSet(const Base::Value& node);

}  // namespace VantorNodeJsonUtils

/// The plug-in's trace, which this edition keeps silent.
namespace VNDebug {

constexpr bool IsDebug = false;
constexpr bool IsEventLog = false;

inline void Log(std::string_view /*message*/) {}

template <class... Arguments>
void LogT(std::string_view /*format*/, const Arguments&...) {}

}  // namespace VNDebug

/// Both throw a `Base::Error` with the message.
namespace Vantor::Assert {

void IsTrue(bool expression, const std::string& message);

/// For pointers, handles and optionals.
template <class Nullable>
void NotNull(const Nullable& argument, const std::string& message) {
    IsTrue(static_cast<bool>(argument), message);
}

}  // namespace Vantor::Assert

/// The words of the SDK's ad status messages.
namespace VNStatic {

constexpr char AD_FETCH_SUCCESS[] = "adFetchSuccess";
constexpr char AD_FETCH_FAIL[] = "adFetchFail";
constexpr char AD_SHOW_SUCCESS[] = "adShowSuccess";
constexpr char AD_SHOW_FAIL[] = "adShowFail";
constexpr char AD_CLOSE[] = "adClose";
constexpr char AD_CLICK[] = "adClick";
constexpr char AD_SHOW_COMPLETE[] = "adShowCmplete";
constexpr char AD_INTERSTITIAL[] = "interstitial";
constexpr char AD_BANNER[] = "banner";
constexpr char AD_REWARD[] = "reward";
constexpr char AD_NATIVE[] = "native";

}  // namespace VNStatic

/// The ids of the partner's custom events.
namespace VNEvent {

constexpr int QXEvent = 0;
constexpr int LoadAdSuccessID = 1;
constexpr int LoadAdFailID = 2;

}  // namespace VNEvent
