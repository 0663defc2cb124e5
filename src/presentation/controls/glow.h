#pragma once

#include "presentation/controls/material_effect.h"

/// Pulses a glow on a mesh twice, rests, and begins again. A derived class says when to start.
class BaseGlow : public MaterialEffect {
public:
    static void Describe(Base::TypeBuilder<BaseGlow>& type);

    BaseGlow() : MaterialEffect("Materials/PolygonGlow") {}

    /// Eases from `start` by `change`. Past `duration` the glow falls again, also below its start.
    void SetGlow(float time, float start, float change, float duration);
    void SetGlow(float value);

    /// These two never end.
    Engine::Routine StartEffect();
    Engine::Routine Glow();

private:
    Engine::Routine Pulse();
};
