#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "partner_sdk/ads/vantor_ad_position.h"
#include "partner_sdk/vantor_singleton.h"

/// Keeps one ad of one type fetched: walks the positions in priority order, respects their intervals, and
/// follows the SDK's status messages. A derived class supplies the native calls.
class VantorADLogicBase : public VantorBehaviour {
public:
    /// Whether the ad was watched to the end, and the id of its position.
    using FinishCallback = Base::Callback<void(bool, const std::string&)>;

    void Init() override;

    /// In seconds of scaled time.
    virtual float FetchTimeOut() const { return 60; }
    virtual float ShowTimeOut() const { return 10; }
    virtual float FetchAgainTime() const { return 60; }

    virtual void AddADPosition(std::shared_ptr<VantorADPosition> position);
    /// Nothing is fetched or shown before this has found a position.
    virtual void SortADPositionPriority();
    /// Starts a pass from the current position, unless one is waiting to go round again.
    virtual void FetchAd();
    virtual void OnAdCallBack(const Base::Value& node);

    virtual bool IsADReady() const { return ADReady; }
    /// Whether a show was started.
    virtual bool ShowAd();
    /// Shows or hides the current position's view. Throws `ArgumentOutOfRangeError` without positions.
    virtual void isShowAd(bool isShow);
    virtual void SetAdEnable(bool /*value*/) {}
    void SetAdFinshResult(FinishCallback callback) { OnAdFinshResult = std::move(callback); }

    ::VNADStateEnum VNADStateEnum = ::VNADStateEnum::adNone;
    FinishCallback OnAdFinshResult;

protected:
    // The native calls.
    virtual void FethchAd(const VantorADPosition& /*position*/) {}
    virtual void ShowAd(const VantorADPosition& /*position*/) {}
    virtual void isShowAd(bool /*isShow*/, const VantorADPosition& /*position*/) {}

    // What the status messages about the current position lead to.
    virtual void AdFetchSuccess();
    virtual void AdFetchFail();
    virtual void AdShowSuccess();
    virtual void AdShowFail();
    virtual void AdClick() {}
    virtual void AdClose();
    virtual void AdShowCmplete() {}

    virtual void FethchNextAd();
    virtual void FethchAgainAd();
    virtual void AdFinsh(const VantorADPosition& position);
    /// Only a fetch times out. The SDK may take any time over a show, so that countdown runs out unheeded.
    virtual void UpdateADTimeOut();
    /// Lets the positions' intervals count from the start-up.
    virtual void ResetFetchTime();
    void ResetTimeOut(bool value, ::VNADStateEnum timeOutState);

    VantorADPosition& CurrentPosition() const;

    bool HaveADPos = false;

private:
    void HandleFrame() override { UpdateADTimeOut(); }

    Engine::Routine WaitToFethchAd();
    bool TakeCurrentPosition();
    void React(::VNADStateEnum state);

    std::shared_ptr<::VantorADState> VantorADState = std::make_shared<::VantorADState>();
    std::vector<std::shared_ptr<VantorADPosition>> VantorADPositions;
    /// The first position added under each id.
    std::map<std::string, std::shared_ptr<VantorADPosition>> VantorAD;
    std::size_t CurrentAdIndex = 0;
    bool ADReady = false;
    bool IsFetching = false;
    bool ADShow = false;

    bool TimeOut = false;
    ::VNADStateEnum VNADTimeOutStateEnum = ::VNADStateEnum::adNone;
    float CurrentofTimeOut = 0;
};

template <class T>
class VantorADLogic : public VantorMoveBehaviourSingleton<T, VantorADLogicBase> {};
