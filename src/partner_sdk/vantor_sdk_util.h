#pragma once

#include <string>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "partner_sdk/vantor_config_data.h"
#include "partner_sdk/vantor_singleton.h"

/// Where the cloud log goes: assets/settings/VantorCloudLogSettings.json. The repository's values are empty,
/// and an edition supplies its own. They must never be logged.
struct VantorCloudLogSettings : Engine::Asset {
    static void Describe(Base::TypeBuilder<VantorCloudLogSettings>& type);

    std::string Endpoint;
    std::string AccessKeyId;
    std::string AccessKeySecret;
    std::string ProjectValue;
};

/// Asks the partner to delete the player's account.
class VantorCancelAccountData : public Base::Tracked {
public:
    /// The members of the SDK's answer. The code 0 means that the account is gone.
    static constexpr char Code_Key[] = "code";
    static constexpr char Message_Key[] = "message";

    /// `action` later learns whether the account is gone. It replaces one that is still waiting.
    void CancelAccountData(Base::Callback<void(bool)> action);
    void CancelAccountDataCallback(const std::string& value);

    /// The outcome of the last answer.
    bool IsSuccess = false;

private:
    Base::Callback<void(bool)> AccountDataResult;
};

/// The partner's configuration, and the compliance features that the game's screens open.
class VantorSDKUtil : public VantorMoveBehaviourSingleton<VantorSDKUtil> {
public:
    void Init() override;
    /// The first time, reads the configuration and sets up the cloud log.
    void InitData() override;

    /// `M_normal` until the configuration has been read.
    MC MChannel() const { return VantorConfigData.MChannel; }
    /// The action runs when the configuration has been read.
    void AddVantorConfigDataAction(Base::Action action) { VantorConfigDataUpdata.Add(std::move(action)); }
    void RemovedVantorConfigDataAction(const Base::Action& action) { VantorConfigDataUpdata.Remove(action); }

    /// Opens the channel's leisure entry, on the one channel that has it.
    void OppoLeisure();
    /// "privacy_policy", "eula", "app_information" or "third_information".
    void ShowPrivacyAgreement(const std::string& privacyName);
    void OpenSetPermissionsManagement();
    void CancelAccountData(Base::Callback<void(bool)> action);
    /// While this is on, the partner's play-time tip shows once a minute.
    void SetAntiAddiction(bool value) { AntiAddiction = value; }
    void ShowAntiAddiction();
    void ExitGame(const std::string& message);

    void CustomizeEvent(int eventId, const std::string& customizeEvent);
    void AdCustomizeEvent(int eventId, const std::string& customizeEvent);
    /// Sends one record to the cloud log, under the topic `eventid`.
    void VNSendAliyun(const std::string& eventid, const std::string& json);

    ::VantorConfigData VantorConfigData;

private:
    static constexpr float AntiTime = 60;

    void HandleFrame() override;

    bool AntiAddiction = false;
    /// Seconds until the next tip.
    float CurrentTime = AntiTime;
    bool InitOnces = true;
    VantorCloudLogSettings _cloudLog;
    /// The name of the cloud log's store.
    std::string AppKeyValue = "app-";
    Base::Event<> VantorConfigDataUpdata;
    ::VantorCancelAccountData VantorCancelAccountData;
};
