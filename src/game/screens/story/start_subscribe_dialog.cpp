/*
 * Runs the first-launch story as a chain of frames that the next button drives. `OnLoaded` picks
 * the first frame and schedules it; from then on `ShowFrame` marks the page dot and lets the old
 * object hide, and `ShowObject` puts the new texts and object in place. A press moves
 * `currentInfoIndex` on and goes through `ShowFrame` again, until a null frame leads to `End`.
 * Touch is off while one frame gives way to the next, and comes back through a delayed tween on
 * the button's labels. The interstitial lock taken in `Show` is held until `Close`.
 */
#include "game/screens/story/start_subscribe_dialog.h"

#include "base/errors.h"
#include "device_services/facades/vibration.h"
#include "engine/scene/describe.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/puzzle/theme/background.h"
#include "game/screens/interstitial_lock.h"
#include "game/screens/story/create_finger.h"
#include "game/screens/story/frame_objects.h"
#include "game/screens/story/subscription_manager.h"
#include "presentation/controls/scale_button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"
#include "services/scheduling/scheduler.h"

namespace {

using namespace QuorinTween;
using Kelvary::Background;

// `Show` locks and `Close` unlocks under this one reason, so both must go on using it.
constexpr const char* AD_LOCK_REASON = "Subscription";
constexpr float FIRST_FRAME_VOLUME = 0.2f;

constexpr float SLIDE_SECONDS = 0.5f;
/// The panel is a little larger than the screen, so that no edge shows.
constexpr float PANEL_OVERSIZE = 1.01f;
// The first frame waits this long after `OnLoaded`; the two delays below count from `ShowObject`,
// anew for each frame.
constexpr float FIRST_FRAME_DELAY = 0.7f;
constexpr float DESCRIPTION_DELAY = 0.8f;
constexpr float NEXT_BUTTON_DELAY = 1.3f;

constexpr float FINGER_DELAY = 0.01f;
constexpr float FINGER_START_DELAY = 2.1f;
constexpr float FINGER_PERIOD = 1.8f;
constexpr Engine::Vector3 FINGER_OFFSET{0, 40, 0};

/// Jumps to the opposite of `alpha`, and fades to it after the delay.
template <class Faded>
void FadeAll(const std::vector<Engine::Ref<Faded>>& all, float alpha, float delay, float duration) {
    for (const auto& faded : all) {
        ITarget& target = Detail::TargetOf(faded);
        // Tweens left from an earlier fade would go on changing the same alpha. On the button's
        // labels this also drops a pending switch-on of touch.
        target.StopAllTweens();
        // Without any time to pass, the jump would only show as a flicker.
        target.SetColor(target.GetColor().WithAlpha(delay + duration > 0 ? 1 - alpha : alpha));
        // For alpha 1, a delay of 1.3 and a duration of 0.4, the target stays at 0 for 1.3 s and
        // is opaque after 1.7 s.
        target.RunTween(Sequence{Delay(delay), OpacityTo(alpha, duration)});
    }
}

const char* TemplateOf(SubscribeFrameObjectType type) {
    switch (type) {
        case SubscribeFrameObjectType::Sprite:
            return "Templates/TutorialFrameObjects/FirstFrameObject";
        case SubscribeFrameObjectType::SphereAppear:
            return "Templates/TutorialFrameObjects/SubscribeFrameObjectSphere";
        case SubscribeFrameObjectType::SphereResult:
            return "Templates/TutorialFrameObjects/SubscribeFrameObjectSphereResult";
        case SubscribeFrameObjectType::None:
            break;
    }
    // Reached for `None`, and for a number that matches no enumerator.
    throw Base::InvalidOperationError("StartSubscribeDialog: every frame needs a frameObjectType");
}

}  // namespace

