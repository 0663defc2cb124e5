/*
 * Tries out the plug-in from a handful of buttons. The first sample created starts `VantorPlugin`
 * and then attaches one free function to each wired button. Those functions keep no state of their
 * own: they fetch the ad or event singleton at the moment of the click.
 */
#include "partner_sdk/vnsdk_demo.h"

#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "engine/ui/button.h"
#include "partner_sdk/ads/vantor_ad_types.h"
#include "partner_sdk/analytics/vantor_big_query.h"
#include "partner_sdk/analytics/vantor_sdk_event.h"
#include "partner_sdk/utilities/vn_util.h"
#include "partner_sdk/vantor_plugin.h"

namespace {

/// Set once a sample has been created.
Base::Static<bool> FirstInit;

void ShowInterstitial() {
    const auto logic = VantorADInterstitialLogic::Instance();
    if (logic->IsADReady()) {
        // The listener removes itself when it is called, so it hears one result and not those of
        // later ads.
        logic->SetAdFinshResult([logic](bool, const std::string&) { logic->SetAdFinshResult(nullptr); });
        logic->ShowAd();
    }
}

void ShowReward() {
    // Without a ready ad the click has no effect; nothing is queued for later.
    if (VantorADRewardLogic::Instance()->IsADReady()) {
        VantorADRewardLogic::Instance()->ShowAd();
    }
}

void ShowBanner() {
    // The position is chosen first, so the banner is enabled with it already in place.
    VantorADBannerLogic::Instance()->SetBannerLocation(VNBannerLocationEnum::MiddleUP);
    VantorADBannerLogic::Instance()->SetAdEnable(true);
}

void HideBanner() {
    VantorADBannerLogic::Instance()->SetAdEnable(false);
}

void SendSampleEvent() {
    const auto row = VantorSDKEvent::Instance()->VNEvent().CreateBuilder("groupId", "eventId", true);
    row->SetP1("p1").SetP2("p2").SetP3(3).SetP4(4).SetP5("p5").SetElapsedTime(Engine::Time::Now().Ticks());
    // `Add` finishes the chain: the row built above goes out with the event id 1.
    row->Add(VNEvent::LoadAdSuccessID);
}

void Wire(const Engine::Ref<Engine::Button>& button, void (*action)()) {
    // A scene may leave out any of the buttons; an unset one is skipped.
    if (button) {
        button->Clicked.Add(action);
    }
}

}  // namespace

void VNSDKDemo::Describe(Base::TypeBuilder<VNSDKDemo>& type) {
    type.Field("nativeButton", &VNSDKDemo::nativeButton)
        .Field("rewardButton", &VNSDKDemo::rewardButton)
        .Field("bannerButton", &VNSDKDemo::bannerButton)
        .Field("bannerShowButton", &VNSDKDemo::bannerShowButton)
        .Field("bannerHideButton", &VNSDKDemo::bannerHideButton)
        .Field("eventButton", &VNSDKDemo::eventButton);
}

void VNSDKDemo::HandleCreate() {
    // `exchange` sets the flag and returns its old value, so the first creation sees false and
    // goes on, while later ones see true and return.
    if (std::exchange(*FirstInit, true)) {
        return;
    }
    // The first `Instance()` already runs `Init`, so this second call only fills in missing
    // components. It precedes the wiring so that no click can come before the plug-in has started.
    VantorPlugin::Instance().Init();
    Wire(nativeButton, ShowInterstitial);
    Wire(rewardButton, ShowReward);
    Wire(bannerShowButton, ShowBanner);
    Wire(bannerHideButton, HideBanner);
    Wire(eventButton, SendSampleEvent);
}
