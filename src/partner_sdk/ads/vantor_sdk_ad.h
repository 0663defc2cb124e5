#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "partner_sdk/ads/vantor_ad_types.h"

enum class VNSDKInitEnum { None = 0, Sucess = 1, Fail = 2 };

/// The front of the partner's ad scheduling: asks for the ad configuration after the login, deals its
/// positions out to the three logics, and routes the SDK's status messages to them.
class VantorSDKAD : public VantorMoveBehaviourSingleton<VantorSDKAD> {
public:
    /// For positions of which the configuration says nothing.
    static constexpr int DefualtInterval = 60;
    static constexpr int DefualtSort = std::numeric_limits<int>::max();

    void Init() override;
    /// The first time, asks for the configuration. After a failure it is asked for again, a few times.
    void InitData() override;

    bool Sucess() const { return VNSDKInitEnum == ::VNSDKInitEnum::Sucess; }

    void OnLoadAdSuccess(const std::string& message);
    void OnLoadAdFail(const std::string& message);
    /// Drops whatever it cannot read.
    void OnAdCallBack(const std::string& msg);

    ::VNSDKInitEnum VNSDKInitEnum = ::VNSDKInitEnum::None;
    Engine::Ref<::VantorADBannerLogic> VantorADBannerLogic;
    Engine::Ref<::VantorADRewardLogic> VantorADRewardLogic;
    Engine::Ref<::VantorADInterstitialLogic> VantorADInterstitialLogic;
    /// Every valid position, in the order read.
    std::vector<std::shared_ptr<VantorADPosition>> VantorADPositions;

private:
    void RequestConfiguration();
    void LoadAdSuccess();
    void LoadAdFail();
    Engine::Routine WaitToLogin();

    bool LoadAdSuccessParse(const std::string& message);
    void LoadAdFailParse(const std::string& message);
    bool ParseADPosition(const Base::Value& node, std::int64_t startTime, std::int64_t endTime);
    void ParseADPriority(const Base::Value& node);
    void ParseADInterval(const Base::Value& array);
    bool IsListed(const VantorADPosition& position) const;
    void UpdataADPosition();
    Engine::Ref<VantorADLogicBase> LogicFor(VNADPositionEnum type) const;

    /// From the ad type and the sub type to the sort value.
    std::map<int, std::map<int, int>> VantorADPriority;
    /// From the position's id to seconds.
    std::map<std::string, int> VantorADInterval;
    float WaitToLoginTime = 60;
    int AdLoadAgainTimes = 5;
    bool InitOnces = true;
};