void StartSubscribeDialog::FrameInfo::Describe(Base::TypeBuilder<FrameInfo>& type) {
    type.Field("parentTransform", &FrameInfo::parentTransform)
        .Field("frameObjectTemplateName", &FrameInfo::frameObjectTemplateName)
        .Field("artworkName", &FrameInfo::artworkName)
        .Field("pageDotSprite", &FrameInfo::pageDotSprite)
        .Field("frameObjectType", &FrameInfo::frameObjectType)
        .Field("header", &FrameInfo::header)
        .Field("header1", &FrameInfo::header1);
}

// The members missing here are filled at run time: the button's sprites and texts by `OnLoaded`,
// the current object, frame and index as the story moves on.
void StartSubscribeDialog::Describe(Base::TypeBuilder<StartSubscribeDialog>& type) {
    type.Extends<Quorin::Dialog>()
        .Field("frameInfos", &StartSubscribeDialog::frameInfos)
        .Field("activeDotColor", &StartSubscribeDialog::activeDotColor)
        .Field("notActiveDotColor", &StartSubscribeDialog::notActiveDotColor)
        .Field("descriptionLabels", &StartSubscribeDialog::descriptionLabels)
        .Field("storyTransform", &StartSubscribeDialog::storyTransform)
        .Field("_frame", &StartSubscribeDialog::_frame)
        .Field("_nextButtonStart", &StartSubscribeDialog::_nextButtonStart)
        .Field("createFinger", &StartSubscribeDialog::createFinger)
        .Field("header", &StartSubscribeDialog::header)
        .Field("description", &StartSubscribeDialog::description)
        .Field("delayForActiveTouch", &StartSubscribeDialog::delayForActiveTouch);
}

void StartSubscribeDialog::Show(Quorin::DialogHandler handler) {
    Kelvary::LockInterstitials(AD_LOCK_REASON);
    Quorin::DialogManager::Instance()->OpenDialog(Quorin::DialogIntention::Create(
        {.name = "StartSubscribeDialog", .onResult = std::move(handler), .defaultResult = RES_CANCELED}));
}

// Not the key that `SubscriptionManager` uses, and with the opposite sense: this one says that the
// story was shown, the other that it is still to be told. `End` writes only the other.
bool StartSubscribeDialog::IsStoryShown() {
    return CustomPrefs::GetBool(IS_STORY_SHOWN_KEY);
}

void StartSubscribeDialog::SetIsStoryShown(bool isShown) {
    CustomPrefs::SetBool(IS_STORY_SHOWN_KEY, isShown);
}

// Without a frame the story stays hidden, and `OnLoaded` switches it on once it has one.
void StartSubscribeDialog::HandleStart() {
    Dialog::HandleStart();
    // `OnLoaded` may have come first.
    storyTransform->Owner().SetActive(currentFrameInfo != nullptr);
}

void StartSubscribeDialog::OnLoaded(const std::any& data) {
    Game::Instance()->SetActiveTouch(false);
    Dialog::OnLoaded(data);
    nextButtonSprites = _nextButtonStart->Owner().GetComponentsInChildren<vqBaseSprite>(Engine::Search::All);
    nextButtonTexts = _nextButtonStart->Owner().GetComponentsInChildren<TextLabel>(Engine::Search::All);
    // The two lists above must be filled first. With neither delay nor duration the alpha goes
    // straight to 0, so the button and the texts are not seen before the first frame brings them
    // in.
    HideNextButton(0, 0);
    HideFrameDescription(0, 0);

    currentFrameInfo = FrameAt(currentInfoIndex);
    // With no frames at all the dialog closes right here, before the first frame is scheduled or
    // the button gets its handler.
    if (!currentFrameInfo) {
        End();
        return;
    }
    storyTransform->Owner().SetActive(true);
    CallLater({this, &StartSubscribeDialog::ShowFirstFrame}, FIRST_FRAME_DELAY);
    _nextButtonStart->OnPressed.Add(this, &StartSubscribeDialog::NextButtonStart_OnPressed);
}

