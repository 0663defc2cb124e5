#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {

class Material;
class Mesh;
class Texture;

/// What a renderer shows at the moment. It points at things that the renderer keeps alive.
struct Drawing {
    /// Without a mesh or a material nothing is drawn.
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Stands in for the material's main texture.
    Texture* mainTexture = nullptr;
    /// Multiplies the vertex colours.
    Color tint{1, 1, 1, 1};
    int sortingOrder = 0;
    /// The mesh ignores the object's transform.
    bool isInWorldSpace = false;
};

/// The smallest box along the axes around a box that has been transformed.
Bounds TransformBounds(const Bounds& local, const Matrix& localToWorld);

/// Base of every component that cameras draw, which they do while it is enabled. There is no depth buffer:
/// renderers are painted by sorting order, then by render queue, then from far to near by the centre of
/// their bounds, and then in the order they were made.
class Renderer : public Component {
public:
    static void Describe(Base::TypeBuilder<Renderer>& type);

    Renderer();
    ~Renderer() override;

    /// The enabled ones, in no particular order.
    static std::span<Renderer* const> AllEnabled();

    /// Changing this material changes everything that uses it.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Replaces the shared material with a copy for this renderer alone, once. Null without a material.
    const std::shared_ptr<Material>& OwnMaterial();

    /// A higher layer is painted over a lower one, whatever the orders within them.
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// The box around what is drawn; a point at the object's position when there is nothing.
    Bounds WorldBounds();

    /// Asked by each camera that sees the object's layer. It may rebuild a mesh, but must not change the
    /// scene.
    virtual Drawing GetDrawing() = 0;

    /// Higher for a renderer that was made later.
    std::uint32_t Serial() const { return _serial; }

protected:
    /// A drawing of the mesh with this renderer's sorting order and material. While it has no material, the
    /// asset named by `defaultMaterial`, if any, becomes its material.
    Drawing MakeDrawing(const Mesh* mesh, std::string_view defaultMaterial = {});

    /// Overrides must call these.
    void HandleEnable() override;
    void HandleDisable() override;

private:
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

    void Unlist();

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    std::uint32_t _serial;
    std::size_t _listIndex = NOT_LISTED;
};

}  // namespace Engine
