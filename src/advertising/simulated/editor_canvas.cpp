/*
 * Runs the overlay that stands in for ads: a banner, and one full-screen view shared by
 * interstitials and rewarded videos. Each show records its kind and hot keys, schedules the
 * success report and then brings up the view. The close button and the hot keys both end in
 * `CloseCurrentView`, which hides the view and has `OnEditorAdHide` raised through the scheduler.
 * The frame handler advances the countdowns, and what is left of the main one decides whether the
 * close button reports a success or a skip.
 */
#include "advertising/simulated/editor_canvas.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/scene/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "services/custom_debug.h"
#include "services/scheduling/scheduler.h"

namespace Modules::Advertising {

namespace {

using Result = AdActionResultType;

struct OverlayTemplate : ResourceSceneObject<AdvertisingEditorCanvas> {
    OverlayTemplate() : ResourceSceneObject("AdvertisingEditorCanvas") {}
};

Base::Static<OverlayTemplate> overlayTemplate;

}  // namespace

// Replaces the earlier callback, which then no longer fires. Callers may leave the callback out,
// so this relies on an empty `Action` being callable.
void SimpleTimer::ResetTimer(float duration, Base::Action callback) {
    RemainingTime = duration;
    completeCallback = std::move(callback);
    if (Engine::Math::Approximately(duration, 0)) {
        completeCallback();
    }
}

void SimpleTimer::CustomUpdate(float delay) {
    // A timer that has run out stays quiet, so each countdown calls back once: 5 seconds advanced
    // by 2 go to 3, 1 and 0, and the next update does nothing.
    if (RemainingTime <= 0) {
        return;
    }
    RemainingTime -= delay;
    // Zero counts as run out, or a timer that lands exactly on it would never fire.
    if (RemainingTime <= 0) {
        RemainingTime = 0;
        completeCallback();
    }
}

void AdvertisingEditorCanvas::Describe(Base::TypeBuilder<AdvertisingEditorCanvas>& type) {
    using Self = AdvertisingEditorCanvas;
    type.Field("closeButton", &Self::closeButton)
        .Field("bannerView", &Self::bannerView)
        .Field("fullScreenAdView", &Self::fullScreenAdView)
        .Field("fullScreenAdText", &Self::fullScreenAdText)
        .Field("timerText", &Self::timerText)
        .Field("placementText", &Self::placementText)
        .Field("eventSystemTemplate", &Self::eventSystemTemplate)
        .Field("canvasScaler", &Self::canvasScaler);
}

ResourceSceneObject<AdvertisingEditorCanvas>& AdvertisingEditorCanvas::Template() {
    return *overlayTemplate;
}

void AdvertisingEditorCanvas::HandleCreate() {
    fullScreenAdView->SetActive(false);
    bannerView->Hide();
    // The close button needs an event system to get its clicks. One that the scene already has is
    // used as it is.
    if (!Engine::EventSystem::Current()) {
        Engine::Instantiate(eventSystemTemplate, &GetTransform());
    }
    // With the screen's own size as reference, a canvas unit is one pixel, which is what the
    // banner layout counts in.
    canvasScaler->SetReferenceResolution(Engine::Screen::Size());
}

// Each subscription made here has its counterpart in `HandleDisable`; a new one must be added to
// both, or a disabled overlay would go on reacting.
void AdvertisingEditorCanvas::HandleEnable() {
    closeButton->Clicked.Add(this, &AdvertisingEditorCanvas::CloseButton_OnClick);
    Engine::Input::Updated->Add(this, &AdvertisingEditorCanvas::CheckHotkeys);
}

void AdvertisingEditorCanvas::HandleDisable() {
    closeButton->Clicked.Remove(this, &AdvertisingEditorCanvas::CloseButton_OnClick);
    Engine::Input::Updated->Remove(this, &AdvertisingEditorCanvas::CheckHotkeys);
}

void AdvertisingEditorCanvas::HandleFrame() {
    // Unscaled time lets the countdowns go on while the game is paused with a time scale of 0.
    const float delta =
        shouldTimersUseUnscaledDeltaTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    interstitialCloseButtonTimer.CustomUpdate(delta);
    timer.CustomUpdate(delta);
    // Rounded up, so that 14.2 seconds show as 15 and 0 appears only once the time is over.
    timerText->SetText(std::to_string(static_cast<int>(std::ceil(timer.RemainingTime))));
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placementName,
                                         const CustomBannerSettings& bannerSettings,
                                         ShowCallback showCallback) {
    BeginShow(bannerSettings, std::move(showCallback));
    bannerView->Show(bannerSettings, placementName);
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placementName,
                                               const VideoSettings& videoSettings,
                                               const InterstitialSettings& moduleSettings,
                                               ShowCallback showCallback) {
    BeginShow(moduleSettings, std::move(showCallback));
    // Must come before the timer is set: with a delay of 0 the timer calls back at once, and
    // hiding the button afterwards would leave the ad without it.
    ChangeCloseButtonActivity(false);
    interstitialCloseButtonTimer.ResetTimer(videoSettings.interstitialCloseButtonDelay,
                                            [this] { ChangeCloseButtonActivity(true); });
    ShowFullScreenView(placementName, videoSettings);
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placementName,
                                                const VideoSettings& videoSettings,
                                                const RewardedVideoSettings& moduleSettings,
                                                ShowCallback showCallback) {
    BeginShow(moduleSettings, std::move(showCallback));
    // An interstitial closed by a hot key before its delay was over leaves the button hidden, so
    // it is switched on again here.
    ChangeCloseButtonActivity(true);
    ShowFullScreenView(placementName, videoSettings);
}

void AdvertisingEditorCanvas::BeginShow(const AdModuleSettings& moduleSettings, ShowCallback showCallback) {
    currentModule = moduleSettings.ModuleType();
    moduleHotKeys[currentModule] = moduleSettings.hotKeys;
    // The callback is captured by value, because this call has returned by the time the report
    // runs.
    const auto report = [showCallback] { showCallback(Result::Success, 0, std::nullopt, AD_IDENTIFIER); };
    General::Scheduler::Instance().CallMethodWithDelay(this, report, 0);
}

void AdvertisingEditorCanvas::ShowFullScreenView(const std::string& placementName,
                                                 const VideoSettings& videoSettings) {
    shouldTimersUseUnscaledDeltaTime = videoSettings.shouldUseUnscaledDeltaTime;
    // No callback is given: when the time is over the ad stays up until it is closed, and only the
    // result of the close button changes.
    timer.ResetTimer(videoSettings.fullScreenAdDuration);
    fullScreenAdView->SetActive(true);
    fullScreenAdText->SetText(ToString(currentModule));
    placementText->SetText(placementName);
}

// The kind is passed in and need not be `currentModule`, since a banner can also be hidden by its
// module. An unknown kind is logged and raises no event.
void AdvertisingEditorCanvas::HideAdView(AdModule module, Result resultStatus) {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        fullScreenAdView->SetActive(false);
    } else if (module == AdModule::Banner) {
        bannerView->Hide();
    } else {
        CustomDebug::LogError("Try to hide advertising with unknown type!");
        return;
    }
    // The request must be answered even if the overlay goes with its scene meanwhile.
    const auto report = [module, resultStatus] { OnEditorAdHide->Raise(module, resultStatus); };
    General::Scheduler::Instance().CallMethodWithDelay(General::SchedulerTarget::Lasting(), report, 0);
}

