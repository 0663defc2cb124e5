/*
 * Connects the game to the partner's bridge for configuration, cloud log, account deletion and
 * play-time tips. `Init` loads the log settings, and `InitData` later reads the configuration,
 * tells its listeners and starts the log with those settings. Log records depend on both steps,
 * because they combine the project from the settings with a store name built from the
 * configuration. The play-time countdown runs separately, frame by frame.
 */
#include "partner_sdk/vantor_sdk_util.h"

#include "base/text.h"
#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/utilities/vn_util.h"

void VantorCloudLogSettings::Describe(Base::TypeBuilder<VantorCloudLogSettings>& type) {
    type.Field("Endpoint", &VantorCloudLogSettings::Endpoint)
        .Field("AccessKeyId", &VantorCloudLogSettings::AccessKeyId)
        .Field("AccessKeySecret", &VantorCloudLogSettings::AccessKeySecret)
        .Field("ProjectValue", &VantorCloudLogSettings::ProjectValue);
}

void VantorCancelAccountData::CancelAccountData(Base::Callback<void(bool)> action) {
    AccountDataResult = std::move(action);
    VNSDK::Instance().cancelAccountData({this, &VantorCancelAccountData::CancelAccountDataCallback});
}

void VantorCancelAccountData::CancelAccountDataCallback(const std::string& value) {
    // Stored before the callback runs, so the callback can read it here as well. A code of 5, for
    // instance, gives false.
    IsSuccess = Base::TryParse<int>(VNUtil::Parse(value)[Code_Key].TextOr()) == 0;
    // Taken out first: the callback may ask again.
    std::exchange(AccountDataResult, nullptr)(IsSuccess);
}

void VantorSDKUtil::Init() {
    VNSDK::Instance().setExitWindowListen({this, &VantorSDKUtil::ExitGame});
    // If the asset does not load, the settings keep their empty texts.
    if (const auto settings = Engine::Resources::Load<VantorCloudLogSettings>("VantorCloudLogSettings")) {
        _cloudLog = *settings;
    }
}

void VantorSDKUtil::InitData() {
    // `InitData` runs on every login success, but the store name below is appended to. With the
    // app id "42", a second pass would turn "app-42" into "app-4242".
    if (!InitOnces) {
        return;
    }
    if (const Base::Value node = VNUtil::Parse(VNSDK::Instance().getConfigKeys()); !node.IsNull()) {
        VantorConfigData.SetAsJson(node);
    }
    // Raised even when no configuration could be parsed, so listeners have to check `IsValid`. At
    // this point the store name still lacks the app id and the cloud log is not set up.
    VantorConfigDataUpdata.Raise();
    AppKeyValue += VantorConfigData.app_id.value_or("");
    VNSDK::Instance().initAliyunParameter(_cloudLog.Endpoint, _cloudLog.AccessKeyId,
                                          _cloudLog.AccessKeySecret);
    InitOnces = false;
}

void VantorSDKUtil::HandleFrame() {
    // Time stands still while the tips are off; switching them on again resumes the old countdown.
    if (!AntiAddiction) {
        return;
    }
    CurrentTime -= Engine::Time::DeltaTime();
    if (CurrentTime <= 0) {
        // Adding the interval keeps the overshoot, so tips do not drift: at -0.02 the next
        // countdown starts from 59.98.
        CurrentTime += AntiTime;
        ShowAntiAddiction();
    }
}

void VantorSDKUtil::OppoLeisure() {
    // Before the configuration is read the channel is `M_normal`, so an early call does nothing.
    if (MChannel() == MC::M_oppo) {
        VNSDK::Instance().oppoLeisure();
    }
}

void VantorSDKUtil::ShowPrivacyAgreement(const std::string& privacyName) {
    VNSDK::Instance().showPrivacyAgreement(privacyName);
}

void VantorSDKUtil::OpenSetPermissionsManagement() {
    VNSDK::Instance().setPermissionsManagement();
}

void VantorSDKUtil::CancelAccountData(Base::Callback<void(bool)> action) {
    VantorCancelAccountData.CancelAccountData(std::move(action));
}

void VantorSDKUtil::ShowAntiAddiction() {
    VNSDK::Instance().showTipView();
}

void VantorSDKUtil::ExitGame(const std::string&) {
    Engine::Application::Quit();
}

void VantorSDKUtil::CustomizeEvent(int eventId, const std::string& customizeEvent) {
    VNDebug::LogT("Custom event {0}: {1}", eventId, customizeEvent);
    VNSDK::Instance().customizeEvent(eventId, customizeEvent);
}

// Differs from `CustomizeEvent` only in its trace text; both reach the same bridge call.
void VantorSDKUtil::AdCustomizeEvent(int eventId, const std::string& customizeEvent) {
    VNDebug::LogT("Ad event {0}: {1}", eventId, customizeEvent);
    VNSDK::Instance().customizeEvent(eventId, customizeEvent);
}

void VantorSDKUtil::VNSendAliyun(const std::string& eventid, const std::string& json) {
    // The store name is passed twice, as the second and the fourth argument. Until `InitData` has
    // run it is the bare "app-".
    VNSDK::Instance().sendAliyun(_cloudLog.ProjectValue, AppKeyValue, eventid, AppKeyValue, json);
}
