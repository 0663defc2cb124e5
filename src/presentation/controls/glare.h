#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

/// Sweeps a band of light across a mesh while the object briefly swells. A derived class says when.
class BaseGlare : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<BaseGlare>& type);

    /// This component's own copy of "Materials/PolygonGlare".
    const std::shared_ptr<Engine::Material>& Material();

    /// The shine, and a moment later the glare; it ends with the glare.
    Engine::Routine StartEffect();
    Engine::Routine Shine();
    Engine::Routine Glare();

protected:
    void HandleCreate() override;
    void HandleEnable() override;

    Engine::Ref<Engine::Renderer> _meshRenderer;

private:
    std::shared_ptr<Engine::Material> _material;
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
