/*
 * Turns a tween's factor into rotation, scale, placement or camera settings. `Tweener` handles
 * time, style and easing; each `TweenUpdateRuntime` here mixes two ends and writes the result to a
 * transform or camera. The mixing is not clamped, so a curve that leaves 0 to 1 carries the
 * property past its ends. The static setters reuse the object's tween of their class, so a new
 * call redirects a running tween instead of adding a second one.
 */
#include "presentation/legacy/tweens/view_tweens.h"

#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace Modules::Legacy::Tweens {

using Engine::Ref;
using Engine::Vector3;

void TransformTweener::Describe(Base::TypeBuilder<TransformTweener>& type) {
    type.Extends<Tweener>().Field("targetTransform", &TransformTweener::_targetTransform);
}

void TweenRotation::Describe(Base::TypeBuilder<TweenRotation>& type) {
    type.Extends<TransformTweener>()
        .Field("beginRotation", &TweenRotation::beginRotation)
        .Field("endRotation", &TweenRotation::endRotation);
}

Ref<TweenRotation> TweenRotation::SetRotation(Engine::SceneObject& go, const Vector3& rotation,
                                              float seconds) {
    const auto tween = InitGO<TweenRotation>(go, seconds);
    // Read before `Play`, so that a tween redirected halfway goes on from the rotation it has
    // reached.
    tween->beginRotation = tween->CurrentRotation();
    tween->endRotation = rotation;
    tween->Play(true);
    return tween;
}

void TweenRotation::TweenUpdateRuntime(float factor, bool) {
    // The angles are mixed axis by axis, not along the shortest turn: from 350 to 10 degrees, the
    // halfway point is 180. For the short way, give an end of 370.
    TargetTransform().SetLocalEulerAngles(Vector3::LerpUnclamped(beginRotation, endRotation, factor));
}

void TweenScale::Describe(Base::TypeBuilder<TweenScale>& type) {
    type.Extends<TransformTweener>()
        .Field("beginScale", &TweenScale::beginScale)
        .Field("endScale", &TweenScale::endScale);
}

Ref<TweenScale> TweenScale::SetScale(Engine::SceneObject& go, const Vector3& scale, float seconds) {
    const auto tween = InitGO<TweenScale>(go, seconds);
    tween->beginScale = tween->TargetTransform().LocalScale();
    tween->endScale = scale;
    tween->Play(true);
    return tween;
}

void TweenScale::TweenUpdateRuntime(float factor, bool) {
    // From a scale of 1 to 2, a factor of 1.1 gives 2.1, which lets a curve make the object
    // bounce.
    TargetTransform().SetLocalScale(Vector3::LerpUnclamped(beginScale, endScale, factor));
}

void TweenTransform::Describe(Base::TypeBuilder<TweenTransform>& type) {
    type.Extends<Tweener>()
        .Field("ignoreZ", &TweenTransform::ignoreZ)
        .Field("ignoreRotation", &TweenTransform::ignoreRotation)
        .Field("beginTransform", &TweenTransform::beginTransform)
        .Field("endTransform", &TweenTransform::endTransform);
}

Ref<TweenTransform> TweenTransform::SetTransform(Engine::SceneObject& go,
                                                 const Ref<Engine::Transform>& transform, float seconds) {
    const auto tween = InitGO<TweenTransform>(go, seconds);
    tween->beginTransform = go.GetTransform();
    tween->endTransform = transform;
    tween->Play(true);
    return tween;
}

void TweenTransform::TweenUpdateRuntime(float factor, bool) {
    // With an end missing the object stays put, but the tween still runs its time and reports its
    // finish.
    if (!beginTransform || !endTransform) {
        return;
    }
    Engine::Transform& own = GetTransform();
    // Both ends are read anew at each sample, so the object follows them if they move during the
    // tween.
    const Vector3 position =
        Vector3::LerpUnclamped(beginTransform->Position(), endTransform->Position(), factor);
    // With `ignoreZ` the object keeps the depth it has now, not that of either end.
    own.SetPosition(ignoreZ ? Vector3::From(position.XY(), own.Position().z) : position);
    if (ignoreRotation) {
        // The rotation is taken from the begin transform and held there, whatever the factor.
        own.SetRotation(beginTransform->Rotation());
    } else {
        own.SetEulerAngles(
            Vector3::LerpUnclamped(beginTransform->EulerAngles(), endTransform->EulerAngles(), factor));
    }
}

Engine::Camera& CameraTweener::TargetCamera() const {
    // Adds a camera to an object that has none, so merely asking for it can change the object.
    return *Owner().GetOrAddComponent<Engine::Camera>();
}

void TweenFOV::Describe(Base::TypeBuilder<TweenFOV>& type) {
    type.Extends<Tweener>().Field("beginFOV", &TweenFOV::beginFOV).Field("endFOV", &TweenFOV::endFOV);
}

void TweenFOV::HandleFrame() {
    // Raised in each frame the tween handles, even while it waits for its delay. It comes before
    // the base call, so listeners still find the field of view of the previous frame.
    OnFovUpdate.Raise();
    Tweener::HandleFrame();
}

void TweenFOV::TweenUpdateRuntime(float factor, bool) {
    // From 60 to 40, a factor of 0.5 gives 50 and one of 1.1 gives 38.
    TargetCamera().SetFieldOfView(std::lerp(beginFOV, endFOV, factor));
}

void TweenCameraHeight::Describe(Base::TypeBuilder<TweenCameraHeight>& type) {
    type.Extends<Tweener>()
        .Field("beginHeight", &TweenCameraHeight::beginHeight)
        .Field("endHeight", &TweenCameraHeight::endHeight);
}

void TweenCameraHeight::TweenUpdateRuntime(float factor, bool) {
    const float height = std::lerp(beginHeight, endHeight, factor);
    // Splits the rest evenly above and below, so the view stays centred at full width: a height of
    // 0.8 starts at 0.1.
    TargetCamera().SetViewport({0, (1 - height) / 2, 1, height});
}

void TweenCameraSize::Describe(Base::TypeBuilder<TweenCameraSize>& type) {
    type.Extends<Tweener>()
        .Field("beginSize", &TweenCameraSize::beginSize)
        .Field("endSize", &TweenCameraSize::endSize);
}

void TweenCameraSize::TweenUpdateRuntime(float factor, bool) {
    TargetCamera().SetOrthographicSize(std::lerp(beginSize, endSize, factor));
}

}  // namespace Modules::Legacy::Tweens
