#include "base/errors.h"
#include "services/contracts/advertising.h"
#include "services/contracts/device.h"
#include "services/contracts/privacy.h"

namespace Modules::General {

namespace {

/// For an enumeration that counts from 0; a null name is a gap.
template <class Enum>
std::string NameOf(Enum value, std::initializer_list<const char*> names) {
    const auto index = static_cast<std::size_t>(value);
    const char* name = index < names.size() ? names.begin()[index] : nullptr;
    return name ? name : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string ServicesInitialization::ToString(InitializationStatus status) {
    return NameOf(status, {"None", "Success", "Failed", "Warning"});
}

namespace Abstraction {

std::string ToString(AdModule module) {
    return NameOf(module, {"None", "RewardedVideo", "Interstitial", nullptr, "Banner"});
}

std::string ToString(AdActionResultType result) {
    return NameOf(result, {"Error", "Success", "Skip", "NoInternet", "NotAvailable"});
}

AdAvailabilityParameter::AdAvailabilityParameter(AdModule module, std::string name, AdPlacementCheck check,
                                                 int priority)
    : _module(module), _name(std::move(name)), _check(std::move(check)), _priority(priority) {}

AdPlacementModel::AdPlacementModel(AdModule module, std::string name, std::vector<std::string> keys,
                                   AdPlacementCheck checker)
    : AdPlacementModel(module, std::move(name), {}, std::move(keys), std::move(checker)) {}

AdPlacementModel::AdPlacementModel(AdModule module, std::string name, std::string existedName,
                                   std::vector<std::string> keys, AdPlacementCheck checker)
    : _module(module),
      _name(std::move(name)),
      _existedName(std::move(existedName)),
      _keys(std::move(keys)),
      _checker(std::move(checker)) {}

NotificationData::NotificationData(std::string id, std::string text, Base::DateTime date, int showCount,
                                   std::string title)
    : notificationId(std::move(id)),
      notificationTitle(std::move(title)),
      notificationText(std::move(text)),
      fireDate(date),
      notificationShowCount(showCount) {}

SamplingAbTestData::SamplingAbTestData()
    : SamplingDropEvents{"mopub_interstitial_availability_check",
                         "level_finish",
                         "sublevel_finish",
                         "level_start",
                         "sublevel_start",
                         "mopub_interstitial_request",
                         "mopub_interstitial_answer",
                         "mopub_video_request",
                         "mopub_video_answer",
                         "mopub_interstitial_show",
                         "mopub_video_show",
                         "mopub_video_availability_check",
                         "mopub_interstitial_click",
                         "mopub_video_click",
                         "mopub_banner_availability_check",
                         "mopub_banner_show",
                         "mopub_banner_click",
                         "af_mopub_video_reward_placement_show",
                         "af_mopub_video_reward",
                         "matches_count_1",
                         "matches_count_3",
                         "matches_count_7",
                         "matches_count_15",
                         "matches_count_30",
                         "sessions_count_3",
                         "matches_count_60",
                         "matches_count_80",
                         "matches_count_100",
                         "sessions_count_10",
                         "sessions_count_15",
                         "sessions_count_20",
                         "sessions_count_30",
                         "chests9_finish",
                         "chest_finish",
                         "lottery_finish",
                         "upgrade_purchased",
                         "collection_open_by_button",
                         "collection_item_selected",
                         "piggy_bank_finish",
                         "mopub_interstitial_try_show",
                         "mopub_interstitial_close",
                         "mopub_video_try_show",
                         "mopub_video_close",
                         "mopub_interstitial_expire",
                         "mopub_video_expire"} {}

namespace Privacy {

void PopupContentTexts::UpdateAll(std::string header, std::string message, std::string firstButtonText,
                                  std::string secondButtonText) {
    *this = {std::move(header), std::move(message), std::move(firstButtonText), std::move(secondButtonText)};
}

PopupContentTexts& PopupContentTexts::WithHeader(std::string text) {
    Header = std::move(text);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithMessage(std::string text) {
    Message = std::move(text);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithFirstButtonText(std::string text) {
    FirstButtonText = std::move(text);
    return *this;
}

PopupContentTexts& PopupContentTexts::WithSecondButtonText(std::string text) {
    SecondButtonText = std::move(text);
    return *this;
}

std::shared_ptr<PopupContentTexts> PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) const {
    switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
    }
    throw Base::ArgumentOutOfRangeError("systemPopupType");
}

}  // namespace Privacy
}  // namespace Abstraction
}  // namespace Modules::General
