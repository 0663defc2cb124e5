/*
 * Runs two independent motions on scene objects. The bouncer counts frame time and, once a period
 * has passed, starts a scale tween, a wave callback obtained at creation, or both. The banner
 * waits for its first layout after being enabled and then plays a single delayed slide.
 */
#include "presentation/controls/motion_effects.h"

#include "base/errors.h"
#include "base/statics.h"
#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;

namespace {

constexpr float BOUNCE_SECONDS = 0.4f;
constexpr float BEAT_SECONDS = 0.1f;

constexpr float SLIDE_DISTANCE = 400;
constexpr float SLIDE_DELAY = 0.5f;
constexpr float SLIDE_SECONDS = 0.5f;

}  // namespace

void ObjectBouncer::Describe(Base::TypeBuilder<ObjectBouncer>& builder) {
    // In an asset, "type" names the component itself, so the effect's kind needs a key of its own.
    builder.Field("effectType", &ObjectBouncer::type)
        .Field("animationCurve", &ObjectBouncer::animationCurve)
        .Field("period", &ObjectBouncer::period);
}

Engine::Routine ObjectBouncer::StartEffect(Type kind) {
    switch (kind) {
        case Type::Bounce:
            Bounce();
            break;
        case Type::Glare:
            Glare();
            break;
        case Type::BounceAndGlare:
            BounceAndGlare();
            break;
    }
    // This wait of 0.1 s does not cover the whole bounce, whose tween runs by itself for 0.4 s.
    co_await Engine::Seconds(BEAT_SECONDS);
}

void ObjectBouncer::Bounce() {
    RunTween(GetTransform(), EaseCurve(animationCurve, ScaleBy(1.0f, BOUNCE_SECONDS, Axes::All)));
}

void ObjectBouncer::BounceAndGlare() {
    Glare();
    Bounce();
}

void ObjectBouncer::HandleCreate() {
    // A plain bounce never calls the wave, so it needs no installed pictures. The glaring types
    // fail here, at creation, rather than at their first glare.
    if (type == Type::Bounce) {
        return;
    }
    IWavePictures* const pictures = Base::Slot<IWavePictures>::Find();
    if (!pictures) {
        throw Base::InvalidOperationError("A glaring ObjectBouncer needs an installed IWavePictures.");
    }
    _invokeWave = pictures->AddFilledPicture(Owner());
}

void ObjectBouncer::HandleFrame() {
    if (period < _time) {
        StartRoutine(StartEffect(type));
        _time = 0;
    }
    _time += Engine::Time::DeltaTime();
}

void BannerAnimator::Describe(Base::TypeBuilder<BannerAnimator>& type) {
    type.Field("_content", &BannerAnimator::_content).Field("_direction", &BannerAnimator::_direction);
}

void BannerAnimator::HandleRectChange() {
    // Later layout changes must not get past this point: they would read a displaced position as
    // the resting one and shift the content again.
    if (std::exchange(_animated, true)) {
        return;
    }
    // The resting place is read before the shift, as the tween has to end there. With a direction
    // of (1, 0) and a rest at x = 0, the content starts at x = 400, waits 0.5 s and slides back in
    // 0.5 s.
    const Engine::Vector3 rest = _content->LocalPosition();
    _content->SetLocalPosition(rest + _direction * SLIDE_DISTANCE);
    RunTween(GetTransform(), Sequence{Delay(SLIDE_DELAY),
                                      EaseExponentialOut(PositionTo(rest.x, rest.y, 0.0f, SLIDE_SECONDS))});
}