void AdvertisingEditorCanvas::ChangeCloseButtonActivity(bool isActive) {
    closeButton->Owner().SetActive(isActive);
}

void AdvertisingEditorCanvas::CloseButton_OnClick() {
    // With the default 15 seconds, a click after 6 gives `Skip` and one after 15 gives `Success`.
    CloseCurrentView(timer.RemainingTime <= 0 ? Result::Success : Result::Skip);
}

// Checked as soon as the keys of a frame are known, so that a full-screen ad can take the back key before any
// screen beneath it sees it.
void AdvertisingEditorCanvas::CheckHotkeys() {
    // Taken before the loop, which may close the ad. Asked afterwards, it would be false, and the
    // back press that closed the ad would reach the screen beneath.
    const bool isCovering = currentModule != AdModule::Banner && IsCurrentViewShown();
    // If several hot keys go down in one frame, the first in the list decides the result. Before
    // the first show the list is empty.
    for (const auto& [hotkey, closeResultType] : moduleHotKeys[currentModule]) {
        // Only an ad that is up closes: a press with none up would answer twice, and the close button stays
        // subscribed for the next ad.
        if (Engine::Input::WasKeyPressed(hotkey) && IsCurrentViewShown()) {
            CloseCurrentView(closeResultType);
        }
    }
    if (isCovering && Engine::Input::WasBackPressed()) {
        Engine::Input::Reset();
    }
}

bool AdvertisingEditorCanvas::IsCurrentViewShown() const {
    return currentModule == AdModule::Banner ? bannerView->Owner().IsActiveSelf()
                                             : fullScreenAdView->IsActiveSelf();
}

void AdvertisingEditorCanvas::CloseCurrentView(Result result) {
    HideAdView(currentModule, result);
    // Clears the countdown of the closed ad. `CloseButton_OnClick` has already read the remaining
    // time for its result.
    timer.ResetTimer(0);
}

}  // namespace Modules::Advertising
