/*
 * Covers the screen with a splash and a tip until the login has succeeded, a delay has passed and
 * the tip is closed. Show lays everything out; Hide only starts the wait at the gate. Without a
 * login that routine ends, and HandleFrame starts a new one when the login succeeds. Past the gate
 * the images fade, Finish switches them off and OnLoaderHide is raised. The gate flag is shared by
 * all instances and decides whether the tip can be toggled.
 */
#include "game/core/loader_screen.h"

#include <limits>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "partner_sdk/vantor_sdk_init.h"

using namespace Engine;
namespace SplashHelperUtility = Modules::General::Utilities::SplashHelperUtility;

namespace {

constexpr Vector2 SPLASH_SHAPE{2215, 2880};
// Height over width: a panel 1080 wide is 800 high.
constexpr float TIP_PANEL_ASPECT = 800.0f / 1080;
/// From the top right corner, in pixels.
constexpr Vector2 TIP_AREA_INSET{120, 210};
constexpr float LOGIN_DELAY = 2;
constexpr float SECONDS_AFTER_LOGIN = 5;

Base::Static<bool> isGateOpen;

void SetPreferredSize(LayoutElement& element, const Vector2& size) {
    element.SetPreferredWidth(size.x);
    element.SetPreferredHeight(size.y);
}

}  // namespace

void LoaderScreen::Describe(Base::TypeBuilder<LoaderScreen>& type) {
    type.Field("loaderImage", &LoaderScreen::loaderImage)
        .Field("backImage", &LoaderScreen::backImage)
        .Field("fadeDuration", &LoaderScreen::fadeDuration)
        .Field("fadeCurve", &LoaderScreen::fadeCurve)
        .Field("loaderLayoutElement", &LoaderScreen::loaderLayoutElement)
        .Field("healthyLayoutElement", &LoaderScreen::healthyLayoutElement)
        .Field("backLayoutElement", &LoaderScreen::backLayoutElement)
        .Field("VNTip", &LoaderScreen::VNTip)
        .Field("VNShowTip", &LoaderScreen::VNShowTip)
        .Field("VNFix", &LoaderScreen::VNFix)
        .Field("VNReconnectObj", &LoaderScreen::VNReconnectObj)
        .Field("VNRecntFix", &LoaderScreen::VNRecntFix);
}

bool LoaderScreen::VNTipShow() {
    return !*isGateOpen;
}

void LoaderScreen::Show() {
    const Vector2 screen = Screen::Size();
    loaderImage->Owner().SetActive(true);
    loaderImage->SetColor(Color::White());
    // Without a texture the layout element keeps the size it had.
    if (loaderImage->GetTexture()) {
        SetPreferredSize(*loaderLayoutElement, SplashHelperUtility::CalculateSplashSize(
                                                   SPLASH_SHAPE, SplashHelperUtility::SPLASH_FILL));
    }
    backImage->Owner().SetActive(true);
    backImage->SetColor(Color::Black());
    SetPreferredSize(*backLayoutElement, screen);
    SetPreferredSize(*healthyLayoutElement, {screen.x, screen.x * TIP_PANEL_ASPECT});

    // On a screen of 1080 by 1920 the centre of the tip area is (960, 1710).
    VNButtonVector2 = screen - TIP_AREA_INSET;
    SetTipOpen(false);
    VNFix->SetLocalScale(Vector3::One() * SplashHelperUtility::GetSizeScale());
    VNRecntFix->SetLocalScale(VNFix->LocalScale());
}

void LoaderScreen::Hide() {
    // Only the first Hide closes the gate again; later ones leave it as it is, though they still
    // go through the wait.
    if (std::exchange(FirstTipShow, false)) {
        *isGateOpen = false;
    }
    StartRoutine(WaitAtGate());
}

Routine LoaderScreen::WaitAtGate() {
    if (!VantorSDKInit::Instance()->Sucess()) {
        // HandleFrame comes back to the gate once the login has succeeded.
        VNLoginIn = true;
        co_await RealSeconds(LOGIN_DELAY);
        VantorSDKInit::Instance()->ShowLogin();
        co_return;
    }
    co_await RealSeconds(SECONDS_AFTER_LOGIN);
    // An open tip holds the loader for as long as the player reads it. Opening the gate afterwards
    // makes VNTipShow false, so a press can no longer open the tip during the fade.
    while (IsShowTip) {
        co_await NextFrame();
    }
    *isGateOpen = true;
    HideTips();
    FadeOut();
}

void LoaderScreen::FadeOut() {
    // A duration of zero or less finishes at once, without a fade.
    if (fadeDuration > std::numeric_limits<float>::denorm_min()) {
        Fade(backImage, 0, fadeDuration, fadeCurve);
        // Both fades last equally long, and only this one carries the callback, so Finish runs
        // once.
        Fade(loaderImage, 0, fadeDuration, fadeCurve, {this, &LoaderScreen::Finish});
    } else {
        Finish();
    }
}

void LoaderScreen::Finish() {
    backImage->Owner().SetActive(false);
    loaderImage->Owner().SetActive(false);
    HideTips();
    VNLoginIn = false;
    OnLoaderHide.Raise();
}

void LoaderScreen::HandleFrame() {
    const bool isOffline = Application::Reachability() == NetworkReachability::NotReachable;
    SetReconnectShown(isOffline && !WasTipAreaPressed());
    if (VNLoginIn && VantorSDKInit::Instance()->Sucess()) {
        // Cleared before the routine starts, or each following frame would start another.
        VNLoginIn = false;
        StartRoutine(WaitAtGate());
    }
    if (VNTipShow() && !isOffline && WasTipAreaPressed()) {
        SetTipOpen(!IsShowTip);
    } else if (IsShowTip && Input::WasBackPressed()) {
        // The tip is on top of everything, so the back key closes it, as it closes a dialog.
        SetTipOpen(false);
    }
}

void LoaderScreen::SetReconnectShown(bool isShown) {
    // This is called every frame, so the object is touched only when the state changes.
    if (std::exchange(VNReconnect, isShown) != isShown) {
        VNReconnectObj->SetActive(isShown);
    }
}

// Exactly one of the two objects is active after this: VNTip while the tip is closed, VNShowTip
// while it is open. HideTips turns off both and leaves IsShowTip alone.
void LoaderScreen::SetTipOpen(bool isOpen) {
    IsShowTip = isOpen;
    VNTip->SetActive(!isOpen);
    VNShowTip->SetActive(isOpen);
}

void LoaderScreen::HideTips() {
    VNTip->SetActive(false);
    VNShowTip->SetActive(false);
}

bool LoaderScreen::WasTipAreaPressed() const {
    const Vector2 offset = Input::PointerPosition() - VNButtonVector2;
    // VNSize is half the width and a quarter of the height: 50 gives an area 100 wide and 200
    // high, edges included. Only the frame in which the press begins counts.
    return Input::WasPointerPressed() && std::abs(offset.x) <= VNSize && std::abs(offset.y) <= 2 * VNSize;
}

void LoaderScreen::HandleDestroy() {
    // The image can be gone or have no texture by now, and then there is nothing to unload.
    if (loaderImage && loaderImage->GetTexture()) {
        SplashHelper().UnloadSplash(loaderImage->GetTexture());
    }
}
