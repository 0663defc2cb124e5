#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.h"
#include "presentation/legacy/layout_cell_handler.h"
#include "presentation/toolkit/vq_base_mesh.h"
#include "presentation/toolkit/vq_sprite_collection.h"

namespace Engine {
class BoxCollider;
}

/// A tinted picture from a sprite collection. Its mesh follows every change at once, and only a change.
/// A scene names the picture with "sprite" (docs/look.md).
class vqBaseSprite : public vqBaseMesh {
public:
    enum class Anchor {
        LowerLeft = 0,
        LowerCenter = 1,
        LowerRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        UpperLeft = 6,
        UpperCenter = 7,
        UpperRight = 8,
    };

    static void Describe(Base::TypeBuilder<vqBaseSprite>& type);

    /// Moves the bounds' centre to the depth by which render layers sort.
    static Engine::Bounds AdjustedMeshBounds(const Engine::Bounds& bounds, int renderLayer);

    const Engine::Color& color() const { return _color; }
    void SetColor(const Engine::Color& color);
    /// Scales the mesh, not the object.
    Engine::Vector3 scale() const;
    void SetScale(const Engine::Vector3& scale);

    /// The game's own collection unless another was set.
    const std::shared_ptr<vqSpriteCollectionData>& Collection() const;
    void SetCollection(std::shared_ptr<vqSpriteCollectionData> collection, int spriteId);
    int spriteId() const { return _spriteId; }
    /// Clamped to the collection's range.
    void SetSpriteId(int spriteId);
    /// An unknown name is logged and changes nothing.
    bool SetSprite(std::string_view name);
    /// Null when the collection has no such sprite.
    const vqSpriteDefinition* CurrentSprite() const;

    /// Of the scaled sprite in the object's space; a sliced sprite's dimensions play no part.
    Engine::Bounds GetBounds() const;
    Engine::Bounds GetUntrimmedBounds() const;
    /// What is really drawn.
    virtual Engine::Bounds DrawnBounds() const { return GetBounds(); }
    /// Grows the drawn box by moving its corners, and the object with it.
    void ReshapeBounds(const Engine::Vector3& minChange, const Engine::Vector3& maxChange);
    /// Scales the sprite so that a texel covers a pixel.
    void MakePixelPerfect();

    bool UsesSpriteCollection(const vqSpriteCollectionData& collection) const;
    /// Builds anew, and raises `SpriteChanged`.
    void ForceBuild();
    int GetCurrentVertexCount() { return static_cast<int>(MeshVertices().size()); }

    /// Raised for another sprite or another scale.
    Base::Event<vqBaseSprite&> SpriteChanged;
    /// Optional; it is kept at the size of the sprite.
    Engine::Ref<Engine::BoxCollider> boxCollider2D;
    /// A layout cell moves such a sprite instead of stretching it.
    bool isLayoutSizeLocked = false;

protected:
    void HandleCreate() override;
    void HandleDestroy() override;
    void RoundShiftChanged() override { Reshape(); }

    /// These two fill the mesh from the current sprite: all but its colours, or only its positions.
    virtual void UpdateGeometry(const vqSpriteDefinition& sprite) = 0;
    virtual void UpdateVertices(const vqSpriteDefinition& sprite) = 0;
    virtual void SetDrawnSize(const Engine::Vector2& size) = 0;
    virtual bool NeedBoxCollider() const { return false; }

    /// Brings the vertices, the bounds and the collider up to date.
    void Reshape();
    /// Moves a sprite of this size to the side of the cell that its anchor names.
    void AlignInCell(const LayoutCellInfo& cell, const Engine::Vector2& size);

    /// The size asked for by a scene; it turns into the scale when the sprite is created.
    Engine::Vector2 _authoredSize;

private:
    std::string SpriteName() const;
    void SetAuthoredSprite(const std::string& name);
    /// False, changing nothing, when the collection has no such sprite.
    bool TrySetSprite(std::string_view name);
    Engine::Bounds Scaled(const std::array<Engine::Vector3, 2>& boundsData) const;
    void Build();
    void UpdateColors();
    void UpdateMaterial();
    void UpdateBounds();
    void CreateCollider();
    void UpdateCollider();

    mutable std::shared_ptr<vqSpriteCollectionData> _collection;
    Engine::Color _color{1, 1, 1, 1};
    Engine::Vector3 _scale{1, 1, 1};
    int _spriteId = 0;
    int _renderLayer = 0;
    bool _isBuilt = false;
    /// Kept so that a fade allocates nothing.
    std::vector<Engine::Color32> _vertexColors;
};

/// A sprite drawn whole.
class vqSprite : public vqBaseSprite, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<vqSprite>& type);

    void RepositionForCell(const LayoutCellInfo& info) override;

protected:
    void UpdateGeometry(const vqSpriteDefinition& sprite) override;
    void UpdateVertices(const vqSpriteDefinition& sprite) override;
    void SetDrawnSize(const Engine::Vector2& size) override;
};

/// A sprite cut into nine, of which the corners keep their size and the rest stretches. Where it is too
/// small for its borders, they are squeezed. The borders come from `vqSliceBordersCollector`.
class vqSlicedSprite : public vqBaseSprite, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<vqSlicedSprite>& type);

    /// In pixels, before the scale.
    const Engine::Vector2& dimensions() const { return _dimensions; }
    void SetDimensions(const Engine::Vector2& dimensions);

    float BorderLeft() const { return Borders().borderLeft; }
    float BorderRight() const { return Borders().borderRight; }
    float BorderTop() const { return Borders().borderTop; }
    float BorderBottom() const { return Borders().borderBottom; }

    Engine::Bounds DrawnBounds() const override;
    void RepositionForCell(const LayoutCellInfo& info) override;

protected:
    void UpdateGeometry(const vqSpriteDefinition& sprite) override;
    void UpdateVertices(const vqSpriteDefinition& sprite) override;
    void SetDrawnSize(const Engine::Vector2& size) override;
    bool NeedBoxCollider() const override { return _createBoxCollider; }

private:
    vqSliceBorders Borders() const;
    /// The area covered, before the scale.
    Engine::Rect Extent() const;

    Engine::Vector2 _dimensions{100, 100};
    Anchor _anchor = Anchor::MiddleCenter;
    bool _borderOnly = false;
    bool _createBoxCollider = false;
};
