/*
 * Turns a definition from a sprite collection into a mesh with a tint, bounds, a material and an
 * optional collider. Another picture goes through the full Build, a new scale, size or rounding
 * shift through the cheaper Reshape, and a new tint rewrites only the vertex colours. The base
 * class decides when to do which, and the whole and the nine-part sprite supply the geometry.
 * `_isBuilt` gates the two partial paths, so changes made before the first build are only stored
 * and show once it runs. The collection is retained on creation and released on replacement or
 * destruction.
 */
#include "presentation/toolkit/vq_sprite.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/input/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_system.h"
#include "services/custom_debug.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float DEPTH_PER_RENDER_LAYER = 0.01f;

Vector2 Quotient(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}

Vector3 Absolute(const Vector3& vector) {
    return Vector3::Max(vector, -vector);
}

}  // namespace

void vqBaseSprite::Describe(Base::TypeBuilder<vqBaseSprite>& type) {
    type.Extends<vqBaseMesh>()
        .Field("collection", &vqBaseSprite::_collection)
        .Field("_color", &vqBaseSprite::_color)
        .Field("_scale", &vqBaseSprite::_scale)
        .Field("_spriteId", &vqBaseSprite::_spriteId)
        .Field("boxCollider2D", &vqBaseSprite::boxCollider2D)
        .Field("isLayoutSizeLocked", &vqBaseSprite::isLayoutSizeLocked)
        .Field("renderLayer", &vqBaseSprite::_renderLayer)
        .Property("sprite", &vqBaseSprite::SpriteName, &vqBaseSprite::SetAuthoredSprite);
}

// Only x and y of the centre survive: layer 3 puts it at z -0.03, whatever depth the sprite had.
Engine::Bounds vqBaseSprite::AdjustedMeshBounds(const Engine::Bounds& bounds, int renderLayer) {
    return {Vector3::From(bounds.center.XY(), static_cast<float>(-renderLayer) * DEPTH_PER_RENDER_LAYER),
            bounds.size};
}

void vqBaseSprite::SetColor(const Engine::Color& color) {
    if (color == _color) {
        return;
    }
    _color = color;
    if (_isBuilt) {
        UpdateColors();
    }
}

// Until creation a size given by the scene overrides `_scale`: 200 by 100 over a sprite of 100 by
// 100 yields 2 and 1, with z taken from `_scale`.
Vector3 vqBaseSprite::scale() const {
    if (_authoredSize == Vector2::Zero() || !CurrentSprite()) {
        return _scale;
    }
    return Vector3::From(Quotient(_authoredSize, CurrentSprite()->GetBounds().size.XY()), _scale.z);
}

void vqBaseSprite::SetScale(const Vector3& newScale) {
    if (newScale == scale()) {
        return;
    }
    _scale = newScale;
    // Were the authored size kept, scale() would go on deriving its result from it and ignore the
    // new value.
    _authoredSize = {};
    Reshape();
    SpriteChanged.Raise(*this);
}

const std::shared_ptr<vqSpriteCollectionData>& vqBaseSprite::Collection() const {
    // Loaded on first use, even from const methods. Code that reads `_collection` directly relies
    // on an earlier call to this one.
    if (!_collection) {
        _collection = Engine::Resources::Load<vqSpriteCollectionData>(vqSpriteCollectionData::DEFAULT_PATH);
    }
    return _collection;
}

void vqBaseSprite::SetCollection(std::shared_ptr<vqSpriteCollectionData> collection, int spriteId) {
    // The release needs the old pointer, so it comes before the assignment. A sprite not yet
    // created takes its retain in HandleCreate instead.
    vqSpriteCollectionDataRetainCount::RemoveRetain(_collection, *this);
    _collection = std::move(collection);
    _spriteId = spriteId;
    if (IsCreated()) {
        vqSpriteCollectionDataRetainCount::AddRetain(Collection(), *this);
        ForceBuild();
    }
}