void StartSubscribeDialog::AnimateIn(Base::Action onCompleted) {
    Quorin::DialogManager::Instance()->Shade->Hide();
    Engine::Transform& panel = _frame->GetTransform();
    // Starts one background width to the left; `AnimateOut` leaves by the same distance to the
    // right.
    _frame->SetAnchoredPosition({-Background::Instance()->Width(), 0});
    // Multiplies the scale the panel already has: 1 becomes 1.01, and a second run on the same
    // panel would give 1.0201.
    panel.SetLocalScale(panel.LocalScale() * PANEL_OVERSIZE);
    RunTween(panel, Sequence{EaseExponentialOut(PositionTo(0, 0, -panel.Position().z, SLIDE_SECONDS)),
                             InvokeAction(std::move(onCompleted))});
    Game::Instance()->SetActiveTouch(true);
}

// The game's closing animation comes first, then the slide, then `onCompleted`, and last the
// opening animation. The lambdas hold copies of the callbacks, since the locals here may be gone
// when the slide ends.
void StartSubscribeDialog::AnimateOut(Base::Action onCompleted) {
    const Base::Action finish = [onCompleted = std::move(onCompleted)] {
        onCompleted();
        Game::Instance()->OpenAnimation({});
    };
    const auto slideOut = [this, finish] {
        RunTween(_frame,
                 Sequence{EaseExponentialIn(PositionTo(Background::Instance()->Width(), 0, 0, SLIDE_SECONDS)),
                          InvokeAction(finish)});
    };
    Game::Instance()->CloseAnimation({this, slideOut});
}

// Gives the interstitials back whatever the result is; the first-launch flag is left to `End`.
void StartSubscribeDialog::Close(const Quorin::DialogResult& result) {
    Kelvary::UnlockInterstitials(AD_LOCK_REASON);
    _nextButtonStart->OnPressed.Remove({this, &StartSubscribeDialog::NextButtonStart_OnPressed});
    Dialog::Close(result);
}

void StartSubscribeDialog::ShowFirstFrame() {
    SoundManager::Instance()->PlaySfx(SFX::Gallery1, false, FIRST_FRAME_VOLUME);
    ShowFrame(currentFrameInfo);
}

void StartSubscribeDialog::ShowFrame(const FrameInfo* frameInfo) {
    if (!frameInfo) {
        End();
        return;
    }
    frameInfo->pageDotSprite->SetColor(activeDotColor);
    // The next object is built only when the old one has called back. Touch is off by then, so an
    // object whose `Hide` never calls back, like that of `SubscribeFrameObjectBase` itself, would
    // leave the story standing here.
    if (currentFrameObject) {
        currentFrameObject->Hide({this, [this, frameInfo] { ShowObject(*frameInfo); }});
    } else {
        ShowObject(*frameInfo);
    }
}

// Counted from here, the texts fade in from 0.8 to 1.2 s and the button from 1.3 to 1.7 s; touch
// returns `delayForActiveTouch` later. The object is given 2 s and nothing waits for it, so with a
// touch delay under 0.3 s a press can come while it is still appearing.
void StartSubscribeDialog::ShowObject(const FrameInfo& frameInfo) {
    header->SetLocalizationKey(frameInfo.header);
    description->SetLocalizationKey(frameInfo.header1);
    // Null for the first frame. Later the old object must be destroyed before the reference is
    // overwritten, or it would stay in the scene.
    if (currentFrameObject) {
        Engine::Destroy(currentFrameObject->Owner());
    }
    currentFrameObject = CreateFrameObject(frameInfo);

    ShowFrameDescription(DESCRIPTION_DELAY, SHOW_BUTTON_DURATION);
    ShowNextButton(NEXT_BUTTON_DELAY, SHOW_BUTTON_DURATION);
    CallLater([this] { createFinger->Show(FINGER_START_DELAY, FINGER_PERIOD, FINGER_OFFSET); }, FINGER_DELAY);
    currentFrameObject->Show({}, SHOW_SPHERE_DURATION);
}

