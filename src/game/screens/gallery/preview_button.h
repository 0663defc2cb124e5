#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "presentation/scenes/dialog.h"

class Button;
class vqSprite;

namespace Kelvary {

class ArtworkData;
class PopupMessage;
class PreviewFrames;
class PreviewNumber;
class Puzzle;
class VideoLabel;

namespace Serialization {
class ArtworkStateData;
}

/// One cell of the gallery: a finished picture, or else the artwork's number, a lock or a bonus mark. A tap
/// starts the artwork, or says why it cannot.
class PreviewButton : public Engine::Component {
public:
    enum class Result { UnlockedAndStarted = 3, Started = 4 };

    static constexpr Engine::Vector3 NEW_LABEL_POS{-181, 173, 0};
    static constexpr Engine::Vector3 BASIC_LABEL_POS{176, -176, 0};

    static inline Base::StaticEvent<> OnSwitchToGameplay;

    static void Describe(Base::TypeBuilder<PreviewButton>& type);

    static Engine::Ref<PreviewButton> Create(const Engine::Ref<Engine::Transform>& parent);

    /// Once. `index` counts from 0; `artworksToUnlock` is how many completed artworks open its pack.
    void SetArtworkData(std::shared_ptr<ArtworkData> artwork, int index, bool isLocked, int artworksToUnlock);
    /// Brings the corner labels up to date; a new one grows in unless `isImmediately`.
    void UpdateData(bool isImmediately);
    /// Turns the lock into the number.
    void PlayUnlock();

    /// From the top of the page to the middle of the button: negative.
    float GetScrollPositionY() const;

    void TrySwitchToGameplay();
    void SwitchToGameplay();

    Base::Event<Result> TriedToStart;
    Engine::Ref<PreviewFrames> Frames;

protected:
    void HandleCreate() override;
    void HandleDestroy() override;

private:
    Serialization::ArtworkStateData& State() const;
    bool IsBehindLockedPack() const;

    void ShowPicture();
    void PlayReveal();
    void BeginReveal();
    void ShowUnlockedNumber();
    void DestroyIdleEffect();
    void DestroyGalleryEffect();

    Engine::Ref<Engine::SceneObject> CreateLabel(const char* path, const Engine::Vector3& position,
                                                 bool isImmediately);
    void UpdateSocialLabel(bool isImmediately);
    void UpdateVideoLabel(bool isImmediately);
    void UpdateNewLabel();

    void OfferSocialUnlock();
    void OnSocialDialogClosed(const Engine::Ref<Quorin::Dialog>& sender, const Quorin::DialogResult& result);
    void ShowPopupMessage(const std::string& key);

    Engine::Ref<Button> _button;
    Engine::Curve artworkAppearScale;

    std::shared_ptr<ArtworkData> _artwork;
    int artworksCountTounlock = 0;
    bool _isLocked = false;

    Engine::Ref<Puzzle> _puzzle;
    Engine::Ref<PreviewNumber> previewNumber;
    Engine::Ref<vqSprite> lockedSprite;
    Engine::Ref<Engine::SceneObject> _socialLinkLabel;
    Engine::Ref<Engine::SceneObject> _newLabel;
    Engine::Ref<VideoLabel> _videoLabel;
    Engine::Ref<Engine::SceneObject> galleryEffect;
    Engine::Ref<Engine::SceneObject> idleEffect;
    Engine::Ref<PopupMessage> _popupMessage;
};

}  // namespace Kelvary
