#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device_services/facades/sharing.h"
#include "engine/math/curve.h"
#include "engine/scene/rect_transform.h"
#include "presentation/scenes/scene_transition.h"
#include "presentation/tween/tween.h"

class Button;
class MultiplyLocalized;
class TextLabel;
class vqBaseSprite;

namespace Quorin::Media {
class NativeVideoRecorder;
}

namespace Kelvary {

class Gameplay;
class PopupMessage;
class Screenshoter;

/// Lies over the gameplay scene and its finished picture. On closing it may first ask for a rating or show an
/// ad. It only unloads itself: the gameplay hears `OnResultHideBegin` and decides where to go.
class ResultScreen : public Quorin::SceneScreen, public Quorin::ISelfAnimatible {
public:
    static constexpr const char* RES_EXIT = "EXIT";
    static constexpr const char* RES_REPLAY = "REPLAY";
    static constexpr const char* RES_NEXT_TUTORIAL = "NEXT_TUTORIAL";
    static constexpr const char* RES_EXIT_COMPLETE = "EXIT_COMPLETE";
    static constexpr int TARGET_VIDEO_FRAMERATE = 1;

    using CloseHandler = Base::Callback<void(const std::string& result)>;

    struct Data {
        CloseHandler OnClose;
        bool Victory = false;
        Engine::Ref<Kelvary::Gameplay> Gameplay;
        /// The artwork was complete when it was opened.
        bool IsGallery = false;
    };

    /// The screen begins to fade out; true when the player wants the same artwork again.
    static inline Base::StaticEvent<bool> OnResultHideBegin;
    /// The replay video is about to be recorded.
    static inline Base::StaticEvent<> OnSharingStarted;
    /// The sphere of the replay video has come to rest.
    static inline Base::StaticEvent<> OnDebugWaveNeed;

    static void Describe(Base::TypeBuilder<ResultScreen>& type);

    /// `onShown` comes once the screen has faded in.
    static void Show(CloseHandler onClose, bool victory, const Engine::Ref<Gameplay>& gameplay,
                     Quorin::SceneLoadedHandler onShown, bool isGallery);
    static std::string GetAlbumName() { return "Mosaro"; }
    static bool IsRateUsDialogAvailable();

    void OnLoaded(const std::any& data) override;
    void OnBackButtonPressed() override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

    /// Only the first close counts, and none while the question about a replay is open.
    void Close(const std::string& result);
    /// Asks first.
    void Replay();
    /// Does nothing while another toast is on screen.
    void ShowPopupMessage(const std::string& key, bool isShare);

    /// A button with a sprite fades; any other is scaled.
    void ShowButton(Button& button, float duration, Base::Action callback, float delay,
                    bool isNeedEnableTouches);
    void HideButton(Button& button, float duration, Base::Action callback, float delay);
    void ShowCloseButton(Base::Action callback, float delay);
    void HideCloseButton(Base::Action callback, float delay);
    void ShowRetryButton(Base::Action callback, float delay);
    void Gameplay_HideButtonOnTutorial();

    void Share();
    void LocalShare();
    void ShareInstagram();
    void CopyTagToClipboard();
    void OnSharingResult(Quorin::SharingResult result);
    void OnSaveToGalleryResult(Quorin::SharingResult result);

    /// Makes the assets to share, and then calls back. A call within a second of the last is dropped.
    void ShowHistory(Base::Action complete);
    /// Makes the picture to share.
    Engine::Routine ShowHistoryRoutineAndroid(Base::Action complete);
    /// Also records the sphere solving itself, where the platform can record.
    Engine::Routine ShowHistoryRoutine(Base::Action complete);

protected:
    void HandleStart() override;

private:
    bool OffersReplay() const;
    void WireCloseAndRetry();
    void ShowAnnouncerIfDue();
    /// Retry, and the three that share.
    std::vector<Engine::Ref<Button>> SideButtons() const;
    void EnableSideButtons(bool isEnabled) const;
    void HideSideButtons();
    QuorinTween::Tween Eased(QuorinTween::IntervalTween change, float delay, Base::Action callback) const;
    void FadeSprite(vqBaseSprite& sprite, float alpha, float duration, float delay,
                    Base::Action callback = {}) const;
    void FadeCaption(bool isShown, float duration, float delay, Base::Action callback = {}) const;

    void AskForRating();
    void ShowInterstitial();
    /// An empty result is not reported.
    void Unload(std::string result, bool restoresTouch = true);

    void CaptureSharingImage();
    std::shared_ptr<Quorin::ISharingAsset> AssetToShare() const;
    void HideControlsForRecording();
    void RestoreControlsAfterRecording();
    void RebuildSphere() const;
    void TurnSphereToSolution() const;
    Engine::Routine RecordFrames();
    void StopRecording(Base::Action complete);
    void HideWaitingToast();

    /// Eases the turns of the replay video.
    Engine::Curve animationCurve;
    /// Eases every fade and scale.
    Engine::Curve scaleAnimationCurve;
    Engine::Ref<MultiplyLocalized> _message;
    Engine::Ref<Screenshoter> _screenShooter;
    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _retryButton;
    Engine::Ref<Button> _localShareButton;
    Engine::Ref<Button> _shareButton;
    Engine::Ref<Button> _instagramButton;
    Engine::Ref<Button> _hashtagButton;
    Engine::Ref<Engine::Transform> _messageRoot;
    Engine::Ref<Engine::RectTransform> _content;
    Engine::Ref<Engine::Transform> _announcerRoot;
    Engine::Ref<vqBaseSprite> shareButtonSprite;
    Engine::Ref<vqBaseSprite> instagramButtonSprite;
    Engine::Ref<vqBaseSprite> localShareButtonSprite;
    Engine::Ref<vqBaseSprite> closeButtonSprite;
    Engine::Ref<vqBaseSprite> textBack;
    Engine::Ref<vqBaseSprite> retryButtonSprite;
    std::vector<Engine::Ref<TextLabel>> textLabels;

    Data _data;
    bool isRestarted = false;
    bool _isClosing = false;
    /// From the press on: the question takes a few frames to cover the screen.
    bool _isAskingToReplay = false;
    Engine::Ref<PopupMessage> _popupMessage;

    std::shared_ptr<Engine::Texture> texture;
    bool _hashTagIsUsed = false;
    double _shareTime = 0;
    Engine::RoutineHandle _showHistoryRoutine;
    std::shared_ptr<Quorin::ISharingAsset> _sharingImage;
    std::shared_ptr<Quorin::ISharingAsset> _sharingVideo;
    std::optional<Quorin::SharingAssetsBatch> _sharingAssets;
    std::shared_ptr<Quorin::Media::NativeVideoRecorder> recorder;
};

}  // namespace Kelvary
