#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

/// Pulses a glow on a mesh twice, rests, and begins again. A derived class says when to start.
class BaseGlow : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<BaseGlow>& type);

    /// This component's own copy of "Materials/PolygonGlow".
    const std::shared_ptr<Engine::Material>& Material();

    /// Eases from `start` by `change`. Past `duration` the glow falls again, also below its start.
    void SetGlow(float time, float start, float change, float duration);
    void SetGlow(float value);

    /// These two never end.
    Engine::Routine StartEffect();
    Engine::Routine Glow();

protected:
    void HandleCreate() override;

    Engine::Ref<Engine::Renderer> _meshRenderer;

private:
    Engine::Routine Pulse();

    std::shared_ptr<Engine::Material> _material;
};
