#include "partner_sdk/utilities/vn_util.h"

#include <algorithm>
#include <span>

#include "base/errors.h"
#include "base/text.h"
#include "engine/core/time.h"

namespace {

// In the order of their enumerations.
constexpr std::string_view STATE_NAMES[] = {"adNone",
                                            "adFetch",
                                            VNStatic::AD_FETCH_SUCCESS,
                                            VNStatic::AD_FETCH_FAIL,
                                            "adShow",
                                            VNStatic::AD_SHOW_SUCCESS,
                                            VNStatic::AD_SHOW_FAIL,
                                            VNStatic::AD_CLOSE,
                                            VNStatic::AD_CLICK,
                                            VNStatic::AD_SHOW_COMPLETE,
                                            "adError",
                                            "adFinsh"};
constexpr std::string_view AD_TYPE_NAMES[] = {
    "none", VNStatic::AD_REWARD, VNStatic::AD_BANNER, VNStatic::AD_INTERSTITIAL, VNStatic::AD_NATIVE,
    "later"};

int NumberOf(std::string_view text, std::span<const std::string_view> names) {
    if (const auto named = std::find(names.begin(), names.end(), text); named != names.end()) {
        return static_cast<int>(named - names.begin());
    }
    if (const auto number = Base::TryParse<int>(text)) {
        return *number;
    }
    throw Base::ArgumentError(Base::Format("\"{0}\" is not a name that the ad logic knows.", text), "value");
}

}  // namespace

namespace VNUtil {

Base::Value Parse(std::string_view jsonData) {
    try {
        return Base::ParseJson(jsonData);
    } catch (const Base::FormatError& error) {
        VNDebug::Log(error.what());
        return nullptr;
    }
}

Base::Value JSONParse(const std::optional<std::string>& message) {
    return message ? Parse(*message) : Base::Value();
}

std::optional<std::string> TextOf(const Base::Value& node) {
    return node.IsNull() ? std::nullopt : std::optional(node.TextOr());
}

VNADStateEnum GetVNADStateEnum(std::string_view value) {
    return static_cast<VNADStateEnum>(NumberOf(value, STATE_NAMES));
}

VNADPositionEnum GetVNADPositionEnum(std::string_view value) {
    return static_cast<VNADPositionEnum>(NumberOf(value, AD_TYPE_NAMES));
}

std::int64_t NowTimestampMillisecond() {
    return Engine::Time::UtcNow().ToUnixMilliseconds();
}

std::int64_t NowTimestampSecond() {
    return Engine::Time::UnixSeconds();
}

}  // namespace VNUtil

namespace VantorNodeJsonUtils {

Base::Value EnsureJsonArray(const Base::Value& node) {
    return node.IsNull() || node.IsArray() ? node : Base::Value::Array({node});
}

Base::Value CreateJsonArray(const std::optional<std::vector<std::string>>& items) {
    return items ? Base::Value::Array(std::vector<Base::Value>(items->begin(), items->end())) : Base::Value();
}

std::optional<std::vector<std::string>> CreateList(const Base::Value& node) {
    const Base::Value array = EnsureJsonArray(node);
    if (array.IsNull()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const Base::Value& item : array.Items()) {
        texts.push_back(item.TextOr());
    }
    return texts;
}

std::optional<std::set<std::string>> CreateHashSet(const Base::Value& node) {
    const auto texts = CreateList(node);
    return texts ? std::optional(std::set(texts->begin(), texts->end())) : std::nullopt;
}

}  // namespace VantorNodeJsonUtils

void Vantor::Assert::IsTrue(bool expression, const std::string& message) {
    if (!expression) {
        throw Base::Error(message);
    }
}
