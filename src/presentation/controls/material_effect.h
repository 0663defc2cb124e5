#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

/// An effect that gives a renderer a copy of a material asset, and then animates the values of that copy.
class MaterialEffect : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<MaterialEffect>& type);

    /// This component's own copy, made on first use.
    const std::shared_ptr<Engine::Material>& Material();

protected:
    explicit MaterialEffect(const char* materialPath) : _materialPath(materialPath) {}

    void HandleCreate() override;

    Engine::Ref<Engine::Renderer> _meshRenderer;

private:
    const char* _materialPath;
    std::shared_ptr<Engine::Material> _material;
};
