#pragma once

#include "partner_sdk/ads/vantor_ad_logic.h"

class VantorADInterstitialLogic : public VantorADLogic<VantorADInterstitialLogic> {
public:
    using VantorADLogic::ShowAd;

protected:
    void FethchAd(const VantorADPosition& position) override;
    void ShowAd(const VantorADPosition& position) override;
};

class VantorADRewardLogic : public VantorADLogic<VantorADRewardLogic> {
public:
    using VantorADLogic::ShowAd;

protected:
    void FethchAd(const VantorADPosition& position) override;
    void ShowAd(const VantorADPosition& position) override;
};

enum class VNBannerLocationEnum {
    Normal,
    LeftUP,
    MiddleUP,
    RightUP,
    LeftMiddle,
    CenterMiddle,
    RightMiddle,
    LeftDown,
    MiddleDown,
    RightDown,
};

/// While a banner is wanted, shows one and replaces it every few seconds.
class VantorADBannerLogic : public VantorADLogic<VantorADBannerLogic> {
public:
    /// Whether the banner was shown or closed, and the id of its position.
    using BannerCallback = Base::Callback<void(bool, const std::string&)>;

    using VantorADLogic::ShowAd;

    void Init() override;

    /// Lost before the configuration has delivered a banner position.
    void SetAdEnable(bool value) override;
    void isShowAd(bool isShow) override;
    /// For the next show.
    void SetBannerLocation(VNBannerLocationEnum value) { VNBannerLocation = value; }
    /// Whether a freshly fetched banner is shown without another `SetAdEnable`.
    void SetAutoRefresh(bool value) { AutoRefresh = value; }
    void SetAdBannerEnableCallBack(BannerCallback callback) { OnAdBannerCallBack = std::move(callback); }

protected:
    void FethchAd(const VantorADPosition& position) override;
    void ShowAd(const VantorADPosition& position) override;
    void isShowAd(bool isShow, const VantorADPosition& position) override;
    void AdFetchSuccess() override;
    void AdShowSuccess() override;
    void AdClose() override;

private:
    Engine::Routine WaitToShowAd();
    Engine::Routine WaitToRefreshAd();

    VNBannerLocationEnum VNBannerLocation = VNBannerLocationEnum::MiddleUP;
    bool IsBannerShowing = false;
    bool BannerEnable = false;
    /// Whether the show loop is running.
    bool WaitToShow = false;
    bool AutoRefresh = false;
    BannerCallback OnAdBannerCallBack;
};
