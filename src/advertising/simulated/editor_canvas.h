#pragma once

#include <map>

#include "advertising/simulated/banner_view.h"
#include "advertising/simulated/resource_scene_object.h"

namespace Engine {
class Button;
class CanvasScaler;
class EventSystem;
}  // namespace Engine

namespace Modules::Advertising {

/// Counts seconds down to a callback, as its owner advances it.
class SimpleTimer {
public:
    explicit SimpleTimer(float duration = 0, Base::Action callback = {}) {
        ResetTimer(duration, std::move(callback));
    }

    /// With a duration of 0 it calls back at once.
    void ResetTimer(float duration, Base::Action callback = {});
    void CustomUpdate(float delay);

    float RemainingTime = 0;

private:
    Base::Action completeCallback;
};

/// What the simulated network shows in place of ads. Like a real network, it reports a show and a hide in the
/// frame after.
class AdvertisingEditorCanvas : public Engine::Component {
public:
    using ShowCallback =
        Base::Callback<void(AdActionResultType, int delay, const AdError&, const std::string& adIdentifier)>;

    static constexpr const char* AD_IDENTIFIER = "adIdentifier";

    static inline Base::StaticEvent<AdModule, AdActionResultType> OnEditorAdHide;

    static void Describe(Base::TypeBuilder<AdvertisingEditorCanvas>& type);
    static ResourceSceneObject<AdvertisingEditorCanvas>& Template();

    void ShowBanner(const std::string& placementName, const CustomBannerSettings& bannerSettings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                          const InterstitialSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                           const RewardedVideoSettings& moduleSettings, ShowCallback showCallback);
    void HideAdView(AdModule module, AdActionResultType resultStatus);
    void ChangeCloseButtonActivity(bool isActive);

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleDisable() override;

private:
    void HandleFrame() override;

    void BeginShow(const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowFullScreenView(const std::string& placementName, const VideoSettings& videoSettings);
    void CloseButton_OnClick();
    void CheckHotkeys();
    bool IsCurrentViewShown() const;
    void CloseCurrentView(AdActionResultType result);

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<BannerView> bannerView;
    Engine::Ref<Engine::SceneObject> fullScreenAdView;
    Engine::Ref<Engine::Text> fullScreenAdText;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> placementText;
    Engine::Ref<Engine::EventSystem> eventSystemTemplate;
    Engine::Ref<Engine::CanvasScaler> canvasScaler;

    SimpleTimer timer;
    SimpleTimer interstitialCloseButtonTimer;
    /// The kind shown last, which the close button and the hot keys act on.
    AdModule currentModule = AdModule::None;
    std::map<AdModule, std::vector<AdCloseStatusHotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;
};

}  // namespace Modules::Advertising