void vqBaseSprite::SetSpriteId(int spriteId) {
    if (!Collection() || _collection->spriteDefinitions.empty()) {
        return;
    }
    // With three definitions, id 7 becomes 2. The empty case has to return earlier, because the
    // upper limit would then be -1, below the lower one.
    spriteId = std::clamp(spriteId, 0, static_cast<int>(_collection->spriteDefinitions.size()) - 1);
    if (spriteId == _spriteId) {
        return;
    }
    _spriteId = spriteId;
    if (IsCreated()) {
        ForceBuild();
    }
}

bool vqBaseSprite::SetSprite(std::string_view name) {
    if (!TrySetSprite(name)) {
        CustomDebug::LogError("SetSprite - Sprite not found in collection: " + std::string(name));
        return false;
    }
    return true;
}

bool vqBaseSprite::TrySetSprite(std::string_view name) {
    const int id = Collection() ? _collection->GetSpriteIdByName(name, -1) : -1;
    if (id >= 0) {
        SetSpriteId(id);
    }
    return id >= 0;
}

const vqSpriteDefinition* vqBaseSprite::CurrentSprite() const {
    // The cast makes a negative id huge, so this one comparison rejects ids on both sides of the
    // range.
    if (!Collection() || static_cast<std::size_t>(_spriteId) >= _collection->spriteDefinitions.size()) {
        return nullptr;
    }
    return &_collection->spriteDefinitions[_spriteId];
}

Engine::Bounds vqBaseSprite::GetBounds() const {
    return CurrentSprite() ? Scaled(CurrentSprite()->boundsData) : Engine::Bounds();
}

Engine::Bounds vqBaseSprite::GetUntrimmedBounds() const {
    return CurrentSprite() ? Scaled(CurrentSprite()->untrimmedBoundsData) : Engine::Bounds();
}

// Resizes first, then moves the object by whatever the lower corner is still off. For a box from
// -5 to 5 with changes of -1 and 2, the size becomes 13; grown about its centre it starts at -6.5,
// so a move of 0.5 brings it to -6 and 7. Measuring the new bounds also covers the rounding of a
// sliced sprite's pivot.
void vqBaseSprite::ReshapeBounds(const Vector3& minChange, const Vector3& maxChange) {
    const Engine::Bounds before = DrawnBounds();
    SetDrawnSize((before.size + maxChange - minChange).XY());
    const Vector3 move = before.Min() + minChange - DrawnBounds().Min();
    GetTransform().SetPosition(GetTransform().TransformPoint(move));
}

void vqBaseSprite::MakePixelPerfect() {
    if (!Collection()) {
        return;
    }
    const float factor = vqPixelPerfectHelper::ScaleFor(GetTransform(), _collection->invOrthoSize,
                                                        _collection->halfTargetHeight);
    const Vector3 old = scale();
    // Taking the signs of the old scale keeps a mirrored sprite mirrored.
    SetScale(Vector3{Engine::Math::Sign(old.x), Engine::Math::Sign(old.y), Engine::Math::Sign(old.z)} *
             factor);
}

bool vqBaseSprite::UsesSpriteCollection(const vqSpriteCollectionData& collection) const {
    return Collection().get() == &collection;
}

void vqBaseSprite::ForceBuild() {
    Build();
    SpriteChanged.Raise(*this);
}

void vqBaseSprite::Build() {
    // Set before anything else, so that a missing sprite leaves an empty mesh which SetColor and
    // Reshape will not touch.
    _isBuilt = CurrentSprite() != nullptr;
    MeshClear();
    if (!_isBuilt) {
        return;
    }
    UpdateGeometry(*CurrentSprite());
    // Must follow the geometry, since it writes one colour for each vertex now in the mesh.
    UpdateColors();
    UpdateBounds();
    UpdateMaterial();
    UpdateCollider();
}

void vqBaseSprite::HandleCreate() {
    // Folds the authored size into the scale. The size may be cleared only afterwards, as scale()
    // still reads it here.
    _scale = scale();
    _authoredSize = {};
    CachedRenderer().SetSortingOrder(_renderLayer);
    vqSpriteCollectionDataRetainCount::AddRetain(Collection(), *this);
    // Comes before the build, which gives the collider its size.
    CreateCollider();
    Build();
}

