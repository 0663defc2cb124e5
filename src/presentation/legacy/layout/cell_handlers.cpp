/*
 * Adapts colliders and meshes to the rectangle that a layout cell hands them. The collider
 * handlers share the search for a collider and differ in how they size it, while the mesh handler
 * turns the rectangle into a local position and scale.
 */
#include "presentation/legacy/layout/cell_handlers.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "presentation/legacy/layout/gui_layouter.h"
#include "presentation/toolkit/size_helper.h"
#include "services/custom_debug.h"

using Engine::Vector2;
using Engine::Vector3;

void ColliderCellHandler::Describe(Base::TypeBuilder<ColliderCellHandler>& type) {
    type.Field("settedCollider", &ColliderCellHandler::settedCollider);
}

void ColliderCellHandler::RepositionForCell(const LayoutCellInfo& info) {
    const auto collider = settedCollider ? settedCollider : GetComponent<Engine::BoxCollider>();
    if (!collider) {
        CustomDebug::LogError("Collider not set !");
        return;
    }
    FitCollider(*collider, info.cellRect);
}

void ColliderResizer::Describe(Base::TypeBuilder<ColliderResizer>& type) {
    type.Extends<ColliderCellHandler>()
        .Field("xCoof", &ColliderResizer::xCoof)
        .Field("yCoof", &ColliderResizer::yCoof);
}

void ColliderResizer::FitCollider(Engine::BoxCollider& collider, const Engine::Rect& cell) {
    collider.SetSize({cell.width * xCoof, cell.height * yCoof});
}

void GUICellColliderSetter::Describe(Base::TypeBuilder<GUICellColliderSetter>& type) {
    type.Extends<ColliderCellHandler>()
        .Field("rePositionPlace", &GUICellColliderSetter::rePositionPlace)
        .Field("sizeMultiplier", &GUICellColliderSetter::sizeMultiplier);
}

void GUICellColliderSetter::FitCollider(Engine::BoxCollider& collider, const Engine::Rect& cell) {
    if (rePositionPlace) {
        const Vector3 away = rePositionPlace->GetTransform().Position() - GetTransform().Position();
        const Vector2 pixels = Engine::Screen::Size();
        // Converts the distance between the objects from screen pixels to the units of
        // ScreenDimensions: 100 across, with a width of 1024 on 2048 pixels, gives 50.
        collider.SetOffset({away.x * static_cast<float>(ScreenDimensions::Width()) / pixels.x,
                            away.y * static_cast<float>(ScreenDimensions::Height()) / pixels.y});
    }
    // The other cell's rectangle comes from its latest layout, so the order in which the two cells
    // are laid out matters.
    collider.SetSize((rePositionPlace ? rePositionPlace->ReceivedRect() : cell).Size() * sizeMultiplier);
}

void GUIMesh::Describe(Base::TypeBuilder<GUIMesh>& type) {
    type.Field("meshRenderer", &GUIMesh::meshRenderer).Field("isUniformScale", &GUIMesh::isUniformScale);
}

const Vector3& GUIMesh::CachedMeshDimensions() {
    const auto renderer = FindRenderer();
    // Zero stands for not yet measured, so a mesh whose bounds are still empty is measured again
    // at the next call.
    if (renderer && _meshDimensions == Vector3::Zero()) {
        const auto unscaled = [](float size, float scale) {
            // Takes the present scale out, so that scales set by earlier layouts do not distort
            // the measure: 6 units at scale 2 give 3. A scale of 0 leaves the size undivided.
            return std::abs(scale) > 0 ? size / std::abs(scale) : size;
        };
        const Vector3 size = renderer->WorldBounds().size;
        const Vector3 scale = GetTransform().WorldScale();
        _meshDimensions = {unscaled(size.x, scale.x), unscaled(size.y, scale.y), unscaled(size.z, scale.z)};
    }
    return _meshDimensions;
}

void GUIMesh::RepositionForCell(const LayoutCellInfo& info) {
    if (!FindRenderer()) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(info.MovedToAnchor(transform.LocalPosition()));
    const Vector3 mesh = CachedMeshDimensions();
    // A mesh without width or height would divide by zero; it is moved but not scaled.
    if (mesh.x == 0 || mesh.y == 0) {
        return;
    }
    const Vector3 scale{info.cellRect.width / mesh.x, info.cellRect.height / mesh.y,
                        transform.LocalScale().z};
    // A 2 by 4 mesh in a 200 by 100 cell needs scales of 100 and 25. Uniform scaling takes 25 on
    // all three axes and shows 50 by 100; otherwise both are used, the mesh is stretched and z
    // keeps its scale.
    transform.SetLocalScale(isUniformScale ? Vector3::One() * std::min(scale.x, scale.y) : scale);
}

Engine::Ref<Engine::Renderer> GUIMesh::FindRenderer() const {
    return meshRenderer ? meshRenderer : GetComponent<Engine::Renderer>();
}
