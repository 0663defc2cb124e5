/*
 * Runs a timer that now and then makes a finger and its button act out a double tap. `Show`
 * creates the finger if needed and starts the clock, `HandleFrame` counts the time, and each
 * bounce is a chain of tweens: fade in, press twice, fade out. `isBusy` is held from the start of
 * that chain to its end, so that two bounces do not overlap.
 */
#include "game/screens/story/create_finger.h"

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

namespace {

using namespace QuorinTween;

constexpr float FADE_SECONDS = 0.35f;
constexpr float BEAT_SECONDS = 0.1f;
constexpr float PRESSED_SCALE = 0.9f;

// Five steps of 0.1 s, so 0.5 s in all; the pause in the middle separates the two taps.
Sequence DoubleTap() {
    return {ScaleTo(PRESSED_SCALE, BEAT_SECONDS), ScaleTo(1.0f, BEAT_SECONDS), Delay(BEAT_SECONDS),
            ScaleTo(PRESSED_SCALE, BEAT_SECONDS), ScaleTo(1.0f, BEAT_SECONDS)};
}

}  // namespace

void CreateFinger::Describe(Base::TypeBuilder<CreateFinger>& type) {
    type.Field("isNeedFinger", &CreateFinger::isNeedFinger)
        .Field("fingerPositionOnButton", &CreateFinger::fingerPositionOnButton);
}

void CreateFinger::Initialize() {
    if (isInitialized) {
        return;
    }
    // Made beside the button, not under it, so the button's own scaling is not added to the
    // finger's.
    fingerObj = EngineClassesExtension::Instantiate("Templates/Subscribe/Finger", GetTransform().Parent());
    fingerObj->SetName("Finger");
    fingerSprite = fingerObj->GetComponent<vqBaseSprite>();
    fingerSprite->SetColor(fingerSprite->color().WithAlpha(0));
    if (!isNeedFinger) {
        // Only the drawing is turned off. The sprite must remain, because its fade tweens start
        // the press and clear `isBusy`.
        fingerObj->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    }
    isInitialized = true;
}

void CreateFinger::Show(float startDelay, float period, const Engine::Vector3& additionalOffset) {
    Initialize();
    if (!fingerObj) {
        return;
    }
    currentPeriod = 0;
    _startDelay = startDelay;
    _period = period;
    _time = 0;
    fingerObj->GetTransform().SetPosition(GetTransform().Position() + fingerPositionOnButton +
                                          additionalOffset);
    isNeedUpdate = true;
    fingerObj->SetActive(true);
}

void CreateFinger::Hide(float delay) {
    if (!fingerObj) {
        return;
    }
    _time = 0;
    isNeedUpdate = false;
    // The bounce that is cut short here would never report its end.
    isBusy = false;
    StopAllTweens(fingerSprite);
    Fade(delay);
}

void CreateFinger::Destroy() {
    isInitialized = false;
    isBusy = false;
    Engine::Destroy(std::exchange(fingerObj, {}));
    fingerSprite = {};
}

void CreateFinger::HandleFrame() {
    if (!isNeedUpdate || !fingerObj) {
        return;
    }
    // The start delay counts for the first bounce only. After `Show` with a delay of 2 and a
    // period of 5, the first comes once 2 s have passed, and the following ones are each tried
    // about 5 s after the last.
    if (_time > currentPeriod + _startDelay) {
        Bounce();
        _time = 0;
        currentPeriod = _period;
        _startDelay = 0;
    }
    _time += Engine::Time::DeltaTime();
}

void CreateFinger::Bounce() {
    // A whole bounce takes about 1.3 s: 0.35 fading in, 0.1 waiting, 0.5 tapping, 0.35 fading out.
    // A call that comes sooner is dropped, and the next try waits a full period.
    if (!std::exchange(isBusy, true)) {
        StopAllTweens(fingerSprite);
        Unfade({this, &CreateFinger::Press});
    }
}

void CreateFinger::Press() {
    const auto fadeOut = [this] { Fade(FADE_SECONDS, {this, [this] { isBusy = false; }}); };
    // The button starts one beat after the finger, so it seems to give way under it. The fade-out
    // hangs on this longer sequence, which ends after the finger's last tap.
    RunTween(GetTransform(), Sequence{Delay(BEAT_SECONDS), DoubleTap(), InvokeAction({this, fadeOut})});
    // `Destroy` may have removed the finger while it was fading in.
    if (fingerObj) {
        RunTween(fingerObj->GetTransform(), DoubleTap());
    }
}

void CreateFinger::Fade(float duration, Base::Action onComplete) {
    if (fingerSprite) {
        RunTween(fingerSprite, Sequence{OpacityTo(0, duration), InvokeAction(std::move(onComplete))});
    }
}

void CreateFinger::Unfade(Base::Action onComplete) {
    RunTween(fingerSprite, Sequence{OpacityTo(1, FADE_SECONDS), InvokeAction(std::move(onComplete))});
}
