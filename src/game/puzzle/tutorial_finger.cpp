/*
 * Plays a swipe hint in a loop driven partly by tweens and partly by frame updates. StartTutorial
 * places the object at one end and Swipe runs the move, whose sequence calls FadeOut, which sets a
 * pause when it is done. HandleFrame counts that pause down and starts the same type again.
 * Stopping has to clear both pauses and the tweens, since any of them could set the loop going
 * again.
 */
#include "game/puzzle/tutorial_finger.h"

#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

using namespace QuorinTween;
using Engine::Vector3;
using TutorialType = TutorialFinger::TutorialType;

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float TRAIL_DELAY = 0.4f;
/// The trail is on this long before and after the move.
constexpr float TRAIL_MARGIN = 0.2f;

Vector3 DirectionOf(TutorialType type) {
    // Slightly shorter than a unit vector, at about 0.98, so diagonal swipes cover a little less
    // than `swipeDistance`.
    constexpr Vector3 DIAGONAL{0.75f, 0.63f, 0};
    switch (type) {
        case TutorialType::LeftToRight:
            return Vector3::Right();
        case TutorialType::RightToLeft:
            return -Vector3::Right();
        case TutorialType::DownToUp:
            return Vector3::Up();
        case TutorialType::UpToDown:
            return -Vector3::Up();
        case TutorialType::Diagonal1:
            return DIAGONAL;
        case TutorialType::Diagonal2:
            return -DIAGONAL;
        default:
            // None ends up here, and StartTutorial takes the zero vector to mean that there is
            // nothing to swipe.
            return Vector3::Zero();
    }
}

/// Advances a running pause, and says whether it has just ended.
bool RunsOut(std::optional<float>& pause) {
    // The test itself does the counting: 0.02 left and a frame of 0.03 give -0.01, so the pause
    // ends. An empty pause isn't touched.
    if (!pause || (*pause -= Engine::Time::DeltaTime()) > 0) {
        return false;
    }
    // Emptied so that the end is reported once, not in each later frame.
    pause.reset();
    return true;
}

}  // namespace

void TutorialFinger::Describe(Base::TypeBuilder<TutorialFinger>& type) {
    type.Field("swipeDistance", &TutorialFinger::swipeDistance)
        .Field("swipeDuration", &TutorialFinger::swipeDuration)
        .Field("delayBeforeSwipe", &TutorialFinger::delayBeforeSwipe)
        .Field("fingerObject", &TutorialFinger::fingerObject)
        .Field("swipeCurve", &TutorialFinger::swipeCurve)
        .Field("fingerSprites", &TutorialFinger::fingerSprites)
        .Field("delayBeforeShow", &TutorialFinger::delayBeforeShow)
        .Field("trailRenderer", &TutorialFinger::trailRenderer);
}

Engine::Ref<TutorialFinger> TutorialFinger::Create(const Engine::Ref<Engine::Transform>& parent) {
    return EngineClassesExtension::Instantiate<TutorialFinger>("Templates/Tutorial/TutorialFinger", parent);
}

void TutorialFinger::HandleCreate() {
    for (const auto& sprite : fingerSprites) {
        // Kept by sprite index before fading changes the opacity, as Swipe needs the authored
        // values to fade back to.
        startSpritesAlphas.push_back(sprite->color().a);
    }
}

void TutorialFinger::HandleFrame() {
    if (RunsOut(currentDelayTime)) {
        StartTutorial(currentType);
    }
    if (RunsOut(currentShowDelay)) {
        StartTutorial(currentType);
    }
}

void TutorialFinger::SetCenterPosition(const Vector3& position) {
    centerPosition = position;
    GetTransform().SetPosition(position);
    fingerObject->SetActive(false);
}

void TutorialFinger::StartTutorial(TutorialType type) {
    currentType = type;
    // A repeat still waiting would otherwise restart the swipe midway.
    currentDelayTime.reset();
    StopAllTweens(GetTransform());
    // With a distance of 4, LeftToRight runs from 2 left of the centre to 2 right of it.
    const Vector3 half = DirectionOf(type) * (swipeDistance / 2);
    if (half != Vector3::Zero()) {
        GetTransform().SetPosition(centerPosition - half);
        Swipe(centerPosition + half);
    }
}

void TutorialFinger::ResumeTutorial(TutorialType type) {
    currentType = type;
    currentShowDelay = delayBeforeShow;
}

void TutorialFinger::StopTutorial(bool isNeedDestory) {
    currentShowDelay.reset();
    currentDelayTime.reset();
    ShowTrail(false);
    // Must cut the swipe sequence off, because its later actions would show the trail and call
    // FadeOut(true), which sets up another round.
    StopAllTweens(GetTransform());
    FadeOut(false);
    if (isNeedDestory) {
        Engine::Destroy(Owner());
    }
}

void TutorialFinger::Swipe(const Vector3& end) {
    fingerObject->SetActive(true);
    ShowTrail(false);
    for (std::size_t i = 0; i < fingerSprites.size(); ++i) {
        // A fade-out still under way would hide the finger at its end, in the middle of the new
        // swipe.
        StopAllTweens(fingerSprites[i]);
        RunTween(fingerSprites[i], OpacityTo(startSpritesAlphas[i], FADE_SECONDS));
    }
    // With a `swipeDuration` of 1, the trail appears at 0.4 s, the move lasts from 0.6 to 1.6 s,
    // the fade starts at 1.6 s and the trail goes at 1.8 s.
    RunTween(
        GetTransform(),
        Sequence{Delay(TRAIL_DELAY), InvokeAction({this, [this] { ShowTrail(true); }}), Delay(TRAIL_MARGIN),
                 EaseCurve(swipeCurve, PositionTo(end, swipeDuration, Engine::Space::World)),
                 InvokeAction({this, [this] { FadeOut(true); }}), Delay(TRAIL_MARGIN),
                 InvokeAction({this, [this] { ShowTrail(false); }})});
}

void TutorialFinger::FadeOut(bool swipesAgain) {
    // Runs once per sprite, which does no harm as each run sets the same values. Without a sprite
    // it never runs, so the loop needs at least one.
    const auto rest = [this, swipesAgain] {
        fingerObject->SetActive(false);
        if (swipesAgain) {
            currentDelayTime = delayBeforeSwipe;
        }
    };
    for (const auto& sprite : fingerSprites) {
        StopAllTweens(sprite);
        RunTween(sprite, Sequence{OpacityTo(0, FADE_SECONDS), InvokeAction({this, rest})});
    }
}

void TutorialFinger::ShowTrail(bool isShown) {
    trailRenderer->Owner().SetActive(isShown);
}
