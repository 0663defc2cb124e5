/*
 * Connects the ad cycle to the native SDK calls for interstitial, reward and banner ads.
 * Interstitial and reward logics supply only the fetch and show calls. The banner logic adds a
 * loop: a wanted banner is shown by WaitToShowAd, its success or closing starts WaitToRefreshAd,
 * and that hides it and fetches another. The new fetch leads back to WaitToShowAd through
 * AdFetchSuccess while BannerEnable and AutoRefresh are set.
 */
#include "partner_sdk/ads/vantor_ad_types.h"

#include "partner_sdk/bridge/vnsdk.h"

namespace {

/// Seconds between two attempts to show a banner.
constexpr float WaitToShowTimes = 30;
/// Seconds from a banner's show or close to its replacement.
constexpr float WaitToRefreshTimes = 10;

}  // namespace

void VantorADInterstitialLogic::FethchAd(const VantorADPosition& position) {
    VNSDK::Instance().fetchInterAd(position.AdPositionId(), position.ChannelAd());
}

void VantorADInterstitialLogic::ShowAd(const VantorADPosition& position) {
    VNSDK::Instance().showInterAd(position.AdPositionId());
}

void VantorADRewardLogic::FethchAd(const VantorADPosition& position) {
    VNSDK::Instance().fetchRewardAd(position.AdPositionId(), position.ChannelAd());
}

void VantorADRewardLogic::ShowAd(const VantorADPosition& position) {
    VNSDK::Instance().showRewardAd(position.AdPositionId());
}

// The base resets the cycle first. AutoRefresh is on after this, although the member starts out
// false.
void VantorADBannerLogic::Init() {
    VantorADLogic::Init();
    IsBannerShowing = BannerEnable = WaitToShow = false;
    AutoRefresh = true;
}

void VantorADBannerLogic::FethchAd(const VantorADPosition& position) {
    VNSDK::Instance().fetchBannerAd(position.AdPositionId(), position.ChannelAd());
}

void VantorADBannerLogic::ShowAd(const VantorADPosition& position) {
    VNSDK::Instance().showBannerAd(static_cast<int>(VNBannerLocation), position.AdPositionId());
}

void VantorADBannerLogic::isShowAd(bool isShow, const VantorADPosition& position) {
    VNSDK::Instance().isShowBannerAd(isShow, position.AdPositionId());
}

// The flag changes only after the base call, which throws when there is no current position.
void VantorADBannerLogic::isShowAd(bool isShow) {
    VantorADLogic::isShowAd(isShow);
    IsBannerShowing = isShow;
}

// Switching off during the show loop just clears BannerEnable; the loop notices after its current
// wait.
void VantorADBannerLogic::SetAdEnable(bool value) {
    if (!HaveADPos) {
        return;
    }
    BannerEnable = value;
    if (value && !IsBannerShowing && !WaitToShow) {
        StartRoutine(WaitToShowAd());
    } else if (!value && IsBannerShowing) {
        isShowAd(false);
    }
}

void VantorADBannerLogic::AdFetchSuccess() {
    // Must come first: it sets the fetched state without which ShowAd refuses.
    VantorADLogic::AdFetchSuccess();
    if (AutoRefresh && BannerEnable && !WaitToShow) {
        StartRoutine(WaitToShowAd());
    }
}

void VantorADBannerLogic::AdShowSuccess() {
    VantorADLogic::AdShowSuccess();
    OnAdBannerCallBack(true, CurrentPosition().AdPositionId());
    StartRoutine(WaitToRefreshAd());
}

// Does not call the base, so a closed banner reports no finish result and is fetched again only
// after the refresh wait.
void VantorADBannerLogic::AdClose() {
    IsBannerShowing = false;
    StartRoutine(WaitToRefreshAd());
    OnAdBannerCallBack(false, CurrentPosition().AdPositionId());
}

// Tries at once, then every 30 seconds. If a fetch succeeds 12 seconds into the wait, the banner
// appears at 30, because AdFetchSuccess starts no second loop while WaitToShow is set.
Engine::Routine VantorADBannerLogic::WaitToShowAd() {
    WaitToShow = true;
    bool isShown = ShowAd();
    while (!isShown) {
        co_await Engine::Seconds(WaitToShowTimes);
        if (!BannerEnable) {
            break;
        }
        isShown = ShowAd();
    }
    WaitToShow = false;
    IsBannerShowing = isShown;
}

Engine::Routine VantorADBannerLogic::WaitToRefreshAd() {
    co_await Engine::Seconds(WaitToRefreshTimes);
    if (IsBannerShowing) {
        isShowAd(false);
    }
    // Without this, an interval longer than the refresh wait could refuse the replacement.
    ResetFetchTime();
    FetchAd();
}
