#pragma once

#include "engine/scene/component.h"
#include "presentation/legacy/layout_cell_handler.h"

namespace Engine {
class BoxCollider;
class Renderer;
}  // namespace Engine

class GUILayoutCell;

/// Fits a box collider to a layout cell: the one it is given, or else its own object's.
class ColliderCellHandler : public Engine::Component, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<ColliderCellHandler>& type);

    void RepositionForCell(const LayoutCellInfo& info) override;

    Engine::Ref<Engine::BoxCollider> settedCollider;

private:
    virtual void FitCollider(Engine::BoxCollider& collider, const Engine::Rect& cell) = 0;
};

/// Gives the collider a share of the cell's width and height.
class ColliderResizer : public ColliderCellHandler {
public:
    static void Describe(Base::TypeBuilder<ColliderResizer>& type);

    float xCoof = 1;
    float yCoof = 1;

private:
    void FitCollider(Engine::BoxCollider& collider, const Engine::Rect& cell) override;
};

/// Gives the collider the cell's size, or lays it over another cell.
class GUICellColliderSetter : public ColliderCellHandler {
public:
    static void Describe(Base::TypeBuilder<GUICellColliderSetter>& type);

    /// Optional.
    Engine::Ref<GUILayoutCell> rePositionPlace;
    float sizeMultiplier = 1;

private:
    void FitCollider(Engine::BoxCollider& collider, const Engine::Rect& cell) override;
};

/// Scales its object so that a mesh fills the cell, or fits into it.
class GUIMesh : public Engine::Component, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<GUIMesh>& type);

    /// The mesh's size at scale 1, measured once.
    const Engine::Vector3& CachedMeshDimensions();
    void RepositionForCell(const LayoutCellInfo& info) override;

    /// The object's own unless set.
    Engine::Ref<Engine::Renderer> meshRenderer;
    bool isUniformScale = true;

private:
    Engine::Ref<Engine::Renderer> FindRenderer() const;

    Engine::Vector3 _meshDimensions;
};
