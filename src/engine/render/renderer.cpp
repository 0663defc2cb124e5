/*
 * Keeps the list of enabled renderers and supplies the material, bounds and drawing that they have
 * in common. Enabling appends to a shared list; disabling or destruction removes from it, and each
 * renderer remembers its own index so that removal needs no search. Bounds come from `GetDrawing`,
 * so asking for them may rebuild a mesh or load a default material.
 */
#include "engine/render/renderer.h"

#include <cmath>
#include <utility>

#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<Renderer*> enabled;
    std::uint32_t madeCount = 0;
};

Base::Static<Registry> registry;

}  // namespace

// The size along each world axis is the sum of what the three transformed sides reach along it. A
// 2 by 4 box turned by 90 degrees has the axes (0, 1) and (-1, 0), which gives 0 + 4 by 2 + 0.
Bounds TransformBounds(const Bounds& local, const Matrix& localToWorld) {
    const auto reach = [](const Vector3& axis, float size) {
        return Vector3{std::abs(axis.x * size), std::abs(axis.y * size), std::abs(axis.z * size)};
    };
    return {localToWorld.TransformPoint(local.center), reach(localToWorld.xAxis, local.size.x) +
                                                           reach(localToWorld.yAxis, local.size.y) +
                                                           reach(localToWorld.zAxis, local.size.z)};
}

void Renderer::Describe(Base::TypeBuilder<Renderer>& type) {
    type.Extends<Component>()
        .Field("material", &Renderer::_material)
        .Field("sortingLayer", &Renderer::_sortingLayer)
        .Field("sortingOrder", &Renderer::_sortingOrder);
}

Renderer::Renderer() : _serial(registry->madeCount++) {}

Renderer::~Renderer() {
    Unlist();
}

// The span holds only until a renderer is next enabled, disabled or destroyed.
std::span<Renderer* const> Renderer::AllEnabled() {
    return registry->enabled;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Setting the same material again keeps a private copy marked as private.
    if (material != _material) {
        _material = std::move(material);
        _ownsMaterial = false;
    }
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!_material) {
        // Gives a renderer with a default material the chance to take it.
        GetDrawing();
    }
    // Without a material the flag stays false, so one that is set later is still copied.
    if (_material && !std::exchange(_ownsMaterial, true)) {
        _material = std::make_shared<Material>(*_material);
    }
    return _material;
}

Bounds Renderer::WorldBounds() {
    const Drawing drawing = GetDrawing();
    if (!drawing.mesh || drawing.mesh->VertexCount() == 0) {
        return {GetTransform().Position(), {}};
    }
    return TransformBounds(drawing.mesh->GetBounds(),
                           drawing.isInWorldSpace ? Matrix() : GetTransform().LocalToWorld());
}

Drawing Renderer::MakeDrawing(const Mesh* mesh, std::string_view defaultMaterial) {
    if (!_material && !defaultMaterial.empty()) {
        // This asset is shared, so `_ownsMaterial` stays false and `OwnMaterial` still copies it.
        _material = Resources::Load<Material>(defaultMaterial);
    }
    return {.mesh = mesh, .material = _material.get(), .sortingOrder = _sortingOrder};
}

void Renderer::HandleEnable() {
    if (_listIndex == NOT_LISTED) {
        _listIndex = registry->enabled.size();
        registry->enabled.push_back(this);
    }
}

void Renderer::HandleDisable() {
    Unlist();
}

void Renderer::Unlist() {
    const std::size_t index = std::exchange(_listIndex, NOT_LISTED);
    // A renderer may be destroyed after the registry, and must not reach into it then.
    if (index == NOT_LISTED || !registry.Exists()) {
        return;
    }
    std::vector<Renderer*>& enabled = registry->enabled;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], and C's index becomes
    // 0.
    if (enabled.back() != this) {
        enabled[index] = enabled.back();
        enabled[index]->_listIndex = index;
    }
    enabled.pop_back();
}

}  // namespace Engine
