/*
 * Shows one artwork as a cell of the gallery and decides what a tap on it does. SetArtworkData has
 * to come first, since the rest works on _artwork and its cached state; it chooses between
 * picture, bonus sprite, closed sprite and number, and UpdateData then adds the labels. A locked
 * preview changes in place through PlayUnlock, which fades the sprite, brings in the number and
 * refreshes the labels. A tap goes through TrySwitchToGameplay, which may refuse it, offer a
 * social unlock or hand the artwork and its state to the game.
 */
#include "game/screens/gallery/preview_button.h"

#include "base/text.h"
#include "engine/input/collider.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "game/core/content/artwork_data.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/data.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/screens/dialogs/social_dialog.h"
#include "game/screens/gallery/gallery.h"
#include "game/screens/gallery/preview_parts.h"
#include "game/screens/settings/settings.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/controls/button.h"
#include "presentation/legacy/localized.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/custom_prefs.h"
#include "services/extensions/scene_extensions.h"

using namespace QuorinTween;
using StringExtensions::Localize;

namespace Kelvary {
namespace {

namespace PreviewButtonTemplates {

constexpr const char* PUZZLE = "Templates/Gallery/PreviewButtonTemplates/Puzzle";
constexpr const char* CLOSED_SPRITE = "Templates/Gallery/PreviewButtonTemplates/ClosedSprite";
constexpr const char* NUMBER = "Templates/Gallery/PreviewButtonTemplates/Number";

}  // namespace PreviewButtonTemplates

constexpr float FRAMES_DEPTH = 0.6f;
constexpr float LABEL_GROWTH_SECONDS = 0.3f;
// Used twice in a row by an unlock: the sprite fades out, then the number comes in, 0.6 seconds in
// all.
constexpr float UNLOCK_FADE_SECONDS = 0.3f;
constexpr float TAP_VOLUME = 2;

constexpr float REVEAL_DELAY = 0.4f;
constexpr float REVEAL_START_SCALE = 1.5f;
constexpr float REVEAL_SECONDS = 1;
constexpr float REVEAL_VOLUME = 0.3f;
constexpr float SPARKLE_LINGER_SECONDS = 1.5f;

template <class T = Engine::SceneObject>
Engine::Ref<T> AddPart(const PreviewButton& button, const char* path) {
    return EngineClassesExtension::Instantiate<T>(path, button.GetTransform());
}

bool IsSocial(ArtworkType type) {
    return type == ArtworkType::Subscribe || type == ArtworkType::Like;
}

}  // namespace

void PreviewButton::Describe(Base::TypeBuilder<PreviewButton>& type) {
    type.Field("_button", &PreviewButton::_button)
        .Field("artworkAppearScale", &PreviewButton::artworkAppearScale);
}

Engine::Ref<PreviewButton> PreviewButton::Create(const Engine::Ref<Engine::Transform>& parent) {
    return EngineClassesExtension::Instantiate<PreviewButton>("Templates/Gallery/PreviewButton", parent);
}

void PreviewButton::HandleCreate() {
    _button->OnPressed.Add({this, [this](Button&) { TrySwitchToGameplay(); }});
    // These two events are static and outlive the button, so HandleDestroy has to remove both
    // handlers, or they would stay registered for a destroyed object.
    Gallery::OnTransitionStart->Add(this, &PreviewButton::DestroyIdleEffect);
    Settings::OnSettingsOpen->Add(this, &PreviewButton::DestroyGalleryEffect);
}

void PreviewButton::HandleDestroy() {
    Gallery::OnTransitionStart->Remove({this, &PreviewButton::DestroyIdleEffect});
    Settings::OnSettingsOpen->Remove({this, &PreviewButton::DestroyGalleryEffect});
}

Serialization::ArtworkStateData& PreviewButton::State() const {
    return *_artwork->CachedStateData();
}

// An artwork that has been unlocked by itself counts as open even in a locked pack.
bool PreviewButton::IsBehindLockedPack() const {
    return _isLocked && !State().Unlocked;
}

void PreviewButton::SetArtworkData(std::shared_ptr<ArtworkData> artwork, int index, bool isLocked,
                                   int artworksToUnlock) {
    _artwork = std::move(artwork);
    // The index counts from 0 and the shown number from 1, so index 0 becomes preview 1.
    _artwork->indexInGallery = index + 1;
    _isLocked = isLocked;
    artworksCountTounlock = artworksToUnlock;

    Owner().SetName(_artwork->Name());
    GetTransform().GetRect()->SetSizeDelta(Gallery::CELL_SIZE);
    // Half of 450 gives a radius of 225: the circle reaches the edges of the cell but leaves its
    // corners out.
    _button->GetComponent<Engine::CircleCollider>()->SetRadius(Gallery::CELL_SIZE.x / 2);
    if (!Frames) {
        Frames = AddPart<PreviewFrames>(*this, "Templates/Gallery/PreviewFrames");
        Frames->GetTransform().SetLocalPosition({0, 0, FRAMES_DEPTH});
    }

    // The order of the cases matters: a finished artwork shows its picture even in a bundle or a
    // locked pack, and an unfinished bundled one shows the bonus sprite whatever the lock says.
    if (State().isComplete) {
        ShowPicture();
    } else if (_artwork->IsPartOfBundle()) {
        lockedSprite = AddPart<vqSprite>(*this, PreviewButtonTemplates::CLOSED_SPRITE);
        lockedSprite->SetSprite("ui_bonus");
        lockedSprite->SetColor(Engine::Color::White());
    } else if (IsBehindLockedPack()) {
        lockedSprite = AddPart<vqSprite>(*this, PreviewButtonTemplates::CLOSED_SPRITE);
    } else {
        previewNumber = AddPart<PreviewNumber>(*this, PreviewButtonTemplates::NUMBER);
        previewNumber->SetNumber(_artwork->indexInGallery);
    }
    UpdateData(true);
}

void PreviewButton::ShowPicture() {
    _puzzle = AddPart<Puzzle>(*this, PreviewButtonTemplates::PUZZLE);
    _puzzle->SetMesh(_artwork->Mesh());
    _puzzle->Postprocess(Gallery::PUZZLE_PREVIEW_SIZE, {}, true);
    // The flag is cleared as it is read, so the reveal plays once and a rebuilt page shows the
    // finished picture straight away.
    if (std::exchange(_artwork->isNeedShowUnlockAnimation, false)) {
        PlayReveal();
    } else {
        _puzzle->Fill(false);
    }
}

void PreviewButton::PlayReveal() {
    // A material of its own, or the wave would run over every picture.
    _puzzle->SetMaterial(std::make_shared<Engine::Material>(*_puzzle->Material()));
    _puzzle->GetTransform().SetLocalScale({REVEAL_START_SCALE, REVEAL_START_SCALE, REVEAL_START_SCALE});
    _puzzle->Owner().SetActive(false);

    const Base::Action startWave{this, [this] {
                                     // The wave is due 1.4 seconds after the tween starts, and the
                                     // picture may have been switched off by then.
                                     if (_puzzle->IsActiveAndEnabled()) {
                                         _puzzle->InvokeWave(0, {});
                                     }
                                 }};
    RunTween(_puzzle->GetTransform(), Sequence{
                                          Delay(REVEAL_DELAY),
                                          InvokeAction({this, &PreviewButton::BeginReveal}),
                                          EaseCurve(artworkAppearScale, ScaleTo(1.0f, REVEAL_SECONDS)),
                                          InvokeAction(startWave),
                                          Delay(SPARKLE_LINGER_SECONDS),
                                          InvokeAction({this, &PreviewButton::DestroyIdleEffect}),
                                      });
}

void PreviewButton::BeginReveal() {
    idleEffect = AddPart(*this, "Templates/VFX/FX_DMScreen_sparkles_VIP");
    const char* sound = Engine::Random::Value() < 0.5f ? SFX::Gallery1 : SFX::Gallery2;
    SoundManager::Instance()->PlaySfx(sound, false, REVEAL_VOLUME);
    _puzzle->Owner().SetActive(true);
    _puzzle->Fill(false);
}

// Called at the end of the reveal and also when the gallery begins to leave, so idleEffect may be
// unset or already destroyed here.
void PreviewButton::DestroyIdleEffect() {
    Engine::Destroy(idleEffect);
}

void PreviewButton::DestroyGalleryEffect() {
    Engine::Destroy(galleryEffect);
}

// Drops the lock at once, though the fade is still running, so a tap in that time is no longer
// refused. Finished and bundled previews keep their look, and one without a closed sprite has
// nothing to fade.
void PreviewButton::PlayUnlock() {
    if (lockedSprite && !State().isComplete && !_artwork->IsPartOfBundle()) {
        RunTween(lockedSprite, Sequence{OpacityTo(0, UNLOCK_FADE_SECONDS),
                                        InvokeAction({this, &PreviewButton::ShowUnlockedNumber})});
    }
    _isLocked = false;
}

void PreviewButton::ShowUnlockedNumber() {
    lockedSprite->Owner().SetActive(false);
    previewNumber = AddPart<PreviewNumber>(*this, PreviewButtonTemplates::NUMBER);
    galleryEffect = AddPart(*this, "Templates/VFX/FX_CollectionScreen_unlock_puzzle");
    // The labels wait until the number is in. UpdateData gets past its lock check because
    // PlayUnlock has already cleared _isLocked.
    previewNumber->ShowNumbers(_artwork->indexInGallery, UNLOCK_FADE_SECONDS,
                               {this, [this] { UpdateData(false); }});
}

void PreviewButton::UpdateData(bool isImmediately) {
    if (!_artwork || IsBehindLockedPack()) {
        return;
    }
    if (IsSocial(_artwork->Type())) {
        UpdateSocialLabel(isImmediately);
    } else if (_artwork->Type() == ArtworkType::Video) {
        UpdateVideoLabel(isImmediately);
    }
    UpdateNewLabel();
}

Engine::Ref<Engine::SceneObject> PreviewButton::CreateLabel(const char* path, const Engine::Vector3& position,
                                                            bool isImmediately) {
    const auto label = AddPart(*this, path);
    label->GetTransform().SetLocalPosition(position);
    if (!isImmediately) {
        label->GetTransform().SetLocalScale({0, 0, 0});
        RunTween(label->GetTransform(), ScaleTo(1.0f, LABEL_GROWTH_SECONDS));
    }
    return label;
}

void PreviewButton::UpdateSocialLabel(bool isImmediately) {
    if (State().Unlocked) {
        Engine::Destroy(_socialLinkLabel);
    } else if (!_socialLinkLabel) {
        _socialLinkLabel = CreateLabel("Templates/Gallery/SocialLabel", BASIC_LABEL_POS, isImmediately);
    }
}

void PreviewButton::UpdateVideoLabel(bool isImmediately) {
    if (State().Unlocked) {
        if (_videoLabel) {
            // _videoLabel refers to a component, so its owner is destroyed to take the whole label
            // away.
            Engine::Destroy(_videoLabel->Owner());
        }
        return;
    }
    if (!_videoLabel) {
        _videoLabel = CreateLabel("Templates/Gallery/VideoLabel", BASIC_LABEL_POS, isImmediately)
                          ->GetComponent<VideoLabel>();
    }
    // Runs on each call for a locked video, not just when the label is new, so that a changed cost
    // reaches a label already shown.
    _videoLabel->SetCounter(_artwork->Cost(), *_artwork);
}

void PreviewButton::UpdateNewLabel() {
    // All three are needed. Unfinished artworks of a bundle just unpacked meet them, and
    // completing one takes its label away at the next update.
    const bool isDue = State().Unlocked && !State().isComplete && State().isNew;
    if (!isDue) {
        Engine::Destroy(_newLabel);
    } else if (!_newLabel) {
        _newLabel = CreateLabel("Templates/Gallery/NewLabel2", NEW_LABEL_POS, true);
    }
}

// Turns the preview's place in its grid into a place in the scrolled content, in the form that
// Gallery::ContentPositionFor takes. A preview at -225 in a grid at -700 with a height of 900
// gives -225 - 700 + 450 = -475.
float PreviewButton::GetScrollPositionY() const {
    const Engine::RectTransform& row = *GetTransform().Parent()->GetRect();
    return GetTransform().GetRect()->AnchoredPosition().y + row.AnchoredPosition().y + row.Size().y / 2;
}

void PreviewButton::TrySwitchToGameplay() {
    // Touch goes off first, so that a second tap cannot start another switch. The branch for a
    // locked pack turns it on again, as the player stays in the gallery.
    Game::Instance()->SetActiveTouch(false);
    SoundManager::Instance()->PlaySfx(SFX::TransitionWhoosh, false, TAP_VOLUME);

    const ArtworkType type = _artwork->Type();
    if (IsBehindLockedPack()) {
        Game::Instance()->SetActiveTouch(true);
        ShowPopupMessage("Gallery.LockedPack");
    } else if (!IsSocial(type) && type != ArtworkType::Video) {
        TriedToStart.Raise(Result::Started);
        SwitchToGameplay();
    } else if (State().Unlocked) {
        SwitchToGameplay();
    } else if (IsSocial(type)) {
        OfferSocialUnlock();
    } else {
        Game::Instance()->SetActiveTouch(true);
    }
}

void PreviewButton::OfferSocialUnlock() {
    if (!Game::Instance()->IsInternetAvailable()) {
        SocialDialog::EnqueueOfflineNotice();
        return;
    }
    _artwork->openURL.clear();
    SocialDialog::Show(_artwork, {this, &PreviewButton::OnSocialDialogClosed});
}

void PreviewButton::OnSocialDialogClosed(const Engine::Ref<Quorin::Dialog>& /*sender*/,
                                         const Quorin::DialogResult& result) {
    if (result != Quorin::Dialog::RES_POSITIVE) {
        return;
    }
    // Stored before the game opens, so the unlock holds even if the player leaves without
    // finishing the artwork.
    State().Unlocked = true;
    State().isNew = true;
    State().Save();
    Game::Instance()->SetActiveTouch(false);
    TriedToStart.Raise(Result::UnlockedAndStarted);
    SwitchToGameplay();
}

void PreviewButton::SwitchToGameplay() {
    if (Frames) {
        Frames->Rotate(true);
    }
    OnSwitchToGameplay->Raise();
    Gameplay::Switch(Owner().GetScene(), std::make_shared<Data>(_artwork, _artwork->CachedStateData()));
    // UpdateScrollSize reads this when the page is next built, which brings the gallery back with
    // this preview in the middle.
    CustomPrefs::SetFloat(Gallery::LAST_POSITION_KEY, GetScrollPositionY());
}

void PreviewButton::ShowPopupMessage(const std::string& key) {
    // One message at a time: further taps add none while the first is still there.
    if (_popupMessage) {
        return;
    }
    // With 20 artworks needed and 12 completed, the message names the 8 that are missing.
    const int missing =
        artworksCountTounlock - StatisticsManager::Instance()->NotBundleArtworksCompleteCount();
    _popupMessage = PopupMessage::Create(Base::Format(Localize(key), missing), GetTransform().Root());
}

}  // namespace Kelvary
