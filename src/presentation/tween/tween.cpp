/*
 * Passes a target's requests to run and stop tweens on to the one `TweenManager`, and keeps the
 * clock that turns elapsed seconds into the progress of timed tweens.
 */
#include "presentation/tween/tween.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "presentation/tween/tween_manager.h"

namespace QuorinTween {

Tween ITarget::RunTween(Tween tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(*this, tween, timeMode);
    return tween;
}

void ITarget::StopTween(const Tween& tween) {
    TweenManager::Instance().RemoveTween(*this, tween);
}

void ITarget::StopTween(int tag) {
    TweenManager::Instance().RemoveTween(*this, tag);
}

void ITarget::StopAllTweens() {
    TweenManager::Instance().RemoveTarget(*this);
}

Engine::Ref<ITarget> ITarget::AsRef() {
    // The cast throws `std::bad_cast` for a target that is not a component.
    return {this, dynamic_cast<Engine::Component&>(*this).GetLifetime()};
}

void BaseTween::Start(ITarget& target) {
    _target = target.AsRef();
}

void BaseTween::Stop() {
    _target = nullptr;
}

TweenInterval::TweenInterval(float duration) {
    // A NaN fails this test too, and becomes the shortest duration.
    _duration = duration > 0 ? duration : SHORTEST_DURATION;
}

void TweenInterval::Start(ITarget& target) {
    TweenFiniteTime::Start(target);
    _firstTick = true;
    _elapsed = 0;
}

void TweenInterval::Step(float deltaSeconds) {
    // The first delta is dropped: with a duration of 1 and steps of 0.5, progress goes 0, 0.5, 1.
    _elapsed = std::exchange(_firstTick, false) ? 0 : _elapsed + deltaSeconds;
    // Dividing by the shortest duration can overflow to infinity, which the cap turns into 1.
    Update(_duration == 0 ? 1 : std::min(1.0f, _elapsed / _duration));
}

Tween Tagged(int tag, Tween tween) {
    tween->Tag = tag;
    return tween;
}

}  // namespace QuorinTween