void vqBaseSprite::HandleDestroy() {
    vqSpriteCollectionDataRetainCount::RemoveRetain(_collection, *this);
    _isBuilt = false;
    vqBaseMesh::HandleDestroy();
}

// Texture coordinates, triangles and colours do not depend on the scale, so they stay; this
// requires UpdateVertices to keep the number and order of the vertices.
void vqBaseSprite::Reshape() {
    if (_isBuilt && CurrentSprite()) {
        UpdateVertices(*CurrentSprite());
        UpdateBounds();
        UpdateCollider();
    }
}

void vqBaseSprite::AlignInCell(const LayoutCellInfo& cell, const Vector2& size) {
    // Half the space left over: a 60 by 30 sprite in a 100 by 50 cell has 20 and 10, so Left sets
    // x to -20 and Top sets y to 10. The other axis keeps its position.
    const Vector2 room = (cell.cellRect.Size() - size) / 2;
    Vector3 position = GetTransform().LocalPosition();
    switch (cell.anchor) {
        case AnchorType::Top:
            position.y = room.y;
            break;
        case AnchorType::Bottom:
            position.y = -room.y;
            break;
        case AnchorType::Left:
            position.x = -room.x;
            break;
        case AnchorType::Right:
            position.x = room.x;
            break;
        case AnchorType::Center:
            position.x = 0;
            break;
    }
    GetTransform().SetLocalPosition(position);
}

std::string vqBaseSprite::SpriteName() const {
    return CurrentSprite() ? CurrentSprite()->name : std::string();
}

void vqBaseSprite::SetAuthoredSprite(const std::string& name) {
    // An empty name keeps the current id, while an unknown one raises an error instead of being
    // logged.
    if (!name.empty() && !TrySetSprite(name)) {
        throw Engine::AssetError("the collection has no sprite \"" + name + "\"");
    }
}

Engine::Bounds vqBaseSprite::Scaled(const std::array<Vector3, 2>& boundsData) const {
    // The centre follows the sign of the scale but the size does not: at scale -2, centre 1 and
    // size 3 become -2 and 6.
    return {Vector3::Scale(boundsData[0], scale()), Vector3::Scale(boundsData[1], Absolute(scale()))};
}

void vqBaseSprite::UpdateColors() {
    // Premultiplied textures need the tint's channels multiplied by its alpha, while the alpha
    // itself must stay as it was: red 1 at alpha 0.5 becomes red 0.5, still at alpha 0.5.
    const Engine::Color tint =
        _collection->premultipliedAlpha ? (_color * _color.a).WithAlpha(_color.a) : _color;
    _vertexColors.assign(GetCurrentVertexCount(), Engine::Color32::From(tint));
    SetMeshColors32(_vertexColors);
}

void vqBaseSprite::UpdateMaterial() {
    SetCurrentMaterial(CurrentSprite()->material);
}

void vqBaseSprite::UpdateBounds() {
    SetMeshBounds(AdjustedMeshBounds(DrawnBounds(), _renderLayer));
}

void vqBaseSprite::CreateCollider() {
    if (NeedBoxCollider() && !boxCollider2D) {
        boxCollider2D = Owner().GetOrAddComponent<Engine::BoxCollider>();
    }
}

void vqBaseSprite::UpdateCollider() {
    if (boxCollider2D) {
        const Engine::Bounds bounds = DrawnBounds();
        boxCollider2D->SetSize(bounds.size.XY());
        boxCollider2D->SetOffset(bounds.center.XY());
    }
}

void vqSprite::Describe(Base::TypeBuilder<vqSprite>& type) {
    type.Extends<vqBaseSprite>().Field("size", &vqSprite::_authoredSize);
}

