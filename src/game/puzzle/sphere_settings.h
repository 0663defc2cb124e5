#pragma once

#include "engine/math/curve.h"
#include "services/scriptable_singleton.h"

/// How the sphere handles, appears and celebrates.
class SphereSettings : public ScriptableSingleton<SphereSettings> {
public:
    static void Describe(Base::TypeBuilder<SphereSettings>& type);

    /// Degrees for each unit of a drag.
    float sphereRotationVelocityKoeff = 0.5f;
    /// The share of a flick that goes into the glide.
    float spherePostRotationVelocityKoeff = 0.8f;

    // For the statistics.
    float timeToSeccessfullComplete = 30;
    float minutesToResetFirstMatch = 60;

    /// The seconds that a burst piece takes to come back: from `a` at the centre to `b` at the rim.
    float a = 0.2f;
    float b = 0.5f;
    Engine::Curve polygonShiftCurve;
    float polygonShiftDuration = 0;
    float polygonShiftOffset = 0;
    /// The share of the offset, from the centre to the rim.
    Engine::Curve distanceKoeffCurve;
    Engine::Curve polygonReturnCurve;

    Engine::Curve sphereScaleCurveIn;
    float startSphereScale = 0;
    float appearSphereDurationV2 = 0;
    float reduceDurationV2 = 0;
    Engine::Curve sphereSpeedReduceCurveV2;
    /// The opening spin in degrees a second, about the world's up, right and forward axes.
    float xSphereRotationV2 = 0;
    float ySphereRotationV2 = 0;
    float zSphereRotationV2 = 0;
};
