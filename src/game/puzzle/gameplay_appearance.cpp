// How the sphere, or a finished picture, comes onto the gameplay screen and leaves it.

#include <algorithm>

#include "device_services/facades/vibration.h"
#include "game/core/content/artwork_state.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "presentation/tween/tweens.h"

namespace Kelvary {

using namespace QuorinTween;
using Engine::Transform;
using Engine::Vector3;

namespace {

/// How far short of its start rotation the sphere begins on every axis: when it spins, and in the tutorial.
constexpr float SPIN_HEAD_START = 200;
// Used with a minus sign on every axis, while the tutorial is unfinished but at least one artwork
// is complete.
constexpr float SPHERE_APPEAR_ROTATION_ANGLE = 216;
constexpr Vector3 FIRST_APPEARANCE{-20, 0, -30};
// The least wait after the growth: a slowdown of 0.5 seconds still waits 0.8, one of 1.2 waits
// 1.2.
constexpr float SHORTEST_SETTLING = 0.8f;
constexpr float EXIT_GROWTH = 1.3f;
constexpr float EXIT_SECONDS = 0.5f;

/// Grows to `scale`, calls `onGrown`, waits for the slowdown, and ends with `onSettled` and a tick.
Tween Appearance(float scale, Base::Action onGrown = {}, Base::Action onSettled = {}) {
    const SphereSettings& settings = SphereSettings::Instance();
    return Sequence{EaseCurve(settings.sphereScaleCurveIn, ScaleTo(scale, settings.appearSphereDurationV2)),
                    InvokeAction(std::move(onGrown)),
                    Delay(std::max(settings.reduceDurationV2, SHORTEST_SETTLING)),
                    InvokeAction(std::move(onSettled)),
                    InvokeAction([] { ZmVibrationManager::PlayVibration(VibrationType::ImpactLight); })};
}

}  // namespace

void Gameplay::ShowSphere(Base::Action callback) {
    Transform& shown = IsPlayable() ? *sphereTransform : Puzzle->GetTransform();
    if (callback) {
        // The callback belongs to the start of the appearance, not its end: the zero-second scale
        // to the present size is there just to carry it.
        RunTween(shown, Sequence{EaseCurve(showSphereCurve, ScaleTo(shown.LocalScale().x, 0)),
                                 InvokeAction(std::move(callback))});
    }
    if (IsPlayable()) {
        ShowSphereV2(shown);
    } else {
        ShowPuzzle(shown);
    }
}

// After the tutorial the sphere spins through UpdateSpin, from 200 degrees behind its target on
// each axis: a target of (10, 0, 30) starts at (-190, -200, -170). Once grown, it begins to slow
// down. Before that, a tween turns it straight to the target while it grows, and the spin flags
// aren't raised.
void Gameplay::ShowSphereV2(Transform& tweenTransform) {
    if (isTutorialComplete) {
        sphereTransform->SetEulerAngles(targetSphereRotation - Vector3::One() * SPIN_HEAD_START);
    } else if (StatisticsManager::Instance()->ArtworksCompleteCount() == 0) {
        sphereTransform->SetEulerAngles(FIRST_APPEARANCE);
    } else {
        sphereTransform->SetEulerAngles(Vector3::One() * -SPHERE_APPEAR_ROTATION_ANGLE);
    }

    const SphereSettings& settings = SphereSettings::Instance();
    // Read before the scale is overwritten below, since the growth has to end at it.
    const float fullScale = tweenTransform.LocalScale().x;
    tweenTransform.SetLocalScale(Vector3::One() * settings.startSphereScale);
    RunTween(tweenTransform, Appearance(fullScale, {this, [this] { isSphereStopping = isTutorialComplete; }},
                                        {this, [this] { isSphereShowing = isSphereStopping = false; }}));
    if (isTutorialComplete) {
        isSphereShowing = true;
    } else {
        RunTween(tweenTransform, RotationTo(targetSphereRotation, settings.appearSphereDurationV2));
    }
}

// A finished picture grows from nothing at its parent's origin, without any spin.
void Gameplay::ShowPuzzle(Transform& tweenTransform) {
    const float fullScale = tweenTransform.LocalScale().x;
    tweenTransform.SetLocalScale(Vector3::Zero());
    tweenTransform.SetLocalPosition(Vector3::Zero());
    RunTween(tweenTransform, Appearance(fullScale));
}

void Gameplay::UpdateSpin(float deltaTime) {
    if (isSphereShowing) {
        const SphereSettings& settings = SphereSettings::Instance();
        // The factor starts at 1 and follows the slowdown curve later. It is updated after the
        // turn, so a new value counts from the next frame.
        const float seconds = deltaTime * sphereRotationKoeff;
        const Vector3 center = sphereTransform->Position();
        Transform& sphere = *sphereObject->SphereTransform();
        sphere.RotateAround(center, Vector3::Up(), seconds * settings.xSphereRotationV2);
        sphere.RotateAround(center, Vector3::Right(), seconds * settings.ySphereRotationV2);
        sphere.RotateAround(center, Vector3::Forward(), seconds * settings.zSphereRotationV2);
    }
    if (isSphereStopping) {
        UpdateSphereStopping(deltaTime);
    }
}

// Reads the curve at the elapsed share of the slowdown: 0.5 seconds out of 2 gives 0.25. Time is
// added after the reading, so the first frame reads the start of the curve. Past the full duration
// both flags drop and the spin ends.
void Gameplay::UpdateSphereStopping(float deltaTime) {
    const SphereSettings& settings = SphereSettings::Instance();
    sphereRotationKoeff =
        settings.sphereSpeedReduceCurveV2.Evaluate(currentSphereStoppingTime / settings.reduceDurationV2);
    currentSphereStoppingTime += deltaTime;
    if (currentSphereStoppingTime > settings.reduceDurationV2) {
        isSphereShowing = isSphereStopping = false;
    }
}

// Grows the shown object by a factor of 1.3, so 0.9 ends at 1.17, and calls back when that half
// second is over.
void Gameplay::HideSphere(Base::Action callback) {
    Transform& shown = SavedState().isComplete ? Puzzle->GetTransform() : *sphereTransform;
    RunTween(shown,
             Sequence{EaseCurve(hideSphereCurve, ScaleTo(shown.LocalScale().x * EXIT_GROWTH, EXIT_SECONDS)),
                      InvokeAction(std::move(callback))});
}

}  // namespace Kelvary
