/*
 * Loads a material asset, copies it once and hands that copy to the renderer, so that animated
 * values never reach the shared asset.
 */
#include "presentation/controls/material_effect.h"

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

void MaterialEffect::Describe(Base::TypeBuilder<MaterialEffect>& type) {
    type.Field("_meshRenderer", &MaterialEffect::_meshRenderer);
}

const std::shared_ptr<Engine::Material>& MaterialEffect::Material() {
    if (!_material) {
        const auto original = Engine::Resources::Load<Engine::Material>(_materialPath);
        if (!original) {
            throw Engine::AssetError(std::string(_materialPath) + " is missing");
        }
        _material = std::make_shared<Engine::Material>(*original);
    }
    return _material;
}

void MaterialEffect::HandleCreate() {
    // The renderer shares the pointer that `Material()` returns, so values set before or after
    // this call both show.
    _meshRenderer->SetSharedMaterial(Material());
}