void vqSprite::RepositionForCell(const LayoutCellInfo& info) {
    if (!CurrentSprite()) {
        return;
    }
    if (isLayoutSizeLocked) {
        AlignInCell(info, GetUntrimmedBounds().size.XY());
        return;
    }
    // Divides by the unscaled size, so the previous scale has no influence: a 200 by 100 cell over
    // a 50 by 50 sprite gives 4 and 2.
    SetScale(Vector3::From(Quotient(info.cellRect.Size(), CurrentSprite()->untrimmedBoundsData[1].XY()), 1));
    GetTransform().SetLocalPosition({0, 0, GetTransform().LocalPosition().z});
}

void vqSprite::UpdateGeometry(const vqSpriteDefinition& sprite) {
    UpdateVertices(sprite);
    SetMeshUV(sprite.uvs);
    SetMeshNormals(sprite.normals);
    SetMeshTangents(sprite.tangents);
    SetMeshTriangles(sprite.indices);
}

void vqSprite::UpdateVertices(const vqSpriteDefinition& sprite) {
    std::vector<Vector3> vertices = sprite.positions;
    for (Vector3& vertex : vertices) {
        // The shift is subtracted after scaling, so it is not scaled itself.
        vertex = Vector3::Scale(vertex, scale()) - TotalShift();
    }
    SetMeshVertices(vertices);
}

void vqSprite::SetDrawnSize(const Vector2& size) {
    if (const vqSpriteDefinition* sprite = CurrentSprite()) {
        const Vector3 old = scale();
        const Vector2 factor = Quotient(size, sprite->GetBounds().size.XY());
        // The quotient of two sizes carries no mirroring, so the sign is copied from the old
        // scale.
        SetScale({std::copysign(factor.x, old.x), std::copysign(factor.y, old.y), old.z});
    }
}

namespace {

constexpr int GRID_LINES = 4;
constexpr std::size_t QUAD_CORNERS = 4;

/// The two edges of a span and the two cuts between them.
std::array<float, GRID_LINES> GridLines(float start, float length, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // Borders of 20 and 20 in a length of 30 are squeezed by 0.75, and both cuts meet at 15. In a
    // length of 100 the factor is 1 and the cuts lie at 20 and 80. Without borders there is
    // nothing to divide by.
    const float squeeze = borders > 0 ? Engine::Math::Clamp01(length / borders) : 1;
    return {start, start + firstBorder * squeeze, start + length - lastBorder * squeeze, start + length};
}

}  // namespace

void vqSlicedSprite::Describe(Base::TypeBuilder<vqSlicedSprite>& type) {
    type.Extends<vqBaseSprite>()
        .Field("size", &vqSlicedSprite::_dimensions)
        .Field("_anchor", &vqSlicedSprite::_anchor)
        .Field("_borderOnly", &vqSlicedSprite::_borderOnly)
        .Field("_createBoxCollider", &vqSlicedSprite::_createBoxCollider);
}

void vqSlicedSprite::SetDimensions(const Vector2& dimensions) {
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        Reshape();
    }
}

Engine::Bounds vqSlicedSprite::DrawnBounds() const {
    const Engine::Rect extent = Extent();
    return {Vector3::Scale(Vector3::From(extent.Center()), scale()),
            Absolute(Vector3::Scale(Vector3::From(extent.Size()), scale()))};
}

void vqSlicedSprite::RepositionForCell(const LayoutCellInfo& info) {
    if (isLayoutSizeLocked) {
        AlignInCell(info, Vector2::Scale(_dimensions, scale().XY()));
    } else {
        // The dimensions change rather than the scale, since scaling would stretch the corners
        // too.
        SetDimensions(Quotient(info.cellRect.Size(), scale().XY()));
    }
}