Engine::Ref<SubscribeFrameObjectBase> StartSubscribeDialog::CreateFrameObject(const FrameInfo& frameInfo) {
    const auto object = EngineClassesExtension::Instantiate<SubscribeFrameObjectBase>(
        TemplateOf(frameInfo.frameObjectType), frameInfo.parentTransform);
    // The sphere objects keep the artwork's name for their `Show`, so this has to come before it.
    object->Inititialize(frameInfo.artworkName);
    object->CachedTransform().SetLocalPosition({0, 0, 0});
    return object;
}

const StartSubscribeDialog::FrameInfo* StartSubscribeDialog::FrameAt(int index) const {
    // Only the upper end is checked, because the index starts at 0 and only grows. With three
    // frames, index 3 gives null.
    return index < std::ssize(frameInfos) ? &frameInfos[index] : nullptr;
}

void StartSubscribeDialog::NextButtonStart_OnPressed(Button& /*sender*/) {
    // Comes first, so that a second press cannot skip a frame during the change. `ShowNextButton`
    // or `End` switches touch on again.
    Game::Instance()->SetActiveTouch(false);
    // `ShowObject` calls `Show` on this same reference for the next frame, so it must stay usable
    // after `Destroy`.
    createFinger->Destroy();
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
    // Needs the old frame, so it must stay ahead of `TryGetNextFrameInfo`, which replaces the
    // pointer.
    currentFrameInfo->pageDotSprite->SetColor(notActiveDotColor);
    HideNextButton(0, SHOW_BUTTON_DURATION);
    HideFrameDescription(0, SHOW_BUTTON_DURATION);

    TryGetNextFrameInfo(currentFrameInfo);
    ShowFrame(currentFrameInfo);
}

// Overwrites the caller's pointer even when no frame is left. The button's handler passes
// `currentFrameInfo` itself and leaves the null to `ShowFrame`.
bool StartSubscribeDialog::TryGetNextFrameInfo(const FrameInfo*& frameInfo) {
    frameInfo = FrameAt(++currentInfoIndex);
    return frameInfo != nullptr;
}

void StartSubscribeDialog::End() {
    SubscriptionManager::Instance()->SetIsFirstLaunchSubscriptionFoolishActive(false);
    // Touch goes back on first: when the story ends at load, nothing else would switch it on.
    Game::Instance()->SetActiveTouch(true);
    Close();
}

void StartSubscribeDialog::ShowNextButton(float delay, float duration, Base::Action callback) {
    FadeAll(nextButtonSprites, 1, delay, duration);
    FadeAll(nextButtonTexts, 1, delay, duration);
    for (const auto& label : nextButtonTexts) {
        // Must follow `FadeAll`, which stops all tweens of the labels. The switch-on hangs on the
        // labels, so the button needs at least one of them; with several, each sets the same value
        // again.
        RunTween(label, Sequence{Delay(delay + duration + delayForActiveTouch),
                                 InvokeAction([] { Game::Instance()->SetActiveTouch(true); })});
    }
    CallLater(std::move(callback), delay + duration);
}

void StartSubscribeDialog::HideNextButton(float delay, float duration, Base::Action callback) {
    FadeAll(nextButtonSprites, 0, delay, duration);
    FadeAll(nextButtonTexts, 0, delay, duration);
    CallLater(std::move(callback), delay + duration);
}

void StartSubscribeDialog::ShowFrameDescription(float delay, float duration, Base::Action callback) {
    FadeAll(descriptionLabels, 1, delay, duration);
    CallLater(std::move(callback), delay + duration);
}

void StartSubscribeDialog::HideFrameDescription(float delay, float duration, Base::Action callback) {
    FadeAll(descriptionLabels, 0, delay, duration);
    CallLater(std::move(callback), delay + duration);
}

void StartSubscribeDialog::CallLater(Base::Action callback, float delay) {
    // The show and hide methods pass on an empty callback by default, and then nothing is
    // scheduled.
    if (callback) {
        Modules::General::Scheduler::Instance().CallMethodWithDelay(this, std::move(callback), delay);
    }
}
