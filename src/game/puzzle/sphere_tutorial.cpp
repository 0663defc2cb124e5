// The sphere during the first three artworks: one axis each, and a window around the solution. Past the
// window's soft border the sphere springs back; at the hard border it stops, and the finger shows the way.

#include <algorithm>
#include <cmath>

#include "device_services/facades/vibration.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"

using Engine::Vector2;
using Engine::Vector3;
using TutorialType = TutorialFinger::TutorialType;

namespace {

constexpr float ELACITY = 15;
constexpr float ADDITIONAL_ELACITY = 15;
/// From the soft border to the hard one, in degrees.
constexpr float SOFT_BAND = ELACITY + ADDITIONAL_ELACITY;
/// Both the longest step of a drag, and the spring's speed in degrees a second.
constexpr float CONST_FORCE = 50;
constexpr float STRONGEST_FLICK = 200;
constexpr float DIAGONAL_FLICK_SHARE = 0.2f;
constexpr float HINT_INTERVAL = 3;

/// A drag up and to the right turns the sphere forwards about this.
constexpr Vector3 DIAGONAL_AXIS{1, -1, 0};
/// Where the diagonal turn meets its two hard borders.
constexpr Vector3 UPPER_DIAGONAL_EDGE{23, 205, 289.4f};
constexpr Vector3 LOWER_DIAGONAL_EDGE{314.8f, 85, 332.8f};

Vector2 Limited(const Vector2& step, float limit) {
    return {std::clamp(step.x, -limit, limit), std::clamp(step.y, -limit, limit)};
}

/// Up and to the right, or down and to the left.
bool IsDiagonal(const Vector2& step) {
    return (step.x > 0 && step.y > 0) || (step.x <= 0 && step.y < 0);
}

/// The share of a diagonal step that both axes have in common.
Vector2 AlongDiagonal(const Vector2& step) {
    const float length = std::min(std::abs(step.x), std::abs(step.y));
    return Vector2::One() * (step.y > 0 ? length : -length);
}

}  // namespace

void SphereObject::SetTutorialWindow() {
    if (stage == TutorialStage::Horizontal) {
        _minAngle = -50;
        _maxAngle = targetStartSphereRotation.y + 40;
    } else if (stage == TutorialStage::Vertical) {
        _minAngle = -40;
        _maxAngle = targetStartSphereRotation.x + 12;
    } else if (stage == TutorialStage::Diagonal) {
        // Yaws as they are read, not signed: the window runs from the maximum through 360 to the minimum.
        _minAngle = 55;
        _maxAngle = 235;
    }
}

void SphereObject::TutorialDrag(const Vector2& delta) {
    if (stage == TutorialStage::Diagonal && !IsDiagonal(delta)) {
        return;
    }
    const Vector2 step =
        Limited(stage == TutorialStage::Diagonal ? AlongDiagonal(delta) : delta, CONST_FORCE);
    TutorialTurn(Vector2{-step.x, step.y} * SphereSettings::Instance().sphereRotationVelocityKoeff);
}

void SphereObject::TutorialFlick(const Vector2& delta) {
    if (stage != TutorialStage::Diagonal) {
        StartInertia(Limited(delta, STRONGEST_FLICK));
    } else if (IsDiagonal(delta)) {
        StartInertia(AlongDiagonal(delta) * DIAGONAL_FLICK_SHARE);
    }
}

void SphereObject::TutorialTurn(const Vector2& degrees) {
    if (stage == TutorialStage::Horizontal) {
        Turn(Vector3::Up(), degrees.x);
    } else if (stage == TutorialStage::Vertical) {
        Turn(Vector3::Right(), degrees.y);
    } else {
        Turn(DIAGONAL_AXIS, degrees.y - degrees.x);
    }
}

void SphereObject::CheckFirstTutorial(float deltaTime) {
    if (stage == TutorialStage::Horizontal) {
        KeepInWindow(Vector3::Up(), TutorialType::LeftToRight, TutorialType::RightToLeft, deltaTime);
    } else if (stage == TutorialStage::Vertical) {
        KeepInWindow(Vector3::Right(), TutorialType::UpToDown, TutorialType::DownToUp, deltaTime);
    } else {
        KeepOnDiagonal(deltaTime);
    }
}

void SphereObject::KeepInWindow(const Vector3& axis, TutorialType backFromMax, TutorialType backFromMin,
                                float deltaTime) {
    // Measured around the axis itself. The Euler pitch folds back at the poles, so a fast drag could carry
    // the sphere across the border unseen and leave it trapped on the far side.
    const Engine::Quaternion rotation = sphereTransform->Rotation();
    const float sine = Vector3::Dot({rotation.x, rotation.y, rotation.z}, axis);
    const float angle =
        Engine::Math::DeltaAngle(0, 2 * std::atan2(sine, rotation.w) * Engine::Math::RAD_TO_DEG);

    const float allowed = std::clamp(angle, _minAngle - SOFT_BAND, _maxAngle + SOFT_BAND);
    if (allowed != angle) {
        sphereTransform->SetLocalEulerAngles(axis * allowed);
        HitEdge(angle > allowed ? backFromMax : backFromMin);
    }
    if (allowed > _maxAngle) {
        Turn(axis, -CONST_FORCE * deltaTime);
    } else if (allowed < _minAngle) {
        Turn(axis, CONST_FORCE * deltaTime);
    }
}

void SphereObject::KeepOnDiagonal(float deltaTime) {
    Vector3 angles = sphereTransform->EulerAngles();
    if (angles.x < 180 && angles.y > 180 && angles.y < _maxAngle - SOFT_BAND) {
        sphereTransform->SetEulerAngles(angles = UPPER_DIAGONAL_EDGE);
        HitEdge(TutorialType::Diagonal2);
    } else if (angles.x > 180 && angles.y < 180 && angles.y > _minAngle + SOFT_BAND) {
        sphereTransform->SetEulerAngles(angles = LOWER_DIAGONAL_EDGE);
        HitEdge(TutorialType::Diagonal1);
    }
    // At the solution itself rounding decides on which side of 0 the angles are read.
    if (isGoodAngle) {
        return;
    }
    if (angles.x < 180 && angles.y < _maxAngle) {
        Turn(DIAGONAL_AXIS, -CONST_FORCE * deltaTime);
    } else if (angles.x > 180 && angles.y > _minAngle) {
        Turn(DIAGONAL_AXIS, CONST_FORCE * deltaTime);
    }
}

void SphereObject::HitEdge(TutorialType wayBack) {
    isCanceled = false;
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
    const double now = Engine::Time::RealTimeSinceStart();
    if (now - lastShowTime > HINT_INTERVAL) {
        lastShowTime = now;
        OnTransformCompleted->Raise(wayBack);
    }
}
