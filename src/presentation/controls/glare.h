#pragma once

#include "presentation/controls/material_effect.h"

/// Sweeps a band of light across a mesh while the object briefly swells. A derived class says when.
class BaseGlare : public MaterialEffect {
public:
    static void Describe(Base::TypeBuilder<BaseGlare>& type);

    BaseGlare() : MaterialEffect("Materials/PolygonGlare") {}

    /// The shine, and a moment later the glare; it ends with the glare.
    Engine::Routine StartEffect();
    Engine::Routine Shine();
    Engine::Routine Glare();

protected:
    void HandleEnable() override;
};

/// Glares once in every period.
class LabelGlare : public BaseGlare {
public:
    static void Describe(Base::TypeBuilder<LabelGlare>& type);

    bool isOneTime = false;
    /// Skips the wait every time, so without `isOneTime` a glare starts in every frame.
    bool isPlayOnStart = false;
    float period = 5;

private:
    void HandleFrame() override;

    float _time = 0;
    bool _isNeedPlay = true;
};