void vqSlicedSprite::UpdateGeometry(const vqSpriteDefinition& sprite) {
    // Only a plain quad can be cut. UpdateVertices makes the same test, so with another shape the
    // mesh stays as Build cleared it.
    if (sprite.positions.size() != QUAD_CORNERS) {
        return;
    }
    const vqSliceBorders borders = Borders();
    std::vector<Vector2> uvs;
    for (const float v : GridLines(0, 1, borders.borderBottom, borders.borderTop)) {
        for (const float u : GridLines(0, 1, borders.borderLeft, borders.borderRight)) {
            // Corner 0 is the origin, and corners 1 and 2 span the directions of u and v, so a
            // picture lying turned in the texture is cut correctly as well.
            uvs.push_back(sprite.uvs[0] + (sprite.uvs[1] - sprite.uvs[0]) * u +
                          (sprite.uvs[2] - sprite.uvs[0]) * v);
        }
    }
    std::vector<int> indices;
    for (int row = 0; row + 1 < GRID_LINES; ++row) {
        for (int column = 0; column + 1 < GRID_LINES; ++column) {
            // Vertices are numbered four to a row from the bottom. The middle cell has lower 5 and
            // upper 9, giving triangles 5, 9, 10 and 5, 10, 6; it is the one left out when only
            // the border is drawn.
            const int lower = row * GRID_LINES + column;
            const int upper = lower + GRID_LINES;
            if (!_borderOnly || row != 1 || column != 1) {
                indices.insert(indices.end(), {lower, upper, upper + 1, lower, upper + 1, lower + 1});
            }
        }
    }
    UpdateVertices(sprite);
    SetMeshUV(uvs);
    SetMeshTriangles(indices);
}

void vqSlicedSprite::UpdateVertices(const vqSpriteDefinition& sprite) {
    if (sprite.positions.size() != QUAD_CORNERS) {
        return;
    }
    const vqSliceBorders borders = Borders();
    const Vector3 own = sprite.GetBounds().size;
    const Engine::Rect extent = Extent();
    // Borders are fractions of the sprite's own size: 0.25 of a width of 40 is 10, however wide
    // the result is drawn.
    const auto rows =
        GridLines(extent.y, extent.height, borders.borderBottom * own.y, borders.borderTop * own.y);
    const auto columns =
        GridLines(extent.x, extent.width, borders.borderLeft * own.x, borders.borderRight * own.x);
    std::vector<Vector3> vertices;
    vertices.reserve(rows.size() * columns.size());
    // The same order as the texture coordinates in UpdateGeometry, rows outside and columns
    // inside; changing one alone would scramble the picture.
    for (const float y : rows) {
        for (const float x : columns) {
            vertices.push_back(Vector3::Scale({x, y, 0}, scale()) - TotalShift());
        }
    }
    SetMeshVertices(vertices);
}

void vqSlicedSprite::SetDrawnSize(const Vector2& size) {
    if (const vqSpriteDefinition* sprite = CurrentSprite()) {
        // Converts back to pixels: a size of 20 with a texel of 0.1 and a scale of 2 gives 100.
        // The absolute scale keeps the dimensions of a mirrored sprite positive.
        SetDimensions(Quotient(size, Vector2::Scale(sprite->texelSize, Absolute(scale()).XY())));
    }
}

vqSliceBorders vqSlicedSprite::Borders() const {
    return CurrentSprite() ? Collection()->GetSliceBordersForSrite(spriteId()) : vqSliceBorders();
}

Engine::Rect vqSlicedSprite::Extent() const {
    // Anchors are numbered in rows of three from the lower left, each step being half the sprite.
    const int column = static_cast<int>(_anchor) % 3;
    const int row = static_cast<int>(_anchor) / 3;
    // Truncated to whole pixels: a width of 101 anchored at its centre has its pivot at 50, so it
    // reaches from -50 to 51 before the texel size is applied.
    const Vector2 pivot{std::trunc(_dimensions.x * static_cast<float>(column) / 2),
                        std::trunc(_dimensions.y * static_cast<float>(row) / 2)};
    const Vector2 texel = CurrentSprite() ? CurrentSprite()->texelSize : Vector2::One();
    return Engine::Rect::FromCorners(Vector2::Scale(-pivot, texel),
                                     Vector2::Scale(_dimensions - pivot, texel));
}
